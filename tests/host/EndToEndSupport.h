#pragma once

#include "tests/support/XDisplaySupport.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <ostream>
#include <vector>

namespace zuvi::host
{

/** The plug-in's editor shown in a host window, driven by real X input through xdotool and
    looked at through screenshots of the plug-in's own window. */
class ShownEditor
{
public:
    static constexpr int editorWidth = 647;
    static constexpr int editorHeight = 400;

    /** Opens the instance's editor in a top-level host window; check getPluginWindow(). */
    explicit ShownEditor (juce::AudioPluginInstance& instance);
    ~ShownEditor();

    /** The window in which the plug-in draws its editor (0 if it never appeared). */
    test::XDisplaySupport::WindowId getPluginWindow() const noexcept { return pluginWindow; }

    /** Moves the pointer to a point of the editor (editor pixels); true if xdotool ran. */
    bool moveTo (juce::Point<int> point);
    bool pressLeft();
    bool releaseLeft();
    bool turnWheelDown();

    /** Presses or releases mouse button 1 (left), 2 (middle) or 3 (right) where the pointer is. */
    bool press (int button);
    bool release (int button);

    /** One notch of the wheel, down or up, with a modifier key ("ctrl", "shift") held around it
        when one is given. */
    bool turnWheel (bool down, const juce::String& modifierKey = {});

    /** The xdotool arguments that move the pointer to a point of the editor, for perform(). */
    juce::StringArray moveArguments (juce::Point<int> point) const;

    /** Runs one xdotool command line (several commands chained, as xdotool takes them), while
        the host's message loop goes on; true if it ran. */
    bool perform (const juce::StringArray& arguments) { return xdotool (arguments); }

    /** Moves to the point, presses and releases the left button there. */
    bool clickAt (juce::Point<int> point);

    /** Moves to the point, presses and releases the right button there. */
    bool rightClickAt (juce::Point<int> point);

    /** Holds Ctrl, presses the left button at `from`, moves to `to` in `steps` steps, releases
        the button, then Ctrl; true if xdotool ran. One xdotool run does it all, while the host's
        message loop goes on: a plug-in may run a drag loop of its own until the button is
        released (Windows' OLE drag and drop does), which must not wait for the host's next
        command. */
    bool ctrlDrag (juce::Point<int> from, juce::Point<int> to, int steps);

    /** Writes a PNG of the plug-in's window to `file` and returns it (null on failure). */
    juce::Image capture (const juce::File& file);

    /** A capture kept nowhere but a temporary file. */
    juce::Image capture();

    /** Captures the window again and again until `shows` holds for the capture or a generous
        time limit passes, and returns the last capture (written to `file` when one is given).
        The plug-in repaints on its own time; on a busy machine a change takes a while to show,
        so a test waits for what it checks rather than for a fixed time. */
    juce::Image captureWhen (const std::function<bool (const juce::Image&)>& shows, const juce::File& file = {});

private:
    bool xdotool (const juce::StringArray& arguments);

    juce::DocumentWindow window;
    test::XDisplaySupport::WindowId pluginWindow = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ShownEditor)
};

/** One MIDI event that the plug-in put out, with the block it came in. */
struct OutputEvent
{
    int block = 0;
    int samplePosition = 0;
    int blockSize = 0;
    juce::MidiMessage message;
};

/** A note message of the plug-in's output: on or off, channel, note, and the velocity of a
    note-on (0 for a note-off). */
struct SentNote
{
    bool on;
    int channel, note, velocity;

    bool operator== (const SentNote& other) const
    {
        return on == other.on && channel == other.channel && note == other.note && velocity == other.velocity;
    }

    bool operator!= (const SentNote& other) const { return ! operator== (other); }
};

std::ostream& operator<< (std::ostream& out, const SentNote& n);

/** The note messages among the events, in order. */
std::vector<SentNote> notesOf (const std::vector<OutputEvent>& events);

/** Runs processing blocks (pumping the message loop between them) until `count` events came
    out, `maximumBlocks` blocks passed or a generous time limit ran out; returns every event
    seen. A small `maximumBlocks` checks that nothing comes out. */
std::vector<OutputEvent> processUntilEvents (juce::AudioPluginInstance& instance, size_t count, int maximumBlocks = 100000);

/** Runs a program of the machine (see MachineCommand) to its end, pumping the host's message
    loop meanwhile, for at most a generous time limit; true if it ended with exit code 0. */
bool runMachineCommand (const juce::StringArray& command);

/** Where screenshots go: $ZUVI_SCREENSHOT_DIR, created when missing, else a temporary folder. */
juce::File getScreenshotFolder();

/** Pixels at which two images of the same size differ by more than `tolerance` in a channel,
    within `area`. */
int countDifferentPixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area, int tolerance = 24);

} // namespace zuvi::host
