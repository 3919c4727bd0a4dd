/*
 * Records the time of each vertical blank and, from a 60 Hz timer, paints the window's pending
 * repaints once that time is too old.
 */
#include "drawing/RepaintWithoutVBlank.h"

namespace zuvi
{

RepaintWithoutVBlank::RepaintWithoutVBlank (juce::Component& componentToKeepPainting)
    : component (componentToKeepPainting),
      vBlank (&componentToKeepPainting, [this]
              { lastVBlank = juce::Time::getMillisecondCounter(); }),
      lastVBlank (juce::Time::getMillisecondCounter())
{
    startTimerHz (60);
}

RepaintWithoutVBlank::~RepaintWithoutVBlank()
{
    stopTimer();
}

void RepaintWithoutVBlank::timerCallback()
{
    // Unsigned subtraction stays right when the counter wraps: 0x10 - 0xFFFFFFF0 is 32.
    if (juce::Time::getMillisecondCounter() - lastVBlank < vBlankTimeoutMs)
        return;

    if (auto* peer = component.getPeer())
        peer->performAnyPendingRepaintsNow();
}

}   // namespace zuvi
