#include "drawing/XEventQueueDrain.h"

#include "tests/support/GuiTestSupport.h"
#include "tests/support/XEventSupport.h"

#include <gtest/gtest.h>

namespace zuvi
{
namespace
{

/** A window that counts the presses and releases that reach it, and its paints. */
class ClickCounter : public juce::Component
{
public:
    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colours::darkgrey);
        ++paints;
    }

    void mouseDown (const juce::MouseEvent&) override { ++presses; }
    void mouseUp (const juce::MouseEvent&) override { ++releases; }

    int paints = 0, presses = 0, releases = 0;
};

// A release that an Xlib call read off the connection ahead of JUCE (JUCE's own paint
// bookkeeping does, looking for the server's note that a paint is done) waited in Xlib's queue,
// unseen by the poll of the socket, until the next event arrived: with nothing else coming, for
// ever. A chord held by that button sounded on.
TEST (XEventQueueDrain, AReleaseReadAheadOfJuceStillReachesTheWindow)
{
    if (! test::prepareDisplayForWindows())
        GTEST_SKIP() << "no display";

    ClickCounter window;
    window.setBounds (120, 120, 200, 150);
    window.addToDesktop (0);
    window.setVisible (true);
    auto* peer = window.getPeer();
    ASSERT_NE (peer, nullptr);
    ASSERT_TRUE (test::runMessageLoopUntil ([&window]
                                            { return window.paints > 0; }))
        << "the window never showed";

    ASSERT_TRUE (test::runMessageLoopUntilXIsQuiet()) << "the window's own events never ended";

    const XEventQueueDrain drain;

    ASSERT_TRUE (test::sendClick (*peer, { 50, 40 }, 1));
    ASSERT_TRUE (test::readAheadOfJuce (*peer)) << "the release never reached the connection";

    EXPECT_TRUE (test::runMessageLoopUntil ([&window]
                                            { return window.releases == 1; }))
        << "the release waits in Xlib's queue";
    EXPECT_EQ (window.presses, 1);
}

}   // namespace
}   // namespace zuvi
