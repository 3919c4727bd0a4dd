#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace zuvi
{

/**
    Fills `area` of `image` with an opaque vertical linear gradient, one colour per row, giving
    exactly the pixels that JUCE's software renderer gives for `g.setGradientFill (gradient)`
    and `g.fillRect (area)` through a Graphics made on that image, unmoved and unscaled.

    JUCE works out the colour of each row once but still blends it into every pixel of the row;
    a row of one opaque colour is the same as that colour written along it, which is what this
    does (a grey row of an RGB image is one memset).

    Returns false, and draws nothing, where the result could differ: a radial or not vertical
    gradient, a colour that is not opaque, or an image that is neither RGB nor ARGB.
*/
bool fillVerticalGradientRows (juce::Image& image, juce::Rectangle<int> area, const juce::ColourGradient& gradient);

/**
    The colour of each row [firstRow, firstRow + numRows) of that same fill: what JUCE's software
    renderer blends into every pixel of the row, for a Graphics whose origin is row 0 and that
    is unscaled. A solid fill of each row with its colour gives exactly the gradient's pixels.

    Returns an empty list where fillVerticalGradientRows() would refuse the gradient.
*/
std::vector<juce::PixelARGB> getVerticalGradientRowColours (const juce::ColourGradient& gradient, int firstRow, int numRows);

}   // namespace zuvi
