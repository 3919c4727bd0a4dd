/*
 * Draws a ring of labelled segments over a cyclic list of entries and passes mouse events to the
 * entry under the pointer. Entries and segments live in separate owning arrays and are linked both
 * ways by raw pointers, which assignSegments() sets anew from the index after either array is
 * rebuilt. Painting is layered: the coloured ring image, then the kept face that holds the ring
 * and the entries' looks, then the hover highlight and the centre function. Whatever alters the
 * face raises a generation counter, and the next paint compares it with the key of the stored
 * face.
 */
#include "editor/RoulletCircleButton.h"

#include "drawing/FontCache.h"
#include "harmony/PitchNames.h"

#include <cmath>

namespace zuvi
{

juce::Colour makePanelColour (float hueDegrees, float saturation, float brightness)
{
    // Dividing by 360 and keeping the fraction drops whole turns: 390 degrees gives 1/12, the same
    // hue as 30.
    auto turns = std::fmod (hueDegrees / 360.0f, 1.0f);

    // fmod keeps the sign of its argument, so -30 degrees arrives as -1/12 and becomes 11/12, the
    // hue of 330 degrees.
    if (turns < 0.0f)
        turns += 1.0f;

    return juce::Colour::fromHSV (turns, saturation, brightness, 1.0f);
}

namespace
{
    juce::Colour toOpaqueGrey (juce::Colour c)
    {
        // The channels are summed as int and averaged with equal weights, the remainder being
        // dropped: (200, 100, 30) gives 330 / 3 = 110.
        const auto grey = (juce::uint8) (((int) c.getRed() + (int) c.getGreen() + (int) c.getBlue()) / 3);
        return juce::Colour (grey, grey, grey);
    }
}

//==============================================================================
RoulletCircleButton::RoulletCircleButton (juce::StringArray labelsToShow, int numSegments)
    : labels (std::move (labelsToShow)),
      segmentCount (juce::jmax (1, numSegments))
{
    // Entries come first so that rebuildSegments() has something to assign. Virtual calls in a
    // constructor run this class's versions, so a subclass with its own overrides has to rebuild
    // both itself.
    rebuildEntries();
    rebuildSegments();
    setRepaintsOnMouseActivity (true);
}

RoulletCircleButton::~RoulletCircleButton()
{
    // Segments point at entries and back; drop the links before either goes.
    for (auto* segment : segments)
        segment->entry = nullptr;

    segments.clear();
    entries.clear();
}

//==============================================================================
void RoulletCircleButton::rebuildEntries()
{
    rebuildEntriesWith ([this] (One_CircleButtonInfo& entry) { installDefaultHandlers (entry); });
}

void RoulletCircleButton::rebuildEntriesWith (const std::function<void (One_CircleButtonInfo&)>& installHandlers)
{
    // The entries are about to be deleted, so the segments must let go of them first; otherwise
    // they would hold dangling pointers until the reassignment below.
    for (auto* segment : segments)
        segment->entry = nullptr;

    entries.clear();

    const auto numLabels = labels.size();
    // At least one entry per segment keeps an entry from being shown by two segments at once,
    // which its single segment pointer could not express. Three labels on six segments give six
    // entries.
    const auto numEntries = juce::jmax (numLabels, segmentCount);

    for (int i = 0; i < numEntries; ++i)
    {
        auto* entry = entries.add (new One_CircleButtonInfo());

        if (numLabels > 0)
        {
            entry->text = labels[i % numLabels];
            // The text wraps with the labels but the hue keeps climbing with i. With 12 labels and
            // the default range 120 and start 30, entry 3 gets 120 / 12 * 3 + 30 = 60 degrees.
            entry->hue = hueRange / (float) numLabels * (float) i + hueStart;
        }
        else
        {
            entry->hue = hueStart;
        }

        installHandlers (*entry);
    }

    // During construction there are no segments yet; rebuildSegmentsWith() makes the links then.
    if (! segments.isEmpty())
        assignSegments();

    invalidateFace();
}

void RoulletCircleButton::rebuildSegments()
{
    rebuildSegmentsWith ([] { return new One_CircleButton(); });
}

// The array takes ownership of what makeSegment returns, so it must hand over a new heap object on
// each call.
void RoulletCircleButton::rebuildSegmentsWith (const std::function<One_CircleButton*()>& makeSegment)
{
    for (auto* entry : entries)
        entry->segment = nullptr;

    segments.clear();

    for (int i = 0; i < segmentCount; ++i)
        segments.add (makeSegment());

    // A component without a usable size, as during construction, gets its geometry later from
    // resized().
    if (getWidth() >= 2 && getHeight() >= 2)
        layoutSegments();

    assignSegments();
}

// Derives both radii from half the shorter side, rounded down, and divides the arc equally. Half a
// sweep is subtracted so that segment 0 is centred on startAngle: 12 segments on a full circle
// sweep 30 degrees each, and segment 0 spans -15 to 15.
void RoulletCircleButton::layoutSegments()
{
    const auto area = getLocalBounds();
    const auto halfSide = juce::jmin (area.getWidth(), area.getHeight()) / 2;

    outerRadius = outerFactor * (float) halfSide;
    innerRadius = innerFactor * (float) halfSide;

    const auto sweep = (endAngle - startAngle) / (float) segmentCount;

    for (int i = 0; i < segments.size(); ++i)
        segments.getUnchecked (i)->setGeometry (area, (float) i * sweep - sweep * 0.5f + startAngle, sweep,
                                                outerRadius, innerRadius);

    invalidateFace();
}

void RoulletCircleButton::assignSegments()
{
    // All back links are cleared first, because entries that leave the window are not visited by
    // the loop below and would otherwise still claim a segment.
    for (auto* entry : entries)
        entry->segment = nullptr;

    const auto numEntries = entries.size();

    for (int i = 0; i < segments.size(); ++i)
    {
        auto* segment = segments.getUnchecked (i);
        segment->entry = nullptr;

        if (numEntries == 0)
            continue;

        // The modulo wraps the window and also tolerates an index left over from a longer list.
        // With 12 entries and index 10, segment 3 shows entry 1.
        auto* entry = entries.getUnchecked ((index + i) % numEntries);
        segment->entry = entry;
        entry->segment = segment;
    }

    // On an open arc the ring turns against the index: with 12 segments, index 2 gives -60
    // degrees. The division is done in whole degrees.
    if (! isFullCircle())
        setRotation (juce::degreesToRadians ((float) (-index * (360 / segmentCount))));

    invalidateFace();
}

//==============================================================================
juce::Colour RoulletCircleButton::getPieceColour (int segmentIndex, int piece, int numPieces) const
{
    // On a full circle the colour belongs to the place on the ring, so it stays put while the
    // labels move on; on an open arc the shown entry's hue replaces it.
    auto hue = hueRange / (float) segmentCount * (float) segmentIndex + hueStart;

    if (! isFullCircle())
        if (auto* entry = segments[segmentIndex]->entry)
            hue = entry->hue;

    // The pieces share one segment's part of the hue range. With the defaults and 12 segments that
    // part is 10 degrees, so piece 1 of 2 in segment 3 gets 60 + 5 = 65.
    const auto pieceColour = makePanelColour (hue + (float) piece * (hueRange / (float) segmentCount) / (float) numPieces,
                                              saturation, brightness);

    return greyscale ? toOpaqueGrey (pieceColour) : pieceColour;
}

void RoulletCircleButton::paintImage()
{
    invalidateFace();

    if (image == nullptr)
        return;

    // Pieces are painted in untransformed ring coordinates; the ring transform is applied only
    // when paintFace() draws the image.
    juce::Graphics g (*image);

    for (int i = 0; i < segments.size(); ++i)
    {
        const auto* segment = segments.getUnchecked (i);
        const auto numPieces = segment->getPieceCount();

        for (int k = 0; k < numPieces; ++k)
            segment->paintPiece (g, k, getPieceColour (i, k, numPieces));
    }
}

void RoulletCircleButton::updateFitScale()
{
    // The radius is a divisor below.
    if (outerRadius <= 0.0f)
        return;

    setScaleCentre ((float) getWidth() * 0.5f, (float) getHeight() * 0.5f);
    // As outerRadius is outerFactor times half the shorter side, the factor cancels out and the
    // ring stretches to each side separately. At 149 x 143 the half side is 71, giving 148 / 142 =
    // 1.04 across and 142 / 142 = 1 down.
    setScale ((float) (getWidth() - 1) / (2.0f * outerRadius) * outerFactor,
              (float) (getHeight() - 1) / (2.0f * outerRadius) * outerFactor);
}

// The result is the outer diameter divided by the mean of width and height. With radius 71 at 149
// x 143 it is 284 / 292 = 0.97, which offsets the fit scale's average enlargement. An empty
// component gets 1 instead of a division by zero.
float RoulletCircleButton::getStrokeScale() const
{
    const auto sum = getWidth() + getHeight();
    return sum > 0 ? 4.0f * outerRadius / (float) sum : 1.0f;
}

bool RoulletCircleButton::FaceKey::operator== (const FaceKey& other) const noexcept
{
    // Coefficients are compared exactly, so even a tiny change of the transform remakes the face.
    const auto sameTransform = [] (const juce::AffineTransform& a, const juce::AffineTransform& b)
    {
        return a.mat00 == b.mat00 && a.mat01 == b.mat01 && a.mat02 == b.mat02
            && a.mat10 == b.mat10 && a.mat11 == b.mat11 && a.mat12 == b.mat12;
    };

    return generation == other.generation && textLanguages == other.textLanguages
        && sameTransform (ringTransform, other.ringTransform);
}

RoulletCircleButton::FaceKey RoulletCircleButton::makeFaceKey() const
{
    FaceKey key;
    key.generation = faceGeneration;
    // Both language settings are packed into one number; pairs stay distinct as long as the chord
    // setting is 0 or 1.
    key.textLanguages = pitchTextLanguage.load() * 2 + chordTextLanguage.load();
    key.ringTransform = getRingTransform();
    return key;
}

void RoulletCircleButton::paintFace (juce::Graphics& g)
{
    const juce::Graphics::ScopedSaveState state (g);
    // The ring image and the entries' looks go through the same transform, which keeps labels
    // aligned with their coloured pieces. The saved state removes it again on return.
    g.addTransform (getRingTransform());

    DrawableImage_Bass::draw (g, 0, 0, false);

    g.setColour (juce::Colours::black);

    for (auto* segment : segments)
        if (auto* entry = segment->entry)
            entry->paint (g);
}

void RoulletCircleButton::paint (juce::Graphics& g)
{
    if (! g.clipRegionIntersects (getLocalBounds()))
        return;

    if (fitToBounds)
        updateFitScale();

    // Redrawing the ring image (a marked one) changes the face: do it before the key is taken.
    prepareForDrawing();

    // The stored key starts at generation 0 and the counter at 1, so the first paint always finds
    // the face out of date.
    const auto key = makeFaceKey();
    const auto outOfDate = ! (key == faceKey);
    faceKey = key;
    face.draw (g, getWidth(), getHeight(), juce::Image::ARGB, outOfDate, [this] (juce::Graphics& faceGraphics)
               { paintFace (faceGraphics); });

    {
        // Highlights are drawn on top of the face and not into it, so moving the mouse repaints
        // without remaking the face.
        const juce::Graphics::ScopedSaveState state (g);
        g.addTransform (getRingTransform());

        for (auto* segment : segments)
            if (segment->hover && segment->entry != nullptr)
                segment->entry->drawHighlight (g);
    }

    // The ring transform has been undone here, so the function draws in plain component
    // coordinates.
    if (centreDrawFunction)
        centreDrawFunction (g, this);
}

void RoulletCircleButton::resized()
{
    if (getWidth() < 2 || getHeight() < 2)
        return;

    // The image gets its new size before layoutSegments() and the later repaint of the ring, so
    // that radii and pixels belong to the same bounds.
    DrawableImage_Bass::setSize (getWidth(), getHeight(), false);
    layoutSegments();
    assignSegments();

    // Painted when first drawn: a panel laid out while hidden paints no ring until it shows.
    needsRedraw = true;
    invalidateFace();

    const auto centreX = (float) getWidth() * 0.5f;
    const auto centreY = (float) getHeight() * 0.5f;
    setRotationCentre (centreX, centreY);
    setScaleCentre (centreX, centreY);

    // This has to follow layoutSegments(), since the scale is computed from the new outerRadius.
    if (fitToBounds)
        updateFitScale();
}

//==============================================================================
One_CircleButton* RoulletCircleButton::findSegmentAt (juce::Point<float> positionInComponent)
{
    // Segments are laid out before the ring transform, so the mouse point is taken back through
    // its inverse to match them.
    const auto pointOnRing = positionInComponent.transformedBy (getRingTransform().inverted());
    One_CircleButton* found = nullptr;

    for (auto* segment : segments)
        if (segment->hitTest (pointOnRing) && found == nullptr)
            found = segment;

    // A point on the shared edge of two segments counts for the first only.
    for (auto* segment : segments)
        segment->hover = (segment == found);

    return found;
}

void RoulletCircleButton::clearHover()
{
    for (auto* segment : segments)
        segment->hover = false;
}

void RoulletCircleButton::dispatchToEntryUnderMouse (const juce::MouseEvent& e,
                                                     const std::function<void (One_CircleButtonInfo&)>& handle)
{
    // findSegmentAt() also refreshes every hover flag. A point off the ring therefore reaches no
    // entry but still clears the flags, and the unconditional repaint removes the old highlight.
    if (auto* segment = findSegmentAt (e.position))
        if (auto* entry = segment->entry)
            handle (*entry);

    repaint();
}

void RoulletCircleButton::mouseMove (const juce::MouseEvent& e)
{
    dispatchToEntryUnderMouse (e, [&e] (One_CircleButtonInfo& entry) { entry.handleDirectly (One_CircleButtonInfo::moveEvent, e); });
}

void RoulletCircleButton::mouseExit (const juce::MouseEvent& e)
{
    dispatchToEntryUnderMouse (e, [&e] (One_CircleButtonInfo& entry) { entry.handleDirectly (One_CircleButtonInfo::exitEvent, e); });
}

void RoulletCircleButton::mouseDown (const juce::MouseEvent& e)
{
    dispatchToEntryUnderMouse (e, [&e] (One_CircleButtonInfo& entry) { entry.handleDirectly (One_CircleButtonInfo::downEvent, e); });
}

void RoulletCircleButton::mouseDrag (const juce::MouseEvent& e)
{
    dispatchToEntryUnderMouse (e, [&e] (One_CircleButtonInfo& entry) { entry.handleDirectly (One_CircleButtonInfo::dragEvent, e); });
}

void RoulletCircleButton::mouseUp (const juce::MouseEvent& e)
{
    dispatchToEntryUnderMouse (e, [&e] (One_CircleButtonInfo& entry) { entry.handleDirectly (One_CircleButtonInfo::upEvent, e); });
}

void RoulletCircleButton::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    dispatchToEntryUnderMouse (e, [&e, &wheel] (One_CircleButtonInfo& entry) { entry.handleWheelDirectly (e, wheel); });
}

