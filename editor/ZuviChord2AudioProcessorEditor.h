#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "drawing/RepaintWithoutVBlank.h"
#include "drawing/XEventQueueDrain.h"
#include "editor/CustomResizerComponent.h"
#include "editor/ZuviChordComponent_Top.h"
#include "plugin/MidiInputPlayer.h"

#include <memory>
#include <vector>

class ZuviChord2AudioProcessor;

/**
    The plug-in window: the top component (menu bar, chord panels, black bar) over a black
    background, with a resize corner at the bottom right.

    The corner resizes the window between 400 x 247 and 1000 x 618 (golden-ratio limits, any
    aspect ratio in between); the contents are laid out once, when the corner is released.
    It opens as the musician left the instance (the page shown, every panel's settings, its size:
    see zuvi::InstrumentState, kept by the processor) and stores every change there at once; the
    first window of a process also takes the display language the musician chose last.
    While it is open it follows the progression as it plays in time (the sounding slot, within a
    frame of its start: see followProgression()) and the keys of the MIDI input (polling the
    processor's reports about 50 times a second, 60 while the progression plays): the chord of the key pressed last among those held shows on the panel whose
    chord the keys play, and on the analysis panels, as a press would, without changing anything
    that is kept (see zuvi::ZuviChordComponent_Top::showHeldChord()); every note the held keys
    sound is named on the notification line and laid out on the analysis keyboards (see
    zuvi::ZuviChordComponent_Top::showPlayedNotes()); a window opened while keys are held shows
    them at once.
    Closing the window stops every note that still sounds (a chord held while the host closes
    it) and empties the process-wide font cache. On Windows the window keeps
    painting where the system reports no vertical blanks (see zuvi::RepaintWithoutVBlank); on
    Linux no event (a release above all) waits unseen in Xlib's queue (see
    zuvi::XEventQueueDrain).
*/
class ZuviChord2AudioProcessorEditor : public juce::AudioProcessorEditor,
                                       private juce::ChangeListener,
                                       private juce::Timer
{
public:
    static constexpr int initialWidth = 647;
    static constexpr int initialHeight = 400;
    static constexpr int minimumWidth = 400;
    static constexpr int maximumWidth = 1000;
    static constexpr int resizerSize = 20;

    explicit ZuviChord2AudioProcessorEditor (ZuviChord2AudioProcessor& owner);
    ~ZuviChord2AudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    zuvi::ZuviChordComponent_Top& getTop() noexcept                         { return top; }
    zuvi::CustomResizerComponent& getResizer() noexcept                     { return *resizer; }

    /** Takes up what the MIDI input reported since the last call (the timer's work, callable
        directly). Message thread. */
    void followHeldKeys();

    /** Takes up what the processor says of the progression playing in time: the sounding slot,
        the own clock's Play, the host's tempo and time signature (the timer's work, callable
        directly). While the progression plays, the timer runs at followHz (a frame), else at
        idleHz, when it reads a few atomics and shows nothing new. Message thread. */
    void followProgression();

    static constexpr int idleHz = 50, followHz = 60;
    const juce::ComponentBoundsConstrainer& getConstrainer() const noexcept { return constrainer; }

private:
    /** Hands what the window shows now to the processor, which tells the host of a change
        unless the window is still opening or showing a restored state. */
    void storeState();

    /** Lets JUCE know that no mouse button is held in a window that opens or closes. */
    static void forgetHeldMouseButtons();

    /** The host restored a state: the window shows it. */
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    void timerCallback() override;

    /** A key of the MIDI input that holds what it started, in the order they were pressed. */
    struct HeldKey
    {
        int inputChannel = 1, key = 0;
        zuvi::KeyChordTable::Chord chord;
    };

    std::vector<HeldKey> heldKeys;

    juce::Rectangle<int> lastBounds;
    zuvi::ZuviChordComponent_Top top;
    juce::ComponentBoundsConstrainer constrainer;
    std::unique_ptr<zuvi::CustomResizerComponent> resizer;
    std::unique_ptr<zuvi::RepaintWithoutVBlank> repaintWithoutVBlank;   // Windows only
    zuvi::XEventQueueDrain xEventQueueDrain;   // does something on Linux only
    ZuviChord2AudioProcessor* processor;
    bool showingKeptState = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZuviChord2AudioProcessorEditor)
};
