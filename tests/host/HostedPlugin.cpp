#include "tests/host/HostedPlugin.h"

#include <array>

namespace zuvi::host
{

namespace
{
    juce::File fileUnderTest;

    constexpr const char* manufacturerCode = "zuvi";
    constexpr const char* vst3PluginCode   = "Sk1b";
    constexpr const char* vst2UniqueId     = "Skkh";

    juce::uint32 fourCharCode (const char* code)
    {
        return juce::ByteOrder::bigEndianInt (code);
    }

    // JUCE's hosting hashes a class id with h = h * 31 + x, over whatever range it is given.
    template <typename Range>
    int hashLikeJuceHosting (const Range& range)
    {
        juce::uint32 value = 0;

        for (const auto item : range)
            value = value * 31 + (juce::uint32) item;

        return (int) value;
    }

    // The class id of the audio component that JUCE's VST3 wrapper registers when it does not
    // stand in for a VST2 plug-in: two fixed words, then the manufacturer and plug-in codes.
    std::array<juce::uint32, 4> vst3ComponentClassId()
    {
        return { 0xABCDEF01u, 0x9182FAEBu, fourCharCode (manufacturerCode), fourCharCode (vst3PluginCode) };
    }

    // The same id as the 16 bytes of a Linux VST3 class id: each word most significant byte first.
    std::array<signed char, 16> vst3ComponentClassIdBytes()
    {
        std::array<signed char, 16> bytes {};
        const auto words = vst3ComponentClassId();

        for (size_t word = 0; word < words.size(); ++word)
            for (size_t byte = 0; byte < 4; ++byte)
                bytes[word * 4 + byte] = (signed char) ((words[word] >> (24 - 8 * byte)) & 0xff);

        return bytes;
    }
}

void HostedPlugin::setFileUnderTest (const juce::File& newFile)   { fileUnderTest = newFile; }
juce::File HostedPlugin::getFileUnderTest()                       { return fileUnderTest; }

HostedPlugin::HostedPlugin (const juce::File& fileToLoad)
    : file (fileToLoad),
      vst3 (fileToLoad.hasFileExtension (".vst3"))
{
    formatManager.addDefaultFormats();

    const auto formatName = getExpectedIdentity().formatName;
    juce::AudioPluginFormat* format = nullptr;

    for (auto* candidate : formatManager.getFormats())
        if (candidate->getName() == formatName)
            format = candidate;

    if (format == nullptr)
    {
        error = "this host was built without " + formatName + " hosting";
        return;
    }

    if (! file.exists())
    {
        error = "no such plug-in file: " + file.getFullPathName();
        return;
    }

    juce::OwnedArray<juce::PluginDescription> found;
    format->findAllTypesForFile (found, file.getFullPathName());

    if (found.size() != 1)
    {
        error = formatName + " scan of " + file.getFullPathName() + " found "
                + juce::String (found.size()) + " plug-ins, expected 1";
        return;
    }

    description = *found.getFirst();
    instance = formatManager.createPluginInstance (description, 44100.0, 512, error);

    if (instance == nullptr && error.isEmpty())
        error = "createPluginInstance failed without saying why";
}

HostedPlugin::~HostedPlugin()
{
    instance.reset();
    pumpMessages (20);
}

ExpectedIdentity HostedPlugin::getExpectedIdentity() const
{
    ExpectedIdentity expected;

    if (vst3)
    {
        expected.formatName = "VST3";
        expected.descriptionName = expected.pluginName;
        expected.version = "2.0.0";
        expected.category = "Instrument|Synth";
        expected.uniqueId = hashLikeJuceHosting (vst3ComponentClassId());
        expected.deprecatedUid = hashLikeJuceHosting (vst3ComponentClassIdBytes());
    }
    else
    {
        // JUCE's VST2 hosting names a description after the file, and prints the version
        // number the plug-in reports (0x020000 for 2.0.0) with four fields.
        expected.formatName = "VST";
        expected.descriptionName = file.getFileNameWithoutExtension();
        expected.version = "2.0.0.0";
        expected.category = "Synth";
        expected.uniqueId = expected.deprecatedUid = (int) fourCharCode (vst2UniqueId);
    }

    return expected;
}

void pumpMessages (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

} // namespace zuvi::host
