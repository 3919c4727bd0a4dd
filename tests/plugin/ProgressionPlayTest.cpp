// The progression played in time by the processor: with the host's play head (starts, seeks,
// loops, tempo changes, stops, every block size and rate, time signatures), on its own clock and
// across the hand-over between the two, and edits, keys and stops while a slot sounds. Each case
// gives the exact output: block, sample and bytes.

#include "tests/support/MidiTestSupport.h"
#include "tests/support/ProgressionTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace zuvi::test;

// Named, not anonymous: the test files of a folder are compiled in batches.
namespace progression_play_test
{
using zuvi::InstrumentState;
using zuvi::ProgressionPlayer;
using zuvi::ProgressionSlot;

/** C, Am, F and G on channel 1 with velocity 100: 4, 2, 1 and 1 quarter notes, so the slots start
    at 0, 4, 6 and 7 and the row repeats every 8. */
const std::vector<std::vector<int>> chords { { 60, 64, 67 }, { 57, 60, 64 }, { 53, 57, 60 }, { 55, 59, 62 } };

// Makes one slot per entry of `lengths`, taking the chords in order and starting over after the
// fourth. Each slot begins without notes and gets its chord's notes one by one in the order of
// `chords`, which is also the order in which Expected lists them.
std::vector<ProgressionSlot> fourChords (const std::vector<double>& lengths = { 4.0, 2.0, 1.0, 1.0 })
{
    std::vector<ProgressionSlot> slots;

    for (size_t i = 0; i < lengths.size(); ++i)
    {
        auto slot = slotOf ({}, lengths[i]);

        for (const auto note : chords[i % chords.size()])
            slot.notes.add (note);

        slots.push_back (slot);
    }

    return slots;
}

/** The output a case must give, built up in order. */
struct Expected
{
    // The size must be the block size of the host under test: each expected line's block and
    // sample are worked out from it.
    explicit Expected (int size) : blockSize (size) {}

    /** Where a sample counted from the first block's first sample falls. */
    std::string at (long long absoluteSample) const
    {
        // With blocks of 512, sample 48000 becomes "93@384": 93 whole blocks hold 47616 samples
        // and 384 remain. The count must not be negative.
        return std::to_string (absoluteSample / blockSize) + "@" + std::to_string (absoluteSample % blockSize);
    }

    // Adds one note-on line per note, such as "0@0 on 1:60/100". `slot` is an index into `chords`
    // (0 to 3), not into the row the host plays, so after an edit that removes a slot a case still
    // names the chord by its old number.
    Expected& on (long long sample, int slot, const std::string& tail = "/100")
    {
        for (const auto note : chords[(size_t) slot])
            lines.push_back (at (sample) + " on 1:" + std::to_string (note) + tail);

        // Returning the object lets a case chain its calls. The order of the calls is the order of
        // the lines, and the comparison depends on it.
        return *this;
    }

    // A note-off line ends at the note number, so unlike `on` there is no tail to choose. It names
    // the chord as it was when it started, which is what has to be stopped after an edit.
    Expected& off (long long sample, int slot)
    {
        for (const auto note : chords[(size_t) slot])
            lines.push_back (at (sample) + " off 1:" + std::to_string (note));

        return *this;
    }

    /** One slot's end and the next one's start, at the same sample. */
    Expected& change (long long sample, int from, int to) { return off (sample, from).on (sample, to); }

    // For events that are not a whole chord: a controller passing through, or single notes where a
    // key and the progression share one.
    Expected& line (long long sample, const std::string& event)
    {
        lines.push_back (at (sample) + " " + event);
        return *this;
    }

    int blockSize;
    // Compared as a whole with what the host sent, so a missing, extra or swapped event fails a
    // case just as a wrong sample does.
    std::vector<std::string> lines;
};

/** The sample, counted from the first block, on which a beat falls at a steady tempo. */
long long sampleOfBeat (double beat, double bpm, double rate) { return std::llround (beat * 60.0 / bpm * rate); }

// The cast comes before the multiplication, so that the product is formed in 64 bits and not in
// int.
long long firstSampleOf (int block, int blockSize) { return (long long) block * blockSize; }

constexpr double rate = 48000.0;
constexpr int size = 512;
constexpr double samplesPerBeat = 24000.0;   // 120 BPM at 48 kHz

struct Case
{
    const char* description;
    // Drives the host and fills in the expected lines in the same function, because many expected
    // samples depend on a block number that is read from the host on the way.
    std::function<void (ProgressionHost&, Expected&)> play;
};

// Gives each case a new host and a new Expected, both at 512 samples a block, with the default row
// already set. Nothing carries over from one case to the next, so cases can be added or reordered
// freely.
void runCases (const std::vector<Case>& cases)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        ProgressionHost host (rate, size);
        host.setProgression (fourChords());
        Expected expected (size);
        c.play (host, expected);
        EXPECT_EQ (host.sent, expected.lines);

        // Reads the same output a second time, independently of the case's expected lines. The
        // message's `front()` is evaluated only when the check fails, so an empty list of faults
        // is not touched.
        AlternationChecker checker;
        checker.takeFrom (host.sent);
        EXPECT_TRUE (checker.faults.empty()) << checker.faults.front();
    }
}
}   // namespace progression_play_test

