/*
 * Builds a chord panel around an analysis keyboard and decides which notes that keyboard shows.
 * Changes made on the panel run the base class handler and then updateNotesDisplay(), while held
 * keys arrive through showHeldChord() and showPlayedNotes(); both ways end in
 * layOutCurrentChord(), which picks one source and hands it to the keyboard. The flag
 * ownChordShown remembers whether the panel's own chord was showing before keys were held, so that
 * letting go brings back the same view. Positions come from the button mode panel's layout, with
 * the keyboard in place of its pitch name strip.
 */
#include "editor/ZuviChordComponent_Analysis.h"
#include "editor/ZuviChordComponent_ButtonMode.h"

#include "drawing/GoldenRatio_Rectangle2D.h"
#include "editor/_zuviChord_ChordButton.h"
#include "editor/_zuviChord_ChordInvertTypeButton.h"
#include "editor/_zuviChord_CurrentChordNameButton.h"
#include "editor/_zuviChord_CurrentChordRootButton.h"
#include "editor/_zuviChord_CurrentMainKeyComp.h"
#include "editor/_zuviChord_CurrentOctaveButton.h"
#include "editor/_zuviChord_MidiChannelButton.h"
#include "editor/_zuviChord_PitchNameAnalysisButton.h"
#include "editor/_zuviChord_VelocityButton.h"
#include "harmony/ChordNames.h"

#include <cmath>

