#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace zuvi
{

/**
    A mouse listener that calls attached functions instead of being subclassed for every
    reaction. Register it on components with Component::addMouseListener.

    Each callback runs its handler on the calling (message) thread while holding the
    listener's lock; the lock is recursive, so a handler may replace handlers.
*/
class Functional_MouseListener_Base  : public juce::MouseListener
{
public:
    using MouseHandler = std::function<void (const juce::MouseEvent&)>;
    using WheelHandler = std::function<void (const juce::MouseEvent&, const juce::MouseWheelDetails&)>;

    Functional_MouseListener_Base() = default;
    ~Functional_MouseListener_Base() override = default;

    void setOnMouseMove (MouseHandler h);
    void setOnMouseEnter (MouseHandler h);
    void setOnMouseExit (MouseHandler h);
    void setOnMouseDown (MouseHandler h);
    void setOnMouseDrag (MouseHandler h);
    void setOnMouseUp (MouseHandler h);
    void setOnMouseDoubleClick (MouseHandler h);
    void setOnMouseWheelMove (WheelHandler h);

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

protected:
    /** Calls a copy of the handler, if set, under the listener's lock. */
    void callLocked (const MouseHandler& handler, const juce::MouseEvent& e);

    juce::CriticalSection lock;

    MouseHandler onMouseMove;
    MouseHandler onMouseEnter;
    MouseHandler onMouseExit;
    MouseHandler onMouseDown;
    MouseHandler onMouseDrag;
    MouseHandler onMouseUp;
    MouseHandler onMouseDoubleClick;
    WheelHandler onMouseWheelMove;

private:
    void replace (MouseHandler& slot, MouseHandler h);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Functional_MouseListener_Base)
};

} // namespace zuvi
