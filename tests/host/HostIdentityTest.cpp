// What the plug-in tells a host about itself: identity, buses, MIDI, programs and parameters.

#include "tests/host/HostedPluginTest.h"
#include "tests/host/Vst2Probe.h"

#include <functional>

namespace zuvi::host
{

namespace
{
    struct DescriptionField
    {
        const char* name;
        std::function<juce::String (const juce::PluginDescription&)> read;
        juce::String expected;
    };

    juce::String hex (int value)    { return "0x" + juce::String::toHexString (value); }

    std::vector<DescriptionField> expectedDescriptionFields (const HostedPlugin& plugin)
    {
        const auto expected = plugin.getExpectedIdentity();
        using Description = juce::PluginDescription;

        const auto text = [] (auto value) { return juce::String (value); };
        const auto flag = [] (bool value) { return juce::String ((int) value); };

        return {
            { "pluginFormatName",   [] (const Description& d) { return d.pluginFormatName; },   expected.formatName },
            { "name",               [] (const Description& d) { return d.name; },               expected.descriptionName },
            { "descriptiveName",    [] (const Description& d) { return d.descriptiveName; },    expected.pluginName },
            { "manufacturerName",   [] (const Description& d) { return d.manufacturerName; },   expected.manufacturerName },
            { "version",            [] (const Description& d) { return d.version; },            expected.version },
            { "category",           [] (const Description& d) { return d.category; },           expected.category },
            { "isInstrument",       [=] (const Description& d) { return flag (d.isInstrument); },       flag (true) },
            { "uniqueId",           [] (const Description& d) { return hex (d.uniqueId); },      hex (expected.uniqueId) },
            { "deprecatedUid",      [] (const Description& d) { return hex (d.deprecatedUid); }, hex (expected.deprecatedUid) },
            { "fileOrIdentifier",   [] (const Description& d) { return d.fileOrIdentifier; },   expected.fileOrIdentifier },
            { "numInputChannels",   [=] (const Description& d) { return text (d.numInputChannels); },   text (0) },
            { "numOutputChannels",  [=] (const Description& d) { return text (d.numOutputChannels); },  text (2) },
            { "hasSharedContainer", [=] (const Description& d) { return flag (d.hasSharedContainer); }, flag (false) },
        };
    }
}

TEST_F (HostedPluginTest, DescribesItselfWithTheProductIdentity)
{
    // The scan's description is what a host stores; the instance's is what it sees later.
    const std::pair<const char*, juce::PluginDescription> descriptions[] =
    {
        { "scan",     plugin->getDescription() },
        { "instance", instance().getPluginDescription() },
    };

    for (const auto& [source, description] : descriptions)
        for (const auto& field : expectedDescriptionFields (*plugin))
            EXPECT_EQ (field.read (description), field.expected)
                << "PluginDescription::" << field.name << " from the " << source;

    EXPECT_EQ (instance().getName(), plugin->getExpectedIdentity().pluginName);
    EXPECT_EQ (plugin->getFile().getFileName(), plugin->getExpectedIdentity().fileName);
}

TEST_F (HostedPluginTest, HasOneStereoOutputBusAndNoInput)
{
    auto& plug = instance();

    EXPECT_EQ (plug.getBusCount (true), 0);
    EXPECT_EQ (plug.getBusCount (false), 1);
    EXPECT_EQ (plug.getTotalNumInputChannels(), 0);
    EXPECT_EQ (plug.getTotalNumOutputChannels(), 2);
    EXPECT_EQ (plug.getChannelLayoutOfBus (false, 0), juce::AudioChannelSet::stereo())
        << "output bus layout: " << plug.getChannelLayoutOfBus (false, 0).getDescription();

    // JUCE's VST2 hosting names buses itself; VST3 and LV2 (its port group) carry the plug-in's
    // own name.
    if (! isVst2())
    {
        auto* bus = plug.getBus (false, 0);
        ASSERT_NE (bus, nullptr);
        EXPECT_EQ (bus->getName(), plugin->getExpectedIdentity().outputBusName);
    }

    EXPECT_EQ (plug.getLatencySamples(), 0);
    EXPECT_EQ (plug.getTailLengthSeconds(), 0.0);
}

TEST_F (HostedPluginTest, SendsMidiAndTakesMidi)
{
    auto& plug = instance();

    EXPECT_TRUE (plug.producesMidi());

    // VST3 and LV2 hosting read it from the plug-in's event buses or ports.
    if (! isVst2())
    {
        EXPECT_TRUE (plug.acceptsMidi());
        return;
    }

    // JUCE's VST2 hosting reports every synth as accepting MIDI whatever it says, so ask the
    // plug-in itself: 1 is yes, -1 is no.
    const std::pair<const char*, int> answers[] = {
        { "sendVstEvents", 1 },
        { "sendVstMidiEvent", 1 },
        { "receiveVstEvents", 1 },
        { "receiveVstMidiEvent", 1 },
    };

    for (const auto& [capability, answer] : answers)
        EXPECT_EQ (Vst2Probe::canDo (plug, capability), answer) << "canDo \"" << capability << "\"";
}

TEST_F (HostedPluginTest, HasOneProgramNamedDefault)
{
    auto& plug = instance();

    if (isVst3())
    {
        // JUCE's VST3 hosting lists no programs for a plug-in that has only one; whatever it
        // lists must not change as the host uses the plug-in.
        const auto numPrograms = plug.getNumPrograms();
        EXPECT_TRUE (numPrograms == 0 || numPrograms == 1) << "VST3 programs listed: " << numPrograms;

        plug.setCurrentProgram (0);
        juce::MemoryBlock state;
        plug.getStateInformation (state);
        plug.setStateInformation (state.getData(), (int) state.getSize());
        EXPECT_EQ (plug.getNumPrograms(), numPrograms) << "program count changed after use";

        if (numPrograms == 1)
        {
            EXPECT_EQ (plug.getProgramName (0), plugin->getExpectedIdentity().programName);
        }

        return;
    }

    const auto programName = plugin->getExpectedIdentity().programName;

    ASSERT_EQ (plug.getNumPrograms(), 1);
    EXPECT_EQ (plug.getCurrentProgram(), 0);
    EXPECT_EQ (plug.getProgramName (0), programName);
    EXPECT_EQ (plug.getProgramName (plug.getCurrentProgram()), programName);
}

TEST_F (HostedPluginTest, HasNoParametersOfItsOwn)
{
    auto& plug = instance();
    auto* bypass = plug.getBypassParameter();

    // A host may add a bypass switch of its own. A VST3 takes controllers, channel pressure and
    // pitch bend as parameters that the host maps MIDI onto ("MIDI CC <channel>|<controller>",
    // 130 per channel), which hosts do not offer for automation; nothing else may appear.
    int midiControllerParameters = 0;

    for (auto* parameter : plug.getParameters())
    {
        if (isVst3() && parameter->getName (64).startsWith ("MIDI CC "))
        {
            EXPECT_FALSE (parameter->isAutomatable()) << parameter->getName (64);
            ++midiControllerParameters;
            continue;
        }

        EXPECT_EQ (parameter, bypass) << "unexpected parameter \"" << parameter->getName (64) << "\"";
    }

    EXPECT_EQ (midiControllerParameters, isVst3() ? 16 * 130 : 0);
}

} // namespace zuvi::host
