/*
 * Draws an owned path image in a colour picked from the mouse state at each paint, so hover and
 * press show only because the constructor asks for repaints on mouse activity.
 */
#include "drawing/SingleDrawblePathComponent.h"

namespace zuvi
{

SingleDrawblePathComponent::SingleDrawblePathComponent (DrawableImage_Path* pathImageToOwn)
    : image (pathImageToOwn)
{
    jassert (image != nullptr);
    setRepaintsOnMouseActivity (true);
}

SingleDrawblePathComponent::~SingleDrawblePathComponent() = default;

void SingleDrawblePathComponent::setPathImage (DrawableImage_Path* newPathImageToOwn)
{
    jassert (newPathImageToOwn != nullptr);

    // Passing the image already held must stop here: reset() with the same pointer would delete it
    // and keep a dangling pointer.
    if (newPathImageToOwn == nullptr || newPathImageToOwn == image.get())
        return;

    image.reset (newPathImageToOwn);
    image->setSize (getWidth(), getHeight(), true);
}

void SingleDrawblePathComponent::paint (juce::Graphics& g)
{
    if (! g.getClipBounds().intersects (getLocalBounds()))
        return;

    const juce::Graphics::ScopedSaveState state (g);

    auto colour = isMouseOver() ? hoverColour : normalColour;

    if (isMouseButtonDown())
        colour = colour.brighter (0.5f);

    g.setColour (colour);
    image->draw (g, 0, 0, true);
}

void SingleDrawblePathComponent::resized()
{
    image->setSize (getWidth(), getHeight(), true);
}

} // namespace zuvi