//==============================================================================
void RoulletCircleButton::stepIndex (int delta)
{
    const auto numEntries = entries.size();

    if (numEntries == 0)
        return;

    auto next = index + delta;

    // Only one wrap is made: with 12 entries, 11 + 1 gives 0 and 0 - 1 gives 11, while 3 - 20
    // gives -17, then -5, which the clamp below turns into 0.
    if (next >= numEntries)
        next -= numEntries;
    else if (next < 0)
        next += numEntries;

    index = juce::jlimit (0, numEntries - 1, next);
    assignSegments();
}

void RoulletCircleButton::selectEntry (const One_CircleButtonInfo* entryToSelect, bool reassign)
{
    // indexOf() returns -1 for a null or foreign entry, which becomes 0. Without reassign the
    // segments keep their present entries until assignSegments() runs.
    index = juce::jmax (0, entries.indexOf (entryToSelect));

    if (reassign)
        assignSegments();
}

void RoulletCircleButton::selectLabel (const juce::String& text, bool reassign)
{
    const One_CircleButtonInfo* found = nullptr;

    // The search runs to the end, so the last match wins: with three labels repeated over six
    // entries, the first label selects entry 3.
    for (auto* entry : entries)
        if (entry->text == text)
            found = entry;

    selectEntry (found, reassign);
}

