// The progression player across threads, as the plug-in runs it: the message thread hands over
// new tables (edits, undos, state loads) while the audio thread plays slot after slot. Run under
// ThreadSanitizer too (tests/tsan).

#include "plugin/ProgressionPlayer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>
#include <vector>

namespace progression_player_concurrency_test
{
/** Sixteen half-beat slots, every one three notes spaced by `spacing` on a channel of its own, so
    that a chord shows which table it came from. */
zuvi::ProgressionTable tableWithSpacing (int spacing)
{
    zuvi::ProgressionTable table;
    table.numSlots = zuvi::ProgressionTable::maxSlots;

    for (int i = 0; i < table.numSlots; ++i)
    {
        auto& slot = table.slots[(size_t) i];
        slot.numNotes = 3;

        for (int n = 0; n < 3; ++n)
            slot.notes[(size_t) n] = (juce::uint8) (40 + i + n * spacing);

        slot.channel = (juce::uint8) (spacing == 3 ? 2 : 3);
        slot.startBeats = 0.5 * i;
        slot.lengthBeats = 0.5;
    }

    table.totalBeats = 0.5 * table.numSlots;
    return table;
}
}   // namespace progression_player_concurrency_test

TEST (ProgressionPlayerConcurrency, TablesHandedOverWhileSlotsPlayAreNeverTorn)
{
    using progression_player_concurrency_test::tableWithSpacing;

    zuvi::ProgressionPlayer player;
    zuvi::OutputNoteGate gate;
    const auto spacedByThree = tableWithSpacing (3);
    const auto spacedByFour = tableWithSpacing (4);
    player.setTable (spacedByThree);
    player.setOwnTempo (240.0);
    player.setOwnClockPlaying (true);

    std::atomic<bool> done { false };
    std::atomic<int> tablesHandedOver { 0 };

    std::thread messageThread ([&]
                               {
        for (int round = 0; ! done.load(); ++round)
        {
            player.setTable (round % 2 == 0 ? spacedByFour : spacedByThree);
            ++tablesHandedOver;
            std::this_thread::yield();
        } });

    juce::MidiBuffer out;
    out.ensureSize (8192);
    const zuvi::ProgressionPlayer::HostPosition noHost;
    int tornChords = 0, chordsStarted = 0;

    // Until the other thread has handed over tables many times (bounded, for a busy machine).
    for (int block = 0; block < 2000000 && (block < 20000 || tablesHandedOver.load() < 200); ++block)
    {
        out.clear();
        player.beginBlock (noHost, 4096, 48000.0);

        while (player.nextEventSample() != zuvi::ProgressionPlayer::noEvent)
            player.playNextEvent (out, gate);

        // The chords started in the block, by sample: three note-ons of one table each.
        std::map<int, std::vector<juce::MidiMessage>> started;

        for (const auto metadata : out)
            if (metadata.getMessage().isNoteOn())
                started[metadata.samplePosition].push_back (metadata.getMessage());

        for (const auto& [sample, ons] : started)
        {
            ++chordsStarted;
            const auto spacing = ons.size() == 3 ? ons[1].getNoteNumber() - ons[0].getNoteNumber() : 0;
            const auto whole = ons.size() == 3 && (spacing == 3 || spacing == 4)
                && ons[2].getNoteNumber() - ons[1].getNoteNumber() == spacing
                && ons[0].getChannel() == (spacing == 3 ? 2 : 3) && ons[2].getChannel() == ons[0].getChannel();

            if (! whole)
                ++tornChords;
        }
    }

    done = true;
    messageThread.join();

    player.setOwnClockPlaying (false);
    out.clear();
    player.beginBlock (noHost, 4096, 48000.0);

    while (player.nextEventSample() != zuvi::ProgressionPlayer::noEvent)
        player.playNextEvent (out, gate);

    EXPECT_EQ (tornChords, 0);
    EXPECT_GT (chordsStarted, 10000);
    EXPECT_GE (tablesHandedOver.load(), 200);
    EXPECT_EQ (gate.getNumSoundingNotes(), 0);
    EXPECT_EQ (player.getSoundingSlot(), -1);
}
