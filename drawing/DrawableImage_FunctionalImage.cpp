#include "drawing/DrawableImage_FunctionalImage.h"

namespace zuvi
{

void DrawableImage_FunctionalImage::setDrawFunction (DrawFunction newFunction)
{
    drawFunction = std::move (newFunction);
    needsRedraw = true;
}

void DrawableImage_FunctionalImage::paintImage()
{
    if (! drawFunction || image == nullptr)
        return;

    juce::Graphics g (*image);
    drawFunction (g, this);
}

} // namespace zuvi
