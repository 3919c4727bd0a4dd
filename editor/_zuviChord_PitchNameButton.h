#pragma once

#include "editor/RouletteButton.h"
#include "editor/ZuviChordComponent_Base.h"

namespace zuvi
{

/**
    The pitch-name strip: twelve cells, one per pitch class, side by side.

    Each cell shows whether its pitch class lies in the panel's main key (light or dark
    background), its harmonic function in that key, and how the panel's current chord uses it:
    the role image (bass, root or other note), the interval above the root, the note's place in
    the voicing and a "Root" or "Bass" tag. Names are spelled with flats in the keys that call
    for them. Everything is read from the panel's chord state at each paint.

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

    DrawableImage_FunctionalImage& getRootImage() noexcept     { return rootImage; }
    DrawableImage_FunctionalImage& getBassImage() noexcept     { return bassImage; }
    DrawableImage_FunctionalImage& getOtherImage() noexcept    { return otherImage; }

protected:
    /** The look of one cell: background, chord marks, harmonic label, hover box and name. */
    void paintCell (juce::Graphics& g, const One_RouletButton_Info& e);

    /** The role image, interval, position and tag of the entry's pitch class, if the chord
        sounds it. */
    void paintChordMarks (juce::Graphics& g, const One_RouletButton_Info& e, juce::Rectangle<int> cell);

    /** The pitch class of the entry, 0 to 11. */
    int getPitchClassOf (const One_RouletButton_Info& e) const;

    DrawableImage_FunctionalImage rootImage;
    DrawableImage_FunctionalImage bassImage;
    DrawableImage_FunctionalImage otherImage;

private:
    void pressCell (const One_RouletButton_Info& e);
    void turnRoot (const juce::MouseWheelDetails& wheel);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (_zuviChord_PitchNameButton)
};

} // namespace zuvi
