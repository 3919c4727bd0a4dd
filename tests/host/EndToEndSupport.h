#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

namespace zuvi::host
{

/** The plug-in's editor shown in a host window, driven by real X input through xdotool and
    looked at through screenshots of the plug-in's own X window. */
class ShownEditor
{
public:
    static constexpr int editorWidth = 647;
    static constexpr int editorHeight = 400;

    /** Opens the instance's editor in a top-level host window; check getPluginWindow(). */
    explicit ShownEditor (juce::AudioPluginInstance& instance);
    ~ShownEditor();

    /** The X window in which the plug-in draws its editor (0 if it never appeared). */
    unsigned long getPluginWindow() const noexcept     { return pluginWindow; }

    /** Moves the pointer to a point of the editor (editor pixels); true if xdotool ran. */
    bool moveTo (juce::Point<int> point);
    bool pressLeft();
    bool releaseLeft();
    bool turnWheelDown();

    /** Moves to the point, presses and releases the left button there. */
    bool clickAt (juce::Point<int> point);

    /** Moves to the point, presses and releases the right button there. */
    bool rightClickAt (juce::Point<int> point);

    /** Writes a PNG of the plug-in's window to `file` and returns it (null on failure). */
    juce::Image capture (const juce::File& file);

    /** A capture kept nowhere but a temporary file. */
    juce::Image capture();

private:
    bool xdotool (const juce::StringArray& arguments);

    juce::DocumentWindow window;
    unsigned long pluginWindow = 0;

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

/** Runs processing blocks (pumping the message loop between them) until `count` events came
    out or `maximumBlocks` blocks passed; returns every event seen. */
std::vector<OutputEvent> processUntilEvents (juce::AudioPluginInstance& instance, size_t count, int maximumBlocks = 400);

/** Where screenshots go: $ZUVI_SCREENSHOT_DIR, created when missing, else a temporary folder. */
juce::File getScreenshotFolder();

/** Pixels at which two images of the same size differ by more than `tolerance` in a channel,
    within `area`. */
int countDifferentPixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area, int tolerance = 24);

} // namespace zuvi::host
