#pragma once

#include "tests/support/ExportTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

// What independent readers make of the files the writers write: mido for Standard MIDI Files,
// xmllint for Studio One files. For the export tests, which know where the source tree is.

namespace zuvi::test
{

/** Runs the mido reader on a written file; its lines, or a failure saying why there are none. */
inline ::testing::AssertionResult readWithMido (const juce::File& file, std::vector<juce::String>& lines)
{
    const juce::File script (ZUVI_SOURCE_DIR "/tests/export/read_midi_events.py");
    const auto result = runTool ({ systemPython(), script.getFullPathName(), file.getFullPathName() });

    if (! result.started)
        return ::testing::AssertionFailure() << "could not start " << systemPython();

    if (result.exitCode == 2)
        return ::testing::AssertionFailure() << "the independent MIDI file check needs python3-mido: "
                                             << result.output;

    if (result.exitCode != 0)
        return ::testing::AssertionFailure() << "mido could not read " << file.getFileName()
                                             << ": " << result.output;

    const auto outputLines = juce::StringArray::fromLines (result.output.trimEnd());
    lines.assign (outputLines.begin(), outputLines.end());
    return ::testing::AssertionSuccess();
}


/** Runs xmllint on a file; its output, or a failure saying why the file is not accepted. */
inline ::testing::AssertionResult runXmllint (const juce::StringArray& arguments, juce::String& output)
{
    juce::StringArray commandLine { "xmllint" };
    commandLine.addArray (arguments);
    const auto result = runTool (commandLine);

    if (! result.started)
        return ::testing::AssertionFailure() << "could not start xmllint (package libxml2-utils)";

    if (result.exitCode != 0)
        return ::testing::AssertionFailure() << "xmllint " << arguments.joinIntoString (" ")
                                             << " failed: " << result.output;

    output = result.output;
    return ::testing::AssertionSuccess();
}


/** The non-empty lines of a tool's output, trimmed, as gtest can print them. */
inline std::vector<juce::String> trimmedLines (const juce::String& output)
{
    std::vector<juce::String> lines;

    for (const auto& line : juce::StringArray::fromLines (output))
        if (line.trim().isNotEmpty())
            lines.push_back (line.trim());

    return lines;
}

}   // namespace zuvi::test
