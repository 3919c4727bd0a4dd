#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

// The library's GUI classes need JUCE's message manager and desktop; one initialiser serves
// every test in the executable.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
