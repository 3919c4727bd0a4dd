/*
 * Runs a page on which chords are collected into a row of slots, edited, auditioned, captured from
 * playing and dragged out as a file. An edit copies the progression, changes the copy and passes
 * it to commitEdit(), which wraps both versions in an Edit for the undo manager; showProgression()
 * then installs the result and rebuilds the voiced notes, the names and the row. Choosing a slot
 * skips the undo history. Pressing a slot records the notes it starts in heldNotes, and
 * releaseSlot() ends them. The page's own tempo applies only while the host reports none.
 */
#include "editor/ZuviChordComponent_Progression.h"

#include "harmony/ProgressionExport.h"
#include "harmony/ProgressionVoicer.h"
#include "editor/ZuviChordComponent_ButtonMode.h"
#include "editor/_zuviChord_ChordButton.h"
#include "editor/_zuviChord_ChordInvertTypeButton.h"
#include "editor/_zuviChord_CurrentChordNameButton.h"
#include "editor/_zuviChord_CurrentChordRootButton.h"
#include "editor/_zuviChord_CurrentMainKeyComp.h"
#include "editor/_zuviChord_CurrentOctaveButton.h"
#include "editor/_zuviChord_MidiChannelButton.h"
#include "editor/_zuviChord_MidiInButton.h"
#include "editor/_zuviChord_ProgressionRow.h"
#include "editor/_zuviChord_VelocityButton.h"
#include "harmony/ChordNames.h"

#include <cmath>

namespace zuvi
{

/** One edit of the row, kept as the progression before and after it. */
class ZuviChordComponent_Progression::Edit : public juce::UndoableAction
{
public:
    // Holds two complete copies, so undo and redo restore the selection and the voice leading
    // switch along with the slots and need no inverse operation for each kind of edit.
    Edit (ZuviChordComponent_Progression& p, Progression beforeEdit, Progression afterEdit)
        : page (p), before (std::move (beforeEdit)), after (std::move (afterEdit)) {}

    // Runs once when the edit is committed and again on each redo, so a first edit and a repeated
    // one take the same path through showProgression().
    bool perform() override
    {
        page.showProgression (after, true);
        return true;
    }

    bool undo() override
    {
        page.showProgression (before, true);
        return true;
    }

