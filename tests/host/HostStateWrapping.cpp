/*
 * Builds the bytes a host would hand to setStateInformation around a plug-in state of the caller's
 * choice, so that tests can reach the plug-in's own reader through the hosting layer. The format
 * of the loaded plug-in picks one of three wrappers, and its expected identity supplies the id or
 * URI that the VST2 and LV2 forms carry. XML text is first turned into a binary payload and then
 * takes the same path.
 */
#include "tests/host/HostStateWrapping.h"

namespace zuvi::host
{

namespace
{
juce::MemoryBlock wrapForVst3Host (const juce::MemoryBlock& payload)
{
    juce::XmlElement state ("VST3PluginState");
    // Component and controller get the same payload.
    state.createNewChildElement ("IComponent")->addTextElement (payload.toBase64Encoding());
    state.createNewChildElement ("IEditController")->addTextElement (payload.toBase64Encoding());

    juce::MemoryBlock wrapped;
    juce::AudioProcessor::copyXmlToBinary (state, wrapped);
    return wrapped;
}

// A 156-byte big-endian header ("CcnK", size, "FBCh", version, id, id version, program
// count, 128 reserved bytes), then the chunk's size and the chunk.
juce::MemoryBlock wrapForVst2Host (const juce::MemoryBlock& payload, int uniqueId)
{
    juce::MemoryOutputStream out;
    const auto writeWord = [&out] (juce::uint32 word)
    { out.writeIntBigEndian ((int) word); };
    const auto writeTag = [&out] (const char* tag)
    { out.write (tag, 4); };

    // Seven 4-byte words and 128 zeros make the 156 bytes; the chunk's size follows, so the chunk
    // starts at offset 160 and a 64-byte payload gives 224 bytes in all.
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

juce::MemoryBlock wrapForLv2Host (const juce::MemoryBlock& payload, const juce::String& uri)
{
    // The base64 text holds no quotes or backslashes, so it can stand in a Turtle string
    // unescaped.
    const auto preset = "@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n"
                        "@prefix pset: <http://lv2plug.in/ns/ext/presets#> .\n"
                        "@prefix state: <http://lv2plug.in/ns/ext/state#> .\n"
                        "\n"
                        "<"
        + uri + "/savedState>\n"
                "    a pset:Preset ;\n"
                "    lv2:appliesTo <"
        + uri + "> ;\n"
                "    state:state [\n"
                "        <"
        + uri + ":StateString> \"" + payload.toBase64Encoding() + "\"\n"
                                                                  "    ] .\n";

    return { preset.toRawUTF8(), preset.getNumBytesAsUTF8() };
}
}

juce::MemoryBlock wrapStateForHost (const HostedPlugin& plugin, const juce::MemoryBlock& payload)
{
    const auto identity = plugin.getExpectedIdentity();

    switch (plugin.getFormat())
    {
        case HostedPlugin::Format::vst3: return wrapForVst3Host (payload);
        case HostedPlugin::Format::vst2: return wrapForVst2Host (payload, identity.uniqueId);
        // For LV2 this field holds the plug-in's URI, not a path.
        case HostedPlugin::Format::lv2: return wrapForLv2Host (payload, identity.fileOrIdentifier);
    }

    return {};
}

juce::MemoryBlock wrapStateForHost (const HostedPlugin& plugin, const juce::String& stateXml)
{
    const auto xml = juce::parseXML (stateXml);
    // Stops only debug builds; otherwise unparsable XML leaves the payload empty, and that is
    // wrapped like any other.
    jassert (xml != nullptr);

    juce::MemoryBlock payload;

    if (xml != nullptr)
        juce::AudioProcessor::copyXmlToBinary (*xml, payload);

    return wrapStateForHost (plugin, payload);
}

}   // namespace zuvi::host
