#pragma once

#include "drawing/NotificationText_Base.h"
#include "tests/support/GuiTestSupport.h"

#include <gtest/gtest.h>

namespace zuvi::test
{

/** A notification line that records every text posted to it, in order.

    One action may post several texts (a change and what follows from it), so a test never asks
    for "the newest" text: it marks the moment before an action and then looks for the text it
    expects among those posted since.

        line.mark();
        click (...);
        EXPECT_TRUE (line.wasPosted (" Chord Root : E"));
*/
class NotificationRecorder  : public NotificationText_Base
{
public:
    NotificationRecorder()                  { setCapacity (200); }

    void refresh() override                 {}

    void showText (juce::String text) override
    {
        {
            const juce::ScopedLock sl (allLock);
            all.add (text);
        }

        NotificationText_Base::showText (text);
    }

    /** The number of texts posted so far. */
    int count() const
    {
        const juce::ScopedLock sl (allLock);
        return all.size();
    }

    /** The texts posted after the first `first` ones. */
    juce::StringArray since (int first) const
    {
        const juce::ScopedLock sl (allLock);
        juce::StringArray result;

        for (int i = first; i < all.size(); ++i)
            result.add (all[i]);

        return result;
    }

    /** Starts an action: wasPosted() and postedSinceMark() look only at texts posted after this. */
    void mark()                             { markedCount = count(); }

    /** The texts posted since the last mark(). */
    juce::StringArray postedSinceMark() const { return since (markedCount); }

    /** True when `text` is among the texts posted since the last mark(); on failure the message
        lists what was posted. The handlers post inside the mouse callbacks, so the text is
        there as soon as the event has been delivered. */
    ::testing::AssertionResult wasPosted (const juce::String& text) const
    {
        if (postedSinceMark().contains (text))
            return ::testing::AssertionSuccess();

        return ::testing::AssertionFailure() << "\"" << text << "\" was not posted; posted since the mark: "
                                             << describe (postedSinceMark());
    }

    /** The first text posted since the last mark() that starts with `prefix`, or an empty
        text. */
    juce::String postedStartingWith (const juce::String& prefix) const
    {
        for (const auto& text : postedSinceMark())
            if (text.startsWith (prefix))
                return text;

        return {};
    }

    static juce::String describe (const juce::StringArray& texts)
    {
        return texts.isEmpty() ? juce::String ("(nothing)") : "\"" + texts.joinIntoString ("\", \"") + "\"";
    }

private:
    juce::CriticalSection allLock;
    juce::StringArray all;
    int markedCount = 0;
};

} // namespace zuvi::test
