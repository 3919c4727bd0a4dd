/*
 * Connects a panel's chord state, inherited from PitchChordManager, with the controls that show
 * and edit it. A control that changes a value calls the matching handler with itself as the
 * source; the handler repaints the other controls that depend on the value, posts a line of text
 * and ends up in settingsChanged(). captureSettings() and applySettings() turn the same state into
 * a storable record and back, with notifications held off while it is applied. Chords held on MIDI
 * keys live in a separate state, so showing them leaves the settings alone. Controls are optional,
 * and code that uses one first checks that it is there.
 */
#include "editor/ZuviChordComponent_Base.h"

#include "editor/SelectorSlotLook.h"
#include "editor/_zuviChord_ChordButton.h"
#include "editor/_zuviChord_CircleOfFifth.h"
#include "editor/_zuviChord_ChordInvertTypeButton.h"
#include "editor/_zuviChord_CurrentChordNameButton.h"
#include "editor/_zuviChord_CurrentChordRootButton.h"
#include "editor/_zuviChord_CurrentMainKeyComp.h"
#include "editor/_zuviChord_CurrentOctaveButton.h"
#include "editor/_zuviChord_MidiChannelButton.h"
#include "editor/_zuviChord_MidiInButton.h"
#include "editor/_zuviChord_PitchNameButton.h"
#include "editor/_zuviChord_VelocityButton.h"
#include "harmony/ChordGeneration.h"
#include "harmony/ChordNames.h"
#include "harmony/PitchNames.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace zuvi
{

ZuviChordComponent_Base::ZuviChordComponent_Base (MidiMessageManager* manager, int rowCountToUse)
    : PitchChordManager (manager),
      rowCount (rowCountToUse)
{
    if (juce::PluginHostType().isStudioOne())
        setExportFormat (2);
}

ZuviChordComponent_Base::~ZuviChordComponent_Base()
{
    // The children point back to this panel through ownerPanel, so they are destroyed here, while
    // the panel's members still exist. The columns go from last to first and the circle goes at
    // the end.
    midiInSelector.reset();
    midiChannelSelector.reset();
    mainKeySelector.reset();
    pitchNameControl.reset();
    inversionSelector.reset();
    octaveSelector.reset();
    velocitySelector.reset();
    chordNameSelector.reset();
    chordRootSelector.reset();

    for (int i = numChordControls; --i >= 0;)
        chordControls[i].reset();

    circleControl.reset();
}

void ZuviChordComponent_Base::resized()
{
    // The placing itself is a job that the concrete panel hands to resizeThread.
    resizeThread.run();
}

//==============================================================================
namespace
{
// Rounding undoes the division by 127 in applyChordSettings(): 100 becomes about 0.7874 and comes
// back as 100, where truncation could yield 99 and make unchanged settings look different.
int velocityByteOf (const PitchChordManager& state) { return juce::roundToInt (state.velocity.load() * 127.0f); }

/** Sets a selector to the text, without telling anyone: the value itself is set apart. */
void showValue (RouletteButton* selector, const juce::String& text)
{
    // A text the selector does not offer leaves it on its present entry.
    if (selector != nullptr && selector->getValues().contains (text))
        selector->selectText (text, true, false);
}

bool isKnownChordType (const juce::String& name)
{
    // The placeholder is accepted beside the real type names, both as the panel's chord type and
    // as an entry in a column.
    return name == "---" || isChordTypeName (name);
}

/** The chord settings that the panel's controls write, applied to a chord state. */
void applyChordSettings (PitchChordManager& state, int mainKey, int chordRoot, const juce::String& chordType,
                         int octaveOffset, int velocity, int midiChannel, int inversion)
{
    // Key, root, octave and channel are taken over as given; only the velocity and the inversion
    // are limited. A velocity of 200 ends as 1.0 and one of -5 as 0.0.
    state.mainKey = mainKey;
    state.chordRoot = chordRoot;
    state.octaveOffset = octaveOffset;
    state.velocity = juce::jlimit (0.0f, 1.0f, (float) velocity / 127.0f);
    state.midiChannel = midiChannel;

    // An unknown name leaves the type the state already has, so the result depends on the state
    // passed in.
    if (isKnownChordType (chordType))
        state.setChordType (chordType);

    // The index is limited to the names on hand, so -1 picks the first inversion and a number past
    // the end picks the last.
    const auto inversionNames = getInversionNames();
    state.setInversionName (inversionNames[juce::jlimit (0, inversionNames.size() - 1, inversion)]);
}
}

// Reads the panel without changing it. Besides producing the record to store, it gives
// applySettings() the present state to compare with, so a field added here has to be restored
// there too.
InstrumentState::Panel ZuviChordComponent_Base::captureSettings()
{
    InstrumentState::Panel settings;
    settings.mainKey = mainKey;
    settings.chordRoot = chordRoot;
    settings.chordType = getChordType();
    settings.octaveOffset = octaveOffset;
    settings.velocity = velocityByteOf (*this);
    settings.midiChannel = midiChannel;
    settings.inversion = getInversionIndex();

    // The channel and velocity selectors share one place and are shown in turn, so this one flag
    // describes both.
    if (auto* channelSelector = getMidiChannelSelector())
        settings.showsChannel = channelSelector->isVisible();

    for (int i = 0; i < numChordControls; ++i)
    {
        auto* column = getChordControl (i);

        if (column == nullptr)
            continue;

        // Only a column that exists is marked as stored; applySettings() relies on the mark to
        // tell a kept column from one to leave alone.
        auto& kept = settings.columns[(size_t) i];
        const auto& filters = column->getChordListSelector();
        kept.stored = true;
        kept.chordTypes = column->getValues();
        kept.scrollIndex = column->getIndex();
        kept.followsKey = filters.isFollowingKey();
        kept.lastFilter = filters.getLastIndex();
        kept.nextFilter = filters.getNextIndex();
    }

    // Without a snapshot the flag and the snapshot fields keep their initial values.
    if (const auto* kept = getSnapshot())
    {
        settings.hasSnapshot = true;
        settings.snapshot.mainKey = kept->mainKey;
        settings.snapshot.chordRoot = kept->chordRoot;
        settings.snapshot.octaveOffset = kept->octaveOffset;
        settings.snapshot.chordType = kept->getChordType();
        settings.snapshot.inversion = kept->getInversionIndex();
        settings.snapshot.velocity = velocityByteOf (*kept);
        settings.snapshot.midiChannel = kept->midiChannel;
    }

    if (auto* circle = getCircleControl())
    {
        settings.circleRotation = circle->getIndex();
        settings.circleStyleSteps = circle->getStyles().getSteps();
    }

    return settings;
}

// Works in a fixed order: compare, write the state, bring the selectors in line with it, then
// restore columns, snapshot and circle, and redraw at the end. Selectors are set from the state
// just written, not from the record, so a rejected chord type shows as the type that stayed in
// force.
void ZuviChordComponent_Base::applySettings (const InstrumentState::Panel& settings)
{
    // While this is true settingsChanged() stays silent, so restoring is not reported as an edit.
    // The setter puts the old value back on every way out, including the early return.
    const juce::ScopedValueSetter<bool> applying (applyingSettings, true);

    // Settings that change nothing leave the panel exactly as it opens (an analysis keyboard
    // shows no chord until the mouse picks one). Columns that were not kept stay as they are.
    const auto current = captureSettings();
    // Columns without the stored mark are filled from the present panel, otherwise they would
    // count as a difference and defeat the comparison below.
    auto wanted = settings;

    for (int i = 0; i < numChordControls; ++i)
        if (! wanted.columns[(size_t) i].stored)
            wanted.columns[(size_t) i] = current.columns[(size_t) i];

    if (wanted == current)
        return;

    // This comes before the selectors are touched, because the lines below read the values back
    // from the state.
    applyChordSettings (*this, settings.mainKey, settings.chordRoot, settings.chordType, settings.octaveOffset,
                        settings.velocity, settings.midiChannel, settings.inversion);

    showValue (getMainKeySelector(), getKeyName (mainKey));
    showValue (getChordRootSelector(), getPitchName (chordRoot, false));
    showValue (getChordNameSelector(), getChordType());
    showValue (getOctaveSelector(), juce::String (octaveOffset.load()));
    showValue (getVelocitySelector(), juce::String (settings.velocity));
    showValue (getMidiChannelSelector(), juce::String (midiChannel.load()));

    // The inversion is set by index because its names change with the language.
    if (auto* selector = getInversionSelector())
        selector->setIndex (getInversionIndex(), true, false);

    // A pitch-name strip scrolls to the key. An analysis keyboard in the same role is left where
    // it was scrolled.
    if (auto* strip = getPitchNameControl(); strip != nullptr && strip->controlId != analysisKeyboardId)
        strip->selectText (getPitchName (mainKey, false), true, true);

    if (auto* channelShown = getMidiChannelSelector())
        if (auto* velocityShown = getVelocitySelector())
        {
            // The two visibilities are set as opposites, which the right-click toggle depends on:
            // it flips each one separately.
            channelShown->setVisible (settings.showsChannel);
            velocityShown->setVisible (! settings.showsChannel);
        }

    for (int i = 0; i < numChordControls; ++i)
    {
        auto* column = getChordControl (i);
        const auto& kept = settings.columns[(size_t) i];

        if (column == nullptr || ! kept.stored)
            continue;

        // Names that are not known chord types are dropped one by one, and the rest keep their
        // order. If none remains, the column keeps its list, scroll position and filters.
        juce::StringArray known;

        for (const auto& name : kept.chordTypes)
            if (isKnownChordType (name))
                known.add (name);

        if (known.isEmpty())
            continue;

        // The list has to be in place before the index is set, since the index is wrapped into the
        // entries the column has at that moment.
        if (known != column->getValues())
            column->setValues (known, false);

        column->setIndex (kept.scrollIndex, true, false);   // wrapped into the column's entries
        column->getChordListSelector().restore (kept.lastFilter, kept.nextFilter, kept.followsKey);
    }

    if (settings.hasSnapshot)
    {
        // The snapshot starts as a copy of the panel, which already holds the restored values. A
        // snapshot whose chord type is unknown therefore takes the panel's type.
        PitchChordManager kept (*this);
        const auto& s = settings.snapshot;
        applyChordSettings (kept, s.mainKey, s.chordRoot, s.chordType, s.octaveOffset, s.velocity, s.midiChannel, s.inversion);
        setSnapshotFrom (kept);
    }

    if (auto* circle = getCircleControl())
    {
        circle->restoreStyle (settings.circleStyleSteps);
        circle->restoreRotation (settings.circleRotation);
    }

    updateNotesDisplay();
    repaint();
}

// Handlers call this after an edit; it passes the news on only if a callback is set and no
// settings are being applied.
void ZuviChordComponent_Base::settingsChanged()
{
    if (! applyingSettings && onSettingsChanged != nullptr)
        onSettingsChanged();
}

// Empty here; panels with an analysis keyboard override it to lay out the chord, and
// applySettings() calls it for any panel.
void ZuviChordComponent_Base::updateNotesDisplay() {}

// The source is spared from the repaints and must not be null, since its controlId is read.
void ZuviChordComponent_Base::mainKeyChanged (_zuviChord_ChildComponent_Base* source)
{
    auto* rootSelector = getChordRootSelector();
    repaintUnlessSource (rootSelector, rootSelector, source);

    repaintStripUnlessSource (source);

    // The circle is repainted through its component but compared through its child part, because
    // the source is known only by that type.
    if (getCircleControl() != nullptr)
        repaintUnlessSource (circleControl.getComponent(), circleControl.getChildPart(), source);

    // A change that comes from a chord button leaves the columns' lists as they are; one from
    // another control refreshes them for the new key.
    if (source->controlId != chordButtonId)
        refreshChordListsExcept (source);

    auto* keySelector = getMainKeySelector();
    repaintUnlessSource (keySelector, keySelector, source);

    postNotification (" Main Root Key : " + getMainKeyName());
    settingsChanged();
}

// Follows the same pattern as mainKeyChanged(), including the rule that a chord button as the
// source does not refresh the lists. The source must not be null here either.
void ZuviChordComponent_Base::chordRootChanged (_zuviChord_ChildComponent_Base* source)
{
    auto* rootSelector = getChordRootSelector();
    repaintUnlessSource (rootSelector, rootSelector, source);

    repaintStripUnlessSource (source);

    if (source->controlId != chordButtonId)
        refreshChordListsExcept (source);

    postNotification (" Chord Root : " + getRootName());
    settingsChanged();
}

void ZuviChordComponent_Base::chordNameChanged (_zuviChord_ChildComponent_Base* source)
{
    // Reported first, because the return further down would otherwise skip it during a press on a
    // chord button.
    settingsChanged();

    auto* nameSelector = getChordNameSelector();
    repaintUnlessSource (nameSelector, nameSelector, source);

    repaintStripUnlessSource (source);

    if (source->controlId == chordButtonId)
    {
        // While a chord button is pressed or dragged across, or cycles its lists, the line keeps
        // what that gesture posted.
        const auto mods = juce::ModifierKeys::currentModifiers;

        if (mods.isAnyMouseButtonDown() || mods.isAltDown())
            return;
    }

    postNotification (getChordNameText (getCurrentChordName()));
}

void ZuviChordComponent_Base::inversionChanged (_zuviChord_ChildComponent_Base* source)
{
    auto* selector = getInversionSelector();
    repaintUnlessSource (selector, selector, source);

    repaintStripUnlessSource (source);

    postNotification (" Chord Inversion : " + getInversionName());
    settingsChanged();
}

void ZuviChordComponent_Base::octaveChanged (_zuviChord_ChildComponent_Base* source)
{
    auto* selector = getOctaveSelector();
    repaintUnlessSource (selector, selector, source);

    repaintStripUnlessSource (source);

    postNotification (juce::String::formatted ("%s%d", "Octave Offset : ", octaveOffset.load()));
    settingsChanged();
}

// Replaces or redraws the texts that depend on the language. settingsChanged() is not called, as
// captureSettings() records no language.
void ZuviChordComponent_Base::languageChanged()
{
    if (auto* selector = getInversionSelector())
        selector->setValues (getInversionNames(), true);

    if (auto* strip = getPitchNameControl())
        strip->repaintChangedCells();

    if (auto* selector = getMidiInSelector())
        selector->languageChanged();

    postNotification (" Language : " + getLanguageLabel());
}

void ZuviChordComponent_Base::setNotificationTarget (NotificationText_Base* target)
{
    // Kept as well as passed on, so that adoptChild() can give it to children that arrive later.
    notificationTarget = target;

    const auto setOn = [target] (_zuviChord_ChildComponent_Base* child)
    {
        if (child != nullptr)
            child->notificationTarget = target;
    };

    setOn (circleControl.getChildPart());

    for (auto& role : chordControls)
        setOn (role.getChildPart());

    setOn (chordRootSelector.getChildPart());
    setOn (chordNameSelector.getChildPart());
    setOn (velocitySelector.getChildPart());
    setOn (octaveSelector.getChildPart());
    setOn (inversionSelector.getChildPart());
    setOn (pitchNameControl.getChildPart());
    // Asked for separately from the role above, because a derived panel can return a control of
    // its own here, as the analysis panel does with its keyboard. Where both are the same control,
    // it is simply set twice.
    setOn (getPitchNameControl());
    setOn (mainKeySelector.getChildPart());
    setOn (midiChannelSelector.getChildPart());
    setOn (midiInSelector.getChildPart());
}

//==============================================================================
void ZuviChordComponent_Base::showMidiInChoice (int choice)
{
    if (auto* selector = getMidiInSelector())
        selector->showChoice (choice);
}

int ZuviChordComponent_Base::getShownMidiInChoice()
{
    auto* selector = getMidiInSelector();
    // A result of -1 means that the panel has no such selector.
    return selector != nullptr ? selector->getChoice() : -1;
}

// Has three outcomes: a usable chord is copied into the held state and shown, a null one after a
// held chord brings back the panel's own values, and a null one with nothing held before does
// nothing.
void ZuviChordComponent_Base::showHeldChord (const KeyChordTable::Chord* chord)
{
    const auto chordTypes = getAllChordNames();
    // A chord type outside the list of names is treated like no chord, which also protects the
    // array access below.
    const auto shows = chord != nullptr && juce::isPositiveAndBelow ((int) chord->chordType, chordTypes.size());

    if (! shows && ! showingHeldChord)
        return;

    if (shows)
    {
        // A chord state of its own that sends nothing: the panel's settings stay as they are.
        // It lives as long as the panel, so that what shows it never points to a gone one.
        if (heldChord == nullptr)
            heldChord = std::make_unique<PitchChordManager> (nullptr);

        auto* held = heldChord.get();
        // Key, channel and velocity are copied again for each chord, since the panel's values may
        // have changed since the last one.
        held->mainKey = mainKey.load();
        held->midiChannel = midiChannel.load();
        held->velocity = velocity.load();
        held->chordRoot = chord->root;
        // The root is taken from the chord as it stands, so no octave is added to it.
        held->octaveOffset = 0;
        held->setChordType (chordTypes[chord->chordType]);

        const auto inversionNames = getInversionNames();
        held->setInversionName (inversionNames[juce::jlimit (0, inversionNames.size() - 1, (int) chord->inversion)]);

        // The storage is kept for the next chord here, while the clear() on release gives it back.
        heldChordNotes.clearQuick();

        for (int i = 0; i < chord->numNotes; ++i)
            heldChordNotes.add (chord->notes[(size_t) i]);
    }
    else
    {
        heldChordNotes.clear();
    }

    // The held state survives the release of the keys, so this flag, not the pointer, tells
    // whether a chord is held. It is updated before getShownChord() is asked.
    showingHeldChord = shows;

    const auto& shown = getShownChord();
    showValue (getChordNameSelector(), shown.getChordType());
    showValue (getChordRootSelector(), getPitchName (shown.chordRoot, false));

    // Their slots show other values now, which nothing else repaints.
    for (auto* selector : { static_cast<juce::Component*> (getChordNameSelector()), static_cast<juce::Component*> (getChordRootSelector()) })
        if (selector != nullptr)
            selector->repaint();

    for (int i = 0; i < numChordControls; ++i)
        if (auto* column = chordControls[i].getComponent())
            column->repaint();

    // With a null source no control is spared, so the strip is redrawn whenever there is one.
    repaintStripUnlessSource (nullptr);
}

void ZuviChordComponent_Base::showPlayedNotes (const juce::Array<int>& notes)
{
    // An empty array means that no keys sound. Panels that draw the notes override this.
    playedNotes = notes;
}

// The point where a panel can keep something other than its own chord;
// ZuviChordComponent_AnalysisDouble does so while keys are held.
void ZuviChordComponent_Base::keepSnapshot()
{
    takeSnapshot();
}

juce::Array<juce::Component*> ZuviChordComponent_Base::getChordControls()
{
    juce::Array<juce::Component*> controls;

    // Positions match column numbers, so a column that was not created appears as a null entry
    // which callers have to check for.
    for (auto& role : chordControls)
        controls.add (role.getComponent());

    return controls;
}

//==============================================================================
ZuviChordComponent_Base::_zuviChord_CircleOfFifth* ZuviChordComponent_Base::getCircleControl()                  { return circleControl.get(); }
ZuviChordComponent_Base::_zuviChord_ChordButton* ZuviChordComponent_Base::getChordControl1()                    { return chordControls[0].get(); }
ZuviChordComponent_Base::_zuviChord_ChordButton* ZuviChordComponent_Base::getChordControl2()                    { return chordControls[1].get(); }
ZuviChordComponent_Base::_zuviChord_ChordButton* ZuviChordComponent_Base::getChordControl3()                    { return chordControls[2].get(); }
ZuviChordComponent_Base::_zuviChord_ChordButton* ZuviChordComponent_Base::getChordControl4()                    { return chordControls[3].get(); }
ZuviChordComponent_Base::_zuviChord_ChordInvertTypeButton* ZuviChordComponent_Base::getInversionSelector()      { return inversionSelector.get(); }
ZuviChordComponent_Base::_zuviChord_PitchNameButton* ZuviChordComponent_Base::getPitchNameControl()             { return pitchNameControl.get(); }
ZuviChordComponent_Base::_zuviChord_CurrentChordRootButton* ZuviChordComponent_Base::getChordRootSelector()     { return chordRootSelector.get(); }
ZuviChordComponent_Base::_zuviChord_VelocityButton* ZuviChordComponent_Base::getVelocitySelector()              { return velocitySelector.get(); }
ZuviChordComponent_Base::_zuviChord_CurrentChordNameButton* ZuviChordComponent_Base::getChordNameSelector()     { return chordNameSelector.get(); }
ZuviChordComponent_Base::_zuviChord_CurrentOctaveButton* ZuviChordComponent_Base::getOctaveSelector()           { return octaveSelector.get(); }
ZuviChordComponent_Base::_zuviChord_CurrentMainKeyComp* ZuviChordComponent_Base::getMainKeySelector()           { return mainKeySelector.get(); }
ZuviChordComponent_Base::_zuviChord_MidiChannelButton* ZuviChordComponent_Base::getMidiChannelSelector()        { return midiChannelSelector.get(); }
ZuviChordComponent_Base::_zuviChord_MidiInButton* ZuviChordComponent_Base::getMidiInSelector() { return midiInSelector.get(); }

// An index outside 0 to 3 gives null, the same answer as for a column that was not created.
ZuviChordComponent_Base::_zuviChord_ChordButton* ZuviChordComponent_Base::getChordControl (int i)
{
    switch (i)
    {
        case 0:  return getChordControl1();
        case 1:  return getChordControl2();
        case 2:  return getChordControl3();
        case 3:  return getChordControl4();
        default: return nullptr;
    }
}

ZuviChordComponent_Base::_zuviChord_ChildComponent_Base* ZuviChordComponent_Base::getChordControlChildPart (int i) const
{
    // The range is checked first because the index goes straight into the array.
    return juce::isPositiveAndBelow (i, numChordControls) ? chordControls[i].getChildPart() : nullptr;
}

void ZuviChordComponent_Base::postNotification (const juce::String& text) const
{
    if (notificationTarget != nullptr)
        notificationTarget->showText (text);
}

//==============================================================================
ZuviChordComponent_Base::_zuviChord_CurrentChordRootButton* ZuviChordComponent_Base::setChordRootSelector (_zuviChord_CurrentChordRootButton* c)
{
    return setRole (chordRootSelector, c);
}

ZuviChordComponent_Base::_zuviChord_CurrentChordNameButton* ZuviChordComponent_Base::setChordNameSelector (_zuviChord_CurrentChordNameButton* c)
{
    return setRole (chordNameSelector, c);
}

ZuviChordComponent_Base::_zuviChord_VelocityButton* ZuviChordComponent_Base::setVelocitySelector (_zuviChord_VelocityButton* c)
{
    return setRole (velocitySelector, c);
}

ZuviChordComponent_Base::_zuviChord_CurrentOctaveButton* ZuviChordComponent_Base::setOctaveSelector (_zuviChord_CurrentOctaveButton* c)
{
    return setRole (octaveSelector, c);
}

ZuviChordComponent_Base::_zuviChord_ChordInvertTypeButton* ZuviChordComponent_Base::setInversionSelector (_zuviChord_ChordInvertTypeButton* c)
{
    return setRole (inversionSelector, c);
}

ZuviChordComponent_Base::_zuviChord_PitchNameButton* ZuviChordComponent_Base::setPitchNameControl (_zuviChord_PitchNameButton* c)
{
    return setRole (pitchNameControl, c);
}

ZuviChordComponent_Base::_zuviChord_CurrentMainKeyComp* ZuviChordComponent_Base::setMainKeySelector (_zuviChord_CurrentMainKeyComp* c)
{
    return setRole (mainKeySelector, c);
}

ZuviChordComponent_Base::_zuviChord_MidiChannelButton* ZuviChordComponent_Base::setMidiChannelSelector (_zuviChord_MidiChannelButton* c)
{
    return setRole (midiChannelSelector, c);
}

ZuviChordComponent_Base::_zuviChord_MidiInButton* ZuviChordComponent_Base::setMidiInSelector (_zuviChord_MidiInButton* c)
{
    return setRole (midiInSelector, c);
}

void ZuviChordComponent_Base::addDefaultChordColumns()
{
    // Creates a column, gives it its role and shows it. The slots depend on the rows: with 7 rows
    // the columns get 4, 6, 7 and 7 slots, with 6 rows 3, 5, 6 and 6. The first gives up three
    // rows to the selectors, so the panel needs more than three.
    const auto addChordColumn = [this] (int i, juce::StringArray chordTypes, int visibleSlots)
    {
        addAndMakeVisible (setChordControl (i, new _zuviChord_ChordButton (this, std::move (chordTypes), visibleSlots)));
    };

    addChordColumn (0, getTriadNames(), rowCount - 3);
    addChordColumn (1, getTriadNames(), rowCount - 1);   // below the "MIDI In" choice
    addChordColumn (2, getTriadNames(), rowCount);
    addChordColumn (3, getSeventhNames(), rowCount);
}

void ZuviChordComponent_Base::setStandardLabels()
{
    if (auto* s = getMidiChannelSelector())  s->setLabel ("Ch:");
    if (auto* s = getVelocitySelector())     s->setLabel ("Vel: ");
    if (auto* s = getOctaveSelector())       s->setLabel ("Oct: ");
    if (auto* s = getMainKeySelector())      s->setLabel ("Key : ");
    if (auto* s = getChordRootSelector())    s->setLabel ("");
}

// Both selectors must have their roles before this is called, otherwise no toggle is installed.
// One of them should be visible and the other hidden at that point.
void ZuviChordComponent_Base::installVelocityChannelToggle()
{
    auto* velocityControl = getVelocitySelector();
    auto* channelControl = getMidiChannelSelector();
    jassert (velocityControl != nullptr && channelControl != nullptr);

    if (velocityControl == nullptr || channelControl == nullptr)
        return;

    // The callback looks the selectors up at each click instead of capturing the pointers above,
    // so it copes with a role that has been emptied or filled anew.
    panelMouseListener.setOnMouseUp ([this] (const juce::MouseEvent& e)
    {
        // On a mouse-up event the modifiers still include the button being released, so this
        // recognises the end of a right click.
        if (! e.mods.isRightButtonDown())
            return;

        auto* shownVelocity = getVelocitySelector();
        auto* shownChannel = getMidiChannelSelector();

        if (shownVelocity == nullptr || shownChannel == nullptr)
            return;

        // Each visibility is inverted on its own. Starting from velocity shown and channel hidden,
        // one click gives the reverse and the next click returns to the start; only the one now
        // visible posts its value.
        shownVelocity->setVisible (! shownVelocity->isVisible());
        shownChannel->setVisible (! shownChannel->isVisible());

        if (shownVelocity->isVisible())
            postNotification ("Midi Velocity : " + SelectorSlotLook::getCurrentText (*shownVelocity));

        if (shownChannel->isVisible())
            postNotification ("Midi Channel : " + SelectorSlotLook::getCurrentText (*shownChannel));

        settingsChanged();
    });

    // The second argument includes clicks on components nested inside the selector.
    velocityControl->addMouseListener (&panelMouseListener, true);
    channelControl->addMouseListener (&panelMouseListener, true);
}

//==============================================================================
void ZuviChordComponent_Base::adoptChild (_zuviChord_ChildComponent_Base* child)
{
    if (child == nullptr)
        return;

    // Gives the child its way back to the panel and the present notification target, so it need
    // not wait for the next setNotificationTarget() call.
    child->ownerPanel = this;
    child->notificationTarget = notificationTarget;
}

void ZuviChordComponent_Base::refreshChordListsExcept (_zuviChord_ChildComponent_Base* source)
{
    for (int i = 0; i < numChordControls; ++i)
    {
        auto& role = chordControls[i];

        // The source is skipped so that its list does not change under the control that caused the
        // refresh.
        if (getChordControl (i) == nullptr || role.getChildPart() == source)
            continue;

        // A column may have no refresher; its list then stays, but it is still repainted.
        if (chordListRefreshers[i])
            chordListRefreshers[i]();

        role.getComponent()->repaint();
    }
}

void ZuviChordComponent_Base::repaintUnlessSource (juce::Component* control,
                                                   const _zuviChord_ChildComponent_Base* childPart,
                                                   const _zuviChord_ChildComponent_Base* source)
{
    // The child part serves only for the comparison with the source, and the component does the
    // repainting. A null source spares no control that has a child part.
    if (control != nullptr && childPart != source)
        control->repaint();
}

void ZuviChordComponent_Base::repaintStripUnlessSource (const _zuviChord_ChildComponent_Base* source)
{
    // Asks getPitchNameControl() rather than the role, so an analysis keyboard standing in for the
    // strip is reached too. Only changed cells are redrawn.
    if (auto* strip = getPitchNameControl(); strip != nullptr && strip != source)
        strip->repaintChangedCells();
}

void ZuviChordComponent_Base::turnCircleTo (const juce::String& keyName)
{
    // Needs both a circle and the function that turns it; if either is absent, nothing happens.
    if (getCircleControl() != nullptr && turnCircleToKey)
        turnCircleToKey (keyName);
}

//==============================================================================
ZuviChordComponent_Base::SelectorAreas ZuviChordComponent_Base::computeSelectorAreas (juce::Rectangle<int> firstRow)
{
    const auto rowHeight = firstRow.getHeight();
    auto left = firstRow;
    // The right part gets three fifths, with the division done first: a width of 104 gives 20 * 3
    // = 60 on the right and leaves 44 on the left, so leftover pixels go to the left.
    // removeFromRight() shrinks left itself, so the two parts meet without a gap.
    const auto right = left.removeFromRight ((left.getWidth() / 5) * 3);

    SelectorAreas areas;
    areas.octave = left;
    areas.velocityAndChannel = right;
    // The second and third rows are the first one moved down by one and two row heights. The
    // midiIn area is not set here; a layout that has that selector fills it in.
    areas.chordRoot = left.translated (0, rowHeight);
    areas.chordName = right.translated (0, rowHeight);
    areas.mainKey = left.translated (0, 2 * rowHeight);
    areas.inversion = right.translated (0, 2 * rowHeight);
    return areas;
}

void ZuviChordComponent_Base::placeSelectors (const SelectorAreas& areas)
{
    placeIfPresent (getOctaveSelector(), areas.octave);
    // Velocity and channel get the same bounds on purpose, as only one of them is meant to be
    // visible at a time.
    placeIfPresent (getVelocitySelector(), areas.velocityAndChannel);
    placeIfPresent (getMidiChannelSelector(), areas.velocityAndChannel);
    placeIfPresent (getChordRootSelector(), areas.chordRoot);
    placeIfPresent (getChordNameSelector(), areas.chordName);
    placeIfPresent (getMainKeySelector(), areas.mainKey);
    placeIfPresent (getInversionSelector(), areas.inversion);
    placeIfPresent (getMidiInSelector(), areas.midiIn);
}

void ZuviChordComponent_Base::placeIfPresent (juce::Component* control, juce::Rectangle<int> area)
{
    if (control != nullptr)
        control->setBounds (area);
}

//==============================================================================
void ZuviChordComponent_Base::sendChordNoteOn()
{
    // The count is taken before the base call so that the two can be compared; if it has not
    // changed, the press is treated as having sounded nothing and is not reported.
    const auto heldBefore = getNumHeldNotes();
    PitchChordManager::sendChordNoteOn();

    if (onChordSounded == nullptr || getNumHeldNotes() == heldBefore)
        return;

    juce::Array<int> notes;

    // Notes outside the MIDI range of 0 to 127 are left out of the report, so a chord reaching 130
    // is passed on without that note.
    for (const auto note : getCurrentChordNotes (false))
        if (juce::isPositiveAndBelow (note, 128))
            notes.add (note);

    // The byte the press sent: velocity x 127, truncated.
    const auto velocityByte = juce::jlimit (0, 127, (int) (velocity.load() * 127.0f));
    // This byte can differ from the one in the stored settings: a velocity of 0.5 gives 63.5,
    // reported as 63 here but rounded to 64 by velocityByteOf(). The channel is limited to 1 to
    // 16, so 0 is reported as 1.
    onChordSounded (notes, juce::jlimit (1, 16, midiChannel.load()), velocityByte);
}

void ZuviChordComponent_Base::sendChordNoteOff()
{
    // The notes are released before the callback runs. Unlike the note-on, no count is compared,
    // so the callback can also come when nothing was held.
    PitchChordManager::sendChordNoteOff();

    if (onChordReleased != nullptr)
        onChordReleased();
}

} // namespace zuvi
