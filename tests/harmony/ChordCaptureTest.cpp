// Capture: which chords held for how long become which slots of the progression, from the window's
// plain calls and from the keys of the MIDI input in each MIDI In choice.

#include "harmony/ChordCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace chord_capture_test
{
using zuvi::ChordCapture;
using zuvi::MidiInMode;
using zuvi::ProgressionSlot;
using HeldKeyEvent = zuvi::MidiInputPlayer::HeldKeyEvent;
using Kind = HeldKeyEvent::Kind;

/** A slot as "notes ch velocity length", e.g. "60 64 67 ch1 v100 4". */
std::string describe (const ProgressionSlot& slot)
{
    // The notes are written in the order the slot holds them, so a comparison of two texts also
    // checks their order, and a failing test prints slots that can be read.
    std::string text;

    for (const auto note : slot.notes)
        text += std::to_string (note) + " ";

    return text + "ch" + std::to_string (slot.midiChannel) + " v" + std::to_string (slot.velocity) + " "
        + juce::String (slot.lengthBeats).toStdString();
}

/** A capture switched on, and what it captured. */
struct Capture
{
    // The callback captures this, so a Capture has to stay where it was built and must not be
    // copied or moved. Tests that need capture switched off turn it off again themselves.
    Capture()
    {
        capture.onCaptured = [this] (const ProgressionSlot& slot)
        { slots.push_back (describe (slot)); };
        capture.setCapturing (true);
    }

    ChordCapture capture;
    std::vector<std::string> slots;
};

/** One chord held: by whom, what, from when until when (seconds). */
struct Hold
{
    // Tells the holders apart: a stop ends the chord that was started by the same source, whatever
    // its notes.
    int source;
    std::vector<int> notes;
    int channel, velocity;
    double start, stop;
};

/** Plays the holds in time order (at one time, stops before starts). */
void play (ChordCapture& capture, const std::vector<Hold>& holds)
{
    struct Event
    {
        double time;
        bool starts;
        // Points into the caller's holds, which outlive the events because both are used within
        // this one call.
        const Hold* hold;
    };

    std::vector<Event> events;

    for (const auto& hold : holds)
    {
        events.push_back ({ hold.start, true, &hold });
        events.push_back ({ hold.stop, false, &hold });
    }

    // When one chord ends at the moment another begins, the stop is played first, so a hold from 0
    // to 2 is over before the one from 2 to 3 starts. The sort is stable, so holds that start
    // together keep the order in which the test lists them.
    std::stable_sort (events.begin(), events.end(), [] (const Event& a, const Event& b)
                      { return a.time < b.time || (a.time == b.time && ! a.starts && b.starts); });

    for (const auto& event : events)
    {
        if (event.starts)
            capture.chordStarted (event.hold->source, juce::Array<int> (event.hold->notes.data(), (int) event.hold->notes.size()),
                                  event.hold->channel, event.hold->velocity, event.time);
        else
            capture.chordStopped (event.hold->source, event.time);
    }
}

// One channel argument fills both the input channel and the channel the chord sounds on, so no
// test here has the two differ.
HeldKeyEvent keyEvent (Kind kind, MidiInMode mode, int key, std::vector<int> notes, double time, int channel = 1, int velocity = 100)
{
    HeldKeyEvent event;
    event.kind = kind;
    event.mode = mode;
    event.inputChannel = (juce::uint8) channel;
    event.key = (juce::uint8) key;
    event.channel = (juce::uint8) channel;
    event.velocity = (juce::uint8) velocity;
    event.timeSeconds = time;
    // Has to agree with the notes copied below; an event built without notes stands for a key that
    // plays none.
    event.chord.numNotes = (juce::uint8) notes.size();

    for (size_t i = 0; i < notes.size(); ++i)
        event.chord.notes[i] = (juce::uint8) notes[i];

    return event;
}

HeldKeyEvent press (MidiInMode mode, int key, std::vector<int> notes, double time, int channel = 1, int velocity = 100)
{
    return keyEvent (Kind::pressed, mode, key, std::move (notes), time, channel, velocity);
}

// Carries no notes. The press it ends is found by key and channel, so a key pressed on channel 4
// has to be released with channel 4 as well.
HeldKeyEvent release (MidiInMode mode, int key, double time, int channel = 1)
{
    return keyEvent (Kind::released, mode, key, {}, time, channel);
}

/** A key of Thru: the note itself. */
HeldKeyEvent thruPress (int note, double time, int velocity = 100, int channel = 1)
{
    // Takes velocity before channel, while press takes channel before velocity; both are plain
    // ints, so a swapped call would still compile.
    return press (MidiInMode::thru, note, { note }, time, channel, velocity);
}

HeldKeyEvent thruRelease (int note, double time, int channel = 1)
{
    return release (MidiInMode::thru, note, time, channel);
}
}   // namespace chord_capture_test

