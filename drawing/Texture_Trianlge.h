#pragma once

#include "drawing/Texture_RadiusTexture_Base.h"

namespace zuvi
{

/**
    A texture of triangle outlines in alternating, half-shifted rows, used as a panel
    background. Its margins are four glyphs in each direction, so that it can be scrolled.
*/
class Texture_Trianlge  : public Texture_RadiusTexture_Base
{
public:
    Texture_Trianlge();

    juce::Rectangle<float> getGlyphBounds() override;

    /** Clamps the radius to 4 ... 300 and recomputes the margins; the image keeps its pixels. */
    void setRadius (int newRadius, bool redrawNow) override;

    void paintImage() override;

private:
    void updateMargins();
    juce::Image createGlyph();
};

} // namespace zuvi