    // Counts an edit as one unit towards the undo manager's limit, however long the progression
    // is.
    int getSizeInUnits() override { return 1; }

private:
    ZuviChordComponent_Progression& page;
    const Progression before, after;
};

//==============================================================================
ZuviChordComponent_Progression::ZuviChordComponent_Progression (MidiMessageManager* manager)
    : ZuviChordComponent_Base (manager, numRows),
      midiManager (manager)
{
    createChildren();
    setStandardLabels();
    installVelocityChannelToggle();

    // Any press on the page gives it the keyboard, for undo and redo.
    setWantsKeyboardFocus (true);
    focusTaker.setOnMouseDown ([this] (const juce::MouseEvent&)
                               {
        // JUCE expects a component to be showing when it grabs the focus. Passing true to
        // hasKeyboardFocus() counts children too, so a focused child keeps the keyboard.
        if (isShowing() && ! hasKeyboardFocus (true))
            grabKeyboardFocus(); });
    // True extends the listener to nested children; without it, presses on the buttons and the row
    // would not arrive here.
    addMouseListener (&focusTaker, true);

    startFileDrag = [this] (const juce::File& file)
    {
        // True permits the drop target to move the file instead of copying it.
        juce::DragAndDropContainer::performExternalDragDropOfFiles ({ file.getFullPathName() }, true, row.get());
    };

    // Has to match the progression from the start, because pressSlot() indexes it with a slot's
    // number.
    sounding = ProgressionVoicer::soundingNotes (progression);
    capture.setPageTempo (tempo);
    capture.onCaptured = [this] (const ProgressionSlot& slot)
    { addCapturedSlot (slot); };
    resizeThread.setJob ([this]
                         { layOutChildren(); });
}

ZuviChordComponent_Progression::~ZuviChordComponent_Progression()
{
    // Cleared first, so that a chord finishing during the teardown can no longer add a slot to the
    // page.
    capture.onCaptured = nullptr;
    releaseSlot();
    removeMouseListener (&focusTaker);
    // The stored edits hold a reference to this page, so they are dropped while it still exists.
    undoManager.clearUndoHistory();
}

void ZuviChordComponent_Progression::createChildren()
{
    addDefaultChordColumns();

    addAndMakeVisible (setChordRootSelector (new _zuviChord_CurrentChordRootButton (this)));
    addAndMakeVisible (setInversionSelector (new _zuviChord_ChordInvertTypeButton (this)));
    addAndMakeVisible (setChordNameSelector (new _zuviChord_CurrentChordNameButton (this)));
    addAndMakeVisible (setOctaveSelector (new _zuviChord_CurrentOctaveButton (this)));
    addAndMakeVisible (setMainKeySelector (new _zuviChord_CurrentMainKeyComp (this)));
    addAndMakeVisible (setVelocitySelector (new _zuviChord_VelocityButton (this)));
    addChildComponent (setMidiChannelSelector (new _zuviChord_MidiChannelButton (this)));
    addAndMakeVisible (setMidiInSelector (new _zuviChord_MidiInButton (this)));

    row = std::make_unique<_zuviChord_ProgressionRow> (*this);
    addAndMakeVisible (*row);
}

//==============================================================================
ZuviChordComponent_Progression::Layout ZuviChordComponent_Progression::computeLayout (juce::Rectangle<int> bounds)
{
    // Borrows the geometry of the button page and puts the row of slots where that page has its
    // strip of pitch names, so the selectors and columns sit in the same places as there.
    const auto panel = ZuviChordComponent_ButtonMode::computeLayout (bounds, numRows, 1.0, true);

    Layout layout;
    static_cast<SelectorAreas&> (layout) = panel;
    std::copy (std::begin (panel.chordColumns), std::end (panel.chordColumns), std::begin (layout.chordColumns));
    layout.row = panel.pitchNameStrip;
    layout.logoWidth = panel.logoWidth;
    layout.logoHeight = panel.logoHeight;
    return layout;
}

void ZuviChordComponent_Progression::layOutChildren()
{
    const auto layout = computeLayout (getLocalBounds());
    logoImage.setSize (layout.logoWidth, layout.logoHeight, true);

    for (int i = 0; i < numChordControls; ++i)
        placeIfPresent (getChordControl (i), layout.chordColumns[i]);

    placeSelectors (layout);
    placeIfPresent (row.get(), layout.row);
}

//==============================================================================
juce::String ZuviChordComponent_Progression::lengthText (double beats)
{
    // A length of 0.5 is written with the half sign and, like 1, takes the singular: 1 gives "1
    // beat" and 4 gives "4 beats".
    const auto whole = (int) std::floor (beats);
    const auto number = beats == 0.5 ? juce::String (juce::CharPointer_UTF8 ("\xc2\xbd")) : juce::String (whole);
    return number + (beats <= 1.0 ? " beat" : " beats");
}

juce::String ZuviChordComponent_Progression::startText (double startBeats, double beatsPerBar)
{
    // Bars and beats count from 1: a start of 5.5 with 4 beats per bar gives bar index 1 and 1.5
    // beats into it, written as 2.2 followed by the half sign. The tiny addition keeps a quotient
    // that rounding left just under a whole number from counting as the bar before. beatsPerBar
    // must not be zero.
    const auto bar = (int) std::floor (startBeats / beatsPerBar + 1.0e-9);
    const auto inBar = startBeats - bar * beatsPerBar;
    auto beat = juce::String ((int) std::floor (inBar) + 1);

    if (inBar - std::floor (inBar) >= 0.5)
        beat += juce::String (juce::CharPointer_UTF8 ("\xc2\xbd"));

    return juce::String (bar + 1) + "." + beat;
}

juce::String ZuviChordComponent_Progression::getSlotName (int index) const
{
    if (! juce::isPositiveAndBelow (index, progression.size()))
        return {};

    return slotNames[index];
}

//==============================================================================
void ZuviChordComponent_Progression::setProgression (const Progression& kept)
{
    // The old edits hold copies of the progression being replaced, and an undo would bring that
    // one back over the new one. The false below keeps onProgressionChanged silent, so whoever
    // sets the progression is not told of its own change.
    undoManager.clearUndoHistory();
    showProgression (kept, false);
}

void ZuviChordComponent_Progression::showProgression (const Progression& shown, bool tell)
{
    // Comes first, because the playing index belongs to the old progression and its notes have to
    // end before the slots change.
    releaseSlot();
    progression = shown;
    sounding = ProgressionVoicer::soundingNotes (progression);
    refreshNames();
    // An edit, an undo or a newly set progression cancels a pending first press of "Clear", so a
    // later press has to be confirmed afresh.
    clearArmed = false;

    if (row != nullptr)
        row->repaint();

    if (tell)
        progressionChanged();
}

void ZuviChordComponent_Progression::progressionChanged()
{
    if (onProgressionChanged != nullptr)
        onProgressionChanged();
}

// The common way in for undoable edits. Callers pass a changed copy and must leave the progression
// itself alone: it serves as the "before" state, and an equal copy is turned away so that no empty
// undo step arises.
bool ZuviChordComponent_Progression::commitEdit (const Progression& after, const juce::String& name)
{
    if (after == progression)
        return false;

    // One transaction per edit, so that each is undone on its own.
    undoManager.beginNewTransaction (name);
    // The undo manager takes ownership of the Edit and performs it at once. When this returns,
    // progression, sounding and slotNames are already the new ones, which is why callers look up
    // names and lengths afterwards.
    undoManager.perform (new Edit (*this, progression, after));
    return true;
}

bool ZuviChordComponent_Progression::addCurrentChord()
{
    if (progression.isFull())
    {
        // An edit would disarm "Clear" through showProgression(), but a full row makes none, so it
        // is done here.
        disarmClear();
        postNotification (getFullText());
        return false;
    }

    const auto slot = ProgressionVoicer::slotFromChordState (*this);

    if (slot.notes.isEmpty())
    {
        postNotification (" No chord to add: " + getCurrentChordName() + " sounds no note");
        return false;
    }

    auto after = progression;
    after.add (slot);
    // The new slot becomes the selected one: adding to three slots gives a size of 4 and a
    // selection of 3.
    after.selected = after.size() - 1;

    if (! commitEdit (after, "Add"))
        return false;

    postNotification (" Added : " + getSlotName (progression.size() - 1) + "  (" + juce::String (progression.size()) + " / "
                      + juce::String (Progression::maxSlots) + ")");
    return true;
}

bool ZuviChordComponent_Progression::replaceSelected()
{
    const auto index = progression.selected;

    if (! juce::isPositiveAndBelow (index, progression.size()))
    {
        postNotification (" Select a slot to replace");
        return false;
    }

    const auto slot = ProgressionVoicer::slotFromChordState (*this);
    auto after = progression;

    // The order matters: a chord without notes never reaches replace(), and a refused replacement
    // never reaches the undo history. The progression stays as it was in each of these cases,
    // since replace() works on the copy.
    if (slot.notes.isEmpty() || ! after.replace (index, slot) || ! commitEdit (after, "Replace"))
    {
        postNotification (" Slot " + juce::String (index + 1) + " is " + getSlotName (index) + " already");
        return false;
    }

    postNotification (" Replaced : slot " + juce::String (index + 1) + " by " + getSlotName (index));
    return true;
}

bool ZuviChordComponent_Progression::removeSelected()
{
    const auto index = progression.selected;

    if (! juce::isPositiveAndBelow (index, progression.size()))
    {
        postNotification (" Select a slot to delete");
        return false;
    }

    // Taken before the edit, because afterwards this index names the following slot or none at
    // all.
    const auto name = getSlotName (index);
    auto after = progression;
    after.remove (index);

    if (! commitEdit (after, "Delete"))
        return false;

    postNotification (" Deleted : slot " + juce::String (index + 1) + " (" + name + ")");
    return true;
}

bool ZuviChordComponent_Progression::moveSlot (int from, int to)
{
    auto after = progression;

    if (! after.move (from, to))
        return false;

    // The selection follows the moved slot, so moving slot 0 to 2 leaves index 2 selected. It is
    // part of the same edit and is undone with the move.
    after.selected = to;

    if (! commitEdit (after, "Move"))
        return false;

    postNotification (" Moved : " + getSlotName (to) + " from slot " + juce::String (from + 1) + " to " + juce::String (to + 1));
    return true;
}

bool ZuviChordComponent_Progression::stepSlotLength (int index, int steps)
{
    auto after = progression;

    if (! after.stepLength (index, steps))
        return false;

    if (! commitEdit (after, "Length"))
        return false;

    // Read from the progression after the commit, so the text shows the new length.
    postNotification (" Length : " + getSlotName (index) + ", " + lengthText (progression.slots[(size_t) index].lengthBeats));
    return true;
}

bool ZuviChordComponent_Progression::setVoiceLeading (bool on)
{
    auto after = progression;
    // The switch is a part of the progression. Committing it makes it undoable and lets
    // showProgression() work out the sounding notes again.
    after.voiceLeading = on;

    if (! commitEdit (after, "Voice Leading"))
        return false;

    postNotification (juce::String (" Voice Leading : ") + (on ? "On" : "Off"));
    return true;
}

bool ZuviChordComponent_Progression::pressClear()
{
    if (progression.isEmpty())
    {
        postNotification (" The progression is empty");
        return false;
    }

    // Clearing takes two presses. The first only arms and asks; the second gets past this block
    // and empties the row, and the commit disarms again through showProgression().
    if (! clearArmed)
    {
        clearArmed = true;

        if (row != nullptr)
            row->repaint();

        postNotification (" Press \"Clear\" again to empty the progression");
        return false;
    }

    auto after = progression;
    after.clear();
    after.selected = -1;

    if (! commitEdit (after, "Clear"))
        return false;

    postNotification (" Progression cleared (Ctrl+Z brings it back)");
    return true;
}

void ZuviChordComponent_Progression::disarmClear()
{
    if (! clearArmed)
        return;

    clearArmed = false;

    if (row != nullptr)
        row->repaint();
}

bool ZuviChordComponent_Progression::undo()
{
    // Read before the undo, because afterwards the manager would describe the next older edit.
    const auto name = undoManager.getUndoDescription();

    if (! undoManager.undo())
    {
        postNotification (" Nothing to undo");
        return false;
    }

    postNotification (" Undo : " + name);
    return true;
}

bool ZuviChordComponent_Progression::redo()
{
    // As in undo(), the name has to be read before the step is taken.
    const auto name = undoManager.getRedoDescription();

    if (! undoManager.redo())
    {
        postNotification (" Nothing to redo");
        return false;
    }

    postNotification (" Redo : " + name);
    return true;
}

void ZuviChordComponent_Progression::selectSlot (int index)
{
    // The selection changes in place, without an undo step, but listeners are still told, as it is
    // stored in the progression. Choosing the selected slot again or an index that select()
    // refuses leaves everything as it is.
    if (index == progression.selected || ! progression.select (index))
        return;

    if (row != nullptr)
        row->repaint();

    progressionChanged();
}

//==============================================================================
void ZuviChordComponent_Progression::pressSlot (int index, std::optional<juce::MouseInputSource> pressSource)
{
    if (! juce::isPositiveAndBelow (index, progression.size()))
        return;

    // Ends the slot that still sounds before a new one starts; heldNotes then holds the notes of
    // one slot at a time.
    releaseSlot();
    selectSlot (index);

    const auto& slot = progression.slots[(size_t) index];
    playingSlot = index;

    if (midiManager != nullptr)
    {
        // Plays the voiced notes from sounding rather than the slot's own, so that voice leading
        // is heard. Numbers outside MIDI's 0 to 127 are skipped.
        for (const auto note : sounding[(size_t) index])
        {
            if (! juce::isPositiveAndBelow (note, 128))
                continue;

            midiManager->addMessage (juce::MidiMessage::noteOn (slot.midiChannel, note, (juce::uint8) slot.velocity));
            // Channel, note and velocity are stored as sent, so releaseSlot() does not depend on
            // the slot, which an edit may change or remove meanwhile.
            heldNotes.push_back ({ slot.midiChannel, note, slot.velocity });
        }
    }

    if (row != nullptr)
        row->repaint();

    // The watch is a second way to end the notes, for a mouse release that never reaches the row.
    // Without a mouse source or held notes there is nothing to watch.
    if (pressSource.has_value() && ! heldNotes.empty())
        releaseWatch.watch (*pressSource);

    postNotification (" Slot " + juce::String (index + 1) + " : " + getSlotName (index));
}

void ZuviChordComponent_Progression::ReleaseWatch::watch (const juce::MouseInputSource& source)
{
    pressSource.emplace (source);
    startTimer (50);
}

void ZuviChordComponent_Progression::ReleaseWatch::stop()
{
    stopTimer();
    pressSource.reset();
}

void ZuviChordComponent_Progression::ReleaseWatch::timerCallback()
{
    // Both tests must agree: the source that made the press is no longer down, and no mouse button
    // is held at all.
    const auto buttonUp = pressSource.has_value() && ! pressSource->isDragging()
        && ! juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown();

    // releaseSlot() also stops this timer, so the polling ends with the notes.
    if (page.heldNotes.empty() || buttonUp)
        page.releaseSlot();
}

void ZuviChordComponent_Progression::releaseSlot()
{
    releaseWatch.stop();
    // Emptying the list before sending makes a repeated call harmless: the second finds nothing to
    // end. Edits, hiding the page, a drag and the destructor can therefore all call this without
    // checking first.
    const auto released = std::exchange (heldNotes, {});

    if (midiManager != nullptr)
        for (const auto& held : released)
            midiManager->addNoteOffIfSounding (held.channel, held.note, (juce::uint8) held.velocity);

    if (playingSlot >= 0)
    {
        playingSlot = -1;

        if (row != nullptr)
            row->repaint();
    }
}

//==============================================================================
ZuviChordComponent_Progression::DragResult ZuviChordComponent_Progression::dragProgressionAsFile (const juce::MouseEvent& e)
{
    if (! e.mods.isCtrlDown())
        return DragResult::notStarted;

    const auto offset = e.getOffsetFromDragStart();

    // A drag starts beyond 10 pixels on either axis: an offset of 10, -10 is still a click, while
    // 11, 0 starts one.
    if (std::abs (offset.x) <= 10 && std::abs (offset.y) <= 10)
        return DragResult::notStarted;

    if (progression.isEmpty())
    {
        postNotification (getEmptyDragText());
        return DragResult::empty;
    }

    // Starts as a failure, so a file counts as written only if the writer says so.
    ProgressionFileResult result = ProgressionFileResult::writeFailed;
    const auto file = writeProgressionFile (progression, *this, { tempoBpm, timeSignatureNumerator, timeSignatureDenominator }, result);

    if (result == ProgressionFileResult::emptyProgression)
    {
        postNotification (getEmptyDragText());
        return DragResult::empty;
    }

    if (result != ProgressionFileResult::written || file == juce::File())
    {
        postNotification (" The progression's file could not be written");
        return DragResult::exportFailed;
    }

    postNotification (" Drag : " + file.getFileName());

    // The drag may keep the release from the row: a slot the press plays stops now.
    releaseSlot();

    if (startFileDrag != nullptr)
        startFileDrag (file);

    return DragResult::dragged;
}

//==============================================================================
void ZuviChordComponent_Progression::chordButtonPressed (const juce::MouseEvent& e)
{
    if (e.mods.isShiftDown() && e.mods.isLeftButtonDown())
    {
        addCurrentChord();
        // Set even when the row was full or the chord had no notes, so a Shift-click is kept out
        // of the capture either way.
        pressAddedChord = true;
    }
}

// The flag covers one note-on: the exchange clears it, and the next plain press takes the base
// class's path again.
void ZuviChordComponent_Progression::sendChordNoteOn()
{
    // A Shift-click added its chord already: the capture leaves it out.
    if (std::exchange (pressAddedChord, false))
        PitchChordManager::sendChordNoteOn();
    else
        ZuviChordComponent_Base::sendChordNoteOn();
}

// getSlotName() only looks names up, so a change of progression, main key or language has to come
// through here, or the row keeps showing the old names.
void ZuviChordComponent_Progression::refreshNames()
{
    // Captured slots (without a chord) are named in the page's key and language.
    slotNames = ProgressionVoicer::slotNames (progression, mainKey.load());

    if (row != nullptr)
        row->repaint();
}

void ZuviChordComponent_Progression::languageChanged()
{
    ZuviChordComponent_Base::languageChanged();
    refreshNames();
}

void ZuviChordComponent_Progression::mainKeyChanged (_zuviChord_ChildComponent_Base* source)
{
    ZuviChordComponent_Base::mainKeyChanged (source);
    refreshNames();
}

void ZuviChordComponent_Progression::setNotificationTarget (NotificationText_Base* target)
{
    ZuviChordComponent_Base::setNotificationTarget (target);

    if (row != nullptr)
        row->notificationTarget = target;
}

bool ZuviChordComponent_Progression::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();

