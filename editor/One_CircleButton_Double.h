#pragma once

#include "editor/One_CircleButton.h"

namespace zuvi
{

/**
    A segment of two bands: the outer band between the split radius and the outer radius
    (the figure, pieces and label of the base), and the inner band between the inner radius
    and the split radius. Both bands are cut into the same pieces.

    The split radius lies at splitFactor of the way from the inner to the outer radius.
*/
class One_CircleButton_Double  : public One_CircleButton
{
public:
    One_CircleButton_Double() = default;

    /** Which band a point falls in. */
    enum Band
    {
        noBand = 0,
        outerBand,
        innerBand
    };

    void rebuild() override;

    /** innerRadius + (outerRadius - innerRadius) x splitFactor. */
    float getSplitRadius() const override;

    /** True when p lies on either band; sets the hover flag. */
    bool hitTest (juce::Point<float> p) override;

    void paintPiece (juce::Graphics& g, int piece, juce::Colour colour) const override;

    /** Draws the label on the outer band in the current font, and the inner label on the
        inner band in the same font at the inner label height.
    */
    void drawLabels (juce::Graphics& g, const One_CircleButtonInfo& shownEntry) const override;

    void strokeBandOutlines (juce::Graphics& g, float thickness) const override;

    /** The band under p (ring coordinates), without touching the hover flag. */
    Band getBandAt (juce::Point<float> p) const;

    /** Sets the split and rebuilds. */
    void setSplitFactor (float newSplitFactor);

    float splitFactor = 0.5f;

    /** The inner band: from the inner radius to the split radius. */
    Figure_Circle_Double<float> innerFigure;

    std::vector<Figure_Circle_Double<float>> innerPieces;
    juce::Path innerOutline;

    juce::Point<float> innerLabelAnchor;
    int innerLabelFontHeight = 1;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (One_CircleButton_Double)
};

} // namespace zuvi
