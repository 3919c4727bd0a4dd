#pragma once

#include "editor/ZuviChordComponent_Base.h"

#include <memory>

namespace zuvi
{

/**
    The panel of "Analysis Mode 1": the Default panel's chord columns (all four of triads) and
    selectors, with the analysis keyboard in place of the pitch-name strip.

    The keyboard shows how the panel's current chord is built; every change of key, root, chord
    type, inversion or octave lays the chord on it again. The keyboard stands in the role of
    the pitch-name control (getPitchNameControl() returns it), so the panel base repaints it
    where it would repaint the strip; its role (controlId 3) keeps a change of key from
    scrolling it.

    "Analysis Mode 2" (ZuviChordComponent_AnalysisDouble) builds on it with six rows and a second
    keyboard for the snapshot.
*/
class ZuviChordComponent_Analysis  : public ZuviChordComponent_Base
{
public:
    /** The rows into which "Analysis Mode 1" divides its height. */
    static constexpr int numRows = 7;

    /** The panel on the processor's MIDI message manager (not owned; may be null, then nothing
        is sent), with chord columns of rowCount - 3 and rowCount slots. */
    ZuviChordComponent_Analysis (MidiMessageManager* manager, int rowCount);
    ~ZuviChordComponent_Analysis() override;

    //==============================================================================
    /** Lays the current chord on the keyboard (what the held keys sound while any is held). */
    void updateNotesDisplay() override;

    /** Kept for the playing panel's look; the keyboard shows the held keys' notes (see
        showPlayedNotes()), or, for a held key that sounds nothing, its chord. */
    void showHeldChord (const KeyChordTable::Chord* chord) override;

    /** While keys are held, the keyboard of the current chord lays out every note they sound,
        with the bass, the root found for them, each note's interval above it and their name
        (_zuviChord_PitchNameAnalysisButton::readPlayedNotes(), spelled by the panel's key);
        when the keys are let go it shows the panel's own chord again (or none, if the mouse
        had not picked one yet). The snapshot stays as it is. */
    void showPlayedNotes (const juce::Array<int>& notes) override;

    void mainKeyChanged (_zuviChord_ChildComponent_Base* source) override;
    void chordRootChanged (_zuviChord_ChildComponent_Base* source) override;
    void chordNameChanged (_zuviChord_ChildComponent_Base* source) override;
    void inversionChanged (_zuviChord_ChildComponent_Base* source) override;
    void octaveChanged (_zuviChord_ChildComponent_Base* source) override;
    void languageChanged() override;

    /** The analysis keyboard, which takes the pitch-name control's role. */
    _zuviChord_PitchNameButton* getPitchNameControl() override;

    _zuviChord_PitchNameAnalysisButton& getAnalysisKeyboard() noexcept     { return *analysisKeyboard; }

    //==============================================================================
    /** Where the layout puts everything, for a panel of the given local bounds. */
    struct Layout  : SelectorAreas
    {
        juce::Rectangle<int> chordColumns[numChordControls];
        juce::Rectangle<int> analysisKeyboard;
        juce::Rectangle<int> snapshotKeyboard;     /**< empty unless the band is split */
        int logoWidth = 0, logoHeight = 0;
    };

    /** The golden-ratio layout of the Default panel: the keyboards take the bottom
        `keyboardShare` of the sixth golden rectangle's height, full width (split in two halves,
        the lower for the snapshot, when `withSnapshot`); the four columns share the rest, and
        the selectors take the top three of `rows` rows of the first column.
    */
    static Layout computeLayout (juce::Rectangle<int> bounds, int rows, double keyboardShare, bool withSnapshot);

protected:
    /** Places the children at the layout's areas. Message thread. */
    void layOutChildren (const Layout& layout);

    std::unique_ptr<_zuviChord_PitchNameAnalysisButton> analysisKeyboard;

private:
    void createChildren();

    /** Lays on the keyboard what it shows now: the notes played, else a held key's chord, else
        the panel's own chord once one was shown. */
    void layOutCurrentChord();

    /** Before anything held shows: remembers whether the keyboard showed the panel's chord. */
    void noteWhatWasShown();

    bool ownChordShown = false;   // the keyboard showed the panel's own chord before a held key's

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZuviChordComponent_Analysis)
};

} // namespace zuvi
