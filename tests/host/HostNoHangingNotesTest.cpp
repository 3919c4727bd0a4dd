// No note is left sounding, in a host with real X input: a chord held while the wheel turns over
// its column (plain, with Ctrl, with Shift) stops as it started, a chord held while the host
// closes the window stops in the next blocks, and a long randomised session of presses, slides,
// wheels, mode and language switches leaves nothing sounding whenever no button is down.

#include "tests/host/EditorInHostTest.h"
#include "tests/support/MidiTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <random>
#include <sstream>
#include <tuple>

namespace zuvi::host
{
namespace
{
using Point = juce::Point<int>;

// Editor pixels at the opening size, from the window's layout.
const Point majorChordSlot { 402, 49 };   // "Maj", third column, first slot
const Point seventhChordSlot { 565, 49 };   // the first seventh chord, last column

// Items of the menu bar: the four modes, the information page, the language switch.
const Point menuItems[] = { { 66, 15 }, { 110, 15 }, { 154, 15 }, { 198, 15 }, { 558, 15 }, { 22, 15 } };

// A place whose click does nothing: the notification line of the menu bar.
const Point notificationLine { 300, 15 };

// How long the host waits for what it checks: far beyond what a busy machine needs.
constexpr int settleTimeLimitMs = 20000;

/** The note-offs that stop `noteOns`, in the same order (notesOf() gives a note-off velocity 0). */
std::vector<SentNote> releasesOf (std::vector<SentNote> noteOns)
{
    for (auto& note : noteOns)
    {
        note.on = false;
        note.velocity = 0;
    }

    return noteOns;
}
}

class NoHangingNotes : public EditorInHostTest
{
protected:
    /** Runs blocks until `count` events came out (or a generous time passed), counting what
        sounds; returns them. */
    std::vector<OutputEvent> collect (size_t count, int maximumBlocks = 100000)
    {
        auto events = processUntilEvents (instance(), count, maximumBlocks);

        for (const auto& e : events)
        {
            counter.take (e.message);
            noteOnsSeen += e.message.isNoteOn() ? 1 : 0;
        }

        return events;
    }

    /** Runs blocks until nothing sounds, within a generous time; true if that came. */
    bool settleToSilence()
    {
        const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) settleTimeLimitMs;

        do
        {
            collect (std::numeric_limits<size_t>::max(), 4);

            if (counter.sounding() == 0)
                return true;
        }
        while (juce::Time::getMillisecondCounter() < deadline);

        return false;
    }

    test::SoundingCounter counter;
    int noteOnsSeen = 0;
};