One_CircleButtonInfo* RoulletCircleButton::getCurrentEntry() const
{
    const auto numEntries = entries.size();
    // Rebuilding the entries leaves the index as it was, so it may lie past a shorter list; index
    // 10 with 8 entries yields entry 2.
    return numEntries > 0 ? entries.getUnchecked (index % numEntries) : nullptr;
}

void RoulletCircleButton::setPieceCount (int n)
{
    for (auto* segment : segments)
        segment->setPieceCount (n);

    invalidateFace();
}

bool RoulletCircleButton::isFullCircle() const
{
    constexpr auto fullTurn = juce::MathConstants<float>::twoPi;
    // Both angles are reduced to one turn before subtracting. The default 0 to 2 pi gives 0 - 0
    // and counts as full, while 0 to 4.7 gives 4.7 and counts as an open arc.
    return std::fmod (endAngle, fullTurn) - std::fmod (startAngle, fullTurn) < 1.0f;
}

//==============================================================================
void RoulletCircleButton::installDefaultHandlers (One_CircleButtonInfo& entry)
{
    // The handler refers to the entry that owns it. That holds because entries are separate heap
    // objects, whose addresses do not change when the array grows.
    entry.onPaint = [this, &entry] (juce::Graphics& g)
    {
        paintEntryLook (g, entry, juce::Colours::white, 2.0f, 0.0f);
    };

    entry.highlightFunction = [this, &entry] (juce::Graphics& g)
    {
        paintEntryHighlight (g, entry, juce::Colours::black, 2.5f);
    };
}