using namespace progression_play_test;

//==============================================================================
TEST (ProgressionPlay, PlaysEverySlotOnItsSampleForEveryBlockSizeAndRate)
{
    // At 120 BPM a beat is 22050, 24000 or 48000 samples at these rates, all whole numbers, so
    // rounding plays no part here; the next test covers it.
    for (const auto blockRate : { 44100.0, 48000.0, 96000.0 })
    {
        // Blocks of 1 put each start on a block's first sample, while blocks of 4096 make most
        // starts fall inside a block. The expected absolute samples are the same for all sizes.
        for (const auto blockSize : { 1, 64, 512, 4096 })
        {
            SCOPED_TRACE (testing::Message() << blockRate << " Hz, blocks of " << blockSize);
            ProgressionHost host (blockRate, blockSize);
            host.setProgression (fourChords());
            host.play (0.0);
            host.runTo (9.0);   // across the row's end
            host.stop();
            // `stop()` runs no block itself, so `host.block` is now the number of the block that
            // will be the first to see the transport stopped.
            const auto stopBlock = host.block;
            host.run (2);

            Expected expected (blockSize);
            const auto at = [blockRate] (double beat)
            { return sampleOfBeat (beat, 120.0, blockRate); };
            // At 44100 Hz these are samples 0, 88200, 132300, 154350 and 176400. The last one is
            // beat 8, where the row begins again.
            expected.on (at (0), 0).change (at (4), 0, 1).change (at (6), 1, 2).change (at (7), 2, 3).change (at (8), 3, 0);
            // The run went on to beat 9, so the first slot is in its second round and is the one
            // the stop has to end.
            expected.off (firstSampleOf (stopBlock, blockSize), 0);
            EXPECT_EQ (host.sent, expected.lines);
        }
    }
}

TEST (ProgressionPlay, RoundsEveryStartToTheNearestSample)
{
    // At 135 BPM and 48 kHz a beat is 21333 1/3 samples: the starts fall between samples.
    for (const auto blockSize : { 1, 64, 512, 4096 })
    {
        SCOPED_TRACE (testing::Message() << "blocks of " << blockSize);
        ProgressionHost host (rate, blockSize);
        // With one beat per slot the starts fall on beats 1 to 4, which covers a fraction that
        // rounds down (beat 1), one that rounds up (beat 2) and none at all (beat 3, sample
        // 64000).
        host.setProgression (fourChords ({ 1.0, 1.0, 1.0, 1.0 }));
        host.head.bpm = 135.0;
        host.play (0.0);
        host.runTo (4.5);
        host.stop();
        const auto stopBlock = host.block;
        host.run();

        Expected expected (blockSize);
        const auto at = [] (double beat)
        { return sampleOfBeat (beat, 135.0, rate); };
        expected.on (0, 0).change (at (1), 0, 1).change (at (2), 1, 2).change (at (3), 2, 3).change (at (4), 3, 0);
        expected.off (firstSampleOf (stopBlock, blockSize), 0);
        EXPECT_EQ (host.sent, expected.lines);
        // These two pin the helper itself, since the expected lines rest on it. Beat 2 is 42666
        // 2/3: cutting off the fraction, or adding up rounded beats of 21333, would give 42666.
        EXPECT_EQ (at (1), 21333);
        EXPECT_EQ (at (2), 42667);
    }
}

