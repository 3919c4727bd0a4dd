#pragma once

#include "drawing/Texture_Base.h"

namespace zuvi
{

/**
    A texture whose pattern repeats with known periods (stepX, stepY), so that it can be drawn
    scrolled: a window of the clip's size moves across the margin as the phase goes from 0 to 1.
*/
class Texture_Animation_Base  : public Texture_Base
{
public:
    /** The bounds of one glyph of the pattern for the current settings. */
    virtual juce::Rectangle<float> getGlyphBounds() = 0;

    /** Draws the clip-sized window of the image at (x, y), its source offset by the phase
        (0 to 1) along one of six directions: 0 to 2 move right-to-left, 3 to 5 left-to-right;
        0 and 3 also move up, 1 and 4 down, 2 and 5 not vertically. Other directions do not move.
    */
    virtual void drawScrolled (juce::Graphics& g, float phase, int direction, int x, int y);

    float getStepX() const noexcept     { return stepX; }
    float getStepY() const noexcept     { return stepY; }

protected:
    float stepX = 0.0f;
    float stepY = 0.0f;
};

} // namespace zuvi