void RoulletCircleButton::paintEntryLook (juce::Graphics& g, const One_CircleButtonInfo& entry,
                                          juce::Colour outlineColour, float outlineWidth, float arcWidth) const
{
    const auto* segment = entry.segment;

    // An entry outside the visible window has no segment and so nothing to draw on.
    if (segment == nullptr)
        return;

    const auto k = getStrokeScale();

    g.setFont (getFont (0, segment->labelFontHeight, 1, 0.0f));
    g.setColour (textColour);
    segment->drawLabels (g, entry);

    g.setColour (outlineColour);
    segment->strokeBandOutlines (g, outlineWidth * k);

    if (arcWidth > 0.0f)
        g.strokePath (segment->outerArc, juce::PathStrokeType (arcWidth * k));
}

void RoulletCircleButton::paintEntryHighlight (juce::Graphics& g, const One_CircleButtonInfo& entry,
                                               juce::Colour highlightColour, float width) const
{
    if (const auto* segment = entry.segment)
    {
        g.setColour (highlightColour);
        // The segment's outline is in ring coordinates, so the caller must have applied the ring
        // transform, as paint() does; the stroke scale compensates the width for it.
        g.strokePath (segment->outline, juce::PathStrokeType (width * getStrokeScale()));
    }
}

} // namespace zuvi
