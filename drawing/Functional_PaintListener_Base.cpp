/*
 * Passes painting straight to a replaceable function, on the caller's thread.
 */
#include "drawing/Functional_PaintListener_Base.h"

namespace zuvi
{

void Functional_PaintListener_Base::paint (juce::Graphics& g)
{
    // Calling an empty std::function would throw std::bad_function_call.
    if (onPaint)
        onPaint (g);
}

} // namespace zuvi
