#include "editor/ZuviChord2AudioProcessorEditor.h"

ZuviChord2AudioProcessorEditor::ZuviChord2AudioProcessorEditor (juce::AudioProcessor& owner)
    : juce::AudioProcessorEditor (owner)
{
    setOpaque (true);
    setSize (initialWidth, initialHeight);
}

ZuviChord2AudioProcessorEditor::~ZuviChord2AudioProcessorEditor() = default;

void ZuviChord2AudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
}
