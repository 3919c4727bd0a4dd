#pragma once

#include "editor/ZuviChordComponent_Base.h"

namespace zuvi
{

/**
    The panel of "Default Mode": four columns of chord buttons (three of triads, one of seventh
    chords), the parameter selectors and the strip of the twelve pitch names.

    The first column shares the left quarter with the selector block and shows four chord
    types; the second shows six below the instance's "MIDI In" choice, the others seven.
    Hovering a chord button makes its chord the panel's
    chord, pressing plays it into the host through the MIDI message manager handed to the
    constructor (not owned; may be null, then nothing is sent).
*/
class ZuviChordComponent_ButtonMode  : public ZuviChordComponent_Base
{
public:
    /** The rows into which the panel's height is divided. */
    static constexpr int numRows = 7;

    explicit ZuviChordComponent_ButtonMode (MidiMessageManager* manager);
    ~ZuviChordComponent_ButtonMode() override;

    //==============================================================================
    /** Where the layout puts everything, for a panel of the given local bounds. */
    struct Layout  : SelectorAreas
    {
        juce::Rectangle<int> chordColumns[numChordControls];
        juce::Rectangle<int> pitchNameStrip;
        int logoWidth = 0, logoHeight = 0;
    };

    /** The golden-ratio layout: the strip takes the bottom `stripShare` (0.7 here) of the
        sixth golden rectangle's height, the four columns share the rest, and the selectors
        take the top three of `rows` rows of the first column; `withMidiIn`, the second column's
        top row holds the "MIDI In" choice. The analysis panels use the same layout without it,
        their keyboards in the strip's place.
    */
    static Layout computeLayout (juce::Rectangle<int> bounds, int rows, double stripShare = 0.7, bool withMidiIn = false);

private:
    void createChildren();
    void layOutChildren();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZuviChordComponent_ButtonMode)
};

} // namespace zuvi
