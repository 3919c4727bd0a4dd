// The test host: checks one built plug-in file, given as --plugin <path> (a .vst3 bundle, a
// VST2 .so or a .lv2 bundle; on Windows the DLL inside a .vst3 bundle, or a VST2 .dll, given by
// its Unix path under Wine). The editor tests need an X display; without one, run it under
// xvfb-run -a.

#include "tests/host/HostPlatform.h"
#include "tests/host/HostedPlugin.h"
#include "tests/support/FreshUserSettings.h"
#include "tests/support/XDisplaySupport.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstring>
#include <iostream>

int main (int argc, char** argv)
{
    const zuvi::test::FreshUserSettings freshUserSettings;
    ::testing::InitGoogleTest (&argc, argv);

    juce::String pluginPath;

    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp (argv[i], "--plugin") == 0)
            pluginPath = argv[i + 1];

    if (pluginPath.startsWithChar ('/'))
        pluginPath = zuvi::host::HostPlatform::fileFromMachinePath (pluginPath).getFullPathName();

    if (pluginPath.isEmpty() || ! juce::File::isAbsolutePath (pluginPath))
    {
        std::cerr << "usage: " << argv[0]
                  << " --plugin <absolute path of a .vst3 bundle (on Windows its DLL), a VST2 library or a .lv2 bundle>"
                  << " [gtest options]\n";
        return 2;
    }

    zuvi::host::HostedPlugin::setFileUnderTest (juce::File (pluginPath));

    // Before JUCE or a plug-in opens its own X connection.
    if (! zuvi::test::XDisplaySupport::prepare())
        std::cerr << "[host] no X display: the tests that open windows will fail\n";

    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
