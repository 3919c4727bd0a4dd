/*
 * Checks classes that run handlers set from outside, and the kept pixels of a control whose
 * children paint through such hooks. The listener tests call the callbacks directly or change a
 * component, append one string per handler call and compare the whole list at the end, so a
 * missing, extra or misplaced call fails as surely as a wrong argument. Where the thread matters,
 * the handlers note the thread they run on. The last test paints one panel through a row of steps
 * that build on each other, so its steps can't be reordered or run alone.
 */
#include "drawing/Functional_Component_Base.h"
#include "drawing/Functional_MouseListener_WithThread_Base.h"
#include "drawing/Functional_PaintListener_Base.h"
#include "drawing/Functional_Thread.h"
#include "drawing/KeptSubtreeImage.h"

#include "tests/support/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>
#include <vector>

namespace zuvi
{
namespace
{

bool isMessageThread()
{
    // getInstance() creates the manager if there is none yet, and the creating thread then counts
    // as the message thread.
    return juce::MessageManager::getInstance()->isThisTheMessageThread();
}

TEST (PlainMouseListener, HandlersRunInsideTheCallbackAndMayReplaceThemselves)
{
    juce::Component component;
    Functional_MouseListener_Base listener;
    std::vector<juce::String> calls;

    listener.setOnMouseDown ([&] (const juce::MouseEvent& e)
    {
        calls.push_back ("down " + e.position.toString());
        // The handler swaps itself out while it is still running. The event in progress has
        // already recorded "down 3, 4"; the second mouseDown records "replaced", so the new
        // handler counts from the next event on.
        listener.setOnMouseDown ([&] (const juce::MouseEvent&) { calls.push_back ("replaced"); });
    });
    listener.setOnMouseWheelMove ([&] (const juce::MouseEvent&, const juce::MouseWheelDetails& w)
    {
        calls.push_back ("wheel " + juce::String (w.deltaY));
    });

    const auto e = test::makeMouseEvent (component, { 3.0f, 4.0f });
    listener.mouseDown (e);
    listener.mouseDown (e);
    listener.mouseUp (e);      // no handler: nothing happens
    listener.mouseWheelMove (e, juce::MouseWheelDetails { 0.0f, 0.25f, false, false, false });

    EXPECT_EQ (calls, (std::vector<juce::String> { "down 3, 4", "replaced", "wheel 0.25" }));
}

TEST (EntryMouseListener, EveryEventRunsItsHandlerInsideTheCallbackInOrder)
{
    juce::Component component;
    Functional_MouseListener_WithThread_Base listener;
    std::vector<juce::String> calls;
    bool allOnMessageThread = true;

    const auto record = [&] (const char* kind)
    {
        // `kind` is captured by value because it is a parameter of `record` and is gone once the
        // handler is returned; the two locals of the test outlive the calls and are captured by
        // reference.
        return [&calls, &allOnMessageThread, kind] (const juce::MouseEvent& e)
        {
            // Joined with the earlier result, so that one call on a wrong thread keeps the flag
            // false to the end.
            allOnMessageThread = allOnMessageThread && isMessageThread();
            calls.push_back (juce::String (kind) + " " + e.position.toString());
        };
    };

    listener.setOnMouseMove (record ("move"));
    listener.setOnMouseEnter (record ("enter"));
    listener.setOnMouseExit (record ("exit"));
    listener.setOnMouseDown (record ("down"));
    listener.setOnMouseDrag (record ("drag"));
    listener.setOnMouseUp (record ("up"));
    listener.setOnMouseDoubleClick (record ("double"));
    listener.setOnMouseWheelMove ([&] (const juce::MouseEvent& e, const juce::MouseWheelDetails& w)
                                  {
        allOnMessageThread = allOnMessageThread && isMessageThread();
        calls.push_back ("wheel " + e.position.toString() + " " + juce::String (w.deltaY)); });

    const auto at = [&component] (float x, float y)
    { return test::makeMouseEvent (component, { x, y }); };

    // Two moves in quick succession both arrive: none is dropped while another runs.
    listener.mouseEnter (at (1.0f, 1.0f));
    listener.mouseMove (at (2.0f, 1.0f));
    listener.mouseMove (at (3.0f, 1.0f));
    listener.mouseDown (at (3.0f, 2.0f));
    listener.mouseDrag (at (4.0f, 2.0f));
    listener.mouseUp (at (4.0f, 3.0f));
    listener.mouseDoubleClick (at (4.0f, 4.0f));
    listener.mouseWheelMove (at (5.0f, 4.0f), juce::MouseWheelDetails { 0.0f, -0.375f, false, false, false });
    listener.mouseExit (at (6.0f, 4.0f));

    EXPECT_EQ (calls, (std::vector<juce::String> { "enter 1, 1", "move 2, 1", "move 3, 1", "down 3, 2", "drag 4, 2", "up 4, 3", "double 4, 4", "wheel 5, 4 -0.375", "exit 6, 4" }));
    EXPECT_TRUE (allOnMessageThread);
}

TEST (EntryMouseListener, AHandlerMayReplaceHandlersWhileItRuns)
{
    juce::Component component;
    Functional_MouseListener_WithThread_Base listener;
    std::vector<juce::String> calls;

    listener.setOnMouseDown ([&] (const juce::MouseEvent&)
                             {
        calls.push_back ("first down");
        listener.setOnMouseDown ([&] (const juce::MouseEvent&) { calls.push_back ("second down"); });
        // This line reads the running lambda's captures after the line above has replaced that
        // lambda, so the listener must keep a handler alive until it returns, not destroy it at
        // the moment of replacement.
        listener.setOnMouseUp ([&] (const juce::MouseEvent&) { calls.push_back ("up"); }); });

    const auto e = test::makeMouseEvent (component, {});
    listener.mouseUp (e);   // no handler yet: nothing
    listener.mouseDown (e);
    listener.mouseUp (e);
    listener.mouseDown (e);

    EXPECT_EQ (calls, (std::vector<juce::String> { "first down", "up", "second down" }));
}

TEST (FunctionalThread, RunsItsJobDirectlyOrOnItsThread)
{
    Functional_Thread thread ("zuvi_test_functionalThread");
    // Atomic because the job runs first on the test's thread and then on the thread object's own.
    std::atomic<int> runs { 0 };
    std::atomic<bool> ranOnOwnThread { false };

    thread.run();   // no job yet: nothing
    thread.setJob ([&]
    {
        // JUCE returns null here on a thread that no juce::Thread started, so the direct call to
        // run() gives false and only the started thread gives true.
        ranOnOwnThread = juce::Thread::getCurrentThread() == &thread;
        ++runs;
    });

    thread.run();
    EXPECT_EQ (runs, 1);
    EXPECT_FALSE (ranOnOwnThread);

    ASSERT_TRUE (thread.start());
    // Waiting for the exit makes the values below final: the count goes from 1, after the direct
    // run, to 2.
    ASSERT_TRUE (thread.waitForThreadToExit (60000)) << "the thread did not run its job within a minute";
    EXPECT_EQ (runs, 2);
    EXPECT_TRUE (ranOnOwnThread);
}

TEST (FunctionalComponentListener, CallsTheHandlersWithTheCallbacksArguments)
{
    juce::Component parent, child;
    Functional_Component_Base listener;
    std::vector<juce::String> calls;

    listener.onMovedOrResized = [&] (juce::Component& c, bool moved, bool resized)
    {
        calls.push_back (c.getName() + " moved " + juce::String ((int) moved) + " resized " + juce::String ((int) resized));
    };
    listener.onNameChanged = [&] (juce::Component& c) { calls.push_back ("name " + c.getName()); };
    listener.onChildrenChanged = [&] (juce::Component&) { calls.push_back ("children"); };

    parent.addComponentListener (&listener);
    parent.setName ("p");
    // The size goes from 0 x 0 to 10 x 10 while the position stays at 0, 0, hence "moved 0 resized
    // 1"; the next line changes the position alone and gives the opposite flags.
    parent.setBounds (0, 0, 10, 10);
    parent.setTopLeftPosition (5, 5);
    parent.addChildComponent (child);
    parent.setVisible (false);   // no handler for visibility: nothing
    // `calls` and `listener` are declared after the components and so are destroyed before them. A
    // listener still registered would be called when the child leaves its parent on destruction,
    // with both already gone.
    parent.removeComponentListener (&listener);

    EXPECT_EQ (calls, (std::vector<juce::String> { "name p", "p moved 0 resized 1", "p moved 1 resized 0", "children" }));
}

TEST (PaintListener, PaintsWithTheCallersGraphicsOnTheCallersThread)
{
    Functional_PaintListener_Base listener;
    // The last argument clears the image, so an untouched pixel reads as 0 and any drawing shows.
    juce::Image image (juce::Image::ARGB, 4, 4, true);
    juce::Graphics g (image);

    listener.paint (g);   // no function: nothing
    EXPECT_EQ (image.getPixelAt (1, 1).getARGB(), 0u);

    // Starts as the id of no thread, so the comparisons below can't succeed unless the hook has
    // run.
    std::thread::id paintedOn;
    listener.onPaint = [&] (juce::Graphics& graphics)
    {
        paintedOn = std::this_thread::get_id();
        graphics.fillAll (juce::Colours::red);
    };

    listener.paint (g);
    EXPECT_EQ (paintedOn, std::this_thread::get_id());
    EXPECT_EQ (image.getPixelAt (1, 1).getARGB(), 0xFFFF0000u);

    // Wherever paint() is called, the hook draws there (an image painted off the window).
    std::thread other ([&]
                       {
        juce::Image otherImage (juce::Image::ARGB, 4, 4, true);
        juce::Graphics otherGraphics (otherImage);
        listener.paint (otherGraphics);
        EXPECT_EQ (paintedOn, std::this_thread::get_id());
        EXPECT_EQ (otherImage.getPixelAt (2, 2).getARGB(), 0xFFFF0000u); });
    // The test's thread leaves `paintedOn` alone until the join, so the variable needs no lock
    // though two threads use it in turn.
    other.join();
}

/** A control as the panels have them: children that paint through hooks. */
struct HookedControl : juce::Component
{
    struct Entry : juce::Component, Functional_PaintListener_Base
    {
        // JUCE paints a component through Component::paint(), which draws nothing by default; this
        // override leads it to the hook. The call names the base class, since a plain paint (g)
        // would call this override again without end.
        void paint (juce::Graphics& g) override { Functional_PaintListener_Base::paint (g); }
    };

