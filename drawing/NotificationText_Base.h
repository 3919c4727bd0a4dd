#pragma once

#include <juce_core/juce_core.h>

#include <deque>

namespace zuvi
{

/**
    The logic of the one-line notification display: it keeps the last `capacity` texts,
    newest first, and shows the newest `visibleLines` of them.

    showText() is called on the message thread; the subclass's refresh() is its only GUI
    call.
*/
class NotificationText_Base
{
public:
    NotificationText_Base();
    virtual ~NotificationText_Base() = default;

    /** Puts the text in front, drops the oldest line and refreshes. */
    virtual void showText (juce::String text);

    /** Keeps n lines from now on (at least 1), all cleared, and refreshes. The number of
        visible lines is limited to the new capacity.
    */
    virtual void setCapacity (int n);

    /** Shows n lines, at most the capacity, and refreshes. */
    virtual void setVisibleLines (int n);

    /** Called after every change, to show it. */
    virtual void refresh() = 0;

    int getCapacity() const noexcept            { return capacity; }
    int getVisibleLines() const noexcept        { return visibleLines; }

    /** All stored lines, newest first. */
    juce::StringArray getLines() const;

    /** The visible lines, newest first, each followed by a line feed. */
    juce::String getVisibleText() const;

protected:
    juce::CriticalSection lock;
    int capacity = 3;
    int visibleLines = 1;
    std::deque<juce::String> lines;
};

} // namespace zuvi
