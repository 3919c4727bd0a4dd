/*
 * Extends the base segment by an inner band. Rebuilding, painting, labelling and outlining each
 * run the base version for the outer band first, then repeat the step for the inner one. Both
 * bands meet at getSplitRadius(), so a changed split needs a rebuild before hit tests and drawing
 * agree with it.
 */
#include "editor/One_CircleButton_Double.h"

#include "editor/One_CircleButtonInfo.h"

namespace zuvi
{

void One_CircleButton_Double::rebuild()
{
    // The base goes first because it sets labelFontHeight, which is halved below in whole pixels:
    // 15 gives 7.
    One_CircleButton::rebuild();

    const auto splitRadius = getSplitRadius();

    innerFigure = makeBand (innerRadius, splitRadius, startAngle, sweep, pieceCount);
    innerPieces = makePieces (innerRadius, splitRadius);
    innerOutline = toClosedPath (innerFigure);

    innerLabelAnchor = anchorBetween (innerRadius, splitRadius);
    innerLabelFontHeight = labelFontHeight / 2;
}

float One_CircleButton_Double::getSplitRadius() const
{
    // With radii 50 and 100 and a factor of 0.5, the bands meet at 75.
    return innerRadius + (outerRadius - innerRadius) * splitFactor;
}

One_CircleButton_Double::Band One_CircleButton_Double::getBandAt (juce::Point<float> p) const
{
    const auto point = p.roundToInt();

    // The outer band is asked first, so a rounded point that both figures contain counts as outer.
    if (figure.contains (point))
        return outerBand;

    if (innerFigure.contains (point))
        return innerBand;

    return noBand;
}

bool One_CircleButton_Double::hitTest (juce::Point<float> p)
{
    hover = getBandAt (p) != noBand;
    return hover;
}

void One_CircleButton_Double::paintPiece (juce::Graphics& g, int piece, juce::Colour colour) const
{
    One_CircleButton::paintPiece (g, piece, colour);

    if (! juce::isPositiveAndBelow (piece, (int) innerPieces.size()))
        return;

    // No colour is set here: fill and stroke use the one that the base call left in g.
    const auto path = toClosedPath (innerPieces[(size_t) piece]);
    g.fillPath (path);
    g.strokePath (path, juce::PathStrokeType (1.0f));
}

void One_CircleButton_Double::drawLabels (juce::Graphics& g, const One_CircleButtonInfo& shownEntry) const
{
    One_CircleButton::drawLabels (g, shownEntry);

    // The inner band is narrower: its label takes its own, smaller height, so that
    // neighbouring inner labels do not run into each other.
    juce::Graphics::ScopedSaveState state (g);
    g.setFont (g.getCurrentFont().withHeight ((float) innerLabelFontHeight));
    drawTextCentredOn (g, shownEntry.innerText, innerLabelAnchor);
}

void One_CircleButton_Double::strokeBandOutlines (juce::Graphics& g, float thickness) const
{
    One_CircleButton::strokeBandOutlines (g, thickness);
    g.strokePath (innerOutline, juce::PathStrokeType (thickness));
}

void One_CircleButton_Double::setSplitFactor (float newSplitFactor)
{
    splitFactor = newSplitFactor;
    rebuild();
}

} // namespace zuvi
