// The MIDI input player across threads, as the plug-in runs it: the message thread hands over new
// tables of what keys play and reads the held keys, while the audio thread plays keys. Run under
// ThreadSanitizer too (tests/tsan).

#include "plugin/MidiInputPlayer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
/** A table in which every key plays the same three notes, root + 0, + offset, + 2 offset,
        so that a chord shows which table it came from. */
zuvi::KeyChordTable tableWithSpacing (int offset)
{
    auto table = zuvi::KeyChordTable::silent (zuvi::MidiInMode::chord);
    table.channel = offset == 3 ? 2 : 3;

    for (int key = 0; key < 100; ++key)
    {
        auto& chord = table.keys[(size_t) key];
        chord.numNotes = 3;
        chord.root = (juce::int16) key;
        chord.chordType = 0;

        for (int i = 0; i < 3; ++i)
            chord.notes[(size_t) i] = (juce::uint8) (key + i * offset);
    }

    return table;
}
}

TEST (MidiInputPlayerConcurrency, TablesHandedOverWhileKeysPlayAreNeverTornAndHeldKeysArriveWhole)
{
    // The audio thread plays until both threads have done enough for the checks to mean
    // something, however the two are scheduled: the message thread has read this many held-key
    // events with a chord, and the audio thread has taken up this many new tables while playing.
    // A busy machine only makes that take longer; the time limit is for a player that stopped
    // handing over anything at all.
    constexpr int leastBlocks = 20000, leastChordEventsRead = 5000, leastTablesTakenUp = 20000;
    constexpr auto timeLimit = std::chrono::minutes (2);

    zuvi::MidiInputPlayer player;
    zuvi::OutputNoteGate gate;
    const auto spacedByThree = tableWithSpacing (3);
    const auto spacedByFour = tableWithSpacing (4);
    player.setTable (spacedByThree);
    player.setListening (true);

    std::atomic<bool> done { false };
    std::atomic<int> tornChords { 0 }, tornEvents { 0 }, chordEventsRead { 0 };

    std::thread messageThread ([&]
                               {
        zuvi::MidiInputPlayer::HeldKeyEvent event;

        // A press, and the release of what it started, carry the chord of one table.
        const auto readHeldKeys = [&]
        {
            while (player.popHeldKeyEvent (event))
            {
                if (event.kind == zuvi::MidiInputPlayer::HeldKeyEvent::Kind::allReleased)
                    continue;

                ++chordEventsRead;
                const auto& chord = event.chord;
                const auto spacing = chord.notes[1] - chord.notes[0];
                const auto whole = chord.numNotes == 3 && (spacing == 3 || spacing == 4)
                                   && chord.notes[2] - chord.notes[1] == spacing && chord.notes[0] == event.key
                                   && event.channel == (spacing == 3 ? 2 : 3);

                if (! whole)
                    ++tornEvents;
            }
        };

        for (int round = 0; ! done.load(); ++round)
        {
            player.setTable (round % 2 == 0 ? spacedByFour : spacedByThree);
            readHeldKeys();
        }

        // What the last blocks reported after the last look.
        readHeldKeys(); });

    juce::MidiBuffer out;
    out.ensureSize (8192);

    const auto deadline = std::chrono::steady_clock::now() + timeLimit;
    int blocks = 0, tablesTakenUp = 0, lastSpacing = 3;

    for (; blocks < leastBlocks || chordEventsRead.load() < leastChordEventsRead || tablesTakenUp < leastTablesTakenUp;
         ++blocks)
    {
        if (blocks % 1000 == 0 && std::chrono::steady_clock::now() > deadline)
            break;

        out.clear();
        player.beginBlock (64, 48000.0);
        const auto key = blocks % 100;
        const juce::uint8 press[] { 0x90, (juce::uint8) key, 100 };
        const juce::uint8 release[] { 0x80, (juce::uint8) key, 0 };
        player.handleEvent (out, gate, press, 3, 0);

        // The chord the press started, as it went out: three note-ons of one table.
        std::vector<int> notes;
        int channel = 0;

        for (const auto metadata : out)
        {
            const auto message = metadata.getMessage();

            if (message.isNoteOn())
            {
                notes.push_back (message.getNoteNumber());
                channel = message.getChannel();
            }
        }

        const auto spacing = notes.size() == 3 ? notes[1] - notes[0] : 0;

        if (notes.size() != 3 || (spacing != 3 && spacing != 4) || notes[2] - notes[1] != spacing
            || channel != (spacing == 3 ? 2 : 3))
            ++tornChords;
        else if (spacing != lastSpacing)
        {
            ++tablesTakenUp;
            lastSpacing = spacing;
        }

        player.handleEvent (out, gate, release, 3, 1);
    }

    done = true;
    messageThread.join();

    EXPECT_EQ (tornChords.load(), 0);
    EXPECT_EQ (tornEvents.load(), 0);
    EXPECT_GE (chordEventsRead.load(), leastChordEventsRead) << "in " << blocks << " blocks";
    EXPECT_GE (tablesTakenUp, leastTablesTakenUp) << "in " << blocks << " blocks";
    EXPECT_EQ (gate.getNumSoundingNotes(), 0);
    EXPECT_EQ (player.getNumHeldKeys(), 0);
}
