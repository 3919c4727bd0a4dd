/*
 * Runs the attached drawing function on the paint worker and blocks until it has returned.
 */
#include "drawing/Functional_PaintListener_Base.h"

#include "drawing/Functional_PaintWorker.h"

namespace zuvi
{

void Functional_PaintListener_Base::paint (juce::Graphics& g)
{
    if (! onPaint)
        return;

    Functional_PaintWorker::runAndWait ([this, &g] { onPaint (g); });
}

} // namespace zuvi
