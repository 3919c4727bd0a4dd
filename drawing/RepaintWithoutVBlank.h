#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace zuvi
{

/** Keeps a window painting where the system never reports a vertical blank.

    On Windows JUCE gathers a window's repaints and paints them at the display's next vertical
    blank, which it waits for through DXGI. Where that wait is not implemented (Wine's DXGI, for
    Windows hosts run on Linux) the window paints once and then never again. This watches for
    vertical blanks on the component's window and, while none have come for a while, has the
    window paint what it gathered, 60 times a second. Where the blanks come it does nothing.

    Create it for a component that is (or will be) on screen; it follows the component to
    whatever window holds it.
*/
class RepaintWithoutVBlank : private juce::Timer
{
public:
    /** How long without a vertical blank before the window is painted without one. */
    static constexpr juce::uint32 vBlankTimeoutMs = 100;

    explicit RepaintWithoutVBlank (juce::Component& componentToKeepPainting);
    ~RepaintWithoutVBlank() override;

private:
    void timerCallback() override;

    juce::Component& component;
    juce::VBlankAttachment vBlank;
    juce::uint32 lastVBlank = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RepaintWithoutVBlank)
};

}   // namespace zuvi