    HookedControl()
    {
        for (int i = 0; i < 3; ++i)
        {
            // The array owns the entries; addAndMakeVisible() with a pointer takes no ownership.
            // The three lie side by side at x = 0, 10 and 20 and fill a control of 30 x 10.
            auto* entry = entries.add (new Entry());
            entry->setBounds (10 * i, 0, 10, 10);
            addAndMakeVisible (entry);
        }
    }

    juce::OwnedArray<Entry> entries;
};

TEST (KeptSubtreeImage, KeptPixelsArePaintedAgainOnlyWhereRepaintedOrStale)
{
    struct Panel : juce::Component
    {
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::white); }
    } panel;

    HookedControl control;
    panel.setSize (50, 20);
    panel.setVisible (true);
    control.setBounds (5, 5, 30, 10);
    panel.addAndMakeVisible (control);

    // Each entry fills itself with the colour it is given now, counting its paints.
    std::array<juce::Colour, 3> colours { juce::Colours::red, juce::Colours::green, juce::Colours::blue };
    std::array<int, 3> paints {};
    std::array<bool, 3> onMessageThread {};

    // `i` is captured by value, since the loop variable is gone when the hooks run.
    for (int i = 0; i < 3; ++i)
        control.entries[i]->onPaint = [&, i] (juce::Graphics& g)
        {
            ++paints[(size_t) i];
            onMessageThread[(size_t) i] = isMessageThread();
            g.fillAll (colours[(size_t) i]);
        };

