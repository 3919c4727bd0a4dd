#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The plug-in window. For now a plain black window of the instrument's opening size. */
class ZuviChord2AudioProcessorEditor  : public juce::AudioProcessorEditor
{
public:
    static constexpr int initialWidth = 647;
    static constexpr int initialHeight = 400;

    explicit ZuviChord2AudioProcessorEditor (juce::AudioProcessor& owner);
    ~ZuviChord2AudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZuviChord2AudioProcessorEditor)
};