namespace zuvi
{

ZuviChordComponent_Analysis::ZuviChordComponent_Analysis (MidiMessageManager* manager, int rows)
    : ZuviChordComponent_Base (manager, rows)
{
    createChildren();
    setStandardLabels();
    installVelocityChannelToggle();

    // The bounds and the row count are read when the job runs, not when it is set, so the layout
    // fits the size the panel has by then.
    resizeThread.setJob ([this] { layOutChildren (computeLayout (getLocalBounds(), rowCount, 0.7, false)); });
}

ZuviChordComponent_Analysis::~ZuviChordComponent_Analysis() = default;

void ZuviChordComponent_Analysis::createChildren()
{
    // The first control is built with three rows fewer than the others: for a rowCount of 10 it is
    // given 7, the rest 10.
    addAndMakeVisible (setChordControl (0, new _zuviChord_ChordButton (this, getTriadNames(), rowCount - 3)));

    for (int i = 1; i < numChordControls; ++i)
        addAndMakeVisible (setChordControl (i, new _zuviChord_ChordButton (this, getTriadNames(), rowCount)));

    addAndMakeVisible (setChordRootSelector (new _zuviChord_CurrentChordRootButton (this)));
    addAndMakeVisible (setInversionSelector (new _zuviChord_ChordInvertTypeButton (this)));

    // Owned here rather than handed to a base class setter; the base class reaches it through
    // getPitchNameControl(). Until this line has run the pointer is null, which is why the display
    // methods test it.
    analysisKeyboard = std::make_unique<_zuviChord_PitchNameAnalysisButton> (this);
    addAndMakeVisible (*analysisKeyboard);

    addAndMakeVisible (setChordNameSelector (new _zuviChord_CurrentChordNameButton (this)));
    addAndMakeVisible (setOctaveSelector (new _zuviChord_CurrentOctaveButton (this)));
    addAndMakeVisible (setMainKeySelector (new _zuviChord_CurrentMainKeyComp (this)));
    addAndMakeVisible (setVelocitySelector (new _zuviChord_VelocityButton (this)));

    // Shares the velocity selector's place and takes it on a right click.
    addChildComponent (setMidiChannelSelector (new _zuviChord_MidiChannelButton (this)));
}

//==============================================================================
void ZuviChordComponent_Analysis::updateNotesDisplay()
{
    // The panel's own chord changed (or the window scrolled): it shows whenever no key is held.
    ownChordShown = true;
    layOutCurrentChord();
}

void ZuviChordComponent_Analysis::showHeldChord (const KeyChordTable::Chord* chord)
{
    // Has to come before the base class takes the chord: afterwards the panel may already count as
    // showing a held one, and the keyboard's earlier state would not be recorded.
    noteWhatWasShown();
    ZuviChordComponent_Base::showHeldChord (chord);
    layOutCurrentChord();
}

void ZuviChordComponent_Analysis::showPlayedNotes (const juce::Array<int>& notes)
{
    noteWhatWasShown();
    ZuviChordComponent_Base::showPlayedNotes (notes);
    layOutCurrentChord();
}

// Records whether the own chord is on the keyboard, but only while nothing held is shown. With the
// own chord showing, a first key sets the flag to true; a second key leaves it alone, as the
// keyboard then describes the held notes; after the last release the flag still says true and the
// own chord returns. Had the keyboard been blank before the first key, it would go blank again.
void ZuviChordComponent_Analysis::noteWhatWasShown()
{
    const auto showsHeld = isShowingHeldChord() || ! getPlayedNotes().isEmpty();

    if (! showsHeld && analysisKeyboard != nullptr)
        ownChordShown = analysisKeyboard->getChordState() != nullptr;
}

void ZuviChordComponent_Analysis::layOutCurrentChord()
{
    if (analysisKeyboard == nullptr)
        return;

    // The order of the branches is the priority: played notes win over a held chord, and that over
    // the panel's own chord. The last branch clears the keyboard, so held notes do not linger
    // after release when no own chord was showing. The main key is loaded afresh for each reading.
    if (! getPlayedNotes().isEmpty())
        analysisKeyboard->setPlayedChord (_zuviChord_PitchNameAnalysisButton::readPlayedNotes (getPlayedNotes(), mainKey.load()));
    else if (isShowingHeldChord())
        analysisKeyboard->setChord (&getShownChord(), getHeldChordNotes());
    else if (ownChordShown)
        analysisKeyboard->setChord (this, getCurrentChordNotes (false));
    else
        analysisKeyboard->setChord (nullptr, {});

    analysisKeyboard->repaint();
}

void ZuviChordComponent_Analysis::mainKeyChanged (_zuviChord_ChildComponent_Base* source)
{
    // The base class handles the change first, so that the notes laid out next are read after it.
    // The four handlers below keep the same order.
    ZuviChordComponent_Base::mainKeyChanged (source);
    updateNotesDisplay();
}

void ZuviChordComponent_Analysis::chordRootChanged (_zuviChord_ChildComponent_Base* source)
{
    ZuviChordComponent_Base::chordRootChanged (source);
    updateNotesDisplay();
}

void ZuviChordComponent_Analysis::chordNameChanged (_zuviChord_ChildComponent_Base* source)
{
    ZuviChordComponent_Base::chordNameChanged (source);
    updateNotesDisplay();
}

void ZuviChordComponent_Analysis::inversionChanged (_zuviChord_ChildComponent_Base* source)
{
    ZuviChordComponent_Base::inversionChanged (source);
    updateNotesDisplay();
}

void ZuviChordComponent_Analysis::octaveChanged (_zuviChord_ChildComponent_Base* source)
{
    ZuviChordComponent_Base::octaveChanged (source);
    updateNotesDisplay();
}

// Does not go through updateNotesDisplay(), which would set ownChordShown and bring up an own
// chord that was not showing. A plain repaint is enough unless played notes are shown, since their
// reading has to be made again.
void ZuviChordComponent_Analysis::languageChanged()
{
    ZuviChordComponent_Base::languageChanged();

    // The name of what is played is written in the language.
    if (! getPlayedNotes().isEmpty())
        layOutCurrentChord();
    else if (analysisKeyboard != nullptr)
        analysisKeyboard->repaint();
}

ZuviChordComponent_Base::_zuviChord_PitchNameButton* ZuviChordComponent_Analysis::getPitchNameControl()
{
    return analysisKeyboard.get();
}

//==============================================================================
ZuviChordComponent_Analysis::Layout ZuviChordComponent_Analysis::computeLayout (juce::Rectangle<int> bounds, int rows,
                                                                               double keyboardShare, bool withSnapshot)
{
    // The Default panel's layout, with the keyboards in the strip's band.
    const auto columns = ZuviChordComponent_ButtonMode::computeLayout (bounds, rows, keyboardShare);

    Layout layout;
    // Copies just the selector areas both layouts inherit; the chord columns and the logo size lie
    // outside that shared part and are copied one by one below.
    static_cast<SelectorAreas&> (layout) = columns;
    std::copy (std::begin (columns.chordColumns), std::end (columns.chordColumns), std::begin (layout.chordColumns));
    layout.logoWidth = columns.logoWidth;
    layout.logoHeight = columns.logoHeight;

    auto keyboardBand = columns.pitchNameStrip;

    // The snapshot keyboard is cut from the bottom of the band, which shrinks the band, so this
    // must precede handing the rest to the analysis keyboard. With a golden section height of 101
    // and a share of 0.7, 70.7 * 0.5 = 35.35 gives 35 pixels.
    if (withSnapshot)
    {
        GoldenRatio_Rectangle2D<int> golden (bounds);
        const auto keyboardHeight = keyboardShare * (double) golden.getSub (6).getHeight();
        layout.snapshotKeyboard = keyboardBand.removeFromBottom ((int) (keyboardHeight * 0.5));
    }

    layout.analysisKeyboard = keyboardBand;
    return layout;
}

// Controls are numbered from 1 and columns from 0, so control 2 takes column 1. The snapshot area
// is not placed here; the job set in the constructor asks for a layout without one.
void ZuviChordComponent_Analysis::layOutChildren (const Layout& layout)
{
    logoImage.setSize (layout.logoWidth, layout.logoHeight, true);

    placeIfPresent (getChordControl2(), layout.chordColumns[1]);
    placeIfPresent (getChordControl3(), layout.chordColumns[2]);
    placeIfPresent (getChordControl4(), layout.chordColumns[3]);
    placeSelectors (layout);
    placeIfPresent (getChordControl1(), layout.chordColumns[0]);
    placeIfPresent (analysisKeyboard.get(), layout.analysisKeyboard);
}

} // namespace zuvi