    if (! mods.isCommandDown())
    {
        // Comparing a key press with a plain key code matches only without modifiers, so
        // Shift+Delete, for one, is passed on. Delete and Backspace count as handled even when no
        // slot is selected.
        if (key != juce::KeyPress::deleteKey && key != juce::KeyPress::backspaceKey)
            return false;

        removeSelected();
        return true;
    }

    const auto code = key.getKeyCode();

    // Both cases of the letter are accepted. With the command key, Z undoes, while Shift+Z and Y
    // redo; other combinations return false and stay available to the parent components.
    if (code == 'Z' || code == 'z')
    {
        if (mods.isShiftDown())
            redo();
        else
            undo();

        return true;
    }

    if (code == 'Y' || code == 'y')
    {
        redo();
        return true;
    }

    return false;
}

void ZuviChordComponent_Progression::visibilityChanged()
{
    // Hidden while a slot sounds (another page was chosen): it stops.
    if (! isVisible())
        releaseSlot();
}

//==============================================================================
bool ZuviChordComponent_Progression::setTempo (int beatsPerMinute)
{
    const auto limited = juce::jlimit (InstrumentState::minProgressionTempo, InstrumentState::maxProgressionTempo, beatsPerMinute);

    if (limited == tempo)
    {
        // Reached when the limit leaves the tempo as it is. A request beyond the limit gets a
        // message, while asking for the present tempo stays silent; neither calls onTimingChanged.
        if (limited != beatsPerMinute)
            postNotification (" Tempo : " + tempoText (tempo) + (beatsPerMinute > tempo ? " is the fastest" : " is the slowest"));

        return false;
    }

    showTiming (limited, sync);
    postNotification (" Tempo : " + tempoText (tempo));

    if (onTimingChanged != nullptr)
        onTimingChanged();

    return true;
}