TEST (ProgressionPlay, FollowsTheHostsPositionTempoAndTransport)
{
    runCases ({
        { "a start in the middle of a slot plays it at once for the rest of its length",
          [] (ProgressionHost& h, Expected& e)
          {
              // Position 5.0 lies in the second slot (4 to 6), which has one beat left, so the
              // third slot starts after 24000 samples and the fourth after 48000.
              h.play (5.0);
              h.runTo (7.5);
              e.on (0, 1).change (std::llround (samplesPerBeat), 1, 2).change (std::llround (2 * samplesPerBeat), 2, 3);
          } },

        { "a start on a slot's start plays it from its beginning",
          [] (ProgressionHost& h, Expected& e)
          {
              // Position 4.0 is the end of the first slot and the start of the second. It belongs
              // to the second, which then lasts its full two beats, 48000 samples; the first slot
              // must not appear at all.
              h.play (4.0);
              h.runTo (6.5);
              e.on (0, 1).change (std::llround (2 * samplesPerBeat), 1, 2);
          } },

        { "across the row's end the first slot comes again",
          [] (ProgressionHost& h, Expected& e)
          {
              // Half a beat of the last slot is left, 12000 samples. The first slot then takes its
              // four beats, so the second starts at 108000.
              h.play (7.5);
              h.runTo (12.5);
              e.on (0, 3).change (12000, 3, 0).change (12000 + 4 * 24000, 0, 1);
          } },

        { "before position 0 (a host's pre-roll) nothing sounds; the first slot starts at 0",
          [] (ProgressionHost& h, Expected& e)
          {
              // The start is 752 samples away, which is one block of 512 and 240 more. Position 0
              // therefore falls inside the second block, at "1@240", and not on a block's edge.
              h.play (-752.0 / samplesPerBeat);
              h.runTo (0.5);
              e.on (752, 0);
          } },

        { "a seek back stops what sounds and starts the slot under the new position, at the block's first sample",
          [] (ProgressionHost& h, Expected& e)
          {
              h.play (0.0);
              h.runTo (6.5);
              // Read before the next run, so it is the block in which the player first meets the
              // new position.
              const auto seekBlock = h.block;
              h.seek (1.0);
              h.runTo (4.5);
              e.on (0, 0).change (96000, 0, 1).change (144000, 1, 2);
              const auto seekSample = firstSampleOf (seekBlock, size);
              // At 1.0 the first slot has three of its four beats left, so the second slot starts
              // 72000 samples after the seek, whatever the count of samples played before it.
              e.change (seekSample, 2, 0).change (seekSample + 3 * 24000, 0, 1);
          } },

        { "a seek onto a slot's start plays it from its beginning",
          [] (ProgressionHost& h, Expected& e)
          {
              h.play (0.0);
              h.runTo (1.0);
              const auto seekBlock = h.block;
              h.seek (6.0);
              h.runTo (7.5);
              // The third slot is one beat long and is entered at its start, so the fourth follows
              // exactly 24000 samples after the seek.
              const auto seekSample = firstSampleOf (seekBlock, size);
              e.on (0, 0).change (seekSample, 0, 2).change (seekSample + 24000, 2, 3);
          } },

        { "the host's loop wrapping back inside a slot: the slot under the loop's start plays for its rest",
          [] (ProgressionHost& h, Expected& e)
          {
              // The loop is set before playing starts at 0, outside the loop, so the first pass
              // runs from 0 to 6.5 and only the later ones from 2.0.
              h.loop (2.0, 6.5);
              h.play (0.0);
              h.run (520);
              // The block that crosses 6.5 (156000) plays on; the next one starts back at 2.0 plus
              // what it ran past the end.
              const auto wrap1 = (156000 / size + 1) * (long long) size;
              // The end at 156000 lies in block 304, so the wrap shows at block 305, sample
              // 156160. That is 160 samples past the end, and the new position is 2.0 plus 160 /
              // 24000 of a beat.
              const auto wrapPosition1 = 2.0 + (double) (wrap1 - 156000) / samplesPerBeat;
              // From there to beat 4 are 47840 samples, which puts the second start of Am at
              // 204000. Leaving out the 160 samples of overrun would put it at 204160.
              const auto am2 = wrap1 + std::llround ((4.0 - wrapPosition1) * samplesPerBeat);
              const auto f2 = am2 + 48000;
              // The third slot starts at beat 6 and the loop ends at 6.5, so half a beat, 12000
              // samples, lies between them: 252000 and 264000.
              const auto end2 = f2 + 12000;
              const auto wrap2 = (end2 / size + 1) * (long long) size;
              e.on (0, 0).change (96000, 0, 1).change (144000, 1, 2);
              // The second wrap shows at sample 264192, block 516. The 520 blocks end at 266240,
              // so the first slot is still sounding and no further line is due.
              e.change (wrap1, 2, 0).change (am2, 0, 1).change (f2, 1, 2).change (wrap2, 2, 0);
          } },

        { "a tempo change inside a slot moves the next start to the new tempo",
          [] (ProgressionHost& h, Expected& e)
          {
              h.play (0.0);
              h.runTo (2.0);
              const auto changeSample = firstSampleOf (h.block, size);
              // Samples count as beats at 24000 each only up to the change. The part already
              // played keeps the old tempo, and only the rest is counted at the new one.
              const auto changePosition = (double) changeSample / samplesPerBeat;
              h.head.bpm = 90.0;   // 32000 samples a beat
              h.runTo (6.5);
              e.on (0, 0);
              e.change (changeSample + std::llround ((4.0 - changePosition) * 32000.0), 0, 1);
              // Counted from the change and not from the start before it, so that one start's
              // rounding does not carry over into the next. If the change falls on sample 48128,
              // the two starts are at 111957 and 175957.
              e.change (changeSample + std::llround ((6.0 - changePosition) * 32000.0), 1, 2);
              // The tempo the player reports must be the one the host gave last, not the one it
              // started with.
              EXPECT_EQ (h.processor.getProgressionPlayer().getHostTempo(), 90.0);
          } },

        { "a stop in the middle of a chord stops it in that block; playing again starts the slot under the position",
          [] (ProgressionHost& h, Expected& e)
          {
              h.play (0.0);
              h.runTo (1.0);
              const auto stopBlock = h.block;
              // Kept before the stop so that playing resumes exactly where it left off. The rest
              // of the slot is worked out from this value below.
              const auto position = *h.head.ppq;
              h.stop();
              h.run (3);
              EXPECT_FALSE (h.processor.getProgressionPlayer().isPlaying());
              EXPECT_EQ (h.processor.getProgressionPlayer().getSoundingSlot(), -1);
              const auto restartBlock = h.block;
              h.play (position);
              h.runTo (4.5);
              const auto restart = firstSampleOf (restartBlock, size);
              // The slot is started a second time although the position has not moved: the stop
              // ended its notes, so the restart has to send the whole chord again.
              e.on (0, 0).off (firstSampleOf (stopBlock, size), 0).on (restart, 0);
              e.change (restart + std::llround ((4.0 - position) * samplesPerBeat), 0, 1);
          } },

        { "stopped, the host moves its position back to 0; playing again starts the first slot from its beginning",
          [] (ProgressionHost& h, Expected& e)
          {
              h.play (0.0);
              h.runTo (5.0);
              const auto stopBlock = h.block;
              h.stop();
              h.run (2);
              // The move is made while the transport stands still, so it must give no output. The
              // expected lines have nothing between the stop and the restart.
              h.seek (0.0);
              h.run (2);
              const auto restartBlock = h.block;
              h.play (0.0);
              h.run();
              e.on (0, 0).change (96000, 0, 1).off (firstSampleOf (stopBlock, size), 1).on (firstSampleOf (restartBlock, size), 0);
          } },

        { "positions rounded to the host's ticks (Ardour's 1/1920 quarter note) change nothing: each start once, on its sample",
          [] (ProgressionHost& h, Expected& e)
          {
              // The host reports each block's position rounded; the blocks run on exactly.
              h.play (0.0);
              // The true position is kept apart from the reported one, so the rounding errors do
              // not add up. A tick is 12.5 samples here, so a reported position is off by up to
              // 6.25 samples, either way.
              double exact = 0.0;

              // 400 blocks are 204800 samples, enough to pass beat 8 at 192000. A player that took
              // the small errors for seeks would repeat or move starts on the way.
              for (int block = 0; block < 400; ++block)
              {
                  h.head.ppq = std::round (exact * 1920.0) / 1920.0;
                  h.run();
                  exact += size / samplesPerBeat;
              }

              e.on (0, 0).change (96000, 0, 1).change (144000, 1, 2).change (168000, 2, 3).change (192000, 3, 0);
          } },

        { "no position from the host, or no play head's answer: nothing sounds",
          [] (ProgressionHost& h, Expected&)
          {
              // Two different gaps are tried: first an answer without a position in quarter notes,
              // then no answer at all. Each lasts 200 blocks, 102400 samples, which would be long
              // enough to reach the second slot's start at 96000.
              h.play (0.0);
              h.head.ppq.reset();
              h.run (200);
              h.head.givesPosition = false;
              h.run (200);
              EXPECT_FALSE (h.processor.getProgressionPlayer().isPlaying());
          } },

        { "with Sync off the host's transport plays nothing; turned on, the slot under the position starts",
          [] (ProgressionHost& h, Expected& e)
          {
              h.state.progressionSync = false;
              h.apply();
              h.play (0.0);
              h.runTo (5.0);
              const auto syncBlock = h.block;
              h.state.progressionSync = true;
              h.apply();
              h.runTo (6.5);
              // The second slot is joined in its middle, at the block where Sync comes on, but its
              // end stays at beat 6 of the host, sample 144000. Its length is not counted from the
              // late start.
              e.on (firstSampleOf (syncBlock, size), 1).change (144000, 1, 2);
          } },

        { "Sync turned off while a slot sounds stops it",
          [] (ProgressionHost& h, Expected& e)
          {
              h.play (0.0);
              h.runTo (1.0);
              const auto offBlock = h.block;
              h.state.progressionSync = false;
              h.apply();
              // The host plays on past the row's end, so any start that still followed its
              // transport would show up as an extra line.
              h.runTo (9.0);
              e.on (0, 0).off (firstSampleOf (offBlock, size), 0);
          } },
    });
}

