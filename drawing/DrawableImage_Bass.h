#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace zuvi
{

/**
    The root of the cached-image family: one off-screen image of a fixed pixel size that is
    repainted only when it has been marked for redrawing, and otherwise just blitted.

    A fresh object records 256 x 256 but owns no pixels; the first size change (or an explicit
    createImage()) allocates them. Subclasses paint their content in paintImage(); callers mark
    the image with setColour(), setSize() and friends, and the next draw repaints it once.

    All operations belong on the message thread (or under the message-manager lock).
*/
class DrawableImage_Bass
{
public:
    DrawableImage_Bass() = default;
    virtual ~DrawableImage_Bass() = default;

    /** Blits the image at (x, y), repainting it first if it is marked. With
        fillAlphaChannelWithCurrentBrush the image acts as a mask for the context's brush.
        Draws nothing while no pixels have been allocated.
    */
    virtual void draw (juce::Graphics& g, int x, int y, bool fillAlphaChannelWithCurrentBrush);

    /** Tiles the image over the clip area from the origin, leaving out each tile's first row and
        column so that the tiles abut without a seam.
    */
    virtual void drawTiled (juce::Graphics& g);

    /** Repaints the cached image now. */
    virtual void redrawImage();

    virtual void setWidth (int newWidth, bool redraw);
    virtual void setHeight (int newHeight, bool redraw);
    virtual void setSize (juce::Rectangle<int> newSize, bool redraw);

    /** Resizes and reallocates the image unless the size is already the recorded one.
        Sizes below 1 become 1.
    */
    virtual void setSize (int newWidth, int newHeight, bool redraw);

    /** Stores the content colour; the image is marked for redrawing when redraw is true. */
    virtual void setColour (juce::Colour newColour, bool redraw);

    /** Paints the content into the (cleared) cached image. */
    virtual void paintImage() = 0;

    /** Chooses the cached image's pixel format (Image::ARGB unless changed); an existing image
        is made anew in that format and marked. An image whose content covers every pixel
        opaquely may use Image::RGB: it then looks the same, and is copied rather than blended
        where it is drawn.
    */
    void setPixelFormat (juce::Image::PixelFormat newFormat);

    juce::Image::PixelFormat getPixelFormat() const noexcept { return pixelFormat; }

    /** Replaces the cached image by a new, cleared one of the recorded size and marks it. */
    virtual void createImage();

    juce::Rectangle<int> getBounds() const noexcept      { return bounds; }
    int getWidth() const noexcept                        { return bounds.getWidth(); }
    int getHeight() const noexcept                       { return bounds.getHeight(); }
    juce::Colour getColour() const noexcept              { return colour; }

    /** The cached image, or nullptr before the first createImage(). */
    juce::Image* getImage() const noexcept               { return image.get(); }

    /** True while the next draw will repaint the image first. */
    bool isMarkedForRedraw() const noexcept              { return needsRedraw; }

protected:
    /** Repaints the image if it exists and is marked; returns false when there is nothing to draw. */
    bool prepareForDrawing();

    juce::Image::PixelFormat pixelFormat = juce::Image::ARGB;
    juce::Rectangle<int> bounds { 0, 0, 256, 256 };
    std::unique_ptr<juce::Image> image;
    juce::Colour colour { 0xFF000000 };
    bool needsRedraw = true;

private:
    JUCE_DECLARE_NON_COPYABLE (DrawableImage_Bass)
};

} // namespace zuvi
