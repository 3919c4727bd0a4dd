/*
 * Builds a chord panel and computes where its controls go. The constructor creates the children
 * through the base's role setters, then labels them and links the velocity and MIDI-channel
 * selectors, which needs both to exist. It leaves the layout as the job of resizeThread, which
 * resized() runs on the calling thread. That job passes the current bounds to computeLayout(),
 * which only does arithmetic and touches no control, and then hands the resulting rectangles to
 * the children.
 */
#include "editor/ZuviChordComponent_ButtonMode.h"

#include "drawing/GoldenRatio_Rectangle2D.h"
#include "editor/_zuviChord_ChordButton.h"
#include "editor/_zuviChord_ChordInvertTypeButton.h"
#include "editor/_zuviChord_CurrentChordNameButton.h"
#include "editor/_zuviChord_CurrentChordRootButton.h"
#include "editor/_zuviChord_CurrentMainKeyComp.h"
#include "editor/_zuviChord_CurrentOctaveButton.h"
#include "editor/_zuviChord_MidiChannelButton.h"
#include "editor/_zuviChord_MidiInButton.h"
#include "editor/_zuviChord_PitchNameButton.h"
#include "editor/_zuviChord_VelocityButton.h"
#include "harmony/ChordNames.h"
#include "harmony/PitchNames.h"

#include <cmath>

namespace zuvi
{

ZuviChordComponent_ButtonMode::ZuviChordComponent_ButtonMode (MidiMessageManager* manager)
    : ZuviChordComponent_Base (manager, numRows)
{
    createChildren();
    setStandardLabels();
    installVelocityChannelToggle();

    resizeThread.setJob ([this] { layOutChildren(); });
}

ZuviChordComponent_ButtonMode::~ZuviChordComponent_ButtonMode() = default;

void ZuviChordComponent_ButtonMode::createChildren()
{
    addDefaultChordColumns();

    // Each setter takes ownership and returns the same pointer, so addAndMakeVisible() only
    // parents the control and must not be given a second owner.
    addAndMakeVisible (setChordRootSelector (new _zuviChord_CurrentChordRootButton (this)));
    addAndMakeVisible (setInversionSelector (new _zuviChord_ChordInvertTypeButton (this)));
    addAndMakeVisible (setPitchNameControl (new _zuviChord_PitchNameButton (this, getPitchNameTable (false), 12)));
    addAndMakeVisible (setChordNameSelector (new _zuviChord_CurrentChordNameButton (this)));
    addAndMakeVisible (setOctaveSelector (new _zuviChord_CurrentOctaveButton (this)));
    addAndMakeVisible (setMainKeySelector (new _zuviChord_CurrentMainKeyComp (this)));
    addAndMakeVisible (setVelocitySelector (new _zuviChord_VelocityButton (this)));

    // Shares the velocity selector's place and takes it on a right click.
    addChildComponent (setMidiChannelSelector (new _zuviChord_MidiChannelButton (this)));

    addAndMakeVisible (setMidiInSelector (new _zuviChord_MidiInButton (this)));
}

//==============================================================================
ZuviChordComponent_ButtonMode::Layout ZuviChordComponent_ButtonMode::computeLayout (juce::Rectangle<int> bounds, int rows,
                                                                                    double stripShare, bool withMidiIn)
{
    Layout layout;

    // Copied because removeFromTop() below shrinks bounds, while the strip is measured from the
    // full panel.
    const auto localBounds = bounds;
    const auto panelRight = bounds.getRight();

    GoldenRatio_Rectangle2D<int> golden (bounds);
    const auto stripHeight = stripShare * (double) golden.getSub (6).getHeight();

    // Rounding up here matches the strip's rounding down below, so the two meet without gap or
    // overlap: height 500 with stripHeight 80.5 gives a top of 420 and a strip of 80.
    auto top = bounds.removeFromTop ((int) std::ceil ((double) bounds.getHeight() - stripHeight));
    auto firstColumn = top.removeFromLeft (top.getWidth() / 4);
    const auto c = firstColumn.getWidth();
    const auto h = firstColumn.getHeight();

    layout.logoWidth = c / 8;
    layout.logoHeight = (h / 6) / 4;

    layout.chordColumns[1] = { firstColumn.getX() + c,     firstColumn.getY(), c, h };
    layout.chordColumns[2] = { firstColumn.getX() + 2 * c, firstColumn.getY(), c, h };

    // The last column absorbs the remainder of the division by four: a width of 803 gives three
    // columns of 200 and a last one of 203.
    const auto lastColumnX = juce::jmin (firstColumn.getX() + 3 * c, panelRight);
    layout.chordColumns[3] = { lastColumnX, firstColumn.getY(), panelRight - lastColumnX, h };

    // Zero rows would divide by zero, so the row height becomes 0 instead.
    const auto r = rows > 0 ? (int) std::floor ((float) h / (float) rows) : 0;
    // Cuts three rows off firstColumn, so what remains is the first chord column: h = 425 with 7
    // rows gives r = 60 and leaves 245. The assignment overwrites every SelectorAreas field, so
    // midiIn must be set after it.
    static_cast<SelectorAreas&> (layout) = computeSelectorAreas (firstColumn.removeFromTop (3 * r).withHeight (r));
    layout.chordColumns[0] = firstColumn;

    if (withMidiIn)
        layout.midiIn = layout.chordColumns[1].removeFromTop (r);

    layout.pitchNameStrip = localBounds.withTop (localBounds.getBottom() - (int) stripHeight);
    return layout;
}

void ZuviChordComponent_ButtonMode::layOutChildren()
{
    const auto layout = computeLayout (getLocalBounds(), rowCount, 0.7, true);

    logoImage.setSize (layout.logoWidth, layout.logoHeight, true);

    placeIfPresent (getChordControl2(), layout.chordColumns[1]);
    placeIfPresent (getChordControl3(), layout.chordColumns[2]);
    placeIfPresent (getChordControl4(), layout.chordColumns[3]);
    placeSelectors (layout);
    placeIfPresent (getChordControl1(), layout.chordColumns[0]);
    placeIfPresent (getPitchNameControl(), layout.pitchNameStrip);
}

} // namespace zuvi
