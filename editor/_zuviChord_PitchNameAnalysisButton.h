#pragma once

#include "drawing/KeptLookImage.h"
#include "editor/_zuviChord_PitchNameButton.h"
#include "harmony/ChordAnalysis.h"

#include <vector>

namespace zuvi
{

/**
    The analysis keyboard: a scrolling window of 24 cells over the MIDI notes 24 to 115, drawn
    as a piano keyboard.

    The seven pitch classes of C major are white keys and the other five black keys, whatever
    the main key; C cells carry their octave ("C3"). setChord() lays a chord state's notes on
    the keys: each sounded key in the window shows the role of its note (bass, root, other) and
    its interval above the root, and the overlay joins the notes that lie a fifth apart
    (brackets above, stacked downwards), a major or minor third apart (bands with the interval's
    name) and an octave apart (brackets below), with the chord's name in a box in the top-left
    corner. A bracket or band whose end has scrolled out of the window runs to the edge.

    Pressing a key makes its note the panel's chord root at octave offset 0, without sound; the
    wheel scrolls the window by one cell and lets the panel analyse its chords again. The
    handlers run on the message thread.
*/
class ZuviChordComponent_Base::_zuviChord_PitchNameAnalysisButton  : public ZuviChordComponent_Base::_zuviChord_PitchNameButton
{
public:
    /** The number of keys shown at once. */
    static constexpr int numVisibleKeys = 24;

    /** Two cells whose notes form one of the chord's analysed intervals. The entries, not the
        slots, are kept: when the window scrolls the drawing follows them. */
    struct CellPair
    {
        One_RouletButton_Info* lowerEntry = nullptr;
        One_RouletButton_Info* upperEntry = nullptr;
        NotePair pair;
    };

    /** A bracket of the overlay: the path lowerEnd, lowerCorner, upperCorner, upperEnd, with
        the stacking offset already applied. */
    struct Bracket
    {
        juce::Point<int> lowerEnd, lowerCorner, upperCorner, upperEnd;
    };

    /** A third band of the overlay and the interval name written on it. */
    struct Band
    {
        juce::Rectangle<int> area;
        juce::String text;
    };

    /** Everything the overlay draws for the chord and the window as they are now. */
    struct Overlay
    {
        std::vector<Bracket> fifthBrackets;
        std::vector<Band> thirdBands;          /**< major thirds first, then minor thirds */
        std::vector<Bracket> octaveBrackets;
        bool hasNameBox = false;
        juce::String chordName;
        juce::Rectangle<int> nameBox;           /**< the grey box */
        juce::Rectangle<int> nameArea;          /**< where the name is written */
    };

    //==============================================================================
    /** The notes "24" to "115", the window starting at "57". */
    explicit _zuviChord_PitchNameAnalysisButton (ZuviChordComponent_Base* owner);
    ~_zuviChord_PitchNameAnalysisButton() override;

    /** The strip's entries with the keys' look and mouse handlers. */
    void rebuildInfos() override;

    /** The sharp pitch name of the entry's note. */
    juce::String getEntryText (const One_RouletButton_Info& e) const override;

    /** True for the white keys: the pitch classes of C major. */
    bool isInScale (const One_RouletButton_Info& e) const override;

    /** Shows the chord of `state` (which may be null: no chord), whose notes in voiced order are
        `notes`: marks the keys in the window that sound them and finds the pairs the overlay
        joins.
    */
    void setChord (const PitchChordManager* state, juce::Array<int> notes);

    /** The overlay: brackets, bands and the chord-name box. */
    void paintOverChildren (juce::Graphics& g) override;

    /** The whole keyboard: the overlay spans the keys. */
    void repaintChangedCells() override { repaint(); }

    //==============================================================================
    /** The name a key shows: its pitch name, with flats when the main key's name contains "♭"
        or "F", and with the octave number on a C. */
    juce::String getCellName (const One_RouletButton_Info& e) const;

    /** The note of an entry. */
    static int getNoteOf (const One_RouletButton_Info& e)        { return e.text.getIntValue(); }

    /** What paintOverChildren() draws, computed for the present chord and window. */
    Overlay computeOverlay() const;

    const PitchChordManager* getChordState() const noexcept                 { return chordState; }
    const juce::Array<One_RouletButton_Info*>& getMarkedEntries() const noexcept   { return markedEntries; }
    const juce::Array<int>& getChordNotes() const noexcept                   { return chordNotes; }
    const std::vector<CellPair>& getFifthPairs() const noexcept              { return fifthPairs; }
    const std::vector<CellPair>& getMinorThirdPairs() const noexcept         { return minorThirdPairs; }
    const std::vector<CellPair>& getMajorThirdPairs() const noexcept         { return majorThirdPairs; }
    const std::vector<CellPair>& getOctavePairs() const noexcept             { return octavePairs; }

    /** True when the entry shows a note of the chord. */
    bool isMarked (const One_RouletButton_Info& e) const;

    /** The interval above the chord root that a marked key shows; empty for any other key. */
    juce::String getIntervalText (const One_RouletButton_Info& e) const;

private:
    void installKeyHandlers (One_RouletButton_Info& entry);
    void paintKey (juce::Graphics& g, const One_RouletButton_Info& e);

    /** What a key shows; `role` is -1 on a key that shows no interval. */
    struct KeyContent
    {
        bool inScale = false, mouseOver = false;
        int role = -1;
        juce::String intervalText, name;

        bool operator== (const KeyContent& other) const noexcept;
    };

    void paintKeyLook (juce::Graphics& g, int w, int h, const KeyContent& content);

    /** The kept look of the key in a slot (an opaque image of the key's size: about 6 KB for
        a key of the opening size, 27 x 70, so about 140 KB for the 24 slots of a keyboard) and
        what it was drawn from. */
    struct KeyImage
    {
        KeptLookImage look;
        KeyContent drawn;
    };

    std::vector<KeyImage> keyImages;   // by the slot's index
    void pressKey (const One_RouletButton_Info& e);
    void scrollKeys (const juce::MouseWheelDetails& wheel);

    /** The entries that show the pairs' notes, one CellPair per pair. */
    std::vector<CellPair> cellPairsOf (const juce::Array<NotePair>& pairs) const;

    /** Forgets the chord: no marks, no pairs. */
    void clearChord();

    const PitchChordManager* chordState = nullptr;
    juce::Array<One_RouletButton_Info*> markedEntries;
    juce::Array<int> chordNotes;
    std::vector<CellPair> fifthPairs;
    std::vector<CellPair> minorThirdPairs;
    std::vector<CellPair> majorThirdPairs;
    std::vector<CellPair> octavePairs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (_zuviChord_PitchNameAnalysisButton)
};

} // namespace zuvi
