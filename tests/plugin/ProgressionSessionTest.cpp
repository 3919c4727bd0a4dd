// A seeded session of the progression playing while everything around it moves: the host plays,
// stops, seeks, loops and changes its tempo; the own clock plays and stops; the progression is
// edited, cleared and loaded with the state; keys, the window's chords, the MIDI In choice, Sync,
// all-notes-off and the host's processing stops come and go. After every block each (channel, note)
// of the output alternates note-on and note-off, what sounds on the progression's channels (3 and
// 4, which nothing else plays) is exactly the slot the player says sounds (nothing while no clock
// plays), and once everything has stopped nothing sounds.
// ZUVI_PROGRESSION_SEED replays a failing session.

#include "tests/support/MidiTestSupport.h"
#include "tests/support/ProgressionTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>

using namespace zuvi::test;

namespace progression_session_test
{
unsigned sessionSeed()
{
    if (const auto* text = std::getenv ("ZUVI_PROGRESSION_SEED"))
        return (unsigned) std::strtoul (text, nullptr, 10);

    return 20270104u;
}
}   // namespace progression_session_test

TEST (ProgressionSession, RandomisedSessionKeepsEveryNoteAlternatingAndLeavesNothingSounding)
{
    using zuvi::InstrumentState;
    using zuvi::Progression;

    const auto seed = progression_session_test::sessionSeed();
    SCOPED_TRACE (testing::Message() << "replay with ZUVI_PROGRESSION_SEED=" << seed);
    std::mt19937 random (seed);
    const auto chance = [&random] (double percent)
    { return (double) (random() % 10000) < percent * 100.0; };
    const auto pick = [&random] (int count)
    { return (int) (random() % (unsigned) count); };

    ProgressionHost h (48000.0, 512);
    AlternationChecker checker;
    std::map<std::pair<int, int>, bool> keysDown;
    std::vector<int> windowChord;
    std::unique_ptr<juce::AudioProcessorEditor> editor;

    const auto randomSlot = [&]
    {
        auto slot = slotOf ({}, Progression::lengthChoices[(size_t) pick ((int) Progression::lengthChoices.size())],
                            3 + pick (2), 1 + pick (127));
        const auto root = 48 + pick (24);

        for (const auto step : { 0, 3 + pick (2), 7 })
            slot.notes.add (root + step);

        return slot;
    };

    const auto randomProgression = [&]
    {
        Progression progression;

        for (int i = pick (7); i > 0; --i)
            progression.add (randomSlot());

        return progression;
    };

    h.state.progression = randomProgression();
    h.apply();
    int slotStartsHeard = 0;

    for (int block = 0; block < 12000; ++block)
    {
        // The host's transport.
        if (chance (3))
        {
            if (h.head.playing)
                h.stop();
            else
                h.play (chance (50) ? 0.0 : (double) pick (4000) / 100.0 - 1.0);
        }

        if (chance (2))
            h.seek ((double) pick (4000) / 100.0 - 1.0);

        if (chance (1))
        {
            if (chance (50))
                h.loop (0.0, 0.0);
            else
            {
                const auto start = (double) pick (16);
                h.loop (start, start + 0.5 + (double) pick (40) / 4.0);
            }
        }

        if (chance (3))
            h.head.bpm = 40.0 + pick (260);

        if (chance (0.5))
            h.head.ppq.reset();
        else if (! h.head.ppq.has_value())
            h.head.ppq = 0.0;

        if (chance (1))
        {
            h.head.numerator = 2 + pick (6);
            h.head.denominator = chance (50) ? 4 : 8;
        }

        // The page: Play/Stop, Sync, tempo, edits; the MIDI In choice; state loads.
        if (chance (2))
            h.processor.setProgressionPlaying (chance (60));

        auto& state = h.state;
        auto changed = false;

        if (chance (1))
        {
            state.progressionSync = ! state.progressionSync;
            changed = true;
        }

        if (chance (1))
        {
            state.progressionTempo = InstrumentState::minProgressionTempo + pick (201);
            changed = true;
        }

        if (chance (4))
        {
            auto& progression = state.progression;
            const auto edit = pick (6);
            const auto index = progression.isEmpty() ? 0 : pick (progression.size());

            if (edit == 0 || progression.isEmpty())
                progression.add (randomSlot());
            else if (edit == 1)
                progression.replace (index, randomSlot());
            else if (edit == 2)
                progression.remove (index);
            else if (edit == 3)
                progression.stepLength (index, chance (50) ? 1 : -1);
            else if (edit == 4)
                progression.move (index, pick (progression.size()));
            else
                progression = chance (30) ? Progression() : randomProgression();   // a clear, an undo

            changed = true;
        }

        if (chance (1))
        {
            state.midiIn = pick (zuvi::numMidiInModes);
            changed = true;
        }

        if (changed)
            h.apply();

        if (chance (0.3))
        {
            InstrumentState loaded;
            loaded.progression = randomProgression();
            loaded.progressionSync = chance (80);
            loaded.midiIn = pick (zuvi::numMidiInModes);
            juce::MemoryBlock stored;
            loaded.writeTo (stored);
            h.processor.setStateInformation (stored.getData(), (int) stored.getSize());
            h.state = loaded;
        }

        // The window's own chord, and the window closed or opened now and then.
        if (chance (3))
        {
            if (windowChord.empty())
            {
                const auto root = 50 + pick (20);
                windowChord = { root, root + 4, root + 7 };

                for (const auto note : windowChord)
                    h.processor.addMessage (juce::MidiMessage::noteOn (1, note, (juce::uint8) 90));
            }
            else
            {
                for (const auto note : windowChord)
                    h.processor.addNoteOffIfSounding (1, note, 90);

                windowChord.clear();
            }
        }

        if (chance (0.05))
        {
            if (editor == nullptr)
                editor.reset (h.processor.createEditor());
            else
            {
                editor = nullptr;
                windowChord.clear();   // closing the window stops what it plays
            }

            h.state = h.processor.getInstrumentState();
        }

        if (chance (0.3))
        {
            h.processor.releaseResources();
            h.processor.prepareToPlay (48000.0, 512);
        }

        if (chance (0.3))
        {
            h.processor.requestAllNotesOff();
            windowChord.clear();
        }

        // Keys, pedals, and now and then a controller 120 or 123.
        juce::MidiBuffer input;
        const auto numSamples = chance (5) ? 1 + pick (4096) : 1 + pick (1024);

        // In time order, so that the keys the test believes down are those the block leaves down.
        std::vector<int> samples ((size_t) pick (4));

        for (auto& sample : samples)
            sample = pick (numSamples);

        std::sort (samples.begin(), samples.end());

        for (const auto sample : samples)
        {
            const auto channel = 1 + pick (2);
            const auto note = 48 + pick (30);
            auto& down = keysDown[{ channel, note }];

            if (chance (3))
            {
                input.addEvent (chance (50) ? juce::MidiMessage::allNotesOff (channel) : juce::MidiMessage::allSoundOff (channel), sample);

                for (auto& entry : keysDown)
                    entry.second = false;
            }
            else if (chance (10))
                input.addEvent (juce::MidiMessage::controllerEvent (channel, 64, chance (50) ? 127 : 0), sample);
            else
            {
                input.addEvent (down ? juce::MidiMessage::noteOff (channel, note) : juce::MidiMessage::noteOn (channel, note, (juce::uint8) (1 + pick (127))), sample);
                down = ! down;
            }
        }

        const auto slotBefore = h.processor.getProgressionPlayer().getSoundingSlot();
        h.runBlock (numSamples, input);
        slotStartsHeard += h.processor.getProgressionPlayer().getSoundingSlot() != slotBefore ? 1 : 0;

        checker.takeFrom (h.sent);
        ASSERT_TRUE (checker.faults.empty()) << checker.faults.front() << " (block " << block << ")";

        const auto& player = h.processor.getProgressionPlayer();

        if (! player.isPlaying())
        {
            ASSERT_EQ (player.getSoundingSlot(), -1) << "block " << block;
        }

        // (While an all-notes-off burst is on its way out, notes wait behind it.)
        if (h.processor.isAllNotesOffInProgress() || h.processor.getOutputGate().isCarrying())
            continue;

        std::vector<std::pair<int, int>> progressionNotes, expectedNotes;

        for (const auto& note : checker.soundingNotes())
            if (note.first >= 3)
                progressionNotes.push_back (note);

        if (const auto slot = player.getSoundingSlot(); slot >= 0)
        {
            zuvi::ProgressionTable table;
            ownNotesTable (h.state.progression, table);
            ASSERT_LT (slot, table.numSlots) << "block " << block;
            const auto& sounding = table.slots[(size_t) slot];

            for (int i = 0; i < sounding.numNotes; ++i)
                expectedNotes.emplace_back ((int) sounding.channel, (int) sounding.notes[(size_t) i]);

            std::sort (expectedNotes.begin(), expectedNotes.end());
            expectedNotes.erase (std::unique (expectedNotes.begin(), expectedNotes.end()), expectedNotes.end());
        }

        ASSERT_EQ (progressionNotes, expectedNotes) << "block " << block;
    }

    // Everything stops: the host, the own clock, the keys, the window's chord.
    h.stop();
    h.processor.setProgressionPlaying (false);
    juce::MidiBuffer releases;

    for (const auto& [where, down] : keysDown)
        if (down)
            releases.addEvent (juce::MidiMessage::noteOff (where.first, where.second), 0);

    for (const auto note : windowChord)
        h.processor.addNoteOffIfSounding (1, note, 90);

    editor = nullptr;
    h.runBlock (512, releases);

    for (int i = 0; i < 8 && h.processor.hasPendingOutput(); ++i)
        h.run();

    checker.takeFrom (h.sent);
    EXPECT_TRUE (checker.faults.empty()) << checker.faults.front();
    EXPECT_EQ (checker.numSounding(), 0);
    EXPECT_EQ (h.processor.getOutputGate().getNumSoundingNotes(), 0);
    EXPECT_EQ (h.processor.getProgressionPlayer().getSoundingSlot(), -1);
    EXPECT_FALSE (h.processor.getProgressionPlayer().isPlaying());

    // The session did play the progression: it is no test of silence.
    EXPECT_GT (slotStartsHeard, 200);
}
