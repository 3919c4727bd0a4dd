/*
 * Copies a clip-sized window of the image, unscaled, from a source offset that moves by one
 * pattern period per phase cycle.
 */
#include "drawing/Texture_Animation_Base.h"

namespace zuvi
{

void Texture_Animation_Base::drawScrolled (juce::Graphics& g, float phase, int direction, int x, int y)
{
    if (image == nullptr)
        return;

    // Both ranges span exactly one period, so phase 1 shows the same pattern as phase 0: with a
    // step of 40, forward runs from 20 to 60 and backward from 80 to 40.
    const auto forward  = [phase] (float step) { return (int) (step * phase + step * 0.5f); };
    const auto backward = [phase] (float step) { return (int) (2.0f * step - step * phase); };

    int sx = 0, sy = 0;

    switch (direction)
    {
        case 0:  sx = forward (stepX);  sy = forward (stepY);  break;
        case 1:  sx = forward (stepX);  sy = backward (stepY); break;
        case 2:  sx = forward (stepX);                         break;
        case 3:  sx = backward (stepX); sy = forward (stepY);  break;
        case 4:  sx = backward (stepX); sy = backward (stepY); break;
        case 5:  sx = backward (stepX);                        break;
        default: break;
    }

    const auto clip = g.getClipBounds();
    g.drawImage (*image, x, y, clip.getWidth(), clip.getHeight(), sx, sy, clip.getWidth(), clip.getHeight());
}

} // namespace zuvi
