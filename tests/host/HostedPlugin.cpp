#include "tests/host/HostedPlugin.h"
#include "tests/support/XDisplaySupport.h"

#include <array>
#include <limits>
#include <string_view>

namespace zuvi::host
{

using test::XDisplaySupport;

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

    HostedPlugin::Format formatOfFile (const juce::File& file)
    {
        if (file.hasFileExtension (".vst3"))
            return HostedPlugin::Format::vst3;

        if (file.hasFileExtension (".lv2"))
            return HostedPlugin::Format::lv2;

        return HostedPlugin::Format::vst2;
    }

    // Where byte `index` of a VST3 class id's 16 bytes comes from in its word, as the VST3 SDK
    // lays the id out. On Windows it is a COM GUID: the first word least significant byte
    // first, the second as its high then its low half, each least significant byte first.
    // Everything else, and everywhere else, is most significant byte first.
    int shiftOfClassIdByte (size_t index)
    {
        const auto inWord = (int) (index % 4);

#if JUCE_WINDOWS
        if (index < 4)
            return 8 * inWord;

        if (index < 8)
            return inWord < 2 ? 16 + 8 * inWord : 8 * (inWord - 2);
#endif

        return 24 - 8 * inWord;
    }

    // The same id as the 16 bytes of a VST3 class id.
    std::array<signed char, 16> vst3ComponentClassIdBytes()
    {
        std::array<signed char, 16> bytes {};
        const auto words = vst3ComponentClassId();

        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = (signed char) ((words[i / 4] >> shiftOfClassIdByte (i)) & 0xff);

        return bytes;
    }
}

void HostedPlugin::setFileUnderTest (const juce::File& newFile)   { fileUnderTest = newFile; }
juce::File HostedPlugin::getFileUnderTest()                       { return fileUnderTest; }

HostedPlugin::HostedPlugin (const juce::File& fileToLoad)
    : file (fileToLoad),
      format (formatOfFile (fileToLoad))
{
    formatManager.addDefaultFormats();

    const auto formatName = getExpectedIdentity().formatName;
    juce::AudioPluginFormat* pluginFormat = nullptr;

    for (auto* candidate : formatManager.getFormats())
        if (candidate->getName() == formatName)
            pluginFormat = candidate;

    if (pluginFormat == nullptr)
    {
        error = "this host was built without " + formatName + " hosting";
        return;
    }

    if (! file.exists())
    {
        error = "no such plug-in file: " + file.getFullPathName();
        return;
    }

    const auto identifier = findIdentifier (*pluginFormat);

    if (identifier.isEmpty())
        return;

    juce::OwnedArray<juce::PluginDescription> found;
    pluginFormat->findAllTypesForFile (found, identifier);

    if (found.size() != 1)
    {
        error = formatName + " scan of " + identifier + " found "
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

juce::String HostedPlugin::findIdentifier (juce::AudioPluginFormat& pluginFormat)
{
    if (! isLv2())
        return file.getFullPathName();

    // JUCE's LV2 hosting finds plug-ins by URI among the bundles it has loaded: those of the
    // standard folders (~/.lv2, /usr/lib/lv2, /usr/local/lib/lv2) at once, then those of the
    // folders it is asked to search. The first bundle seen for a URI wins, so an installed copy
    // would be tested instead of the built one.
    juce::OwnedArray<juce::PluginDescription> installed;
    pluginFormat.findAllTypesForFile (installed, lv2Uri);

    if (! installed.isEmpty())
    {
        error = juce::String ("an installed LV2 plug-in has the URI ") + lv2Uri + " and would stand in for "
              + file.getFullPathName() + ": run the host with a HOME whose ~/.lv2 does not hold it";
        return {};
    }

    const juce::FileSearchPath bundleFolder (file.getParentDirectory().getFullPathName());

    if (! pluginFormat.searchPathsForPlugins (bundleFolder, false, false).contains (lv2Uri))
    {
        error = juce::String ("no LV2 plug-in with the URI ") + lv2Uri + " in " + bundleFolder.toString();
        return {};
    }

    return lv2Uri;
}

juce::String HostedPlugin::getFormatLabel() const
{
    switch (format)
    {
        case Format::vst3: return "vst3";
        case Format::lv2:  return "lv2";
        case Format::vst2: break;
    }

    return "vst2";
}

ExpectedIdentity HostedPlugin::getExpectedIdentity() const
{
    ExpectedIdentity expected;
    expected.fileOrIdentifier = file.getFullPathName();

    if (isVst3())
    {
        // On Windows JUCE's VST3 hosting loads the DLL inside the bundle, which has the
        // bundle's name.
        expected.formatName = "VST3";
        expected.fileName = "zuviChord2_vst3.vst3";
        expected.descriptionName = expected.pluginName;
        expected.version = "2.0.0";
        expected.category = "Instrument|Synth";
        expected.uniqueId = hashLikeJuceHosting (vst3ComponentClassId());
        expected.deprecatedUid = hashLikeJuceHosting (vst3ComponentClassIdBytes());
    }
    else if (isLv2())
    {
        // JUCE's LV2 hosting reads no version (LV2 has only minor and micro numbers, both 0
        // here; tools/check-lv2-bundle.sh checks the release "2.0.0" in the Turtle), takes
        // the label of the plug-in's class as category, and identifies it by URI, with the
        // URI's string hash below the largest int as id.
        expected.formatName = "LV2";
        expected.fileName = "zuviChord2_lv2.lv2";
        expected.descriptionName = expected.pluginName;
        expected.version = {};
        expected.category = "Instrument Plugin";
        expected.fileOrIdentifier = lv2Uri;
        expected.uniqueId = expected.deprecatedUid
            = (int) ((juce::uint32) hashLikeJuceHosting (std::string_view (lv2Uri))
                       % (juce::uint32) std::numeric_limits<int>::max());
    }
    else
    {
        // JUCE's VST2 hosting names a description after the file (a library named as hosts
        // look for it: no "lib" prefix), and prints the version number the plug-in reports
        // (0x020000 for 2.0.0) with four fields.
        expected.formatName = "VST";
#if JUCE_WINDOWS
        expected.fileName = "zuviChord2_vst2.dll";
#else
        expected.fileName = "zuviChord2_vst2.so";
#endif
        expected.descriptionName = "zuviChord2_vst2";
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

void waitForWindowsToSettle()
{
    constexpr int roundsAtRest = 5;
    const auto root = XDisplaySupport::getRootWindow();
    auto previous = XDisplaySupport::listDescendants (root);

    for (int round = 0, atRest = 0; round < 200 && atRest < roundsAtRest; ++round)
    {
        pumpMessages (20);
        auto windows = XDisplaySupport::listDescendants (root);
        atRest = (windows == previous) ? atRest + 1 : 0;
        previous = std::move (windows);
    }
}

} // namespace zuvi::host
