// What instances of a built plug-in file cost a host, measured from outside the plug-in: the
// host's resident set and heap (glibc's mallinfo2) with one instance and with each one more,
// every instance prepared to play, run for a few blocks and, unless --no-windows, with its
// editor open in a host window and painted. Prints the figures and the cost of each instance
// after the first (the growth from one to all, divided by their number less one).
//
// A measurement, not a test: it asserts nothing. Compare plug-in files (ours, a bare JUCE
// instrument) in runs one after the other on the same machine.
//
// Run: xvfb-run -a build/tests/host/zuvi_host_window_memory --plugin <absolute path>
//          [--instances 9] [--no-windows]

#include "tests/host/EndToEndSupport.h"
#include "tests/host/HostPlatform.h"
#include "tests/host/HostedPlugin.h"
#include "tests/support/FreshUserSettings.h"
#include "tests/support/XDisplaySupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

namespace
{
struct Usage
{
    double residentMB = 0.0, heapMB = 0.0;
};

Usage usageNow()
{
    malloc_trim (0);

    Usage u;
    std::ifstream statm ("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    u.residentMB = (double) resident * (double) sysconf (_SC_PAGESIZE) / (1024.0 * 1024.0);

    const auto info = mallinfo2();
    u.heapMB = ((double) info.uordblks + (double) info.hblkhd) / (1024.0 * 1024.0);
    return u;
}

struct Options
{
    juce::String pluginPath;
    int instances = 9;
    bool windows = true;
};

Options readOptions (int argc, char** argv)
{
    Options options;

    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp (argv[i], "--plugin") == 0 && i + 1 < argc)
            options.pluginPath = argv[++i];
        else if (std::strcmp (argv[i], "--instances") == 0 && i + 1 < argc)
            options.instances = juce::jmax (2, std::atoi (argv[++i]));
        else if (std::strcmp (argv[i], "--no-windows") == 0)
            options.windows = false;
    }

    return options;
}

int measure (const Options& options)
{
    using namespace zuvi::host;

    std::vector<std::unique_ptr<HostedPlugin>> plugins;
    std::vector<std::unique_ptr<ShownEditor>> editors;
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    Usage first;

    for (int i = 0; i < options.instances; ++i)
    {
        plugins.push_back (std::make_unique<HostedPlugin> (HostedPlugin::getFileUnderTest()));
        auto& plugin = *plugins.back();

        if (! plugin.isLoaded())
        {
            std::fprintf (stderr, "could not load the plug-in: %s\n", plugin.getError().toRawUTF8());
            return 1;
        }

        auto& instance = plugin.getInstance();
        instance.prepareToPlay (44100.0, 512);
        buffer.setSize (juce::jmax (2, instance.getTotalNumOutputChannels()), 512);

        for (int block = 0; block < 20; ++block)
        {
            buffer.clear();
            midi.clear();
            instance.processBlock (buffer, midi);
        }

        if (options.windows)
            editors.push_back (std::make_unique<ShownEditor> (instance));

        pumpMessages (300);
        const auto now = usageNow();

        if (i == 0)
            first = now;

        std::printf ("%d instance(s): rss %.2f MB, heap %.2f MB\n", i + 1, now.residentMB, now.heapMB);
    }

    const auto all = usageNow();
    const auto extra = (double) (options.instances - 1);
    std::printf ("each instance after the first%s: rss %.2f MB, heap %.2f MB\n",
                 options.windows ? " (window open)" : " (no window)",
                 (all.residentMB - first.residentMB) / extra, (all.heapMB - first.heapMB) / extra);

    editors.clear();

    for (auto& plugin : plugins)
        plugin->getInstance().releaseResources();

    return 0;
}
}   // namespace

int main (int argc, char** argv)
{
    const zuvi::test::FreshUserSettings freshUserSettings;
    auto options = readOptions (argc, argv);

    if (options.pluginPath.startsWithChar ('/'))
        options.pluginPath = zuvi::host::HostPlatform::fileFromMachinePath (options.pluginPath).getFullPathName();

    if (options.pluginPath.isEmpty() || ! juce::File::isAbsolutePath (options.pluginPath))
    {
        std::fprintf (stderr, "usage: %s --plugin <absolute path of a .vst3 bundle, a VST2 library or a .lv2 bundle>"
                              " [--instances <n, at least 2>] [--no-windows]\n",
                      argv[0]);
        return 2;
    }

    zuvi::host::HostedPlugin::setFileUnderTest (juce::File (options.pluginPath));

    if (! zuvi::test::XDisplaySupport::prepare())
    {
        std::fprintf (stderr, "no X display: run under xvfb-run -a\n");
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    return measure (options);
}
