#pragma once

#include "editor/RouletteButton.h"
#include "editor/ZuviChordComponent_Base.h"
#include "harmony/ChordAnalysis.h"

#include <vector>

namespace zuvi
{

/**
    The pitch-name strip: twelve cells, one per pitch class, side by side.

    Each cell shows whether its pitch class lies in the panel's main key (light or dark
    background), its harmonic function in that key, and how the panel's current chord uses it:
    the role image (bass, root or other note), the interval above the root, the note's place in
    the voicing and a "Root" or "Bass" tag. Names are spelled with flats in the keys that call
    for them. What the cells show is worked out from the panel's chord state once for each key,
    chord and text language (see getPreparedCell()); paints in between only read it.

    The strip keeps its pixels as one opaque image of its size in the pixels it is drawn at
    (3 x width x height x scale² bytes: about 190 KB for the Default panel's 647 x 98 strip),
    copied in one piece on every paint. A cell is painted into it again only when what it
    shows or the mouse over it changed, or when it was repainted (a size or display scale
    change repaints them all).

    Pressing a cell makes its pitch class the chord root; the wheel steps the chord-root
    selector. The strip itself only moves when the panel selects the main key's name.

    The analysis keyboard derives from it and overrides the entry operations.
*/
class ZuviChordComponent_Base::_zuviChord_PitchNameButton  : public RouletteButton,
                                                             public ZuviChordComponent_Base::_zuviChord_ChildComponent_Base
{
public:
    /** The Default and circle panels pass getPitchNameTable (false) and 12. */
    _zuviChord_PitchNameButton (ZuviChordComponent_Base* owner, juce::StringArray cellValues, int numVisibleSlots);

    void rebuildInfos() override;

    /** The pitch name an entry stands for. */
    virtual juce::String getEntryText (const One_RouletButton_Info& e) const;

    /** True when the entry's pitch is one of the main key's major scale. */
    virtual bool isInScale (const One_RouletButton_Info& e) const;

    virtual bool isTonic (const One_RouletButton_Info& e) const;
    virtual bool isSubdominant (const One_RouletButton_Info& e) const;
    virtual bool isDominant (const One_RouletButton_Info& e) const;
    virtual bool isLeadingTone (const One_RouletButton_Info& e) const;

    /** The name a cell shows: getEntryText(), respelled with flats when the panel's main key
        uses them. */
    juce::String getDisplayedName (const One_RouletButton_Info& e) const;

    /** Asks for a repaint of the cells that would now look different from what the kept image
        holds of them: what a cell shows changed (key, chord, language), or its slot shows another
        entry. Every change of the panel that the strip shows comes through here, so that a
        hover that changes the chord repaints a few cells rather than the whole strip. The
        analysis keyboard, whose overlay spans its keys, repaints whole.
    */
    virtual void repaintChangedCells();

    DrawableImage_FunctionalImage& getRootImage() noexcept     { return rootImage; }
    DrawableImage_FunctionalImage& getBassImage() noexcept     { return bassImage; }
    DrawableImage_FunctionalImage& getOtherImage() noexcept    { return otherImage; }

protected:
    /** What one cell shows, worked out for the panel's key, chord and language. */
    struct PreparedCell
    {
        bool inScale = false;
        juce::String harmonicFunctionName; /**< empty when the pitch has no function in the key */
        juce::String displayedName;
        PitchClassMark mark;
        juce::uint64 version = 0; /**< changes whenever anything above changes */

        bool showsTheSameAs (const PreparedCell& other) const;
    };

    /** The entry's cell as the panel stands now. The twelve cells are worked out together when
        the main key, the chord (type, root, octave, inversion), the text language or the
        entries changed since they were last worked out; otherwise they are read as they are.
    */
    const PreparedCell& getPreparedCell (const One_RouletButton_Info& e);

    /** Works the cells out again if what they were worked out from changed (see getPreparedCell()). */
    void prepareCells();

    /** Paints one cell's look straight into `g` (the kept strip image, as a rule). */
    void paintCell (juce::Graphics& g, const One_RouletButton_Info& e);

    /** The look of one cell of the given size at the origin: background, chord marks, harmonic
        label, hover box and name. */
    void paintCellLook (juce::Graphics& g, const PreparedCell& prepared, int w, int h, bool mouseOver);

    /** The role image, interval, position and tag of the entry's pitch class, if the chord
        sounds it. */
    void paintChordMarks (juce::Graphics& g, const PitchClassMark& mark, juce::Rectangle<int> cell);

    /** Where a role frame lies in a cell of the given size: all of it but the top sixth, which
        stays clear for the harmonic label. */
    static juce::Rectangle<int> roleFrameArea (int w, int h) noexcept;

    /** The frame of a chord note's role (bass, root, other) in a cell of the given size at the
        origin, over roleFrameArea(). The frames are opaque images of that area, so a cell's
        look copies them rather than blending them. */
    void drawRoleFrame (juce::Graphics& g, ChordNoteRole role, int w, int h);

    /** The pitch class of the entry, 0 to 11. */
    int getPitchClassOf (const One_RouletButton_Info& e) const;

    DrawableImage_FunctionalImage rootImage;
    DrawableImage_FunctionalImage bassImage;
    DrawableImage_FunctionalImage otherImage;

private:
    /** What the prepared cells were worked out from. */
    struct PreparedFor
    {
        juce::uint64 entriesGeneration = 0;
        int mainKey = 0, chordRoot = 0, octaveOffset = 0, inversion = 0, languages = 0;
        juce::String chordType;

        bool operator== (const PreparedFor& other) const noexcept;
    };

    PreparedFor describePanel() const;

    void pressCell (const One_RouletButton_Info& e);
    void turnRoot (const juce::MouseWheelDetails& wheel);

    std::vector<PreparedCell> preparedCells;   // by the entry's index

    /** The cells whose look differs from what the kept image holds of them, which from now on
        counts as holding their present look (the image paints them again at once). */
    juce::RectangleList<int> findStaleCells();

    /** What the kept image holds of a slot: the entry's index, the version of what it showed
        and the mouse over it. */
    struct KeptCell
    {
        int entryIndex = -1;
        juce::uint64 version = 0;
        bool mouseOver = false;

        bool operator!= (const KeptCell& other) const noexcept
        {
            return entryIndex != other.entryIndex || version != other.version || mouseOver != other.mouseOver;
        }
    };

    std::vector<KeptCell> keptBySlot;   // by the slot's index
    juce::uint64 lastCellVersion = 0;
    PreparedFor preparedFor;
    juce::uint64 entriesGeneration = 1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (_zuviChord_PitchNameButton)
};

} // namespace zuvi
