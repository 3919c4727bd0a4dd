#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>

namespace zuvi::test
{

/** Makes a test program start as on a machine where no musician has used the instrument yet:
    no remembered display language, so that one test program's last language switch cannot decide
    the next one's first window. Call first thing in main(), before JUCE starts.

    On Linux the program gets a home folder of its own (removed when it ends); on Windows (under
    Wine, in a prefix the tests own) the settings file is removed. */
class FreshUserSettings
{
public:
    FreshUserSettings()
    {
#if JUCE_WINDOWS
        juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
            .getChildFile ("zuvi")
            .getChildFile ("zuviChord2-user.settings")
            .deleteFile();
#else
        char pattern[] = "/tmp/zuvi-test-home-XXXXXX";

        if (const auto* made = mkdtemp (pattern))
        {
            home = juce::File (made);
            setenv ("HOME", made, 1);
        }
#endif
    }

    ~FreshUserSettings()
    {
        if (home != juce::File())
            home.deleteRecursively();
    }

private:
    juce::File home;

    JUCE_DECLARE_NON_COPYABLE (FreshUserSettings)
};

}   // namespace zuvi::test
