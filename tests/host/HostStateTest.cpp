// Whatever unreadable state a host hands back brings the instance up as new (it then saves what a
// new instance saves), and must not crash it. The round trip of a real state is in
// HostKeptStateTest.cpp.

#include "tests/host/HostedPluginTest.h"

namespace zuvi::host
{

namespace
{
    juce::MemoryBlock randomBytes (size_t size, juce::int64 seed)
    {
        juce::MemoryBlock block (size);
        juce::Random random (seed);

        for (size_t i = 0; i < size; ++i)
            block[i] = (char) random.nextInt (256);

        return block;
    }

    // JUCE's VST3 hosting keeps a plug-in's state as XML holding the component's and the
    // controller's streams in base64; only data in that shape reaches the plug-in.
    juce::MemoryBlock wrapForVst3Host (const juce::MemoryBlock& payload)
    {
        juce::XmlElement state ("VST3PluginState");
        state.createNewChildElement ("IComponent")->addTextElement (payload.toBase64Encoding());
        state.createNewChildElement ("IEditController")->addTextElement (payload.toBase64Encoding());

        juce::MemoryBlock wrapped;
        juce::AudioProcessor::copyXmlToBinary (state, wrapped);
        return wrapped;
    }

    // JUCE's VST2 hosting keeps a plug-in's state as an FXB bank of the plug-in's own chunk:
    // a 156-byte big-endian header ("CcnK", size, "FBCh", version, id, id version, program
    // count, 128 reserved bytes), then the chunk's size and the chunk.
    juce::MemoryBlock wrapForVst2Host (const juce::MemoryBlock& payload, int uniqueId)
    {
        juce::MemoryOutputStream out;
        const auto writeWord = [&out] (juce::uint32 word) { out.writeIntBigEndian ((int) word); };
        const auto writeTag  = [&out] (const char* tag)   { out.write (tag, 4); };

        writeTag ("CcnK");
        writeWord (0);
        writeTag ("FBCh");
        writeWord (1);
        writeWord ((juce::uint32) uniqueId);
        writeWord (0);
        writeWord (1);
        out.writeRepeatedByte (0, 128);
        writeWord ((juce::uint32) payload.getSize());
        out.write (payload.getData(), payload.getSize());

        return out.getMemoryBlock();
    }

    // JUCE's LV2 hosting keeps a plug-in's state as an LV2 preset in Turtle, and JUCE's LV2
    // wrapper keeps the plug-in's own state in it as one base64 string property.
    juce::MemoryBlock wrapForLv2Host (const juce::MemoryBlock& payload, const juce::String& uri)
    {
        const auto preset = "@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n"
                            "@prefix pset: <http://lv2plug.in/ns/ext/presets#> .\n"
                            "@prefix state: <http://lv2plug.in/ns/ext/state#> .\n"
                            "\n"
                            "<" + uri + "/savedState>\n"
                            "    a pset:Preset ;\n"
                            "    lv2:appliesTo <" + uri + "> ;\n"
                            "    state:state [\n"
                            "        <" + uri + ":StateString> \"" + payload.toBase64Encoding() + "\"\n"
                            "    ] .\n";

        return { preset.toRawUTF8(), preset.getNumBytesAsUTF8() };
    }

    juce::String describe (const juce::MemoryBlock& block)
    {
        return juce::String (block.getSize()) + " bytes: "
             + juce::String::toHexString (block.getData(), (int) juce::jmin ((size_t) 48, block.getSize()));
    }
}

TEST_F (HostedPluginTest, AnUnreadableStateBringsTheInstanceUpAsNew)
{
    auto& plug = instance();

    const auto wrap = [this] (const juce::MemoryBlock& payload)
    {
        if (isLv2())
            return wrapForLv2Host (payload, plugin->getExpectedIdentity().fileOrIdentifier);

        return isVst3() ? wrapForVst3Host (payload)
                        : wrapForVst2Host (payload, plugin->getExpectedIdentity().uniqueId);
    };

    const std::pair<const char*, juce::MemoryBlock> cases[] =
    {
        { "1 random byte",                              randomBytes (1, 1) },
        { "37 random bytes",                            randomBytes (37, 2) },
        { "4096 random bytes",                          randomBytes (4096, 3) },
        { "an empty plug-in state in the host's wrapping",  wrap ({}) },
        { "64 random bytes in the host's wrapping",     wrap (randomBytes (64, 4)) },
        { "4096 random bytes in the host's wrapping",   wrap (randomBytes (4096, 5)) },
    };

    juce::MemoryBlock initialState;
    plug.getStateInformation (initialState);
    const auto initialPrograms = plug.getNumPrograms();
    const auto initialProgramName = plug.getProgramName (plug.getCurrentProgram());

    const auto expectUnchanged = [&] (const juce::String& after)
    {
        juce::MemoryBlock state;
        plug.getStateInformation (state);

        EXPECT_TRUE (state == initialState) << "state after " << after << " is " << describe (state)
                                        << "; before, it was " << describe (initialState);
        EXPECT_EQ (plug.getNumPrograms(), initialPrograms) << "program count after " << after;
        EXPECT_EQ (plug.getProgramName (plug.getCurrentProgram()), initialProgramName)
            << "program name after " << after;
    };

    plug.setStateInformation (nullptr, 0);
    expectUnchanged ("setStateInformation (nullptr, 0)");

    const char nothing = 0;
    plug.setStateInformation (&nothing, 0);
    expectUnchanged ("setStateInformation of 0 bytes at a valid address");

    for (const auto& [name, data] : cases)
    {
        plug.setStateInformation (data.getData(), (int) data.getSize());
        expectUnchanged ("setStateInformation with " + juce::String (name));
    }
}

} // namespace zuvi::host
