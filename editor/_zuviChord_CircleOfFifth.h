#pragma once

#include "editor/RoulletCircleButton_Double.h"
#include "editor/ZuviChordComponent_Base.h"

#include <functional>
#include <memory>
#include <vector>

namespace zuvi
{

/**
    The circle of fifths of a chord panel: twelve keys in fifths order round the ring, their
    relative minors on the inner band, the current key written in the middle.

    Turning the wheel over the ring turns the labels by one key and makes the key at the top
    the panel's main key everywhere (main-key selector, pitch-name strip, chord lists that
    follow the key). A left click on either band of a segment makes its key the chord root.
    A right click switches to the next of thirteen ring styles.

    Its handlers run on the message thread, called by the ring's own mouse callbacks.
*/
class ZuviChordComponent_Base::_zuviChord_CircleOfFifth  : public RoulletCircleButton_Double,
                                                          public ZuviChordComponent_Base::_zuviChord_ChildComponent_Base
{
public:
    /**
        The ring's styles: radii, split, colours and label colour, applied in turn by
        advance(). Every time the cycle reaches the last style, the piece count of the
        segments alternates between 2 and 1.
    */
    class CircleStyleList
    {
    public:
        using Style = std::function<void (_zuviChord_CircleOfFifth*)>;

        /** The thirteen styles; the current one is style 0 with two pieces. */
        CircleStyleList();

        /** Moves to the next style (after the last, back to the first), applies it and the
            piece count, and repaints the ring image.
        */
        void advance (_zuviChord_CircleOfFifth& circle);

        int getIndex() const noexcept                { return index; }

        /** How many times advance() ran, counted round the cycle after which the styles and
            piece counts repeat (twice the number of styles). */
        int getSteps() const noexcept { return steps; }
        int getCycleLength() const noexcept { return 2 * getNumStyles(); }
        int getPieceCountToggle() const noexcept     { return pieceCountToggle; }
        int getNumStyles() const noexcept            { return (int) styles.size(); }

    private:
        std::vector<Style> styles;
        int index = 0;
        int pieceCountToggle = 2;
        int steps = 0;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CircleStyleList)
    };

    /** A ring of segmentCount segments showing the keys (labels) and their relative minors
        (innerLabels), with the handlers installed on every entry.
    */
    _zuviChord_CircleOfFifth (ZuviChordComponent_Base* owner, juce::StringArray keyLabels,
                              juce::StringArray minorLabels, int numSegments);
    ~_zuviChord_CircleOfFifth() override;

    /** The entries of the two-band ring, each with the circle's handlers and looks. */
    void rebuildEntries() override;

    /** Applies the next style and posts "Circle Of Fifth Style". */
    void advanceStyle();

    const CircleStyleList& getStyles() const noexcept       { return *styles; }

    /** Advances the style, without a notification, until it has been advanced `steps` times
        round its cycle: a kept style being restored. */
    void restoreStyle (int steps);

    /** Turns the ring so that entry `index` is at the top, without changing the main key: a
        kept rotation being restored (the key is restored on its own). */
    void restoreRotation (int index);

private:
    void installHandlers (One_CircleButtonInfo& entry);

    /** Makes the entry's key the chord root of the panel. */
    void chooseRoot (const One_CircleButtonInfo& entry);

    /** Turns the ring by one key and makes the key at the top the main key. */
    void turn (const juce::MouseWheelDetails& wheel);

    void paintCentre (juce::Graphics& g);

    std::unique_ptr<CircleStyleList> styles;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (_zuviChord_CircleOfFifth)
};

} // namespace zuvi
