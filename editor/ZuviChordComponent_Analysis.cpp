#include "editor/ZuviChordComponent_Analysis.h"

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

    resizeThread.setJob ([this] { layOutChildren (computeLayout (getLocalBounds(), rowCount, 0.7, false)); });
}

ZuviChordComponent_Analysis::~ZuviChordComponent_Analysis() = default;

void ZuviChordComponent_Analysis::createChildren()
{
    addAndMakeVisible (setChordControl (0, new _zuviChord_ChordButton (this, getTriadNames(), rowCount - 3)));

    for (int i = 1; i < numChordControls; ++i)
        addAndMakeVisible (setChordControl (i, new _zuviChord_ChordButton (this, getTriadNames(), rowCount)));

    addAndMakeVisible (setChordRootSelector (new _zuviChord_CurrentChordRootButton (this)));
    addAndMakeVisible (setInversionSelector (new _zuviChord_ChordInvertTypeButton (this)));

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
    if (analysisKeyboard == nullptr)
        return;

    analysisKeyboard->setChord (this, getCurrentChordNotes (false));
    analysisKeyboard->repaint();
}

void ZuviChordComponent_Analysis::mainKeyChanged (_zuviChord_ChildComponent_Base* source)
{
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

void ZuviChordComponent_Analysis::languageChanged()
{
    ZuviChordComponent_Base::languageChanged();

    if (analysisKeyboard != nullptr)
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
    Layout layout;

    const auto localBounds = bounds;
    const auto panelRight = bounds.getRight();

    GoldenRatio_Rectangle2D<int> golden (bounds);
    const auto keyboardHeight = keyboardShare * (double) golden.getSub (6).getHeight();

    auto top = bounds.removeFromTop ((int) std::ceil ((double) bounds.getHeight() - keyboardHeight));
    auto firstColumn = top.removeFromLeft (top.getWidth() / 4);
    const auto c = firstColumn.getWidth();
    const auto h = firstColumn.getHeight();

    layout.logoWidth = c / 8;
    layout.logoHeight = (h / 6) / 4;

    layout.chordColumns[1] = { firstColumn.getX() + c,     firstColumn.getY(), c, h };
    layout.chordColumns[2] = { firstColumn.getX() + 2 * c, firstColumn.getY(), c, h };

    const auto lastColumnX = juce::jmin (firstColumn.getX() + 3 * c, panelRight);
    layout.chordColumns[3] = { lastColumnX, firstColumn.getY(), panelRight - lastColumnX, h };

    const auto r = rows > 0 ? (int) std::floor ((float) h / (float) rows) : 0;
    auto selectorBlock = firstColumn.removeFromTop (3 * r);
    auto left = selectorBlock.removeFromTop (r);
    const auto right = left.removeFromRight ((left.getWidth() / 5) * 3);

    layout.octave = left;
    layout.velocityAndChannel = right;
    layout.chordRoot = left.translated (0, r);
    layout.chordName = right.translated (0, r);
    layout.mainKey = left.translated (0, 2 * r);
    layout.inversion = right.translated (0, 2 * r);

    layout.chordColumns[0] = firstColumn;

    auto keyboardBand = localBounds.withTop (localBounds.getBottom() - (int) keyboardHeight);

    if (withSnapshot)
        layout.snapshotKeyboard = keyboardBand.removeFromBottom ((int) (keyboardHeight * 0.5));

    layout.analysisKeyboard = keyboardBand;
    return layout;
}

void ZuviChordComponent_Analysis::layOutChildren (const Layout& layout)
{
    const juce::MessageManagerLock mml (juce::Thread::getCurrentThread());

    if (! mml.lockWasGained())
        return;

    logoImage.setSize (layout.logoWidth, layout.logoHeight, true);

    const auto place = [] (juce::Component* control, juce::Rectangle<int> area)
    {
        if (control != nullptr)
            control->setBounds (area);
    };

    place (getChordControl2(), layout.chordColumns[1]);
    place (getChordControl3(), layout.chordColumns[2]);
    place (getChordControl4(), layout.chordColumns[3]);

    place (getOctaveSelector(), layout.octave);
    place (getVelocitySelector(), layout.velocityAndChannel);
    place (getMidiChannelSelector(), layout.velocityAndChannel);
    place (getChordRootSelector(), layout.chordRoot);
    place (getChordNameSelector(), layout.chordName);
    place (getMainKeySelector(), layout.mainKey);
    place (getInversionSelector(), layout.inversion);

    place (getChordControl1(), layout.chordColumns[0]);
    place (analysisKeyboard.get(), layout.analysisKeyboard);
}

} // namespace zuvi
