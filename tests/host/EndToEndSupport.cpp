/*
 * Shows a plug-in's editor in a host window and operates it from outside, with xdotool for input
 * and import for screenshots. The constructor finds the X window of the plug-in, and pointer moves
 * and captures are addressed to that window. Commands run as separate processes while the host's
 * message loop keeps turning, since the plug-in gets its events from that loop. Free functions run
 * audio blocks to collect MIDI output, reduce it to notes and compare images.
 */
#include "tests/host/EndToEndSupport.h"

#include "tests/host/HostPlatform.h"
#include "tests/host/HostedPlugin.h"

namespace zuvi::host
{

using test::XDisplaySupport;

namespace
{
    constexpr int blockSize = 512;

    // How long a test waits for the plug-in to answer: far beyond what a busy machine needs.
    constexpr int eventTimeLimitMs = 30000;
    constexpr int captureTimeLimitMs = 20000;

    // The condition is called repeatedly and once more after the deadline, so it must bear
    // repetition, and a success during the last pump still counts.
    template <typename Condition>
    bool pumpUntil (Condition&& condition)
    {
        // Generous: a window on a busy machine can take seconds to appear.
        const auto deadline = juce::Time::getMillisecondCounter() + 20000;

        while (! condition() && juce::Time::getMillisecondCounter() < deadline)
            pumpMessages (20);

        return condition();
    }

    constexpr int commandTimeLimitMs = 30000;

    // Returns 0 while the host window has no peer or no match is found, so callers can poll it.
    // The plug-in's window is told apart by its size and by belonging to another X client.
    XDisplaySupport::WindowId findPluginWindow (juce::Component& hostWindow)
    {
        auto* peer = hostWindow.getPeer();

        if (peer == nullptr)
            return 0;

        const auto hostWindowId = (XDisplaySupport::WindowId) peer->getNativeHandle();
        return XDisplaySupport::findWindowOfAnotherClient (hostWindowId, ShownEditor::editorWidth, ShownEditor::editorHeight).id;
    }
}

ShownEditor::ShownEditor (juce::AudioPluginInstance& instance)
    : window ("zuviChord2 end-to-end", juce::Colours::darkgrey, juce::DocumentWindow::closeButton)
{
    window.setUsingNativeTitleBar (false);
    // The window takes ownership of the editor, and true makes it resize to fit the content.
    window.setContentOwned (instance.createEditorIfNeeded(), true);
    window.setTopLeftPosition (20, 20);
    window.setVisible (true);

    // The condition also stores the id. On a timeout pluginWindow stays 0 and nothing is reported
    // here, so the caller has to check it, as EditorInHostTest does.
    pumpUntil ([this] { return (pluginWindow = findPluginWindow (window)) != 0; });

    // Let the plug-in paint its first frame before anyone looks or clicks.
    pumpMessages (300);
}

ShownEditor::~ShownEditor()
{
    waitForWindowsToSettle();
    // Deletes the owned editor, which has to be gone before the plug-in instance is.
    window.clearContentComponent();
    window.setVisible (false);
    pumpMessages (100);
}

bool ShownEditor::xdotool (const juce::StringArray& arguments)
{
    juce::StringArray command { "xdotool" };
    command.addArray (arguments);
    const auto ok = runMachineCommand (command);

    // The plug-in reads its events from the host's loop: let it see this one.
    pumpMessages (60);
    return ok;
}

bool ShownEditor::moveTo (juce::Point<int> point)
{
    return xdotool (HostPlatform::pointerMoveArguments (pluginWindow, point));
}

bool ShownEditor::pressLeft() { return press (1); }
bool ShownEditor::releaseLeft() { return release (1); }
// X reports the wheel as buttons: 4 is up and 5 is down.
bool ShownEditor::turnWheelDown()   { return xdotool ({ "click", "5" }); }

// Acts wherever the pointer stands, so a moveTo has to come first, and the button stays down until
// release is called.
bool ShownEditor::press (int button) { return xdotool ({ "mousedown", juce::String (button) }); }
bool ShownEditor::release (int button) { return xdotool ({ "mouseup", juce::String (button) }); }

bool ShownEditor::turnWheel (bool down, const juce::String& modifierKey)
{
    const juce::StringArray click { "click", down ? "5" : "4" };

    if (modifierKey.isEmpty())
        return xdotool (click);

    // Key and click go in one xdotool call, so the modifier is held during the click and let go
    // afterwards.
    juce::StringArray arguments { "keydown", modifierKey };
    arguments.addArray (click);
    arguments.addArray ({ "keyup", modifierKey });
    return xdotool (arguments);
}

juce::StringArray ShownEditor::moveArguments (juce::Point<int> point) const
{
    return HostPlatform::pointerMoveArguments (pluginWindow, point);
}

bool ShownEditor::clickAt (juce::Point<int> point)
{
    return moveTo (point) && pressLeft() && releaseLeft();
}

bool ShownEditor::rightClickAt (juce::Point<int> point)
{
    return moveTo (point) && press (3) && release (3);
}

bool ShownEditor::ctrlDrag (juce::Point<int> from, juce::Point<int> to, int steps)
{
    // A pause after each event, so that each reaches the plug-in as an event of its own.
    const juce::StringArray pause { "sleep", "0.1" };
    juce::StringArray arguments { "keydown", "ctrl" };
    arguments.addArray (pause);
    arguments.addArray (HostPlatform::pointerMoveArguments (pluginWindow, from));
    arguments.addArray (pause);
    arguments.addArray ({ "mousedown", "1" });
    arguments.addArray (pause);

    for (int step = 1; step <= steps; ++step)
    {
        // Multiplying before dividing makes the last step land exactly on the target: 100 pixels
        // in 3 steps give 33, 66 and 100, where dividing first would end at 99.
        arguments.addArray (HostPlatform::pointerMoveArguments (pluginWindow, from + (to - from) * step / steps));
        arguments.addArray (pause);
    }

    // The button goes up before ctrl does, so the drop still happens with the key held.
    arguments.addArray ({ "mouseup", "1" });
    arguments.addArray (pause);
    arguments.addArray ({ "keyup", "ctrl" });
    return xdotool (arguments);
}

juce::Image ShownEditor::capture (const juce::File& file)
{
    pumpMessages (200);   // the repaint of the last change
    // An old picture must not be loaded as the new one.
    file.deleteFile();

    juce::StringArray command { "import" };
    command.addArray (HostPlatform::captureArguments (pluginWindow, file));

    if (! runMachineCommand (command))
        return {};

    return juce::ImageFileFormat::loadFrom (file);
}

juce::Image ShownEditor::capture()
{
    const juce::TemporaryFile temporary (".png");
    return capture (temporary.getFile());
}

// Takes at least one shot. After the time limit it returns and saves the last one even if it never
// satisfied shows, so the caller must test the result again.
juce::Image ShownEditor::captureWhen (const std::function<bool (const juce::Image&)>& shows, const juce::File& file)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) captureTimeLimitMs;
    juce::Image shot;

    do
    {
        shot = capture();

        if (shot.isValid() && shows (shot))
            break;
    }
    while (juce::Time::getMillisecondCounter() < deadline);

    if (file != juce::File() && shot.isValid())
    {
        // createOutputStream would append to an existing file.
        file.deleteFile();

        if (auto stream = file.createOutputStream())
            juce::PNGImageFormat().writeImageToStream (shot, *stream);
    }

    return shot;
}

