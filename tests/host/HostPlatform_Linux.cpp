// The test host's platform layer on Linux: the machine's programs are our own (see
// HostPlatform.h).

#include "tests/host/HostPlatform.h"

namespace zuvi::host
{

juce::File HostPlatform::fileFromMachinePath (const juce::String& path) { return juce::File (path); }
juce::String HostPlatform::machinePathOf (const juce::File& file) { return file.getFullPathName(); }

juce::StringArray HostPlatform::pointerMoveArguments (test::XDisplaySupport::WindowId window, juce::Point<int> point)
{
    // The id goes through uint64 so that it prints as a plain decimal number; with --window, the
    // point (300, 15) counts from that window's corner, not the screen's.
    return { "mousemove", "--window", juce::String ((juce::uint64) window), juce::String (point.x), juce::String (point.y) };
}

juce::StringArray HostPlatform::captureArguments (test::XDisplaySupport::WindowId window, const juce::File& file)
{
    return { "-window", juce::String ((juce::uint64) window), file.getFullPathName() };
}

//==============================================================================
struct MachineCommand::Pimpl
{
    juce::ChildProcess process;
    bool started = false;
};

MachineCommand::MachineCommand (const juce::StringArray& command)
    : pimpl (std::make_unique<Pimpl>())
{
    // Asks for the error stream alone, so what the program writes to standard output is not
    // collected.
    pimpl->started = pimpl->process.start (command, juce::ChildProcess::wantStdErr);
}

MachineCommand::~MachineCommand()
{
    // A program still running is killed here, so the object must outlive the work it started.
    if (pimpl->started && pimpl->process.isRunning())
        pimpl->process.kill();
}

bool MachineCommand::hasStarted() const { return pimpl->started; }
// A failed start counts as finished, so a loop waiting on this cannot hang; hasStarted() tells the
// two apart.
bool MachineCommand::hasFinished() { return ! pimpl->started || ! pimpl->process.isRunning(); }

int MachineCommand::getExitCode()
{
    // Asks for the code only after the running check, so an unfinished program cannot pass for one
    // that ended with 0.
    return pimpl->started && ! pimpl->process.isRunning() ? (int) pimpl->process.getExitCode() : -1;
}

}   // namespace zuvi::host
