#pragma once

#include "tests/support/XDisplaySupport.h"

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

namespace zuvi::host
{

/** What the test host does differently on Linux and on Windows (run under Wine), behind one
    interface: HostPlatform_Linux.cpp and HostPlatform_Windows.cpp, chosen at compile time.

    The end-to-end tests drive the plug-in with real X input (xdotool) and look at it through
    ImageMagick's import, which are programs of the machine the tests run on. Under Wine the test
    host is a Windows program and those are Linux programs: it gives them Unix paths, and finds
    out when they end through a file they write, since Wine gives a Windows program no handle to
    wait on for a Linux process it starts.
*/
namespace HostPlatform
{
/** A file named by a path of the machine (a command-line argument, an environment
        variable): under Wine a Unix path becomes the Windows path of the same file. */
juce::File fileFromMachinePath (const juce::String& path);

/** The path under which the machine's programs find `file`. */
juce::String machinePathOf (const juce::File& file);

/** xdotool's arguments that put the pointer at `point` of `window` (window pixels). */
juce::StringArray pointerMoveArguments (test::XDisplaySupport::WindowId window, juce::Point<int> point);

/** ImageMagick import's arguments that write a PNG of `window` to `file`. */
juce::StringArray captureArguments (test::XDisplaySupport::WindowId window, const juce::File& file);
}

/** A program of the machine (for example xdotool), started when this is made; it runs on its
    own while the host goes on (and keeps its message loop running, so that the plug-in sees the
    program's input as it comes). */
class MachineCommand
{
public:
    explicit MachineCommand (const juce::StringArray& command);
    ~MachineCommand();

    /** False when the program could not be started. */
    bool hasStarted() const;

    /** True once the program has ended (true too when it never started). */
    bool hasFinished();

    /** The program's exit code once it has ended; -1 before that, or if it never started. */
    int getExitCode();

private:
    struct Pimpl;
    std::unique_ptr<Pimpl> pimpl;

    JUCE_DECLARE_NON_COPYABLE (MachineCommand)
};

}   // namespace zuvi::host