// Exact samples cannot be asked for here, since a block's told tempo is not the tempo inside it.
// The test instead reads the starts back from the output and checks their number, their order and
// a bound on each one's distance from the host's position.
TEST (ProgressionPlay, ATempoThatRampsInsideTheHostsBlocksStartsEverySlotOnceNearItsPlace)
{
    // The host tells each block's tempo at its start while its tempo rises from 120 to 240 BPM
    // within and across blocks: its positions run ahead of a count at the told tempi.
    ProgressionHost host (rate, size);
    host.setProgression (fourChords());
    host.play (0.0);
    double exact = 0.0, bpm = 120.0;
    std::vector<double> blockPositions, blockTempi;
    // A rise of 120 BPM over 1536000 samples, which makes 0.04 BPM for each block of 512.
    const auto rampPerSample = 120.0 / (64.0 * samplesPerBeat);

    while (exact < 39.5)
    {
        host.head.ppq = exact;
        host.head.bpm = bpm;
        // Stored under the block's index, so that each line of the output can later be checked
        // against the position and tempo the host gave for its block.
        blockPositions.push_back (exact);
        blockTempi.push_back (bpm);
        host.run();
        const auto endBpm = juce::jmin (240.0, bpm + rampPerSample * size);
        // A block's length in seconds times the mean of its first and last tempo, which is exact
        // for a straight ramp. The first block moves by 0.021337 beats, where the told 120 BPM
        // alone would give 0.021333.
        exact += size / rate * (bpm + endBpm) / 2.0 / 60.0;
        bpm = endBpm;
    }

    // Every start once, in the row's order, within the host's rounding (and a sample) of where the
    // host's position puts it.
    std::vector<int> startedSlots;
    int notesStarted = 0;

    for (size_t i = 0; i < host.sent.size(); ++i)
    {
        const auto& line = host.sent[i];

        if (line.find (" on ") == std::string::npos)
            continue;

        ++notesStarted;
        // Takes a line such as "93@384 on 1:60/100" apart. `stoi` stops at the first character
        // that is not a digit, so the sample and note need no end given.
        const auto block = std::stoi (line.substr (0, line.find ('@')));
        const auto sample = std::stoi (line.substr (line.find ('@') + 1));
        const auto note = std::stoi (line.substr (line.find (':') + 1));

        // Each chord sends three note-ons, and only the first of them is used. This also makes the
        // lookup below sound: note 60 is the first note of C but also occurs in Am and F.
        if (notesStarted % 3 != 1)
            continue;

        const auto slot = (int) (std::find_if (chords.begin(), chords.end(), [note] (const auto& c)
                                               { return c[0] == note; })
                                 - chords.begin());
        startedSlots.push_back (slot);

        const auto slotStart = std::vector<double> { 0.0, 4.0, 6.0, 7.0 }[(size_t) slot];
        // Rounded to the nearest round of the row, not down, because a block usually begins a
        // little before the start it holds. A block at 11.99 with a start of the second slot gives
        // 7.99 / 8, so round 1 and beat 12.
        const auto repeat = std::round ((blockPositions[(size_t) block] - slotStart) / 8.0);
        const auto startBeat = repeat * 8.0 + slotStart;
        const auto blockSamplesPerBeat = 60.0 / blockTempi[(size_t) block] * rate;
        // Negative when the host's position has already passed the start at the block's beginning.
        // The earliest sample left is then the block's first, hence the lower limit of 0 in the
        // check.
        const auto hostSample = (startBeat - blockPositions[(size_t) block]) * blockSamplesPerBeat;
        // The player's own tolerance is in beats, so it is turned into samples at the block's
        // tempo; two samples are added on top.
        const auto bound = ProgressionPlayer::jumpToleranceBeats * blockSamplesPerBeat + 2.0;
        EXPECT_NEAR ((double) sample, juce::jmax (0.0, hostSample), bound) << line;
    }

    const auto startsExpected = 5 * 4;   // up to 39.5 quarter notes: five rows
    // Ends the test if the count is wrong, since after a missing or doubled start the order check
    // would only report every later start as well. The fifth row's last start is at beat 39, and
    // beat 40 is not reached.
    ASSERT_EQ ((int) startedSlots.size(), startsExpected);

    for (size_t i = 0; i < startedSlots.size(); ++i)
        EXPECT_EQ (startedSlots[i], (int) (i % 4)) << "start " << i;
}

