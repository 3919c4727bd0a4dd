#pragma once

#include "drawing/DrawabaleImage_MatrixAffine_Base.h"

#include <functional>

namespace zuvi
{

/**
    A cached image whose content is drawn by a function supplied by its owner. The function
    gets a Graphics on the cached image and the image object itself (for its size and colour);
    it runs only when the image is marked for redrawing.
*/
class DrawableImage_FunctionalImage  : public DrawabaleImage_MatrixAffine_Base
{
public:
    using DrawFunction = std::function<void (juce::Graphics&, DrawableImage_FunctionalImage*)>;

    /** Replaces the drawing function and marks the image for redrawing. */
    void setDrawFunction (DrawFunction newFunction);

    /** Calls the drawing function, if there is one; without one the image stays cleared. */
    void paintImage() override;

private:
    DrawFunction drawFunction;
};

} // namespace zuvi
