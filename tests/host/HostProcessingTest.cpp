// An idle plug-in keeps its output silent and sends no MIDI, whatever the block size and rate.

#include "tests/host/HostedPluginTest.h"
#include "tests/host/SilentBlock.h"

namespace zuvi::host
{

// Each rate goes through a full prepare, process and release cycle on one and the same instance.
TEST_F (HostedPluginTest, IdleBlocksAreSilentAndCarryNoMidi)
{
    constexpr double sampleRates[] = { 44100.0, 48000.0, 96000.0 };
    // The sizes include 0, a call with no samples, and end at maximumBlockSize, the limit
    // announced to prepareToPlay, which no entry may exceed.
    constexpr int blockSizes[] = { 0, 1, 32, 512, 4096 };
    constexpr int maximumBlockSize = 4096;
    constexpr int blocksOfEachSize = 3;

    auto& plug = instance();
    const auto numChannels = plug.getTotalNumOutputChannels();
    ASSERT_EQ (numChannels, 2);

    for (const auto rate : sampleRates)
    {
        plug.prepareToPlay (rate, maximumBlockSize);

        // Blocks follow one another without a new prepare, 15 per rate, so what is left over from
        // earlier blocks or other sizes shows too.
        for (const auto size : blockSizes)
            for (int block = 0; block < blocksOfEachSize; ++block)
            {
                const auto output = findOutputOfIdleBlock (plug, numChannels, size);
                EXPECT_TRUE (output.isEmpty()) << "at " << rate << " Hz, " << size << "-sample block number "
                                               << block + 1 << ": " << output;
            }

        plug.releaseResources();
    }
}

} // namespace zuvi::host
