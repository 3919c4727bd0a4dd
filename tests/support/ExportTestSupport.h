#pragma once

#include "export/FileCreator_Base.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <vector>

namespace zuvi::test
{

/** One note as a chord generator hands it to a sink. */
struct SinkNote
{
    int noteNumber;
    float start, length, velocity;
    int channel;
};

/** Clears the sink and adds the notes, as the chord state does before every export. */
inline void voiceInto (FileCreator_Base& sink, const std::vector<SinkNote>& notes)
{
    sink.clearNotes();

    for (const auto& note : notes)
        sink.addNote (note.noteNumber, note.start, note.length, note.velocity, note.channel);
}

/** The chord of the file-format examples: C major at beat 0 with velocity 0.79 on channel 1. */
inline std::vector<SinkNote> cMajorChord (float lengthInBeats)
{
    return { { 60, 0.0f, lengthInBeats, 0.79f, 1 },
             { 64, 0.0f, lengthInBeats, 0.79f, 1 },
             { 67, 0.0f, lengthInBeats, 0.79f, 1 } };
}

/** A new, empty folder under the system's temporary folder, deleted with everything in it. */
class TemporaryFolder
{
public:
    TemporaryFolder()
        : folder (uniqueFolder ("zuvi-export-test"))
    {
        folder.createDirectory();
    }

    /** A folder name no other process picks: test cases run in parallel processes, and a name
        that is merely free when asked for can be taken by another process a moment later (and
        deleted under this one when that process ends). */
    static juce::File uniqueFolder (const juce::String& prefix)
    {
        return juce::File::getSpecialLocation (juce::File::tempDirectory)
            .getChildFile (prefix + "-" + juce::Uuid().toDashedString());
    }

    ~TemporaryFolder()                                  { folder.deleteRecursively(); }

    juce::File getChildFile (const juce::String& name) const  { return folder.getChildFile (name); }

private:
    juce::File folder;

    JUCE_DECLARE_NON_COPYABLE (TemporaryFolder)
};

inline std::vector<juce::uint8> readBytes (const juce::File& file)
{
    juce::MemoryBlock data;
    file.loadFileAsData (data);
    const auto* bytes = static_cast<const juce::uint8*> (data.getData());
    return { bytes, bytes + data.getSize() };
}

/** What an external program printed (stdout and stderr together) and its exit code. */
struct ToolResult
{
    bool started = false;
    juce::uint32 exitCode = 0;
    juce::String output;

    bool succeeded() const noexcept     { return started && exitCode == 0; }
};

inline ToolResult runTool (const juce::StringArray& commandLine)
{
    ToolResult result;
    juce::ChildProcess process;

    if (! process.start (commandLine))
        return result;

    result.started = true;
    result.output = process.readAllProcessOutput();
    process.waitForProcessToFinish (-1);
    result.exitCode = process.getExitCode();
    return result;
}

/** Debian's own interpreter, which sees the python3-* packages, in preference to whatever
    python3 comes first on the PATH. */
inline juce::String systemPython()
{
    const juce::File debianPython ("/usr/bin/python3");
    return debianPython.existsAsFile() ? debianPython.getFullPathName() : juce::String ("python3");
}

/** Limits the size of any file this process writes, for the lifetime of the object, so that a
    write fails (limit 0) or is cut short (a limit inside the data) the way it does on a full
    disk. The signal that the kernel sends on such a write is ignored meanwhile.
*/
class ScopedFileSizeLimit
{
public:
    explicit ScopedFileSizeLimit (rlim_t maxBytes)
    {
        getrlimit (RLIMIT_FSIZE, &saved);
        savedHandler = std::signal (SIGXFSZ, SIG_IGN);

        auto limited = saved;
        limited.rlim_cur = maxBytes;
        active = setrlimit (RLIMIT_FSIZE, &limited) == 0;
    }

    ~ScopedFileSizeLimit()
    {
        setrlimit (RLIMIT_FSIZE, &saved);
        std::signal (SIGXFSZ, savedHandler);
    }

    bool isActive() const noexcept      { return active; }

private:
    rlimit saved {};
    void (*savedHandler) (int) = nullptr;
    bool active = false;

    JUCE_DECLARE_NON_COPYABLE (ScopedFileSizeLimit)
};

/** Targets that no writer can write: a file inside a plain file, and one inside a folder that
    does not exist. Each is a path under the given folder; the plain file is created here. */
inline std::vector<juce::File> unwritableTargets (const TemporaryFolder& folder, const juce::String& fileName)
{
    const auto plainFile = folder.getChildFile ("plain-file");
    plainFile.replaceWithText ("not a folder");

    return { plainFile.getChildFile (fileName),
             folder.getChildFile ("missing-folder").getChildFile (fileName) };
}

} // namespace zuvi::test
