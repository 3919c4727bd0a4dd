// The test host's platform layer on Windows, run under Wine (see HostPlatform.h).
//
// Wine starts a Linux program for a Windows one (CreateProcess of an ELF file), but returns
// handles that cannot be waited on and give no exit code. So each program runs inside
// "/bin/sh -c", which writes the exit code to a file when the program ends (to a temporary name
// first, then renamed, so that a file that exists is complete); the host polls for that file.
// Wine splits the command line Windows-style, so the shell's script is one double-quoted
// argument, and the program's own arguments are single-quoted inside it.

#include "tests/host/HostPlatform.h"

#include <string>
#include <windows.h>

namespace zuvi::host
{

namespace
{
using test::XDisplaySupport;

// Wine's own path conversions, exported by its kernel32; both return memory of the
// process heap.
using UnixFileNameFunction = char*(__cdecl*) (const WCHAR*);
using DosFileNameFunction = WCHAR*(__cdecl*) (const char*);

template <typename Function>
Function findWineFunction (const char* name)
{
    return reinterpret_cast<Function> (reinterpret_cast<void*> (GetProcAddress (GetModuleHandleW (L"kernel32.dll"), name)));
}

juce::String unixPathOf (const juce::String& windowsPath)
{
    static const auto convert = findWineFunction<UnixFileNameFunction> ("wine_get_unix_file_name");

    if (convert == nullptr)
        return {};

    auto* unixPath = convert (windowsPath.toWideCharPointer());

    if (unixPath == nullptr)
        return {};

    const auto result = juce::String::fromUTF8 (unixPath);
    HeapFree (GetProcessHeap(), 0, unixPath);
    return result;
}

juce::String windowsPathOf (const juce::String& unixPath)
{
    static const auto convert = findWineFunction<DosFileNameFunction> ("wine_get_dos_file_name");

    if (convert == nullptr)
        return {};

    auto* windowsPath = convert (unixPath.toRawUTF8());

    if (windowsPath == nullptr)
        return {};

    const juce::String result (windowsPath);
    HeapFree (GetProcessHeap(), 0, windowsPath);
    return result;
}

// One word for the shell, whatever it holds.
juce::String shellQuoted (const juce::String& word)
{
    return "'" + word.replace ("'", "'\\''") + "'";
}
}

juce::File HostPlatform::fileFromMachinePath (const juce::String& path)
{
    return juce::File (path.startsWithChar ('/') ? windowsPathOf (path) : path);
}

juce::String HostPlatform::machinePathOf (const juce::File& file)
{
    return unixPathOf (file.getFullPathName());
}

juce::StringArray HostPlatform::pointerMoveArguments (XDisplaySupport::WindowId window, juce::Point<int> point)
{
    // A plug-in's child window has no X window of its own under Wine: the pointer goes to the
    // absolute place, Windows screen coordinates being X root coordinates.
    const auto area = XDisplaySupport::getScreenArea (window);
    return { "mousemove", juce::String (area.x + point.x), juce::String (area.y + point.y) };
}

juce::StringArray HostPlatform::captureArguments (XDisplaySupport::WindowId window, const juce::File& file)
{
    // The window's part of the whole screen, for the same reason.
    const auto area = XDisplaySupport::getScreenArea (window);
    const auto geometry = juce::String (area.width) + "x" + juce::String (area.height) + "+" + juce::String (area.x) + "+"
        + juce::String (area.y);

    return { "-window", "root", "-crop", geometry, "+repage", machinePathOf (file) };
}

//==============================================================================
struct MachineCommand::Pimpl
{
    juce::File exitCodeFile;
    bool started = false;
    int exitCode = -1;
};

MachineCommand::MachineCommand (const juce::StringArray& command)
    : pimpl (std::make_unique<Pimpl>())
{
    const auto shell = windowsPathOf ("/bin/sh");
    pimpl->exitCodeFile = juce::File::getSpecialLocation (juce::File::tempDirectory)
                              .getNonexistentChildFile ("zuvi-machine-command", ".exit", false);
    const auto exitCodePath = HostPlatform::machinePathOf (pimpl->exitCodeFile);

    if (shell.isEmpty() || exitCodePath.isEmpty())
        return;

    juce::StringArray words;

    for (const auto& argument : command)
        words.add (shellQuoted (argument));

    const auto script = words.joinIntoString (" ") + "; echo $? > " + shellQuoted (exitCodePath + ".tmp") + " && mv "
        + shellQuoted (exitCodePath + ".tmp") + " " + shellQuoted (exitCodePath);

    // The script is one double-quoted argument: it must hold no double quote of its own.
    if (script.containsChar ('"'))
    {
        jassertfalse;
        return;
    }

    // CreateProcessW may write into the command line it is given.
    std::wstring commandLine (("sh -c \"" + script + "\"").toWideCharPointer());
    STARTUPINFOW startup {};
    startup.cb = sizeof (startup);
    PROCESS_INFORMATION info {};

    pimpl->started = CreateProcessW (shell.toWideCharPointer(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                     nullptr, &startup, &info)
        != FALSE;

    // Not handles of the Linux process: nothing to wait on, only to give back.
    for (auto handle : { info.hThread, info.hProcess })
        if (handle != nullptr && handle != INVALID_HANDLE_VALUE)
            CloseHandle (handle);
}

MachineCommand::~MachineCommand()
{
    pimpl->exitCodeFile.deleteFile();
}

bool MachineCommand::hasStarted() const { return pimpl->started; }

bool MachineCommand::hasFinished()
{
    if (! pimpl->started || pimpl->exitCode >= 0)
        return true;

    if (! pimpl->exitCodeFile.existsAsFile())
        return false;

    pimpl->exitCode = pimpl->exitCodeFile.loadFileAsString().trim().getIntValue();
    return true;
}

int MachineCommand::getExitCode()
{
    return hasFinished() ? pimpl->exitCode : -1;
}

}   // namespace zuvi::host