bool ZuviChordComponent_Progression::setSync (bool on)
{
    if (on == sync)
        return false;

    showTiming (tempo, on);
    postNotification (on ? " Sync : On (follows the host)" : " Sync : Off (own clock only)");

    if (onTimingChanged != nullptr)
        onTimingChanged();

    return true;
}

// Takes over values without a message or a call to onTimingChanged; setTempo() and setSync() add
// those for the user's own changes. The tempo is limited again because this can be called
// directly.
void ZuviChordComponent_Progression::showTiming (int beatsPerMinute, bool syncOn)
{
    const auto limited = juce::jlimit (InstrumentState::minProgressionTempo, InstrumentState::maxProgressionTempo, beatsPerMinute);

    if (limited == tempo && syncOn == sync)
        return;

    tempo = limited;
    sync = syncOn;
    capture.setPageTempo (tempo);
    // Passes the known host values in again to have tempoBpm worked out afresh, since a new page
    // tempo counts when hostTempo is 0.
    showHostTiming (hostTempo, timeSignatureNumerator, timeSignatureDenominator);

    if (row != nullptr)
    {
        row->repaintControl (_zuviChord_ProgressionRow::tempoControl);
        row->repaintControl (_zuviChord_ProgressionRow::syncControl);
        row->repaintControl (_zuviChord_ProgressionRow::playControl);
    }
}

