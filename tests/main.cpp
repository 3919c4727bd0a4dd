#include "tests/support/FreshUserSettings.h"
#include "tests/support/XDisplaySupport.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

// The library's GUI classes need JUCE's message manager and desktop; one initialiser serves
// every test in the executable. The X display is prepared before JUCE looks up its atoms, so
// that windows open on a bare virtual display without X errors.
int main (int argc, char** argv)
{
    const zuvi::test::FreshUserSettings freshUserSettings;
    ::testing::InitGoogleTest (&argc, argv);
    zuvi::test::XDisplaySupport::prepare();
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