using namespace chord_capture_test;

//==============================================================================
TEST (ChordCapture, AChordHeldBecomesASlotOfTheNearestLength)
{
    // At 120 BPM a beat is half a second.
    struct Case
    {
        const char* description;
        double holdSeconds;
        std::vector<std::string> slots;
    };

    // The lengths to choose from are 0.5, 1, 2, 3, 4, 6 and 8 beats, and a tie goes to the
    // shorter: 0.375 s are 0.75 beats, as far from 0.5 as from 1, and give 0.5. The limit for
    // being kept is a quarter of a beat itself: 0.125 s pass, while 0.1249 s are 0.2498 beats and
    // do not.
    const Case cases[] = {
        { "two seconds: four beats", 2.0, { "60 64 67 ch1 v100 4" } },
        { "just under a quarter beat: nothing", 0.1249, {} },
        { "exactly a quarter beat: kept, as half a beat", 0.125, { "60 64 67 ch1 v100 0.5" } },
        { "three quarters of a beat lies between a half and one: the shorter", 0.375, { "60 64 67 ch1 v100 0.5" } },
        { "a little more: one beat", 0.38, { "60 64 67 ch1 v100 1" } },
        { "2.4 beats: two", 1.2, { "60 64 67 ch1 v100 2" } },
        { "2.6 beats: three", 1.3, { "60 64 67 ch1 v100 3" } },
        { "five beats, between four and six: four", 2.5, { "60 64 67 ch1 v100 4" } },
        { "5.2 beats: six", 2.6, { "60 64 67 ch1 v100 6" } },
        { "seven beats, between six and eight: six", 3.5, { "60 64 67 ch1 v100 6" } },
        { "twenty beats: the longest, eight", 10.0, { "60 64 67 ch1 v100 8" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        Capture capture;
        // The start at 10.0 shows that the difference counts and not the time of the stop. 0.125
        // and 0.375 are exact in binary, also after adding 10, so the cases on the limit are not
        // blurred by rounding.
        play (capture.capture, { { ChordCapture::windowSource, { 60, 64, 67 }, 1, 100, 10.0, 10.0 + c.holdSeconds } });
        EXPECT_EQ (capture.slots, c.slots);
        // A chord that was too short must not stay in the queue either, where it would hold back
        // the ones after it.
        EXPECT_EQ (capture.capture.getNumPending(), 0);
    }
}

TEST (ChordCapture, TheHostsTempoCountsWhenItTellsOneElseThePages)
{
    struct Case
    {
        const char* description;
        double pageTempo, hostTempo;   // 0: the host tells none
        double holdSeconds;
        const char* length;
    };

    // Beats are seconds times tempo divided by 60: at the host's 90, two seconds are 3 beats, and
    // at 240 a quarter of a second is 1. At 40, 0.33 s are only 0.22 beats and are dropped.
    const Case cases[] = {
        { "the page's 120: two seconds are four beats", 120.0, 0.0, 2.0, "4" },
        { "the page's 60: two beats", 60.0, 0.0, 2.0, "2" },
        { "the host's 90 over the page's 120: three beats", 120.0, 90.0, 2.0, "3" },
        { "the host's 180: six beats", 60.0, 180.0, 2.0, "6" },
        { "the host's 240 and a quarter second: one beat", 120.0, 240.0, 0.25, "1" },
        { "the host's 40 and a third of a second: under a quarter beat, nothing", 120.0, 40.0, 0.33, nullptr },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        Capture capture;
        capture.capture.setPageTempo (c.pageTempo);
        capture.capture.setHostTempo (c.hostTempo);
        play (capture.capture, { { ChordCapture::windowSource, { 57, 60, 64 }, 3, 77, 1.0, 1.0 + c.holdSeconds } });

        // A null length stands for a hold that must leave no slot.
        if (c.length == nullptr)
            EXPECT_TRUE (capture.slots.empty());
        else
            EXPECT_EQ (capture.slots, std::vector<std::string> { std::string ("57 60 64 ch3 v77 ") + c.length });
    }

    // The host stops telling one: the page's again.
    Capture capture;
    // The page's tempo was not set on this capture, so the 120 expected at the end is its starting
    // value.
    capture.capture.setHostTempo (60.0);
    capture.capture.setHostTempo (0.0);
    EXPECT_EQ (capture.capture.getTempo(), 120.0);
}

TEST (ChordCapture, SlotsComeInTheOrderTheirChordsStarted)
{
    // Key sources on channel 1; two cases mix them with windowSource or use it alone, so the order
    // must not depend on who holds a chord.
    const auto key = [] (int note)
    { return ChordCapture::keySource (1, note); };

    struct Case
    {
        const char* description;
        std::vector<Hold> holds;
        std::vector<std::string> slots;
    };

    // At 120 BPM the hold of 2.05 s is 4.1 beats and still becomes 4, so a small legato overlap
    // does not change the length. The hold of 0.1 s is 0.2 beats and falls out without disturbing
    // its neighbours. The window's chord, stopped at 2.0, still comes after the key's chord that
    // started earlier and stopped at 4.0.
    const Case cases[] = {
        { "one after another, each with its own notes, channel and velocity",
          { { key (60), { 60, 64, 67 }, 1, 90, 0.0, 2.0 }, { key (57), { 57, 60, 64 }, 2, 60, 2.0, 3.0 }, { key (65), { 65, 69, 72 }, 16, 127, 3.0, 3.5 } },
          { "60 64 67 ch1 v90 4", "57 60 64 ch2 v60 2", "65 69 72 ch16 v127 1" } },

        { "legato: the second pressed before the first is let go; each keeps its own hold",
          { { key (60), { 60, 64, 67 }, 1, 100, 0.0, 2.05 }, { key (62), { 62, 65, 69 }, 1, 100, 2.0, 4.0 } },
          { "60 64 67 ch1 v100 4", "62 65 69 ch1 v100 4" } },

        { "the second let go before the first: still in the order they started",
          { { key (60), { 60, 64, 67 }, 1, 100, 0.0, 4.0 }, { ChordCapture::windowSource, { 50, 54, 57 }, 1, 100, 1.0, 2.0 } },
          { "60 64 67 ch1 v100 8", "50 54 57 ch1 v100 2" } },

        { "a short one between two long ones is left out, the others keep their order",
          { { key (60), { 60, 64, 67 }, 1, 100, 0.0, 1.0 }, { key (61), { 61 }, 1, 100, 1.0, 1.1 }, { key (62), { 62, 65, 69 }, 1, 100, 1.1, 2.1 } },
          { "60 64 67 ch1 v100 2", "62 65 69 ch1 v100 2" } },

        { "more notes than a slot keeps: the first eight",
          { { ChordCapture::windowSource, { 40, 44, 47, 50, 52, 55, 59, 62, 64, 67 }, 1, 100, 0.0, 0.5 } },
          { "40 44 47 50 52 55 59 62 ch1 v100 1" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        Capture capture;
        play (capture.capture, c.holds);
        EXPECT_EQ (capture.slots, c.slots);
    }

    // A chord that waits behind one still sounding comes out when that one stops.
    Capture capture;
    // Called directly rather than through play(), because the state between the two stops has to
    // be looked at.
    capture.capture.chordStarted (key (60), { 60, 64, 67 }, 1, 100, 0.0);
    capture.capture.chordStarted (key (62), { 62, 65, 69 }, 1, 100, 0.5);
    capture.capture.chordStopped (key (62), 1.0);
    EXPECT_TRUE (capture.slots.empty());
    // Counts both the chord that still sounds and the stopped one that waits behind it.
    EXPECT_EQ (capture.capture.getNumPending(), 2);
    capture.capture.chordStopped (key (60), 2.0);
    // The second chord keeps the length of its own hold, 0.5 to 1.0 s or 1 beat, and not the time
    // it spent waiting for the first.
    EXPECT_EQ (capture.slots, (std::vector<std::string> { "60 64 67 ch1 v100 4", "62 65 69 ch1 v100 1" }));
}

TEST (ChordCapture, AHolderStartingAgainStopsItsChordAndAStopWithoutAChordDoesNothing)
{
    Capture capture;
    auto& c = capture.capture;
    c.chordStopped (ChordCapture::windowSource, 0.0);
    c.chordStarted (ChordCapture::windowSource, { 60, 64, 67 }, 1, 100, 1.0);
    // Ends the first chord at 2.0, one second or 2 beats after its start, and begins the next at
    // the same moment.
    c.chordStarted (ChordCapture::windowSource, { 60, 63, 67 }, 1, 100, 2.0);   // no release between
    c.chordStopped (ChordCapture::windowSource, 2.5);
    // The chord has already stopped at 2.5; a second stop must neither lengthen it nor produce it
    // again.
    c.chordStopped (ChordCapture::windowSource, 3.0);
    c.chordStarted (ChordCapture::windowSource, {}, 1, 100, 3.0);   // a chord of no notes is none
    c.chordStopped (ChordCapture::windowSource, 5.0);

    EXPECT_EQ (capture.slots, (std::vector<std::string> { "60 64 67 ch1 v100 2", "60 63 67 ch1 v100 1" }));
    EXPECT_EQ (c.getNumPending(), 0);
}

TEST (ChordCapture, OnlyChordsThatStartWhileCaptureIsOnAreCaptured)
{
    Capture capture;
    auto& c = capture.capture;
    // The Capture helper switches capturing on, so this test begins by undoing that.
    c.setCapturing (false);
    EXPECT_FALSE (c.isCapturing());

    // Off: nothing.
    c.chordStarted (1, { 60, 64, 67 }, 1, 100, 0.0);
    c.chordStopped (1, 2.0);

    // Started while off, stopped while on: nothing.
    c.chordStarted (1, { 62, 65, 69 }, 1, 100, 2.0);
    // The chord begun at 2.0 is not taken up by switching on, so its stop at 4.0 finds nothing to
    // end.
    c.setCapturing (true);
    c.chordStopped (1, 4.0);

    // Started and stopped while on, waiting behind one still sounding when capture goes off: the
    // stopped one comes out, the sounding one is forgotten.
    c.chordStarted (1, { 64, 67, 71 }, 1, 100, 4.0);
    c.chordStarted (2, { 65, 69, 72 }, 1, 100, 4.5);
    c.chordStopped (2, 5.5);
    // The chord of source 2 was held from 4.5 to 5.5 s, which is 2 beats, but waits behind source
    // 1. Switching off removes what it was waiting for and so lets it out.
    c.setCapturing (false);
    // Four seconds after its start this chord would have been 8 beats long, so it would show up in
    // the slots if it had not been forgotten.
    c.chordStopped (1, 8.0);

    EXPECT_EQ (capture.slots, (std::vector<std::string> { "65 69 72 ch1 v100 2" }));
    EXPECT_EQ (c.getNumPending(), 0);
}

//==============================================================================
TEST (ChordCapture, KeysInTheChordChoicesCaptureTheChordEachKeyPlays)
{
    struct Case
    {
        const char* description;
        std::vector<HeldKeyEvent> events;
        std::vector<std::string> slots;
    };

    // Two presses of key 60 on channels 1 and 2 overlap and still end separately: 2 s give 4
    // beats, 1 s gives 2. A second press of a held key ends the first chord at 1.0 s and brings
    // its own velocity of 40. An allReleased event at 3.0 s closes chords begun at 0 and 1.0 s
    // with 6 and 4 beats, and the late release at 5.0 changes nothing.
    const Case cases[] = {
        { "Chord, Triads and Sevenths: each key's chord, on its channel, with its velocity",
          { press (MidiInMode::chord, 60, { 60, 64, 67 }, 0.0, 1, 90), release (MidiInMode::chord, 60, 2.0),
            press (MidiInMode::triads, 62, { 62, 65, 69 }, 2.0, 4, 50), release (MidiInMode::triads, 62, 3.0, 4),
            press (MidiInMode::sevenths, 67, { 67, 71, 74, 77 }, 3.0, 1, 127), release (MidiInMode::sevenths, 67, 7.0) },
          { "60 64 67 ch1 v90 4", "62 65 69 ch4 v50 2", "67 71 74 77 ch1 v127 8" } },

        { "keys on different input channels are different holders",
          { press (MidiInMode::chord, 60, { 60, 64, 67 }, 0.0, 1), press (MidiInMode::chord, 60, { 60, 64, 67 }, 0.5, 2),
            release (MidiInMode::chord, 60, 1.5, 2), release (MidiInMode::chord, 60, 2.0, 1) },
          { "60 64 67 ch1 v100 4", "60 64 67 ch2 v100 2" } },

        { "Progression and Off: keys start nothing; a key whose chord has no note neither",
          { press (MidiInMode::progression, 60, { 60, 64, 67 }, 0.0), release (MidiInMode::progression, 60, 2.0),
            press (MidiInMode::off, 62, {}, 2.0), release (MidiInMode::off, 62, 4.0),
            press (MidiInMode::chord, 64, {}, 4.0), release (MidiInMode::chord, 64, 6.0) },
          {} },

        { "a key pressed again without a release: the first chord stops there",
          { press (MidiInMode::chord, 60, { 60, 64, 67 }, 0.0), press (MidiInMode::chord, 60, { 60, 64, 67 }, 1.0, 1, 40),
            release (MidiInMode::chord, 60, 1.5) },
          { "60 64 67 ch1 v100 2", "60 64 67 ch1 v40 1" } },

        { "everything let go at once (all notes off): every chord under way stops then",
          { press (MidiInMode::chord, 60, { 60, 64, 67 }, 0.0), press (MidiInMode::chord, 62, { 62, 66, 69 }, 1.0),
            keyEvent (Kind::allReleased, MidiInMode::chord, 0, {}, 3.0), release (MidiInMode::chord, 60, 5.0) },
          { "60 64 67 ch1 v100 6", "62 66 69 ch1 v100 4" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        Capture capture;

        // Events go in exactly as listed, without the sorting that play() does, so a case has to
        // list them in the order of their times.
        for (const auto& event : c.events)
            capture.capture.keyEvent (event);

        EXPECT_EQ (capture.slots, c.slots);
        // Also holds for the keys that start nothing: a press in Progression or Off, or without
        // notes, must not leave an entry behind.
        EXPECT_EQ (capture.capture.getNumPending(), 0);
    }
}

TEST (ChordCapture, KeysInThruCaptureTheHeldNotesWhereTheyAreOneChord)
{
    struct Case
    {
        const char* description;
        // In Thru a key carries a single note, so what forms a chord is the set of notes held on
        // one channel, judged again as keys come and go.
        std::vector<HeldKeyEvent> events;
        std::vector<std::string> slots;
    };

    // The staggered chord runs from its last press at 0.06 to the first release at 2.06, 4 beats,
    // and its velocities 90, 100 and 110 average 100. The triad before the added seventh lasts
    // 0.05 s, a tenth of a beat, and is dropped as too short. Lifting 70 at 1.0 ends the seventh
    // chord with 2 beats; the triad that remains sounds 2 s longer and still makes no slot, so a
    // release does not begin a chord. On split channels, 60 and 67 are only an interval and 64 a
    // single note.
    const Case cases[] = {
        { "three notes pressed together and let go together",
          { thruPress (60, 0.0), thruPress (64, 0.0), thruPress (67, 0.0), thruRelease (60, 2.0), thruRelease (64, 2.0), thruRelease (67, 2.0) },
          { "60 64 67 ch1 v100 4" } },

        { "pressed one after another: the chord starts with its last note; the notes' mean velocity",
          { thruPress (60, 0.0, 90), thruPress (64, 0.03, 100), thruPress (67, 0.06, 110), thruRelease (67, 2.06), thruRelease (60, 2.1), thruRelease (64, 2.1) },
          { "60 64 67 ch1 v100 4" } },

        { "a seventh added a moment later: the seventh chord, from then on",
          { thruPress (60, 0.0), thruPress (64, 0.0), thruPress (67, 0.0), thruPress (71, 0.05), thruRelease (71, 1.05), thruRelease (60, 1.1), thruRelease (64, 1.1), thruRelease (67, 1.1) },
          { "60 64 67 71 ch1 v100 2" } },

        { "legato: the next chord's notes pressed while the first is held, the first let go after",
          { thruPress (60, 0.0), thruPress (64, 0.0), thruPress (67, 0.0),
            thruPress (65, 2.0), thruPress (69, 2.0), thruPress (72, 2.0),
            thruRelease (60, 2.05), thruRelease (64, 2.05), thruRelease (67, 2.05),
            thruRelease (65, 3.0), thruRelease (69, 3.0), thruRelease (72, 3.0) },
          { "60 64 67 ch1 v100 4", "65 69 72 ch1 v100 2" } },

        { "a note lifted from a seventh chord: the triad left is no new chord",
          { thruPress (60, 0.0), thruPress (64, 0.0), thruPress (67, 0.0), thruPress (70, 0.0),
            thruRelease (70, 1.0), thruRelease (60, 3.0), thruRelease (64, 3.0), thruRelease (67, 3.0) },
          { "60 64 67 70 ch1 v100 2" } },

        { "one note and an interval are no chord; notes that read as none neither",
          { thruPress (60, 0.0), thruRelease (60, 2.0), thruPress (60, 2.0), thruPress (67, 2.0), thruRelease (60, 4.0), thruRelease (67, 4.0),
            thruPress (60, 4.0), thruPress (61, 4.0), thruPress (62, 4.0), thruRelease (60, 6.0), thruRelease (61, 6.0), thruRelease (62, 6.0) },
          {} },

        { "a bass under a chord reads as one chord (a slash chord)",
          { thruPress (50, 0.0), thruPress (60, 0.0), thruPress (64, 0.0), thruPress (67, 0.0),
            thruRelease (50, 1.0), thruRelease (60, 1.0), thruRelease (64, 1.0), thruRelease (67, 1.0) },
          { "50 60 64 67 ch1 v100 2" } },

        { "notes on two channels are two sets of held notes",
          { thruPress (60, 0.0, 100, 1), thruPress (64, 0.0, 100, 2), thruPress (67, 0.0, 100, 1),
            thruRelease (60, 1.0, 1), thruRelease (64, 1.0, 2), thruRelease (67, 1.0, 1) },
          {} },

        { "the same on one channel each: a chord on each",
          { thruPress (60, 0.0, 100, 1), thruPress (64, 0.0, 100, 1), thruPress (67, 0.0, 100, 1),
            thruPress (57, 0.5, 80, 2), thruPress (60, 0.5, 80, 2), thruPress (64, 0.5, 80, 2),
            thruRelease (60, 1.0, 1), thruRelease (64, 1.0, 1), thruRelease (67, 1.0, 1),
            thruRelease (57, 1.5, 2), thruRelease (60, 1.5, 2), thruRelease (64, 1.5, 2) },
          { "60 64 67 ch1 v100 2", "57 60 64 ch2 v80 2" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        Capture capture;

        for (const auto& event : c.events)
            capture.capture.keyEvent (event);

        // In the legato case the two chords overlap for 0.05 s, a tenth of a beat, too little to
        // change either rounded length. The mixtures of old and new notes that arise while the
        // keys at 2.0 s are pressed must not appear as slots.
        EXPECT_EQ (capture.slots, c.slots);
        // A set of notes that never became a chord must not stay pending after its last key is up,
        // nor may a chord that was replaced by a larger one.
        EXPECT_EQ (capture.capture.getNumPending(), 0);
    }
}