    juce::RectangleList<int> stale;
    KeptSubtreeImage::install (control, [&]
                               {
                                   auto areas = stale;
                                   // Each stale area is handed over once. If the list kept it, the
                                   // middle entry would be due again at every later paint, and its
                                   // count would pass the 3 expected at the last step.
                                   stale.clear();
                                   return areas; });

    // A snapshot paints the whole panel into a new image, whether or not anything was marked for
    // repainting, so a count that stands still means the entry's pixels came from the kept image.
    const auto paintWindow = [&]
    { return panel.createComponentSnapshot (panel.getLocalBounds()); };
    // The middle of entry `i` in the panel's coordinates: the control's offset of 5, 10 per entry
    // and half an entry's width, so x = 10, 20 and 30, with y = 5 + 5.
    const auto entryPixel = [] (const juce::Image& image, int i)
    { return image.getPixelAt (5 + 10 * i + 5, 10); };

    struct Step
    {
        const char* what;
        std::function<void()> change;
        // Totals since the start of the test, not paints per step: repainting the whole control
        // adds one to each, from 2, 2, 1 to 3, 3, 2.
        std::array<int, 3> paintsAfter;
        std::array<juce::Colour, 3> shown;
    };

    const auto red = juce::Colours::red, green = juce::Colours::green, blue = juce::Colours::blue,
               yellow = juce::Colours::yellow, black = juce::Colours::black;