TEST (ProgressionPlay, ReportsTheHostsTimeSignatureAndKeepsLengthsInQuarterNotes)
{
    // In 6/8 a beat of the bar is an eighth note, yet the slots must not shrink: the first still
    // ends after four quarter notes, at 96000. The expected lines are therefore the same for all
    // three signatures.
    for (const auto& [numerator, denominator] : { std::pair { 3, 4 }, std::pair { 6, 8 }, std::pair { 4, 4 } })
    {
        SCOPED_TRACE (testing::Message() << numerator << "/" << denominator);
        ProgressionHost host (rate, size);
        host.setProgression (fourChords());
        host.head.numerator = numerator;
        host.head.denominator = denominator;
        host.play (0.0);
        host.runTo (8.5);

        Expected expected (size);
        expected.on (0, 0).change (96000, 0, 1).change (144000, 1, 2).change (168000, 2, 3).change (192000, 3, 0);
        EXPECT_EQ (host.sent, expected.lines);

        const auto& player = host.processor.getProgressionPlayer();
        EXPECT_EQ (player.getHostTimeSignatureNumerator(), numerator);
        EXPECT_EQ (player.getHostTimeSignatureDenominator(), denominator);
        EXPECT_EQ (player.getHostTempo(), 120.0);
        EXPECT_EQ (player.getClock(), ProgressionPlayer::Clock::host);
    }
}

