// What the progression player is told of an LV2 host's transport: the position in quarter notes
// filled in from the sample position where the host sends none (Ardour), and blocks without any
// news going on from the last one (hosts that send a position only when it jumps).

#include "plugin/Lv2PositionFollower.h"

#include <gtest/gtest.h>

#include <vector>

namespace lv2_position_follower_test
{
using Position = zuvi::ProgressionPlayer::HostPosition;

constexpr int blockSize = 256;
constexpr double rate = 48000.0;
// 256 samples at 48000 Hz last 5.33 ms, and 120 BPM makes two beats a second. One beat is thus
// 24000 samples, which the positions in the cases below rest on.
constexpr double beatsPerBlockAt120 = blockSize * 120.0 / 60.0 / rate;   // 0.010666...

/** What one block's play head told: nothing at all, or these fields (-1: left out). */
struct Told
{
    bool anything = true;
    bool playing = true;
    // A negative number marks a field as left out because 0 is a real position, the start of the
    // song.
    double ppq = -1.0;
    long long frame = -1;
    double bpm = 120.0;
};

/** What the player is told for the block: no position, or this one. */
struct Given
{
    bool hasPosition;
    double ppq;
    bool playing;
};

struct Case
{
    // blocks and given run in parallel: entry n of given is the answer expected for entry n of
    // blocks.
    const char* description;
    std::vector<Told> blocks;
    std::vector<Given> given;
};

Told nothing()
{
    // Only the flag matters here. The other fields keep their defaults, but the test does not read
    // them for such a block.
    Told told;
    told.anything = false;
    return told;
}

Told frameAt (long long frame, double bpm = 120.0, bool playing = true) { return { true, playing, -1.0, frame, bpm }; }

TEST (Lv2PositionFollower, FillsInThePositionAndTheBlocksThatTellNone)
{
    // 256 samples at 90 BPM make 0.008 beats.
    const auto at90 = blockSize * 90.0 / 60.0 / rate;

    // In the tempo change, the third block must be at 0.010667 + 0.008 = 0.018667 beats. Taking it
    // from sample 512 at 90 BPM would give 0.016, a jump back from where the roll had got to. In
    // the seek, sample 48000 does not follow on from 256, so the position is taken from it anew:
    // 48000 / 24000 = 2. The last case has a sample position but no tempo, which is not enough for
    // a position.
    const Case cases[] = {
        { "Ardour rolling from 0: the sample position at the told tempo",
          { frameAt (0), frameAt (256), frameAt (512) },
          { { true, 0.0, true }, { true, beatsPerBlockAt120, true }, { true, 2 * beatsPerBlockAt120, true } } },

        { "the roll starting at a bar: four beats in",
          { frameAt (96000), frameAt (96256) },
          { { true, 4.0, true }, { true, 4.0 + beatsPerBlockAt120, true } } },

        { "a tempo change while rolling: counted on at the tempo of the block before, not from the samples",
          { frameAt (0), frameAt (256, 90.0), frameAt (512, 90.0) },
          { { true, 0.0, true }, { true, beatsPerBlockAt120, true }, { true, beatsPerBlockAt120 + at90, true } } },

        { "a seek: from the new sample position",
          { frameAt (0), frameAt (256), frameAt (48000) },
          { { true, 0.0, true }, { true, beatsPerBlockAt120, true }, { true, 2.0, true } } },

        { "stopped: the position stays where the host stands",
          { frameAt (24000, 120.0, false), frameAt (24000, 120.0, false) },
          { { true, 1.0, false }, { true, 1.0, false } } },

        { "a host that tells the position in quarter notes: as told",
          { { true, true, 3.25, 1000, 120.0 }, { true, true, 7.5, -1, 100.0 } },
          { { true, 3.25, true }, { true, 7.5, true } } },

        { "blocks that tell nothing after one that told: on from it, playing",
          { { true, true, 2.0, -1, 120.0 }, nothing(), nothing() },
          { { true, 2.0, true }, { true, 2.0 + beatsPerBlockAt120, true }, { true, 2.0 + 2 * beatsPerBlockAt120, true } } },

        { "blocks that tell nothing after a stop: stopped where it was",
          { frameAt (0), { true, false, 0.5, -1, 120.0 }, nothing() },
          { { true, 0.0, true }, { true, 0.5, false }, { true, 0.5, false } } },

        { "a host that never tells a position: none",
          { nothing(), { true, true, -1.0, -1, 120.0 }, frameAt (0, -1.0) },
          { { false, 0.0, false }, { false, 0.0, true }, { false, 0.0, true } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        // One follower serves all blocks of a case, in order, because each answer can depend on
        // the blocks before. A new one for each case keeps them apart.
        zuvi::Lv2PositionFollower follower;
        ASSERT_EQ (c.blocks.size(), c.given.size());

        for (size_t block = 0; block < c.blocks.size(); ++block)
        {
            SCOPED_TRACE (block);
            const auto& told = c.blocks[block];
            Position position;
            juce::Optional<juce::int64> frame;

            // For a block that told nothing, position stays as constructed and frame stays empty.
            if (told.anything)
            {
                position.isPlaying = told.playing;
                position.hasPosition = told.ppq >= 0.0;
                // A position or tempo that was left out is passed on as 0, not as -1. For the
                // position hasPosition tells the difference, for the tempo 0 itself means none.
                position.ppq = juce::jmax (0.0, told.ppq);
                position.bpm = juce::jmax (0.0, told.bpm);

                if (told.frame >= 0)
                    frame = (juce::int64) told.frame;
            }

            const auto given = follower.follow (position, frame, blockSize, rate);
            EXPECT_EQ (given.hasPosition, c.given[block].hasPosition);
            EXPECT_EQ (given.isPlaying, c.given[block].playing);

            if (c.given[block].hasPosition)
            {
                // The expected values are sums and products of rounded fractions, so they are
                // compared with a small tolerance.
                EXPECT_NEAR (given.ppq, c.given[block].ppq, 1.0e-12);
            }
        }
    }
}

TEST (Lv2PositionFollower, AfterAResetABlockThatTellsNothingHasNoPosition)
{
    zuvi::Lv2PositionFollower follower;
    // hasPosition is not set, so the position has to come from the sample position passed beside
    // it.
    Position told;
    told.isPlaying = true;
    told.bpm = 120.0;

    EXPECT_TRUE (follower.follow (told, juce::Optional<juce::int64> (0), blockSize, rate).hasPosition);
    // Shows that the follower goes on by itself before the reset, so the missing position
    // afterwards is the work of the reset.
    EXPECT_TRUE (follower.follow ({}, {}, blockSize, rate).hasPosition);

    follower.reset();
    EXPECT_FALSE (follower.follow ({}, {}, blockSize, rate).hasPosition);

    // And a sample position after the reset starts afresh from it.
    const auto fresh = follower.follow (told, juce::Optional<juce::int64> (48000), blockSize, rate);
    EXPECT_TRUE (fresh.hasPosition);
    // 48000 samples at 24000 a beat, with nothing added from the blocks before the reset.
    EXPECT_DOUBLE_EQ (fresh.ppq, 2.0);
}

}   // namespace lv2_position_follower_test
