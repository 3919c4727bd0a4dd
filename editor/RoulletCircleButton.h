#pragma once

#include "drawing/DrawableImage_Bass.h"
#include "drawing/KeptLookImage.h"
#include "drawing/Matrix_Editable_Base.h"
#include "editor/One_CircleButton.h"
#include "editor/One_CircleButtonInfo.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace zuvi
{

/** The colour of a ring piece: a hue in degrees (any value; whole turns are dropped), with
    saturation and brightness 0 ... 1, opaque.
*/
juce::Colour makePanelColour (float hueDegrees, float saturation, float brightness);

/**
    A circular roulette: a ring of segmentCount labelled segments showing a cyclic list of
    entries. Segment i shows entry index + i, so stepping the index turns the labels round
    the ring; segment 0 is centred straight up and the others follow clockwise.

    The coloured ring is cached as an image (the DrawableImage_Bass part) and drawn through
    the transform of the Matrix_Editable_Base part, which scales it to the component's bounds
    when fitToBounds is set. Over it, each entry's paint handler draws its label, the entry
    under the mouse draws its highlightFunction, and centreDrawFunction draws last.

    What a paint shows but the mouse does not change (the ring drawn through its transform and
    every entry's label and outlines) is kept as a second image, the face: one ARGB image of
    the component's size in the pixels it is drawn at (times the display's scale), about 4 x
    width x height x scale² bytes (85 KB for the panel's 149 x 143 circle at scale 1). It is
    made again when the size, the display scale, the ring transform, the ring image, the
    entries or the segments' layout, or the text language change (see invalidateFace()), and
    otherwise copied as it is, without a transform, on every paint.

    The ring's mouse callbacks find the segment under the mouse and call the handler of the
    entry it shows at once, on the message thread, then repaint.

    After changing factors, colours or the arc, call layoutSegments() and redrawImage() (or
    resize the component), then repaint.
*/
class RoulletCircleButton  : public juce::Component,
                             public DrawableImage_Bass,
                             public Matrix_Editable_Base
{
public:
    RoulletCircleButton (juce::StringArray labelsToShow, int numSegments);
    ~RoulletCircleButton() override;

    using juce::Component::getWidth;
    using juce::Component::getHeight;
    using juce::Component::getBounds;
    using juce::Component::setSize;
    using DrawableImage_Bass::setSize;
    using juce::Component::setColour;
    using DrawableImage_Bass::setColour;

    /** Creates segmentCount new segments, segment i showing entry index + i. */
    virtual void rebuildSegments();

    /** Creates one entry per label (at least one per segment, the labels repeating), entry i
        with label i modulo the number of labels and the hue hueRange / labels x i + hueStart,
        each with the default look.
    */
    virtual void rebuildEntries();

    /** Gives every segment its angles and the radii for the present size. */
    virtual void layoutSegments();

    /** Lets segment i show entry index + i; turns the cached ring with the index when the arc
        is not a full circle.
    */
    virtual void assignSegments();

    /** Paints the coloured ring into the cached image. */
    void paintImage() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

    //==============================================================================
    /** Adds delta to the index, wrapped once into 0 ... entries - 1 (then clamped), and
        reassigns the segments.
    */
    void stepIndex (int delta);

    /** Makes the entry current (entry 0 when it is not one of ours). */
    void selectEntry (const One_CircleButtonInfo* entryToSelect, bool reassign);

    /** Makes the last entry with that text current (entry 0 when none has it). */
    void selectLabel (const juce::String& text, bool reassign);

    /** The entry at the index (modulo the number of entries), or nullptr without entries. */
    One_CircleButtonInfo* getCurrentEntry() const;

    /** Gives every segment n pieces (limited to 1 ... 10). */
    void setPieceCount (int n);

    /** The segment under a point of the component, or nullptr; every segment's hover flag
        is set to whether the point lies on it.
    */
    One_CircleButton* findSegmentAt (juce::Point<float> positionInComponent);

    /** Clears the hover flag of every segment. */
    void clearHover();

    /** False only for an arc that leaves a gap: the fractional turns of the end and start
        angles differ by at least one radian.
    */
    bool isFullCircle() const;

    int getIndex() const noexcept                               { return index; }
    int getNumEntries() const noexcept                          { return entries.size(); }
    One_CircleButtonInfo* getEntry (int i) const noexcept       { return entries[i]; }
    int getNumSegments() const noexcept                         { return segments.size(); }
    One_CircleButton* getSegment (int i) const noexcept         { return segments[i]; }

    /** The transform through which the cached ring and the labels are drawn (the
        Matrix_Editable_Base part, not the component's own transform).
    */
    juce::AffineTransform getRingTransform() const      { return Matrix_Editable_Base::getTransform(); }

    /** k = 4 x outerRadius / (W + H): the ring's scale undone, so that strokes drawn through
        the ring's transform keep their width on screen.
    */
    float getStrokeScale() const;

    /** Makes the next paint draw the face (ring, labels and outlines) anew. Every operation of
        this class that changes what the face shows calls it; call it after changing what an
        entry's paint handler draws by other means.
    */
    void invalidateFace() noexcept { ++faceGeneration; }

    /** The cached face, as the last paint made it (invalid before the first paint). */
    const juce::Image& getFace() const noexcept { return face.getImage(); }

    //==============================================================================
    std::function<void (juce::Graphics&, RoulletCircleButton*)> centreDrawFunction;
    juce::OwnedArray<One_CircleButtonInfo> entries;
    juce::OwnedArray<One_CircleButton> segments;
    juce::StringArray labels;
    juce::Colour textColour { juce::Colours::black };
    float hueStart = 30.0f;
    float hueRange = 120.0f;
    float saturation = 0.7f;
    float brightness = 0.8f;
    bool greyscale = false;
    int segmentCount;
    float startAngle = 0.0f;
    float endAngle = 6.2831855f;
    int index = 0;
    float outerFactor = 1.0f;
    float innerFactor = 0.5f;
    float outerRadius = 100.0f;
    float innerRadius = 200.0f;
    bool fitToBounds = false;

protected:
    /** The frame of every rebuildEntries(): deletes the entries and creates the new ones with
        their texts and hues; installHandlers then prepares each of them.
    */
    void rebuildEntriesWith (const std::function<void (One_CircleButtonInfo&)>& installHandlers);

    /** The frame of every rebuildSegments(): the new segments come from makeSegment. */
    void rebuildSegmentsWith (const std::function<One_CircleButton*()>& makeSegment);

    /** The default look: the labels in textColour, the band outlines in white at 2 k, and
        the hovered segment's outline in black at 2.5 k.
    */
    void installDefaultHandlers (One_CircleButtonInfo& entry);

    /** An entry's look: its labels in textColour, in the bold rounded font at the segment's
        label height, then the outlines of the segment's bands in outlineColour at
        outlineWidth x k and, for an arcWidth above 0, its outer arc at arcWidth x k.
    */
    void paintEntryLook (juce::Graphics& g, const One_CircleButtonInfo& entry,
                         juce::Colour outlineColour, float outlineWidth, float arcWidth) const;

    /** The outline of the entry's (outer) band in the colour, at width x k. */
    void paintEntryHighlight (juce::Graphics& g, const One_CircleButtonInfo& entry,
                              juce::Colour highlightColour, float width) const;

    /** The colour of piece k of segment i, greyed when greyscale is set. */
    juce::Colour getPieceColour (int segmentIndex, int piece, int numPieces) const;

    /** Sets the fitToBounds scale of the ring transform for the present size. */
    void updateFitScale();

    /** The segment under the mouse event, its entry handled by `handle`, then a repaint. */
    void dispatchToEntryUnderMouse (const juce::MouseEvent& e,
                                    const std::function<void (One_CircleButtonInfo&)>& handle);

private:
    /** What the face was made from besides its size and pixel scale: when any of it differs at a
        paint, the face is made anew. */
    struct FaceKey
    {
        juce::uint64 generation = 0;
        int textLanguages = 0;
        juce::AffineTransform ringTransform;

        bool operator== (const FaceKey& other) const noexcept;
    };

    FaceKey makeFaceKey() const;

    /** Draws the ring image through its transform and every entry's look over it. */
    void paintFace (juce::Graphics& g);

    KeptLookImage face;
    FaceKey faceKey;
    juce::uint64 faceGeneration = 1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RoulletCircleButton)
};

} // namespace zuvi