//==============================================================================
TEST (ProgressionPlay, PlaysOnItsOwnClockAndHandsOverToTheHosts)
{
    runCases ({
        { "without a play head, Play loops the row at the kept tempo from the first slot; Stop stops it",
          [] (ProgressionHost& h, Expected& e)
          {
              // With no play head there is no host position to follow, so only the player's own
              // clock can drive the row.
              h.processor.setPlayHead (nullptr);
              h.state.progressionTempo = 100;   // 28800 samples a beat
              h.apply();
              // Three blocks pass before Play, so the row has to start at sample 1536. A clock
              // that had been counting from the first block would be found out here.
              h.run (3);
              const auto playBlock = h.block;
              h.processor.setProgressionPlaying (true);
              h.run (500);   // 256000 samples: past the row's end (8.89 beats)
              EXPECT_EQ (h.processor.getProgressionPlayer().getClock(), ProgressionPlayer::Clock::own);
              const auto stopBlock = h.block;
              h.processor.setProgressionPlaying (false);
              h.run (100);
              // All starts are counted from the block in which Play takes effect. With 28800
              // samples a beat, the second slot starts at 1536 + 115200 = 116736.
              const auto start = firstSampleOf (playBlock, size);
              e.on (start, 0).change (start + 4 * 28800, 0, 1).change (start + 6 * 28800, 1, 2);
              e.change (start + 7 * 28800, 2, 3).change (start + 8 * 28800, 3, 0).off (firstSampleOf (stopBlock, size), 0);
              EXPECT_FALSE (h.processor.getProgressionPlayer().isPlaying());
          } },

        { "a tempo change on the own clock moves the next start to the new tempo",
          [] (ProgressionHost& h, Expected& e)
          {
              h.processor.setPlayHead (nullptr);
              h.processor.setProgressionPlaying (true);
              h.run (100);   // 51200 samples: 2.1333 beats at 120
              const auto changeSample = firstSampleOf (h.block, size);
              h.state.progressionTempo = 60;   // 48000 samples a beat
              h.apply();
              h.run (200);
              // At the change 51200 samples have been played, which leaves 1.8667 beats of the
              // first slot. At 60 BPM these are 89600 samples, so the second slot starts at
              // 140800.
              e.on (0, 0).change (changeSample + std::llround ((4.0 - changeSample / samplesPerBeat) * 48000.0), 0, 1);
          } },

        { "the host's transport stopped: the own clock plays; the host starts: its clock wins at once, and its stop is silence",
          [] (ProgressionHost& h, Expected& e)
          {
              h.processor.setProgressionPlaying (true);
              h.run (100);
              const auto handOver = h.block;
              // Position 6.0 is in the third slot, while the own clock is still in the first. The
              // sounding slot therefore shows which of the clocks is in charge.
              h.play (6.0);
              h.run (20);
              // The hand-over also switches the own clock off for good. If it only stood aside, it
              // would start playing again in the 200 blocks after the host's stop.
              EXPECT_FALSE (h.processor.getProgressionPlayer().isOwnClockPlaying());
              EXPECT_EQ (h.processor.getProgressionPlayer().getClock(), ProgressionPlayer::Clock::host);
              EXPECT_EQ (h.processor.getProgressionPlayer().getSoundingSlot(), 2);
              const auto stopBlock = h.block;
              h.stop();
              h.run (200);
              EXPECT_EQ (h.processor.getProgressionPlayer().getClock(), ProgressionPlayer::Clock::none);
              e.on (0, 0).change (firstSampleOf (handOver, size), 0, 2).off (firstSampleOf (stopBlock, size), 2);
          } },

        { "Play while the host plays with Sync on changes nothing",
          [] (ProgressionHost& h, Expected& e)
          {
              h.play (0.0);
              h.run (10);
              // The request is dropped, not kept for later: the own clock still reads as off ten
              // blocks on, and the sounding chord is not started again.
              h.processor.setProgressionPlaying (true);
              h.run (10);
              EXPECT_FALSE (h.processor.getProgressionPlayer().isOwnClockPlaying());
              e.on (0, 0);
          } },

        { "with Sync off the own clock plays while the host plays; Sync on hands over to the host's clock",
          [] (ProgressionHost& h, Expected& e)
          {
              h.state.progressionSync = false;
              h.apply();
              // Position 4.2 is in the second slot and the own clock begins at the first, so the
              // two give different chords. The 30 blocks of the case last 0.64 beats, so the host
              // stays in the second slot throughout.
              h.play (4.2);
              h.processor.setProgressionPlaying (true);
              h.run (20);
              const auto handOver = h.block;
              h.state.progressionSync = true;
              h.apply();
              h.run (10);
              e.on (0, 0).change (firstSampleOf (handOver, size), 0, 1);
          } },

        { "the own clock takes over from the first slot when Sync is turned off during the host's play",
          [] (ProgressionHost& h, Expected& e)
          {
              h.play (6.0);
              h.run (10);
              const auto handOver = h.block;
              // Sync goes off and Play comes on before another block runs, so the old chord's end
              // and the new one's start fall on the same first sample.
              h.state.progressionSync = false;
              h.apply();
              h.processor.setProgressionPlaying (true);
              h.run (10);
              e.on (0, 2).change (firstSampleOf (handOver, size), 2, 0);
          } },
    });
}

