// The plug-in entry: the two functions that tie the processor to its editor, to the chord voicer
// that works out what the MIDI input's keys play, to the progression's voicer and to JUCE's
// wrappers. They sit above every library (they need the processor, the harmony and the editor),
// so this folder is compiled into each deliverable rather than into a library; the plugin
// library, which holds the MIDI queue and the processor, stays at the bottom.

#include "editor/ZuviChord2AudioProcessorEditor.h"
#include "harmony/KeyChordVoicer.h"
#include "harmony/ProgressionVoicer.h"
#include "plugin/ZuviChord2AudioProcessor.h"

juce::AudioProcessorEditor* ZuviChord2AudioProcessor::createEditor()
{
    return new ZuviChord2AudioProcessorEditor (*this);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    auto* processor = new ZuviChord2AudioProcessor();
    processor->setKeyChordTableMaker (&zuvi::KeyChordVoicer::makeTable);
    processor->setProgressionTableMaker (&zuvi::ProgressionVoicer::makeTable);
    return processor;
}
