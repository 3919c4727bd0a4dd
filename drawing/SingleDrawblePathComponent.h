#pragma once

#include "drawing/DrawableImage_Path.h"

#include <memory>

namespace zuvi
{

/**
    Shows one path image as a clickable glyph filling the component: in normalColour, in
    hoverColour while the mouse is over it, and a lighter shade of either while pressed.

    The component owns its path image and keeps it sized to its own bounds. Owners recolour it
    by writing normalColour (or hoverColour) and repainting.
*/
class SingleDrawblePathComponent  : public juce::Component
{
public:
    /** Takes over the path image, which must not be null. */
    explicit SingleDrawblePathComponent (DrawableImage_Path* pathImageToOwn);
    ~SingleDrawblePathComponent() override;

    /** Deletes the current image, takes over the new one and sizes it to the component. */
    void setPathImage (DrawableImage_Path* newPathImageToOwn);

    DrawableImage_Path& getPathImage() const noexcept   { return *image; }
    juce::Colour getNormalColour() const noexcept       { return normalColour; }
    juce::Colour getHoverColour() const noexcept        { return hoverColour; }

    void paint (juce::Graphics& g) override;
    void resized() override;

    juce::Colour normalColour { 0xFFFFFFFF };
    juce::Colour hoverColour { 0xFFFF0000 };

private:
    std::unique_ptr<DrawableImage_Path> image;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SingleDrawblePathComponent)
};

} // namespace zuvi
