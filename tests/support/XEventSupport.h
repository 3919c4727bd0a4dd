#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace zuvi::test
{

/** Real X events for a JUCE window, and Xlib's queue of JUCE's connection (Linux only).

    sendClick() hands the X server a press and a release for a window through a connection of
    the test's own, as a window manager or a test tool would. readAheadOfJuce() reads JUCE's
    connection until that release sits in Xlib's queue, without taking anything out of it: what
    any Xlib call that looks for one kind of event does, JUCE's paint bookkeeping among them. The
    events then wait there while the socket JUCE polls is quiet.
*/

/** Runs the message loop until JUCE's X connection has had nothing to read for `quietMs` (a new
    window's own events, focus, configuration and exposure, come for a while after it shows), or
    until the limit. Looks without reading: the socket and Xlib's queue stay as they are. After
    this nothing else comes to carry events that wait in the queue to JUCE. False at the limit. */
bool runMessageLoopUntilXIsQuiet (int quietMs = 300, int timeLimitMs = 10000);

/** Sends a press and a release of `button` (1 to 3) at `position` (in the window's pixels) to
    the window of `peer`. True once the server has taken both. */
bool sendClick (juce::ComponentPeer& peer, juce::Point<int> position, int button);

/** Reads JUCE's X connection until a release for the window of `peer` waits in Xlib's queue.
    Call on the message thread, with no message loop running in between, so that JUCE cannot
    handle the events first. False when none came within the limit. */
bool readAheadOfJuce (juce::ComponentPeer& peer, int timeLimitMs = 10000);

}   // namespace zuvi::test
