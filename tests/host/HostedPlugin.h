#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace zuvi::host
{

/** What the plug-in must report through one of JUCE's hosting formats, written the way that
    format's hosting code renders it. */
struct ExpectedIdentity
{
    // The same in every format.
    juce::String pluginName { "zuviChord2" };
    juce::String manufacturerName { "zuvi" };
    juce::String programName { "Default" };
    juce::String outputBusName { "Output" };

    // As each format's hosting renders them.
    juce::String formatName;        // PluginDescription::pluginFormatName
    juce::String descriptionName;   // PluginDescription::name
    juce::String version;           // PluginDescription::version
    juce::String category;          // PluginDescription::category
    juce::String fileOrIdentifier;  // PluginDescription::fileOrIdentifier
    int uniqueId = 0;
    int deprecatedUid = 0;

    // The plug-in file's own name (on Windows the VST3's DLL's).
    juce::String fileName;
};

/** One built plug-in file loaded through juce::AudioPluginFormatManager, as a host loads it:
    the file is scanned for its description, then one instance is created from that.

    The format follows the file: a ".vst3" bundle is loaded as VST3, a ".lv2" bundle as LV2 (found
    by its URI in the bundle's folder), anything else as VST2.
*/
class HostedPlugin
{
public:
    /** The plug-in file the host was asked to check (its --plugin argument). */
    static void setFileUnderTest (const juce::File& file);
    static juce::File getFileUnderTest();

    /** Scans `file` and creates an instance at 44.1 kHz with 512-sample blocks.
        Check isLoaded(); getError() says what went wrong. */
    explicit HostedPlugin (const juce::File& file);
    ~HostedPlugin();

    bool isLoaded() const                                   { return instance != nullptr; }
    const juce::String& getError() const                    { return error; }

    enum class Format { vst3, vst2, lv2 };

    Format getFormat() const                                { return format; }
    bool isVst3() const                                     { return format == Format::vst3; }
    bool isVst2() const                                     { return format == Format::vst2; }
    bool isLv2() const                                      { return format == Format::lv2; }

    /** "vst3", "vst2" or "lv2", for file names. */
    juce::String getFormatLabel() const;

    const juce::File& getFile() const                       { return file; }

    /** The description that scanning the file produced. */
    const juce::PluginDescription& getDescription() const  { return description; }
    juce::AudioPluginInstance& getInstance() const          { return *instance; }

    /** What this format's hosting code should report for our plug-in. */
    ExpectedIdentity getExpectedIdentity() const;

    /** The URI of the LV2 plug-in: what hosts save in their projects, so it never changes. */
    static constexpr const char* lv2Uri = "urn:zuvi:zuviChord2";

private:
    /** What to ask the format for: the LV2 URI once the bundle's folder is loaded, else the file;
        empty (with error set) when that fails. */
    juce::String findIdentifier (juce::AudioPluginFormat& pluginFormat);

    juce::File file;
    Format format = Format::vst2;
    juce::AudioPluginFormatManager formatManager;
    juce::PluginDescription description;
    std::unique_ptr<juce::AudioPluginInstance> instance;
    juce::String error;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HostedPlugin)
};

/** Runs the host's message loop for a while, so that posted work (the plug-ins' included)
    gets done. */
void pumpMessages (int milliseconds);

/** Runs the host's message loop until every X window has kept its place, size and visibility
    for a while (at most a few seconds); call it before closing a plug-in's editor.

    JUCE 7.0.5's X11 embedding, which its LV2 hosting puts around the plug-in's window, answers
    each change of that window by posting a call to the message loop that holds a plain pointer
    to the embedding component: an editor closed while such a call waits crashes the host when
    the call runs. Windows at rest post nothing. */
void waitForWindowsToSettle();

} // namespace zuvi::host
