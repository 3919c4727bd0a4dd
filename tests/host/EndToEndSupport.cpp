#include "EndToEndSupport.h"

#include "HostedPlugin.h"
#include "XDisplaySupport.h"

namespace zuvi::host
{

namespace
{
    constexpr int blockSize = 512;

    template <typename Condition>
    bool pumpUntil (Condition&& condition)
    {
        for (int attempt = 0; attempt < 250; ++attempt)
        {
            if (condition())
                return true;

            pumpMessages (20);
        }

        return condition();
    }

    unsigned long findPluginWindow (juce::Component& hostWindow)
    {
        auto* peer = hostWindow.getPeer();

        if (peer == nullptr)
            return 0;

        const auto hostWindowId = (unsigned long) (juce::pointer_sized_uint) peer->getNativeHandle();
        const auto hostClient = XDisplaySupport::getClientPart (hostWindowId);

        for (const auto& w : XDisplaySupport::listDescendants (hostWindowId))
            if (w.viewable && XDisplaySupport::getClientPart (w.id) != hostClient
                 && w.width == ShownEditor::editorWidth && w.height == ShownEditor::editorHeight)
                return w.id;

        return 0;
    }
}

ShownEditor::ShownEditor (juce::AudioPluginInstance& instance)
    : window ("zuviChord2 end-to-end", juce::Colours::darkgrey, juce::DocumentWindow::closeButton)
{
    window.setUsingNativeTitleBar (false);
    window.setContentOwned (instance.createEditorIfNeeded(), true);
    window.setTopLeftPosition (20, 20);
    window.setVisible (true);

    pumpUntil ([this] { return (pluginWindow = findPluginWindow (window)) != 0; });

    // Let the plug-in paint its first frame before anyone looks or clicks.
    pumpMessages (300);
}

ShownEditor::~ShownEditor()
{
    window.clearContentComponent();
    window.setVisible (false);
    pumpMessages (100);
}

bool ShownEditor::xdotool (const juce::StringArray& arguments)
{
    juce::ChildProcess process;
    juce::StringArray command { "xdotool" };
    command.addArray (arguments);

    if (! process.start (command, juce::ChildProcess::wantStdErr))
        return false;

    process.waitForProcessToFinish (10000);
    const auto ok = process.getExitCode() == 0;

    // The plug-in reads its X events from the host's loop: let it see this one.
    pumpMessages (60);
    return ok;
}

bool ShownEditor::moveTo (juce::Point<int> point)
{
    return xdotool ({ "mousemove", "--window", juce::String (pluginWindow),
                      juce::String (point.x), juce::String (point.y) });
}

bool ShownEditor::pressLeft()       { return xdotool ({ "mousedown", "1" }); }
bool ShownEditor::releaseLeft()     { return xdotool ({ "mouseup", "1" }); }
bool ShownEditor::turnWheelDown()   { return xdotool ({ "click", "5" }); }

bool ShownEditor::clickAt (juce::Point<int> point)
{
    return moveTo (point) && pressLeft() && releaseLeft();
}

bool ShownEditor::rightClickAt (juce::Point<int> point)
{
    return moveTo (point) && xdotool ({ "mousedown", "3" }) && xdotool ({ "mouseup", "3" });
}

juce::Image ShownEditor::capture (const juce::File& file)
{
    pumpMessages (200);   // the repaint of the last change
    file.deleteFile();

    juce::ChildProcess process;

    if (! process.start (juce::StringArray { "import", "-window", juce::String (pluginWindow), file.getFullPathName() }))
        return {};

    process.waitForProcessToFinish (20000);

    if (process.getExitCode() != 0)
        return {};

    return juce::ImageFileFormat::loadFrom (file);
}

juce::Image ShownEditor::capture()
{
    const juce::TemporaryFile temporary (".png");
    return capture (temporary.getFile());
}

//==============================================================================
std::vector<OutputEvent> processUntilEvents (juce::AudioPluginInstance& instance, size_t count, int maximumBlocks)
{
    std::vector<OutputEvent> events;
    juce::AudioBuffer<float> audio (juce::jmax (2, instance.getTotalNumOutputChannels()), blockSize);

    for (int block = 0; block < maximumBlocks && events.size() < count; ++block)
    {
        audio.clear();
        juce::MidiBuffer midi;
        instance.processBlock (audio, midi);

        for (const auto metadata : midi)
            events.push_back ({ block, metadata.samplePosition, blockSize, metadata.getMessage() });

        if (events.size() < count)
            pumpMessages (10);
    }

    return events;
}

juce::File getScreenshotFolder()
{
    const auto configured = juce::SystemStats::getEnvironmentVariable ("ZUVI_SCREENSHOT_DIR", {});
    auto folder = configured.isNotEmpty() ? juce::File (configured)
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

            if (std::abs (p.getRed() - q.getRed()) > tolerance || std::abs (p.getGreen() - q.getGreen()) > tolerance
                 || std::abs (p.getBlue() - q.getBlue()) > tolerance)
                ++count;
        }

    return count;
}

} // namespace zuvi::host
