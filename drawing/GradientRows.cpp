/*
 * Works out one colour per row of a vertical gradient, then writes those colours straight into the
 * image's pixels. fillVerticalGradientRows() takes an empty list from
 * getVerticalGradientRowColours() as a refusal, so the gradient is checked in one place. Every
 * refusal comes before the first write.
 */
#include "drawing/GradientRows.h"

#include <cstring>

namespace zuvi
{

namespace
{
template <typename Pixel>
void fillRow (juce::uint8* line, int width, juce::PixelARGB colour)
{
    auto* pixels = reinterpret_cast<Pixel*> (line);
    Pixel value;
    value.set (colour);

    for (int x = 0; x < width; ++x)
        pixels[x] = value;
}
}

std::vector<juce::PixelARGB> getVerticalGradientRowColours (const juce::ColourGradient& gradient, int firstRow, int numRows)
{
    std::vector<juce::PixelARGB> colours;

    if (gradient.isRadial || gradient.getNumColours() < 2 || ! gradient.isOpaque() || numRows <= 0)
        return colours;

    // The renderer samples pixel centres: it moves the gradient's ends by half a pixel.
    const auto p1 = gradient.point1.translated (-0.5f, -0.5f);
    const auto p2 = gradient.point2.translated (-0.5f, -0.5f);

    // Equal y ends would also make the divisor of `scale` zero.
    if (std::abs (p1.x - p2.x) >= 0.001f || p1.y == p2.y)
        return colours;

    // The lookup table and the row index as the renderer's linear gradient computes them.
    constexpr int scaleBits = 12;
    // Three entries per pixel of length, at most 256 per colour interval: two colours 50 pixels
    // apart give 150 entries, 100 pixels apart 256.
    const auto numEntries = juce::jlimit (1, juce::jmax (1, (gradient.getNumColours() - 1) << 8),
                                          3 * (int) p1.getDistanceFrom (p2));
    juce::HeapBlock<juce::PixelARGB> table ((size_t) numEntries);
    gradient.createLookupTable (table, numEntries);

    const auto lastEntry = numEntries - 1;
    // Table entries per row in fixed point with 12 fraction bits. Two colours from y = 0 to 50
    // give lastEntry 149, scale 149 * 4096 / 50 = 12206 and start -6103, so row 10 reads entry
    // (122060 + 6103) >> 12 = 31.
    const auto scale = juce::roundToInt ((double) ((juce::int64) lastEntry << scaleBits) / (double) (p2.y - p1.y));
    const auto start = juce::roundToInt (p1.y * (float) scale);

    colours.reserve ((size_t) numRows);

    // Rows beyond the gradient's ends take the first or last entry.
    for (int y = firstRow; y < firstRow + numRows; ++y)
        colours.push_back (table[juce::jlimit (0, lastEntry, (y * scale - start) >> scaleBits)]);

    return colours;
}

bool fillVerticalGradientRows (juce::Image& image, juce::Rectangle<int> area, const juce::ColourGradient& gradient)
{
    const auto format = image.getFormat();

    if (format != juce::Image::RGB && format != juce::Image::ARGB)
        return false;

    area = area.getIntersection (image.getBounds());

    // Nothing to draw, but the result still tells whether the gradient is accepted, tried on one
    // row.
    if (area.isEmpty())
        return ! getVerticalGradientRowColours (gradient, 0, 1).empty();

    // Rows count from the image's top, not the area's, so clipping does not shift the gradient.
    const auto colours = getVerticalGradientRowColours (gradient, area.getY(), area.getHeight());

    if (colours.empty())
        return false;

    const juce::Image::BitmapData data (image, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                                        juce::Image::BitmapData::readWrite);

    // fillRow() steps by the size of the pixel type, so another stride would put colours on the
    // wrong bytes.
    if (data.pixelStride != (format == juce::Image::RGB ? (int) sizeof (juce::PixelRGB) : (int) sizeof (juce::PixelARGB)))
        return false;

    for (int row = 0; row < area.getHeight(); ++row)
    {
        const auto colour = colours[(size_t) row];
        auto* line = data.getLinePointer (row);

        // With equal channels all three bytes of a pixel match, so one byte value fills the row.
        if (format == juce::Image::RGB && colour.getRed() == colour.getGreen()
            && colour.getGreen() == colour.getBlue())
            std::memset (line, colour.getRed(), (size_t) area.getWidth() * 3);
        else if (format == juce::Image::RGB)
            fillRow<juce::PixelRGB> (line, area.getWidth(), colour);
        else
            fillRow<juce::PixelARGB> (line, area.getWidth(), colour);
    }

    return true;
}

}   // namespace zuvi
