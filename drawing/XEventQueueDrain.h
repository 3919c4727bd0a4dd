#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace zuvi
{

/** Hands JUCE the X events that are already read off the X connection but wait unseen.

    On Linux JUCE handles a window's events when the X connection's socket is readable: the run
    loop polls the socket and then reads and dispatches every event Xlib has. Other calls on the
    same connection read the socket too; JUCE's own paint bookkeeping does, on the message thread
    itself, before each paint (XWindowSystem::processPendingPaintsForWindow looks for the server's
    note that the last shared-memory paint is done). Events that arrive just then land in
    Xlib's queue while the socket goes quiet, and the poll does not see them: they wait until the
    next event arrives. A release that waits like this is a chord that goes on sounding until the
    mouse moves again, in every host and in the stand-alone program alike.

    This looks at Xlib's queue 60 times a second and, when events wait there, runs JUCE's own
    handler of the connection, as the poll would have. Looking does not touch the socket. It
    does nothing on other systems.

    Create one for as long as a window of the process is open; it needs no component.
*/
class XEventQueueDrain : private juce::Timer
{
public:
    XEventQueueDrain();
    ~XEventQueueDrain() override;

private:
    void timerCallback() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XEventQueueDrain)
};

}   // namespace zuvi