    const Step steps[] = {
        { "first paint: every entry", [] {}, { 1, 1, 1 }, { red, green, blue } },
        { "nothing changed: none", [] {}, { 1, 1, 1 }, { red, green, blue } },
        { "the first entry repainted", [&]
          { colours[0] = yellow; control.entries[0]->repaint(); },
          { 2, 1, 1 },
          { yellow, green, blue } },
        { "a change nobody repainted stays unseen", [&]
          { colours[1] = black; },
          { 2, 1, 1 },
          { yellow, green, blue } },
        { "until the control names it stale", [&]
          { stale.add (control.entries[1]->getBounds()); },
          { 2, 2, 1 },
          { yellow, black, blue } },
        { "the whole control repainted", [&]
          { colours[2] = red; control.repaint(); },
          { 3, 3, 2 },
          { yellow, black, red } },
        { "the panel hidden and shown again (a mode switch): the pixels stay", [&]
          {
              // When a component is hidden, JUCE tells the cached images below it to release their
              // resources; the counts stay at 3, 3, 2 only if the kept pixels outlast that.
              panel.setVisible (false);
              panel.setVisible (true);
          },
          { 3, 3, 2 },
          { yellow, black, red } },
    };

    for (const auto& step : steps)
    {
        // Adds the step's description to each failure reported in this pass of the loop.
        SCOPED_TRACE (step.what);
        step.change();
        const auto image = paintWindow();

        EXPECT_EQ (paints, step.paintsAfter);

        for (int i = 0; i < 3; ++i)
            EXPECT_EQ (entryPixel (image, i), step.shown[(size_t) i]) << "entry " << i;

        EXPECT_EQ (image.getPixelAt (2, 2), juce::Colours::white) << "the panel around the control";
        // The control covers x from 5 to 34 and y from 5 to 14, so this point lies to its right
        // and the one above lies before its corner; both must show the panel's white.
        EXPECT_EQ (image.getPixelAt (40, 12), juce::Colours::white);
    }

    // The flags start false, so this also fails for an entry that never painted.
    EXPECT_EQ (onMessageThread, (std::array<bool, 3> { true, true, true }));
}

} // namespace
} // namespace zuvi
