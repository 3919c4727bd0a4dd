// For a build of the folders below the editor only (-DZUVI_PARTS=plugin, harmony or export):
// the processor's editor comes from the plug-in entry, which sits above the editor, so the MIDI
// queue's tests, which drive the processor's processBlock, link this in its place. A processor
// built this way has no editor to open.
#include "plugin/ZuviChord2AudioProcessor.h"

juce::AudioProcessorEditor* ZuviChord2AudioProcessor::createEditor()
{
    return nullptr;
}