void ZuviChordComponent_Progression::pressPlay()
{
    const auto play = ! ownClockPlaying;
    // The button shows the new state before onPlayPressed is called, so a call to
    // showOwnClockPlaying() with the same value from there changes nothing.
    showOwnClockPlaying (play);

    if (play)
        postNotification (" Play : " + (progression.isEmpty() ? juce::String ("the progression is empty") : tempoText (tempo)));
    else
        postNotification (" Stop");

    if (onPlayPressed != nullptr)
        onPlayPressed (play);
}

void ZuviChordComponent_Progression::showOwnClockPlaying (bool playing)
{
    if (playing == ownClockPlaying)
        return;

    ownClockPlaying = playing;

    if (row != nullptr)
        row->repaintControl (_zuviChord_ProgressionRow::playControl);
}

void ZuviChordComponent_Progression::showSoundingSlot (int slot)
{
    if (slot == soundingSlot)
        return;

    // Keeps the former index so that only the two cells concerned are repainted, not the whole
    // row.
    const auto before = std::exchange (soundingSlot, slot);

    if (row != nullptr)
    {
        row->repaintCell (before);
        row->repaintCell (soundingSlot);
    }
}

void ZuviChordComponent_Progression::showHostTiming (double beatsPerMinute, int numerator, int denominator)
{
    hostTempo = beatsPerMinute > 0.0 ? beatsPerMinute : 0.0;
    capture.setHostTempo (hostTempo);
    // A host tempo wins over the page's: with a page tempo of 120, a host at 98.5 gives 98.5, and
    // a host value of 0 or less gives 120. This is the tempo written into the dragged file.
    tempoBpm = hostTempo > 0.0 ? hostTempo : (double) tempo;

    // A time signature counts only if both parts are positive; 6 over 0 is treated as not told and
    // becomes 4/4. The tempo above is already updated when an unchanged signature returns early.
    const auto told = numerator > 0 && denominator > 0;
    const auto newNumerator = told ? numerator : 4, newDenominator = told ? denominator : 4;

    if (newNumerator == timeSignatureNumerator && newDenominator == timeSignatureDenominator)
        return;

    timeSignatureNumerator = newNumerator;
    timeSignatureDenominator = newDenominator;

    // The starts are counted in the new bars.
    if (row != nullptr)
        row->repaint();
}