//==============================================================================
TEST (ProgressionPlay, NoNoteHangsWhateverChangesWhileASlotSounds)
{
    // In these cases the row, the state or the input changes while the transport keeps running.
    // What sounds has to end with the notes it started with, and later starts stay where the
    // host's position puts them.
    runCases ({
        { "an edit of the sounding slot stops it; the next slot start plays",
          [] (ProgressionHost& h, Expected& e)
          {
              h.play (0.0);
              h.runTo (1.0);
              const auto editBlock = h.block;
              h.state.progression.slots[0].notes = { 62, 65, 69 };
              h.apply();
              h.runTo (4.5);
              // The note-offs are for 60, 64 and 67, the notes that were started, not for the
              // edited ones. The new chord is not started in the middle of its slot, so there is
              // silence until beat 4.
              e.on (0, 0).off (firstSampleOf (editBlock, size), 0).on (96000, 1);
          } },

        { "an edit of another slot leaves the sounding one alone",
          [] (ProgressionHost& h, Expected& e)
          {
              h.play (0.0);
              h.runTo (1.0);
              h.state.progression.slots[3].notes = { 55, 59, 62, 65 };
              h.apply();
              h.runTo (4.5);
              // The first chord is neither stopped nor sent again, although the edit replaces the
              // row the player works from.
              e.on (0, 0).change (96000, 0, 1);
          } },

        { "a shorter length for the sounding slot ends it at its new end",
          [] (ProgressionHost& h, Expected& e)
          {
              h.play (0.0);
              h.runTo (1.0);
              h.state.progression.slots[0].lengthBeats = 2.0;
              h.apply();
              h.runTo (2.5);
              // The notes are unchanged, so the chord sounds on; only its end moves from beat 4 to
              // beat 2, sample 48000, and the second slot moves up with it.
              e.on (0, 0).change (48000, 0, 1);
          } },

        { "removing the sounding slot stops it; the slot that starts next plays",
          [] (ProgressionHost& h, Expected& e)
          {
              h.play (0.0);
              h.runTo (1.0);
              const auto editBlock = h.block;
              h.state.progression.slots.erase (h.state.progression.slots.begin());   // Am (0..2), F, G
              h.apply();
              h.runTo (2.5);
              // Am now covers the position, but it is not started in its middle. The next start is
              // F at beat 2, named here as 2 because Expected counts in `chords`, where the
              // removed chord still has its place.
              e.on (0, 0).off (firstSampleOf (editBlock, size), 0).on (48000, 2);
          } },

        { "a clear stops what sounds, and nothing plays after",
          [] (ProgressionHost& h, Expected& e)
          {
              h.play (0.0);
              h.runTo (1.0);
              const auto clearBlock = h.block;
              h.state.progression.clear();
              h.apply();
              h.runTo (12.0);
              e.on (0, 0).off (firstSampleOf (clearBlock, size), 0);
              EXPECT_EQ (h.processor.getProgressionPlayer().getSoundingSlot(), -1);
          } },

        { "a state load with another progression stops what sounds; the next start plays the loaded row",
          [] (ProgressionHost& h, Expected& e)
          {
              h.play (0.0);
              h.runTo (1.0);
              const auto loadBlock = h.block;
              InstrumentState loaded;
              loaded.progression.slots = fourChords ({ 2.0, 2.0, 2.0, 2.0 });
              // Gives the loaded row another chord under the current position, so that the load
              // counts as a change of the slot that sounds. With lengths of two beats, Am then
              // starts at beat 2, sample 48000.
              loaded.progression.slots[0].notes = { 48, 52, 55 };
              juce::MemoryBlock stored;
              loaded.writeTo (stored);
              h.processor.setStateInformation (stored.getData(), (int) stored.getSize());
              h.runTo (2.5);
              e.on (0, 0).off (firstSampleOf (loadBlock, size), 0).on (48000, 1);
          } },

        { "controller 123 at the input stops the progression's notes at its sample; the next start plays",
          [] (ProgressionHost& h, Expected& e)
          {
              h.play (0.0);
              h.runTo (1.0);
              const auto ccBlock = h.block;
              juce::MidiBuffer input;
              input.addEvent (juce::MidiMessage::allNotesOff (1), 100);
              h.run (1, input);
              h.runTo (4.5);
              const auto cc = firstSampleOf (ccBlock, size) + 100;
              // The note-offs come before the controller at the same sample. The slot is not
              // started again for its rest, so the next notes are those of the second slot at beat
              // 4.
              e.on (0, 0).off (cc, 0).line (cc, "cc 1:123=0").on (96000, 1);
          } },

        { "controller 120 on another channel stops them too",
          [] (ProgressionHost& h, Expected& e)
          {
              h.play (0.0);
              h.runTo (1.0);
              const auto ccBlock = h.block;
              juce::MidiBuffer input;
              // The progression plays on channel 1 and the controller arrives on channel 5. It
              // must stop the chord all the same, and is itself passed on with its own channel.
              input.addEvent (juce::MidiMessage::allSoundOff (5), 0);
              h.run (1, input);
              const auto cc = firstSampleOf (ccBlock, size);
              e.on (0, 0).off (cc, 0).line (cc, "cc 5:120=0");
          } },

        { "a note the progression shares with a key sounds until the last of them lets go",
          [] (ProgressionHost& h, Expected& e)
          {
              h.state.midiIn = (int) zuvi::MidiInMode::thru;
              h.apply();
              h.play (0.0);
              h.runTo (1.0);
              const auto keyBlock = h.block;
              juce::MidiBuffer press, release;
              press.addEvent (juce::MidiMessage::noteOn (1, 64, (juce::uint8) 90), 10);
              h.run (1, press);
              h.runTo (4.5);   // C ends (64 still held by the key), Am starts with 64 again
              release.addEvent (juce::MidiMessage::noteOff (1, 64), 0);
              h.run (1, release);   // Am still holds 64
              h.runTo (6.5);
              const auto key = firstSampleOf (keyBlock, size) + 10;
              // Note 64 is already sounding from the chord, so the key's press first ends it and
              // then starts it with the key's velocity. The output thus keeps one note-off between
              // two note-ons of the same note.
              e.on (0, 0).line (key, "off 1:64").line (key, "on 1:64/90");
              // Only 60 and 67 end with the C chord, as the key still holds 64. Am then starts 64
              // anew, with an off and an on. The key's later release gives no line, because Am
              // holds the note until 144000.
              e.line (96000, "off 1:60").line (96000, "off 1:67");
              e.line (96000, "on 1:57/100").line (96000, "on 1:60/100").line (96000, "off 1:64").line (96000, "on 1:64/100");
              e.change (144000, 1, 2);
          } },

        { "the host stopping processing (releaseResources) stops the progression's notes; the slot plays on after",
          [] (ProgressionHost& h, Expected& e)
          {
              h.play (0.0);
              h.runTo (1.0);
              h.processor.releaseResources();
              h.processor.prepareToPlay (rate, size);
              // Neither call runs a block, so this is the first block after the pause. Both the
              // note-offs and the new start of the slot are due at its first sample.
              const auto resumeBlock = h.block;
              h.runTo (4.5);
              const auto resume = firstSampleOf (resumeBlock, size);
              e.on (0, 0).off (resume, 0).on (resume, 0).change (96000, 0, 1);
          } },

        { "the MIDI In choice changed while a slot sounds changes nothing of it",
          [] (ProgressionHost& h, Expected& e)
          {
              h.play (0.0);
              h.runTo (1.0);
              // The choice concerns notes arriving at the input; the chord must be neither stopped
              // nor sent again, and the second slot still starts on its sample.
              h.state.midiIn = (int) zuvi::MidiInMode::off;
              h.apply();
              h.runTo (4.5);
              e.on (0, 0).change (96000, 0, 1);
          } },
    });
}

