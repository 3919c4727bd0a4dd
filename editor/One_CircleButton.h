#pragma once

#include "drawing/Figure_Circle_Double.h"

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace zuvi
{

class One_CircleButtonInfo;

/**
    The geometry of one segment of a circular roulette: a ring segment around a centre,
    between two radii, from a start angle over a sweep (radians; angle 0 points straight up
    and angles grow clockwise, so a point at angle a and radius r is
    (cx + r sin a, cy - r cos a)).

    The segment is cut into pieceCount pieces of equal angle that the ring image fills one by
    one; its outline and outer arc run through the same piece boundaries, so the arcs are
    drawn as straight chords. It also keeps the label anchor (the middle angle, halfway
    across the labelled band) with the label's font height, the hover flag that the hit test
    sets, and the entry it shows.

    Set the geometry with setGeometry(); everything else is derived by rebuild().
*/
class One_CircleButton
{
public:
    One_CircleButton() = default;
    virtual ~One_CircleButton() = default;

    /** Centres the segment on `area`, gives it its radii and angles, and rebuilds it. */
    virtual void setGeometry (juce::Rectangle<int> area, float newStartAngle, float newSweep,
                              float newOuterRadius, float newInnerRadius);

    /** Recomputes figures, pieces, outline, arc, label anchor and label height. */
    virtual void rebuild();

    /** Limits n to 1 ... 10 and rebuilds the pieces. */
    virtual void setPieceCount (int n);

    /** The radius where the labelled (outer) band begins: the inner radius here. */
    virtual float getSplitRadius() const;

    /** True when p (in the coordinates of the unturned, unscaled ring) lies on the segment.
        Sets the hover flag to the result.
    */
    virtual bool hitTest (juce::Point<float> p);

    /** Fills piece k of every band with the colour, then strokes it (width 1) in the same
        colour, so that neighbouring pieces meet without a seam.
    */
    virtual void paintPiece (juce::Graphics& g, int piece, juce::Colour colour) const;

    /** Draws the entry's label centred on the label anchor, in the current colour and font. */
    virtual void drawLabels (juce::Graphics& g, const One_CircleButtonInfo& shownEntry) const;

    /** Strokes the closed outline of every band. */
    virtual void strokeBandOutlines (juce::Graphics& g, float thickness) const;

    /** The point at an angle and radius around the centre. */
    juce::Point<float> pointAt (float radius, float angle) const noexcept;

    int getPieceCount() const noexcept                      { return pieceCount; }

    /** The middle angle of the segment. */
    float getMiddleAngle() const noexcept                   { return startAngle + sweep * 0.5f; }

    juce::Point<float> centre;
    float outerRadius = 100.0f;
    float innerRadius = 50.0f;
    float startAngle = 0.0f;
    float sweep = 6.2831855f;

    /** The labelled band: from getSplitRadius() to the outer radius. */
    Figure_Circle_Double<float> figure;

    /** The pieces of the labelled band, in angle order. */
    std::vector<Figure_Circle_Double<float>> pieces;

    /** The closed outline of the labelled band. */
    juce::Path outline;

    /** The outer circle from the start to the end angle, through the piece boundaries. */
    juce::Path outerArc;

    juce::Point<float> labelAnchor;
    int labelFontHeight = 1;

    bool hover = false;

    /** The entry this segment shows, or nullptr. */
    One_CircleButtonInfo* entry = nullptr;

protected:
    /** A ring segment between two radii over a part of this segment's sweep, with its arcs
        cut into `arcPieces` chords.
    */
    Figure_Circle_Double<float> makeBand (float fromRadius, float toRadius,
                                          float fromAngle, float bandSweep, int arcPieces) const;

    /** The band cut into pieceCount pieces of equal angle. */
    std::vector<Figure_Circle_Double<float>> makePieces (float fromRadius, float toRadius) const;

    /** A closed path through the figure's outline. */
    static juce::Path toClosedPath (const Figure_Circle_Double<float>& band);

    /** The label anchor halfway across a band, at the middle angle. */
    juce::Point<float> anchorBetween (float fromRadius, float toRadius) const noexcept;

    /** 0.55 x the distance between the anchors of this segment and the next at that radius,
        both rounded to whole pixels.
    */
    int labelHeightAtRadius (float radius) const noexcept;

    /** Draws text centred on a point. */
    static void drawTextCentredOn (juce::Graphics& g, const juce::String& text, juce::Point<float> anchor);

    int pieceCount = 2;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (One_CircleButton)
};

} // namespace zuvi