//==============================================================================
std::vector<OutputEvent> processUntilEvents (juce::AudioPluginInstance& instance, size_t count, int maximumBlocks)
{
    std::vector<OutputEvent> events;
    juce::AudioBuffer<float> audio (juce::jmax (2, instance.getTotalNumOutputChannels()), blockSize);

    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) eventTimeLimitMs;

    for (int block = 0; block < maximumBlocks && events.size() < count
                          && juce::Time::getMillisecondCounter() < deadline; ++block)
    {
        audio.clear();
        // The buffer carries input in and output back, so a fresh one per block keeps earlier
        // output from being fed in again.
        juce::MidiBuffer midi;
        instance.processBlock (audio, midi);

        // A block's events are all kept, so the result can exceed count; it can also fall short
        // when a limit is reached.
        for (const auto metadata : midi)
            events.push_back ({ block, metadata.samplePosition, blockSize, metadata.getMessage() });

        if (events.size() < count)
            pumpMessages (10);
    }

    return events;
}

std::ostream& operator<< (std::ostream& out, const SentNote& n)
{
    return out << (n.on ? "on " : "off ") << n.channel << "/" << n.note << "/" << n.velocity;
}

std::vector<SentNote> notesOf (const std::vector<OutputEvent>& events)
{
    std::vector<SentNote> notes;

    // JUCE treats a note-on with velocity 0 as a note-off. Release velocities are dropped, so that
    // message and a note-off with velocity 64 both end as off with 0.
    for (const auto& e : events)
        if (e.message.isNoteOnOrOff())
            notes.push_back ({ e.message.isNoteOn(), e.message.getChannel(), e.message.getNoteNumber(),
                               e.message.isNoteOn() ? (int) e.message.getVelocity() : 0 });

    return notes;
}

bool runMachineCommand (const juce::StringArray& command)
{
    MachineCommand running (command);
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) commandTimeLimitMs;

    while (! running.hasFinished() && juce::Time::getMillisecondCounter() < deadline)
        pumpMessages (10);

    return running.getExitCode() == 0;
}

juce::File getScreenshotFolder()
{
    const auto configured = juce::SystemStats::getEnvironmentVariable ("ZUVI_SCREENSHOT_DIR", {});
    auto folder = configured.isNotEmpty() ? HostPlatform::fileFromMachinePath (configured)
                                          : juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("zuviChord2-screenshots");
    folder.createDirectory();
    return folder;
}

int countDifferentPixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area, int tolerance)
{
    int count = 0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);

            // One channel beyond the tolerance is enough, and the pixel counts once. With
            // tolerance 8, 100 against 108 is equal and 109 is different; alpha is ignored.
            if (std::abs (p.getRed() - q.getRed()) > tolerance || std::abs (p.getGreen() - q.getGreen()) > tolerance
                 || std::abs (p.getBlue() - q.getBlue()) > tolerance)
                ++count;
        }

    return count;
}

} // namespace zuvi::host
