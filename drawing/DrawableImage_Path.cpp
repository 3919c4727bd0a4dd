#include "drawing/DrawableImage_Path.h"

namespace zuvi
{

DrawableImage_Path::DrawableImage_Path()
{
    colour = juce::Colours::bisque;
}

void DrawableImage_Path::setPath (const juce::Path& newPath, bool redraw)
{
    path = newPath;
    needsRedraw = redraw;
}

void DrawableImage_Path::setPathFromSvgData (const char* svgPathData)
{
    setPath (juce::Drawable::parseSVGPath (svgPathData), false);
}

void DrawableImage_Path::paintImage()
{
    if (image == nullptr)
        return;

    juce::Graphics g (*image);
    g.setColour (getColour());
    g.fillPath (path, path.getTransformToScaleToFit (getBounds().toFloat(), true,
                                                     juce::Justification::centred));
}

} // namespace zuvi
