#pragma once

#include "drawing/DrawableImage_Bass.h"
#include "drawing/Matrix_Editable_Base.h"

namespace zuvi
{

/**
    A cached image drawn through a transform of its own, so that its owner can rotate, scale
    and move the artwork without repainting the cached pixels.
*/
class DrawabaleImage_MatrixAffine_Base  : public DrawableImage_Bass,
                                          public Matrix_Editable_Base
{
public:
    /** Blits the image through getTransform(), then translated by (x, y). */
    void draw (juce::Graphics& g, int x, int y, bool fillAlphaChannelWithCurrentBrush) override;

    /** Blits the image through getTransform(), stretched to w x h and placed at (x, y). */
    virtual void drawWithin (juce::Graphics& g, int x, int y, int w, int h,
                             bool fillAlphaChannelWithCurrentBrush);
};

} // namespace zuvi
