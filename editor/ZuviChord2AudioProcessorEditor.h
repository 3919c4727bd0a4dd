#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "editor/ZuviChordComponent_ButtonMode.h"

class ZuviChord2AudioProcessor;

/** The plug-in window: for now the chord buttons of the default panel below an empty bar, so
    that chords already play from it into the host's MIDI stream.
*/
class ZuviChord2AudioProcessorEditor  : public juce::AudioProcessorEditor
{
public:
    static constexpr int initialWidth = 647;
    static constexpr int initialHeight = 400;

    /** The height of the bar above the panel, and of the strip left below it. */
    static constexpr int barHeight = 30;
    static constexpr int bottomStripHeight = 2;

    explicit ZuviChord2AudioProcessorEditor (ZuviChord2AudioProcessor& owner);
    ~ZuviChord2AudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** The default panel, which plays through the processor's MIDI message manager. */
    zuvi::ZuviChordComponent_ButtonMode& getDefaultPanel() noexcept     { return defaultPanel; }

private:
    zuvi::ZuviChordComponent_ButtonMode defaultPanel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZuviChord2AudioProcessorEditor)
};
