#pragma once

#include "drawing/DrawabaleImage_MatrixAffine_Base.h"

#include <functional>

namespace zuvi
{

/**
    A cached image of one vector path, filled in the image's colour and fitted into the image
    with its proportions kept and centred, whatever the image's aspect ratio.

    Path art is drawn as a mask: draw (g, x, y, true) fills the path's shape with the colour
    currently set on g.
*/
class DrawableImage_Path  : public DrawabaleImage_MatrixAffine_Base
{
public:
    DrawableImage_Path();

    juce::Path getPath() const                      { return path; }

    /** Stores the path; the image is marked for redrawing only when redraw is true. */
    void setPath (const juce::Path& newPath, bool redraw);

    void paintImage() override;

protected:
    /** Parses SVG path data (as in a path element's "d" attribute) and stores it unmarked.
        Each piece of data is parsed once per process (see getSharedPath).
    */
    void setPathFromSvgData (const char* svgPathData);

    /** The path made by `make` the first time `key` is asked for, kept for the rest of the
        process (until JUCE shuts down): art that every window shows is parsed once.
    */
    static juce::Path getSharedPath (const void* key, const std::function<juce::Path()>& make);

private:
    juce::Path path;
};

} // namespace zuvi
