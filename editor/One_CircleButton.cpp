/*
 * Builds one segment of a ring from a centre, two radii and an angle range, then paints, hit-tests
 * and labels it. setGeometry() and setPieceCount() store their input and call rebuild(), which
 * derives the shapes and label position that the other methods read. Curved edges are approximated
 * by straight pieces, and the same piece count divides the segment into separately paintable
 * parts.
 */
#include "editor/One_CircleButton.h"

#include "drawing/TextArrangementCache.h"
#include "editor/One_CircleButtonInfo.h"

#include <cmath>

namespace zuvi
{

void One_CircleButton::setGeometry (juce::Rectangle<int> area, float newStartAngle, float newSweep,
                                    float newOuterRadius, float newInnerRadius)
{
    centre = area.toFloat().getCentre();
    startAngle = newStartAngle;
    sweep = newSweep;
    outerRadius = newOuterRadius;
    innerRadius = newInnerRadius;
    rebuild();
}

// Has to run after any change to the centre, angles, radii or piece count, as nothing derived here
// updates itself.
void One_CircleButton::rebuild()
{
    const auto splitRadius = getSplitRadius();

    figure = makeBand (splitRadius, outerRadius, startAngle, sweep, pieceCount);
    pieces = makePieces (splitRadius, outerRadius);
    outline = toClosedPath (figure);

    outerArc.clear();
    outerArc.startNewSubPath (pointAt (outerRadius, startAngle));

    // Uses the same boundary angles as makePieces(): a sweep of 0.5 in 5 pieces puts a point every
    // 0.1 radians.
    for (int k = 1; k <= pieceCount; ++k)
        outerArc.lineTo (pointAt (outerRadius, startAngle + sweep * (float) k / (float) pieceCount));

    const auto labelRadius = (outerRadius + splitRadius) * 0.5f;
    labelAnchor = anchorBetween (splitRadius, outerRadius);
    labelFontHeight = labelHeightAtRadius (labelRadius);
}

void One_CircleButton::setPieceCount (int n)
{
    pieceCount = juce::jlimit (1, 10, n);
    rebuild();
}

float One_CircleButton::getSplitRadius() const
{
    return innerRadius;
}

// Also stores the result in hover, so a test at another point changes the hover state. The point
// is rounded to whole pixels first.
bool One_CircleButton::hitTest (juce::Point<float> p)
{
    hover = figure.contains (p.roundToInt());
    return hover;
}

void One_CircleButton::paintPiece (juce::Graphics& g, int piece, juce::Colour colour) const
{
    // An index outside the pieces, such as -1, paints nothing.
    if (! juce::isPositiveAndBelow (piece, (int) pieces.size()))
        return;

    const auto path = toClosedPath (pieces[(size_t) piece]);
    g.setColour (colour);
    g.fillPath (path);
    // The stroke adds half a pixel on each side, so the piece overlaps the edges of its
    // neighbours.
    g.strokePath (path, juce::PathStrokeType (1.0f));
}

void One_CircleButton::drawLabels (juce::Graphics& g, const One_CircleButtonInfo& shownEntry) const
{
    // Font and colour are whatever g has set; labelFontHeight is not applied here.
    drawTextCentredOn (g, shownEntry.text, labelAnchor);
}

void One_CircleButton::strokeBandOutlines (juce::Graphics& g, float thickness) const
{
    g.strokePath (outline, juce::PathStrokeType (thickness));
}

juce::Point<float> One_CircleButton::pointAt (float radius, float angle) const noexcept
{
    // Angle 0 points up and angles grow clockwise; the cosine is subtracted because y grows
    // downward.
    return { centre.x + radius * std::sin (angle), centre.y - radius * std::cos (angle) };
}

//==============================================================================
Figure_Circle_Double<float> One_CircleButton::makeBand (float fromRadius, float toRadius,
                                                       float fromAngle, float bandSweep, int arcPieces) const
{
    Figure_Circle_Double<float> band;
    band.centre = centre;
    band.innerRadius = fromRadius;
    band.setRadius (toRadius, false);
    band.segments = juce::jmax (1, arcPieces);
    band.startAngle = fromAngle;
    band.endAngle = fromAngle + bandSweep;
    band.rebuild();
    return band;
}

std::vector<Figure_Circle_Double<float>> One_CircleButton::makePieces (float fromRadius, float toRadius) const
{
    std::vector<Figure_Circle_Double<float>> result;
    result.reserve ((size_t) pieceCount);

    const auto pieceSweep = sweep / (float) pieceCount;

    // Each start is computed from startAngle instead of added up, so rounding errors do not
    // accumulate along the segment.
    for (int k = 0; k < pieceCount; ++k)
        result.push_back (makeBand (fromRadius, toRadius, startAngle + (float) k * pieceSweep, pieceSweep, 1));

    return result;
}

juce::Path One_CircleButton::toClosedPath (const Figure_Circle_Double<float>& band)
{
    juce::Path path;

    // front() on an empty vector is undefined, so a band without vertices gives an empty path.
    if (band.vertices.empty())
        return path;

    path.startNewSubPath (band.vertices.front());

    for (size_t i = 1; i < band.vertices.size(); ++i)
        path.lineTo (band.vertices[i]);

    path.closeSubPath();
    return path;
}

juce::Point<float> One_CircleButton::anchorBetween (float fromRadius, float toRadius) const noexcept
{
    return pointAt ((fromRadius + toRadius) * 0.5f, getMiddleAngle());
}

int One_CircleButton::labelHeightAtRadius (float radius) const noexcept
{
    const auto here = pointAt (radius, getMiddleAngle()).roundToInt();
    // One and a half sweeps past the start is the middle of a following segment of equal sweep.
    // The label height is 0.55 of the distance to it: 60 pixels apart gives 33.
    const auto next = pointAt (radius, startAngle + 1.5f * sweep).roundToInt();
    return juce::roundToInt (0.55f * here.toFloat().getDistanceFrom (next.toFloat()));
}

void One_CircleButton::drawTextCentredOn (juce::Graphics& g, const juce::String& text, juce::Point<float> anchor)
{
    if (text.isEmpty())
        return;

    const auto& font = g.getCurrentFont();
    // The two spare pixels cover the width's rounding to an integer; in too narrow an area the
    // line would lose glyphs.
    const auto width = (float) font.getStringWidth (text) + 2.0f;
    const auto height = font.getHeight() + 2.0f;

    TextArrangementCache::drawText (g, text, juce::Rectangle<float> (width, height).withCentre (anchor), juce::Justification::centred, false);
}

} // namespace zuvi
