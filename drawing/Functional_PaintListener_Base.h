#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

namespace zuvi
{

/**
    A paint hook: paint() calls the attached onPaint function, if set, with the caller's
    Graphics. The caller is a component's paint callback, so the function draws on the message
    thread, inside JUCE's paint of the component.
*/
class Functional_PaintListener_Base
{
public:
    virtual ~Functional_PaintListener_Base() = default;

    virtual void paint (juce::Graphics& g);

    std::function<void (juce::Graphics&)> onPaint;
};

} // namespace zuvi
