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
    int uniqueId = 0;
    int deprecatedUid = 0;
};

/** One built plug-in file loaded through juce::AudioPluginFormatManager, as a host loads it:
    the file is scanned for its description, then one instance is created from that.

    The format follows the file: a ".vst3" bundle is loaded as VST3, anything else as VST2.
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

    bool isVst3() const                                     { return vst3; }
    const juce::File& getFile() const                       { return file; }

    /** The description that scanning the file produced. */
    const juce::PluginDescription& getDescription() const  { return description; }
    juce::AudioPluginInstance& getInstance() const          { return *instance; }

    /** What this format's hosting code should report for our plug-in. */
    ExpectedIdentity getExpectedIdentity() const;

private:
    juce::File file;
    bool vst3 = false;
    juce::AudioPluginFormatManager formatManager;
    juce::PluginDescription description;
    std::unique_ptr<juce::AudioPluginInstance> instance;
    juce::String error;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HostedPlugin)
};

/** Runs the host's message loop for a while, so that posted work (the plug-ins' included)
    gets done. */
void pumpMessages (int milliseconds);

} // namespace zuvi::host
