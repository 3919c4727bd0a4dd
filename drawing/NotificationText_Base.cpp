/*
 * Keeps the deque at exactly `capacity` entries, unused ones being empty strings. showText() and
 * setCapacity() release the lock before calling refresh(), so the subclass's code does not run
 * under it.
 */
#include "drawing/NotificationText_Base.h"

namespace zuvi
{

// `capacity` is declared before `lines`, so it already holds 3 here.
NotificationText_Base::NotificationText_Base()
    : lines ((size_t) capacity)
{
}

void NotificationText_Base::showText (juce::String text)
{
    {
        const juce::ScopedLock sl (lock);
        // With capacity 3, adding D to A, B, C leaves D, A, B.
        lines.push_front (std::move (text));
        lines.pop_back();
    }

    refresh();
}

void NotificationText_Base::setCapacity (int n)
{
    {
        const juce::ScopedLock sl (lock);
        capacity = n <= 0 ? 1 : n;
        visibleLines = juce::jmin (visibleLines, capacity);
        lines.assign ((size_t) capacity, {});
    }

    refresh();
}

void NotificationText_Base::setVisibleLines (int n)
{
    // Zero or less is kept as given, and getVisibleText() then returns an empty text.
    visibleLines = juce::jmin (capacity, n);
    refresh();
}

juce::StringArray NotificationText_Base::getLines() const
{
    const juce::ScopedLock sl (lock);
    juce::StringArray result;

    for (const auto& line : lines)
        result.add (line);

    return result;
}

juce::String NotificationText_Base::getVisibleText() const
{
    juce::String text;

    for (int i = 0; i < visibleLines && i < (int) lines.size(); ++i)
        text << lines[(size_t) i] << "\n";

    return text;
}

} // namespace zuvi