TEST_F (NoHangingNotes, AChordHeldWhileTheWheelTurnsOverItsColumnStopsAsItStarted)
{
    struct Case
    {
        const char* description;
        Point slot;
        int button;
        const char* modifier;
        size_t notes;
    };

    const Case cases[] = {
        { "left button, plain wheel", majorChordSlot, 1, "", 3 },
        { "left button, Ctrl-wheel", majorChordSlot, 1, "ctrl", 3 },
        { "left button, Shift-wheel", majorChordSlot, 1, "shift", 3 },
        { "right button, plain wheel", seventhChordSlot, 3, "", 4 },
        { "right button, Ctrl-wheel", seventhChordSlot, 3, "ctrl", 4 },
        { "right button, Shift-wheel", seventhChordSlot, 3, "shift", 4 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        ASSERT_TRUE (editor->moveTo (c.slot));
        ASSERT_TRUE (editor->press (c.button));
        const auto started = notesOf (collect (c.notes));
        ASSERT_EQ (started.size(), c.notes);

        for (int notch = 0; notch < 2; ++notch)
            ASSERT_TRUE (editor->turnWheel (true, c.modifier));

        EXPECT_TRUE (notesOf (collect (1, 5)).empty()) << "the wheel played something while a chord was held";

        ASSERT_TRUE (editor->release (c.button));
        EXPECT_EQ (notesOf (collect (c.notes)), releasesOf (started));
        EXPECT_EQ (counter.sounding(), 0) << "still sounding: " << counter.describeSounding();
        EXPECT_TRUE (collect (1, 5).empty()) << "more after the release";
    }
}

TEST_F (NoHangingNotes, AChordHeldWhileTheHostClosesTheWindowStopsInTheNextBlocks)
{
    ASSERT_TRUE (editor->moveTo (seventhChordSlot));
    ASSERT_TRUE (editor->press (3));
    const auto started = notesOf (collect (4));
    ASSERT_EQ (started.size(), 4u);

    editor.reset();
    const auto stopped = notesOf (collect (4));

    auto expected = releasesOf (started);
    std::sort (expected.begin(), expected.end(), [] (const SentNote& a, const SentNote& b)
               { return std::tie (a.channel, a.note) < std::tie (b.channel, b.note); });   // stopped in order of channel and note
    EXPECT_EQ (stopped, expected);
    EXPECT_EQ (counter.sounding(), 0) << "still sounding: " << counter.describeSounding();

    // The button comes up over a window that is gone: nothing more.
    EXPECT_EQ (std::system ("xdotool mouseup 3"), 0);
    EXPECT_TRUE (collect (1, 5).empty());
}

// A seeded session over the whole window: ZUVI_SESSION_SEED replays a failing one, and
// ZUVI_SESSION_GESTURES sets its length.
TEST_F (NoHangingNotes, ARandomisedSessionLeavesNothingSoundingWheneverNoButtonIsDown)
{
    const auto seedText = juce::SystemStats::getEnvironmentVariable ("ZUVI_SESSION_SEED", {});
    const auto seed = seedText.isNotEmpty() ? (unsigned) seedText.getLargeIntValue()
                                            : (unsigned) juce::Random::getSystemRandom().nextInt();
    const auto gestures = juce::SystemStats::getEnvironmentVariable ("ZUVI_SESSION_GESTURES", "240").getIntValue();
    std::mt19937 random (seed);

    const auto chance = [&random] (int percent)
    { return (int) (random() % 100) < percent; };
    const auto pick = [&random] (int count)
    { return (int) (random() % (unsigned) count); };

    // Anywhere in the window but the resize corner, whose drag would resize it.
    const auto anywhere = [&pick]
    {
        for (;;)
        {
            const Point p { pick (ShownEditor::editorWidth), pick (ShownEditor::editorHeight) };

            if (p.x < ShownEditor::editorWidth - 24 || p.y < ShownEditor::editorHeight - 24)
                return p;
        }
    };

    const char* const modifiers[] = { "", "ctrl", "shift" };
    const juce::StringArray pause { "sleep", "0.03" };

    for (int gesture = 0; gesture < gestures; ++gesture)
    {
        juce::StringArray arguments;
        std::ostringstream description;

        const auto add = [&arguments, &pause] (const juce::StringArray& command)
        {
            arguments.addArray (command);
            arguments.addArray (pause);
        };

        const auto addWheel = [&]()
        {
            const auto* modifier = modifiers[pick (3)];
            const auto down = chance (50);
            description << " wheel " << (down ? "down" : "up") << (*modifier != 0 ? "+" : "") << modifier;

            if (*modifier != 0)
                add ({ "keydown", modifier });

            add ({ "click", down ? "5" : "4" });

            if (*modifier != 0)
                add ({ "keyup", modifier });
        };

        const auto kind = pick (100);

        if (kind < 50)
        {
            // A press held over slides and wheels, then released.
            const auto button = chance (65) ? 1 : 3;
            const auto at = anywhere();
            description << "press " << button << " at " << at.toString();
            add (editor->moveArguments (at));
            add ({ "mousedown", juce::String (button) });

            for (int step = pick (4); step > 0; --step)
            {
                if (chance (50))
                {
                    const auto to = anywhere();
                    description << " slide to " << to.toString();
                    add (editor->moveArguments (to));
                }
                else
                {
                    addWheel();
                }
            }

            description << " release";
            add ({ "mouseup", juce::String (button) });
        }
        else if (kind < 75)
        {
            const auto at = anywhere();
            description << "at " << at.toString();
            add (editor->moveArguments (at));
            addWheel();
        }
        else if (kind < 90)
        {
            const auto item = pick (6);
            description << "menu item " << item;
            add (editor->moveArguments (menuItems[item]));
            add ({ "click", "1" });
        }
        else
        {
            const auto at = anywhere();
            description << "hover at " << at.toString();
            add (editor->moveArguments (at));
        }

        ASSERT_TRUE (editor->perform (arguments)) << "seed " << seed << ", gesture " << gesture;

        if (! settleToSilence())
        {
            // Tells a lost release (the chord stops once JUCE sees a button go up again) from a
            // release that stopped nothing.
            const auto sounding = counter.describeSounding();
            editor->perform (editor->moveArguments (notificationLine));
            editor->perform ({ "click", "1" });

            FAIL() << "seed " << seed << ", gesture " << gesture << " (" << description.str()
                   << ") left sounding: " << sounding << "; after a click on the notification line "
                   << (settleToSilence() ? "it stopped" : "it still sounds");
        }
    }

    // A session that never played would prove nothing.
    EXPECT_GT (noteOnsSeen, gestures / 10) << "seed " << seed;
    collect (1, 20);
    EXPECT_EQ (counter.sounding(), 0) << "seed " << seed << ", at the end: " << counter.describeSounding();
}

}   // namespace zuvi::host
