#pragma once

#include "drawing/DrawabaleImage_MatrixAffine_Base.h"

#include <functional>
#include <memory>
#include <vector>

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

    /** Draws the content over w x h pixels at (x, y), as drawWithin() does, but without
        resampling: where w x h is the image's own size the cached image is blitted, and for
        any other size the function paints a copy at that size, which is kept for the next
        draws and repainted whenever this image is. (A row of cells of which one is a pixel
        wider is drawn from two images.) With a transform other than the identity this is
        drawWithin().
    */
    void drawAtSize (juce::Graphics& g, int x, int y, int w, int h, bool fillAlphaChannelWithCurrentBrush);

private:
    DrawableImage_FunctionalImage& copyAtSize (int w, int h);

    DrawFunction drawFunction;
    juce::uint64 paintCount = 0;

    /** Copies at other sizes, the most recently used last, each with the paintCount it was
        painted at. */
    struct SizedCopy
    {
        std::unique_ptr<DrawableImage_FunctionalImage> image;
        juce::uint64 paintedAt = 0;
    };

    std::vector<SizedCopy> sizedCopies;
    static constexpr size_t maxSizedCopies = 4;
};

} // namespace zuvi