TEST (ProgressionPlay, AnAllNotesOffBurstSilencesTheProgressionAndTheNextStartPlays)
{
    ProgressionHost host (rate, size);
    host.setProgression (fourChords());
    host.play (0.0);
    // From beat 3.9 to the next start are 2400 samples, more than four blocks. That leaves room
    // for the burst to be over before Am starts at 96000, even when the run ends up to a block
    // late.
    host.runTo (3.9);
    const auto burstBlock = host.block;
    host.processor.requestAllNotesOff();
    host.runTo (4.5);

    AlternationChecker checker;
    checker.takeFrom (host.sent);
    EXPECT_TRUE (checker.faults.empty()) << checker.faults.front();

    // Besides the burst (which takes two blocks): C before it, Am at its start after it, and
    // no note-off of C of the progression's own.
    std::vector<std::string> outsideBurst;

    for (const auto& line : host.sent)
    {
        const auto block = std::stoi (line.substr (0, line.find ('@')));

        if (block < burstBlock || block > burstBlock + 1)
            outsideBurst.push_back (line);
    }

    Expected expected (size);
    // There is deliberately no `off` for the first slot: the burst has ended its notes, and at
    // beat 4 the player must not end them a second time.
    expected.on (0, 0).on (96000, 1);
    EXPECT_EQ (outsideBurst, expected.lines);
    EXPECT_EQ (host.processor.getProgressionPlayer().getSoundingSlot(), 1);
}

TEST (ProgressionPlay, TellsTheWindowWhatPlaysWithoutTellingTheHost)
{
    ProgressionHost host (rate, size);
    host.setProgression (fourChords());
    // Taken once and read throughout: the values must change through this same object as blocks
    // are run.
    const auto& player = host.processor.getProgressionPlayer();

    EXPECT_EQ (player.getSoundingSlot(), -1);
    EXPECT_EQ (player.getClock(), ProgressionPlayer::Clock::none);
    EXPECT_EQ (player.getHostTempo(), 0.0);   // no block yet

    host.head.bpm = 97.0;
    // Position 6.5 is in the middle of the third slot, so a single block is enough for the slot,
    // the clock and the tempo to be reported.
    host.play (6.5);
    host.run();
    EXPECT_EQ (player.getSoundingSlot(), 2);
    EXPECT_EQ (player.getClock(), ProgressionPlayer::Clock::host);
    EXPECT_TRUE (player.isPlaying());
    EXPECT_EQ (player.getHostTempo(), 97.0);

    // Passes the start of the fourth slot at beat 7, so the reported slot has to move on by
    // itself, without a new start of the transport.
    host.runTo (7.2);
    EXPECT_EQ (player.getSoundingSlot(), 3);
}
