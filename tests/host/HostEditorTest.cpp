// The plug-in's editor, as a host creates it: on its own, and inside a real window.

#include "tests/host/HostedPluginTest.h"
#include "tests/support/XDisplaySupport.h"

namespace zuvi::host
{

using test::XDisplaySupport;

namespace
{
    constexpr int editorWidth = 647;
    constexpr int editorHeight = 400;

    juce::String describeSize (const juce::Component& component)
    {
        return juce::String (component.getWidth()) + " x " + juce::String (component.getHeight());
    }

    bool hasEditorSize (const juce::Component& component)
    {
        return component.getWidth() == editorWidth && component.getHeight() == editorHeight;
    }

    // The plug-in draws into a window of its own, put inside the host's window: on X made on
    // its own X connection, on Windows from its own DLL. Find such a window of the editor's
    // size, shown.
    bool pluginWindowIsShownInside (juce::Component& hostWindow)
    {
        auto* peer = hostWindow.getPeer();

        if (peer == nullptr)
            return false;

        const auto hostWindowId = (XDisplaySupport::WindowId) peer->getNativeHandle();
        return XDisplaySupport::findWindowOfAnotherClient (hostWindowId, editorWidth, editorHeight).id != 0;
    }

    template <typename Condition>
    bool waitFor (Condition&& condition)
    {
        // Generous: a window on a busy machine can take seconds to appear.
        const auto deadline = juce::Time::getMillisecondCounter() + 20000;

        while (! condition() && juce::Time::getMillisecondCounter() < deadline)
            pumpMessages (20);

        return condition();
    }
}

TEST_F (HostedPluginTest, EditorComesAndGoesWithoutAWindow)
{
    auto& plug = instance();
    ASSERT_TRUE (plug.hasEditor());

    for (int round = 1; round <= 2; ++round)
    {
        SCOPED_TRACE ("editor number " + std::to_string (round));

        std::unique_ptr<juce::AudioProcessorEditor> editor (plug.createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        EXPECT_EQ (plug.getActiveEditor(), editor.get());
        EXPECT_TRUE (hasEditorSize (*editor)) << "editor size " << describeSize (*editor);

        waitForWindowsToSettle();
        editor.reset();
        EXPECT_EQ (plug.getActiveEditor(), nullptr);
        pumpMessages (50);
    }
}

TEST_F (HostedPluginTest, EditorShowsInsideAHostWindow)
{
    ASSERT_TRUE (XDisplaySupport::hasDisplay()) << "this test needs an X display: run it under xvfb-run -a";

    auto& plug = instance();
    const auto errorsBefore = XDisplaySupport::getNumErrors();

    {
        juce::DocumentWindow window ("zuviChord2 host test", juce::Colours::darkgrey, juce::DocumentWindow::closeButton);
        window.setUsingNativeTitleBar (false);
        window.setContentOwned (plug.createEditorIfNeeded(), true);
        window.setTopLeftPosition (40, 40);
        window.setVisible (true);

        auto* editor = window.getContentComponent();
        ASSERT_NE (editor, nullptr);

        EXPECT_TRUE (waitFor ([&] { return hasEditorSize (*editor) && pluginWindowIsShownInside (window); }))
            << "the plug-in's own window did not appear inside the host window at "
            << editorWidth << " x " << editorHeight << " (editor " << describeSize (*editor) << ")";
        EXPECT_TRUE (editor->isShowing());

        waitForWindowsToSettle();
        window.clearContentComponent();
        EXPECT_EQ (plug.getActiveEditor(), nullptr);
        window.setVisible (false);
        pumpMessages (100);
    }

    EXPECT_EQ (XDisplaySupport::getNumErrors(), errorsBefore) << "X errors while the editor was open (see the log)";
}

} // namespace zuvi::host
