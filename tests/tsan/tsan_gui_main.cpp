#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

// The listener and paint-worker tests need JUCE's message manager (for the message-manager
// lock) and desktop (for mouse events).
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