//==============================================================================
bool ZuviChordComponent_Progression::setCapturing (bool on)
{
    if (on == capture.isCapturing())
        return false;

    capture.setCapturing (on);

    if (row != nullptr)
        row->repaintControl (_zuviChord_ProgressionRow::captureControl);

    postNotification (on ? " Capture : On (play to add)" : " Capture : Off");
    return true;
}

void ZuviChordComponent_Progression::captureChordStarted (const juce::Array<int>& notes, int channel, int velocityByte)
{
    // windowSource marks chords played in this window, and the start and the stop must use the
    // same source and clock for the capture to pair them and measure the length.
    capture.chordStarted (ChordCapture::windowSource, notes, channel, velocityByte, captureClock());
}

void ZuviChordComponent_Progression::captureChordStopped()
{
    capture.chordStopped (ChordCapture::windowSource, captureClock());
}

void ZuviChordComponent_Progression::captureKeyEvent (const MidiInputPlayer::HeldKeyEvent& event)
{
    capture.keyEvent (event);
}

bool ZuviChordComponent_Progression::addCapturedSlot (const ProgressionSlot& slot)
{
    if (progression.isFull())
    {
        postNotification (getFullText());
        return false;
    }

    // A captured chord takes the same path as one added by hand, so each is an undo step of its
    // own and becomes the selected slot.
    auto after = progression;
    after.add (slot);
    after.selected = after.size() - 1;

    if (! commitEdit (after, "Capture"))
        return false;

    postNotification (" Captured : " + getSlotName (progression.size() - 1) + ", " + lengthText (slot.lengthBeats) + "  ("
                      + juce::String (progression.size()) + " / " + juce::String (Progression::maxSlots) + ")");
    return true;
}

}   // namespace zuvi
