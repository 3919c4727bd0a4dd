#pragma once

#include "drawing/Texture_Animation_Base.h"

namespace zuvi
{

/** A pattern texture whose glyphs have a radius and may be filled or only outlined. */
class Texture_RadiusTexture_Base  : public Texture_Animation_Base
{
public:
    /** Changes the glyph radius; repaints at once when redrawNow is true. */
    virtual void setRadius (int newRadius, bool redrawNow) = 0;

    int getRadius() const noexcept              { return radius; }
    bool isFilled() const noexcept              { return fill; }

    /** Fills the glyphs (at half alpha) from the next repaint on. */
    void setFilled (bool shouldFill) noexcept   { fill = shouldFill; }

protected:
    int radius = 20;
    bool fill = false;
};

} // namespace zuvi
