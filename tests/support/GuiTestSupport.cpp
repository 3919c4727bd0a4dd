/*
 * Builds mouse events by hand, pumps JUCE's message loop while a test waits, and compares rendered
 * pixels. Both waits share one loop: the wait for posted messages queues a marker callback, then
 * polls its flag through runMessageLoopUntil. Call them on the message thread, because they run
 * the dispatch loop themselves.
 */
#include "tests/support/GuiTestSupport.h"

#include "tests/support/XDisplaySupport.h"

#include <atomic>
#include <cstdlib>
#include <memory>

namespace zuvi::test
{

juce::MouseEvent makeMouseEvent (juce::Component& component, juce::Point<float> position,
                                 juce::ModifierKeys modifiers, std::optional<juce::Point<float>> downPosition)
{
    const auto now = juce::Time::getCurrentTime();
    const auto down = downPosition.value_or (position);

    // The press and the event share one timestamp, so the event shows no hold time even when it
    // counts as a drag.
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, modifiers,
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &component, &component, now, down, now,
                             1, position != down);
}

bool runMessageLoopUntil (const std::function<bool()>& condition, int timeLimitMs)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeLimitMs;

    // Tested before the first dispatch, so a condition that already holds returns without
    // delivering any messages.
    while (! condition() && juce::Time::getMillisecondCounter() < deadline)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);

    // Asked again because the last 5 ms slice may have met it after the deadline; the condition
    // must therefore tolerate repeated calls.
    return condition();
}

bool runMessageLoopUntilPostedMessagesArrived (int timeLimitMs)
{
    // Shared with the callback, which may still run after a timeout has ended this function.
    auto arrived = std::make_shared<std::atomic<bool>> (false);
    juce::MessageManager::callAsync ([arrived]
                                     { *arrived = true; });
    return runMessageLoopUntil ([arrived]
                                { return arrived->load(); },
                                timeLimitMs);
}

bool prepareDisplayForWindows()
{
    return XDisplaySupport::prepare();
}

juce::uint32 argbAt (const juce::Image& image, int x, int y)
{
    return image.getPixelAt (x, y).getARGB();
}

bool coloursMatch (juce::Colour a, juce::Colour b, int tolerance)
{
    // With tolerance 2, channel values 100 and 102 match, while 100 and 103 do not.
    const auto close = [tolerance] (juce::uint8 p, juce::uint8 q) { return std::abs ((int) p - (int) q) <= tolerance; };
    return close (a.getAlpha(), b.getAlpha()) && close (a.getRed(), b.getRed())
        && close (a.getGreen(), b.getGreen()) && close (a.getBlue(), b.getBlue());
}

int countDifferingPixels (const juce::Image& a, const juce::Image& b)
{
    int differing = 0;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            differing += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;

    return differing;
}

} // namespace zuvi::test
