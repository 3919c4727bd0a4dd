#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

namespace zuvi
{

/**
    A paint hook: paint() runs the attached onPaint function on the process's paint worker
    (Functional_PaintWorker), a thread of raised priority, and waits for it, so the Graphics is
    never used by two threads at once and the caller (a paint callback on the message thread)
    stays blocked for the whole drawing.

    Raising the priority may be refused (on Linux, without the privilege to do so); the
    drawing then runs at normal priority.
*/
class Functional_PaintListener_Base
{
public:
    virtual ~Functional_PaintListener_Base() = default;

    virtual void paint (juce::Graphics& g);

    std::function<void (juce::Graphics&)> onPaint;
};

} // namespace zuvi
