#include "editor/ZuviChord2AudioProcessorEditor.h"

#include "plugin/ZuviChord2AudioProcessor.h"

ZuviChord2AudioProcessorEditor::ZuviChord2AudioProcessorEditor (ZuviChord2AudioProcessor& owner)
    : juce::AudioProcessorEditor (owner),
      defaultPanel (&owner)
{
    setOpaque (true);
    addAndMakeVisible (defaultPanel);
    setSize (initialWidth, initialHeight);
}

ZuviChord2AudioProcessorEditor::~ZuviChord2AudioProcessorEditor() = default;

void ZuviChord2AudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
}

void ZuviChord2AudioProcessorEditor::resized()
{
    defaultPanel.setBounds (getLocalBounds().withTrimmedTop (barHeight).withTrimmedBottom (bottomStripHeight));
}
