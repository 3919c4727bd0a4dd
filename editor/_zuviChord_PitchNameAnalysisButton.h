#pragma once

#include "drawing/KeptLookImage.h"
#include "editor/_zuviChord_PitchNameButton.h"
#include "harmony/ChordAnalysis.h"
#include "harmony/ChordDetector.h"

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

    setPlayedChord() lays out notes that were played rather than voiced by a chord state (the
    held keys of the MIDI input), with the root, the bass and the name found for them.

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

    /** Notes played (not voiced by a chord state), with what was found for them: the key the
        intervals are measured from, the bass and the name for the box. */
    struct PlayedChord
    {
        juce::Array<int> notes; /**< ascending, each once */
        int rootNote = -1; /**< the key taken as the root; -1 when the notes are no chord */
        int bassNote = -1; /**< the lowest note */
        juce::String name; /**< what the name box shows */
        ChordDetector::Reading reading;

        /** Where the intervals are measured from: the root key, or the bass for no chord. */
        int getIntervalBase() const noexcept { return rootNote >= 0 ? rootNote : bassNote; }
    };

    /** What the keyboard shows for notes played (any order, doubles allowed), named by
        ChordDetector with the sharps or flats of `key` in the display language (at most
        ChordDetector::maxNotes notes: above that, the lowest).
        The root key is the lowest note of the root's pitch class, except for the doubled root
        below (inversion 3, C2 C3 E3 G3), where it is the second, as the instrument voices it:
        the bass is then the lower of the two. A reading without a root (one interval, no
        chord) has no root key: its intervals are measured from the bass and only the bass
        takes a role of its own. A single note is its own root. */
    static PlayedChord readPlayedNotes (const juce::Array<int>& notes, int key);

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

    /** Shows notes played rather than a chord state's chord (see readPlayedNotes()): the keys
        sounding them take the bass's role, the root's or the other one, each with its interval
        above the root key, the pairs are joined as for a chord, and the box shows the name.
        getChordState() is then null; setChord() shows a chord state again. */
    void setPlayedChord (PlayedChord played);

    /** True while the keyboard shows notes played (setPlayedChord()). */
    bool isShowingPlayedChord() const noexcept { return showingPlayed; }

    /** The notes played shown; empty unless isShowingPlayedChord(). */
    const PlayedChord& getPlayedChord() const noexcept { return played; }

    /** The role of a marked key's note: by the chord state, or by the played chord. */
    ChordNoteRole getRoleOf (int note) const;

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

    /** Marks the keys of chordNotes in the window and finds the pairs. */
    void layOutNotes();

    const PitchChordManager* chordState = nullptr;
    juce::Array<One_RouletButton_Info*> markedEntries;
    juce::Array<int> chordNotes;
    std::vector<CellPair> fifthPairs;
    std::vector<CellPair> minorThirdPairs;
    std::vector<CellPair> majorThirdPairs;
    std::vector<CellPair> octavePairs;
    PlayedChord played;
    bool showingPlayed = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (_zuviChord_PitchNameAnalysisButton)
};

} // namespace zuvi
