// The plug-in entry: the two functions that tie the processor to its editor and to JUCE's
// wrappers. They sit above every library (they need the processor and the editor), so this file
// is compiled into each deliverable rather than into the plugin library, which holds the MIDI
// queue and the processor and stays below the editor.

#include "editor/ZuviChord2AudioProcessorEditor.h"
#include "plugin/ZuviChord2AudioProcessor.h"

juce::AudioProcessorEditor* ZuviChord2AudioProcessor::createEditor()
{
    return new ZuviChord2AudioProcessorEditor (*this);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new ZuviChord2AudioProcessor();
}
