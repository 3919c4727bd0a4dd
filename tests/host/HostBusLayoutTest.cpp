// The output bus can be mono or stereo; any other layout is refused. An LV2 plug-in's audio
// ports are fixed in its Turtle (two, a stereo group), so there only stereo is offered.

#include "tests/host/HostedPluginTest.h"
#include "tests/host/SilentBlock.h"
#include "tests/host/Vst2Probe.h"

namespace zuvi::host
{

TEST_F (HostedPluginTest, AcceptsMonoOrStereoOutputAndRefusesOtherLayouts)
{
    struct LayoutCase
    {
        const char* name;
        juce::AudioChannelSet output;
        bool accepted;
        bool acceptedAsLv2;
    };

    const LayoutCase cases[] =
    {
        { "mono",   juce::AudioChannelSet::mono(),          true,  false },
        { "stereo", juce::AudioChannelSet::stereo(),        true,  true },
        { "5.1",    juce::AudioChannelSet::create5point1(), false, false },
    };

    auto& plug = instance();

    // Layouts are negotiated while the plug-in is not processing.
    plug.releaseResources();

    for (const auto& [name, output, acceptedByThePlugin, acceptedAsLv2] : cases)
    {
        SCOPED_TRACE (juce::String ("output layout ") + name);
        const auto accepted = isLv2() ? acceptedAsLv2 : acceptedByThePlugin;

        juce::AudioProcessor::BusesLayout layout;
        layout.outputBuses.add (output);
        const auto previousOutput = plug.getChannelLayoutOfBus (false, 0);

        EXPECT_EQ (plug.checkBusesLayoutSupported (layout), accepted) << "checkBusesLayoutSupported";
        EXPECT_EQ (plug.setBusesLayout (layout), accepted) << "setBusesLayout";

        const auto expectedOutput = accepted ? output : previousOutput;
        EXPECT_EQ (plug.getChannelLayoutOfBus (false, 0), expectedOutput)
            << "output bus is now " << plug.getChannelLayoutOfBus (false, 0).getDescription();
        EXPECT_EQ (plug.getTotalNumInputChannels(), 0);

        // JUCE's VST2 hosting judges a layout only by its channel count; ask the plug-in too.
        if (isVst2())
        {
            EXPECT_EQ (Vst2Probe::offerOutputLayout (plug, output), accepted) << "effSetSpeakerArrangement";
        }

        if (accepted)
        {
            plug.prepareToPlay (48000.0, 512);
            const auto unexpected = findOutputOfIdleBlock (plug, output.size(), 512);
            EXPECT_TRUE (unexpected.isEmpty()) << "processing in this layout: " << unexpected;
            plug.releaseResources();
        }
    }
}

} // namespace zuvi::host
