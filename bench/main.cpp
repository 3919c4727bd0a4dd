#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "tests/support/XDisplaySupport.h"

// Every bench/*.cpp registers its cases; this is the one entry point. JUCE's GUI side is set up
// once for the whole run and shut down before the program's static objects go away.
int main (int argc, char** argv)
{
    // The window benchmarks open real windows: a bare X server needs the tests' preparation.
    zuvi::test::XDisplaySupport::prepare();

    juce::ScopedJuceInitialiser_GUI gui;

    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
