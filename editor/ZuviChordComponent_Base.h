#pragma once

#include "drawing/DrawableImage_Path_Art.h"
#include "drawing/Functional_MouseListener_Base.h"
#include "drawing/Functional_Thread.h"
#include "drawing/NotificationText_Base.h"
#include "harmony/PitchChordManager.h"
#include "plugin/InstrumentState.h"
#include "plugin/KeyChordTable.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <utility>

namespace zuvi
{

/**
    The base of every chord panel: a component that is also the panel's chord state.

    A mode panel derives from it, creates the child controls it needs in their fixed roles
    (see the set...() functions), installs its layout procedure as the job of resizeThread and,
    where it has both selectors, the velocity / MIDI-channel toggle. The base relays every
    parameter change between the children through the change operations and posts a short
    text to the notification line whenever a value changes.

    Children are owned by the panel; each role holds at most one control, and setting a new
    one deletes the old. The panel adds nothing as a child component itself: the mode adds
    the controls it creates (addAndMakeVisible, the MIDI-channel selector with
    addChildComponent).

    The change operations and getters are virtual: the analysis panels extend the first and
    return their keyboard from getPitchNameControl(). The base always reaches its children
    through the getters.
*/
class ZuviChordComponent_Base  : public juce::Component,
                                 public PitchChordManager
{
public:
    class _zuviChord_ChildComponent_Base;

    // the selectors; each has its own header
    class _zuviChord_MidiChannelButton;
    class _zuviChord_VelocityButton;
    class _zuviChord_CurrentMainKeyComp;
    class _zuviChord_CurrentOctaveButton;
    class _zuviChord_CurrentChordNameButton;
    class _zuviChord_CurrentChordRootButton;
    class _zuviChord_ChordInvertTypeButton;
    class _zuviChord_MidiInButton;

    // the other roles; each has its own header
    class _zuviChord_ChordButton;
    class _zuviChord_PitchNameButton;
    class _zuviChord_PitchNameAnalysisButton;
    class _zuviChord_CircleOfFifth;

    /** The child roles' controlId values. */
    enum ControlId
    {
        constructingId      = 1,
        pitchNameStripId    = 2,
        analysisKeyboardId  = 3,
        chordButtonId       = 4,
        mainKeyId           = 5,
        chordRootId         = 6,
        chordNameId         = 7,
        inversionId         = 8,
        octaveId            = 9,
        velocityId          = 10,
        midiChannelId       = 11,
        circleOfFifthsId    = 12
    };

    /** The controlId of the "MIDI In" selector. */
    static constexpr int midiInId = 13;

    //==============================================================================
    /** Creates the panel's chord state on the processor's MIDI message manager (not owned,
        may be null) with no children. In Studio One, the panel exports Studio One documents.
    */
    ZuviChordComponent_Base (MidiMessageManager* manager, int rowCount);

    /** Deletes the children in reverse role order: MIDI channel first, circle last. */
    ~ZuviChordComponent_Base() override;

    /** Runs the mode's layout procedure (the job of resizeThread) on the calling thread. */
    void resized() override;

    //==============================================================================
    /** Nothing here; the analysis panels redraw their note display. */
    virtual void updateNotesDisplay();

    /** Relays a new main key: repaints the root selector, pitch-name control and circle, lets
        every other chord control follow the key (unless a chord button caused the change),
        repaints the main-key selector and posts " Main Root Key : " and the key's name.
    */
    virtual void mainKeyChanged (_zuviChord_ChildComponent_Base* source);

    /** Relays a new chord root: repaints the root selector and pitch-name control, lets every
        other chord control follow the root (unless a chord button caused the change) and posts
        " Chord Root : " and the root's name.
    */
    virtual void chordRootChanged (_zuviChord_ChildComponent_Base* source);

    /** Relays a new chord type: repaints the chord-name selector and pitch-name control and
        posts " Chord Name : " and the chord's name, for a chord button only while no mouse
        button and no Alt key is held.
    */
    virtual void chordNameChanged (_zuviChord_ChildComponent_Base* source);

    /** Repaints the inversion selector and pitch-name control; posts " Chord Inversion : " and
        the inversion's name.
    */
    virtual void inversionChanged (_zuviChord_ChildComponent_Base* source);

    /** Repaints the octave selector and pitch-name control; posts "Octave Offset : " and the
        offset.
    */
    virtual void octaveChanged (_zuviChord_ChildComponent_Base* source);

    /** After the display language changed: the inversion selector takes the inversion names
        of the new language (keeping its index), the pitch-name control is repainted and
        " Language : " with the language's label is posted.
    */
    virtual void languageChanged();

    //==============================================================================
    /** What the musician set in this panel, as the instrument keeps it. */
    InstrumentState::Panel captureSettings();

    /** Shows kept settings: the chord state, every selector, the columns' lists, scroll positions
        and filters, the snapshot and the circle, as the musician left them. Chord types and
        values that the panel does not know are left as they are. Nothing is posted, and
        onSettingsChanged is not called meanwhile. Message thread. */
    virtual void applySettings (const InstrumentState::Panel& settings);

    /** Called after each change the musician makes in the panel, on the message thread. */
    std::function<void()> onSettingsChanged;

    /** Calls onSettingsChanged, unless settings are being applied. */
    void settingsChanged();

    //==============================================================================
    /** Called with the new choice (0 .. 4, MidiInMode) when the musician steps the panel's "MIDI
        In" selector. The choice belongs to the instance: the window keeps it and shows it on
        every panel (showMidiInChoice()). */
    std::function<void (int)> onMidiInChosen;

    /** Shows the instance's "MIDI In" choice on the panel's selector, if it has one, without
        telling anyone. */
    void showMidiInChoice (int choice);

    /** The choice the panel's "MIDI In" selector shows; -1 without one. */
    int getShownMidiInChoice();

    //==============================================================================
    /** Shows the chord that a key of the MIDI input holds as a press would (the chord's buttons
        look pressed, the chord-name and root selectors and the pitch-name strip show it), without
        making it the panel's chord: nothing of the panel's settings changes, so nothing is kept,
        played or told to the host. Null, or a chord without a chord type (a key passed
        through), shows the panel's own chord again. Message thread. */
    virtual void showHeldChord (const KeyChordTable::Chord* chord);

    /** What the notification line says of the panel's chord when it becomes current or a
        button is let go: " Chord Name : " and the name. */
    static juce::String getChordNameText (const juce::String& chordName) { return " Chord Name : " + chordName; }

    /** The chord the panel shows: a held key's (see showHeldChord()) or its own. */
    const PitchChordManager& getShownChord() const noexcept { return showingHeldChord ? *heldChord : static_cast<const PitchChordManager&> (*this); }

    /** True while the panel shows a held key's chord. */
    bool isShowingHeldChord() const noexcept { return showingHeldChord; }

    /** The notes of the held key's chord shown, in voiced order; empty when none is shown. */
    const juce::Array<int>& getHeldChordNotes() const noexcept { return heldChordNotes; }

    /** The notes the held keys of the MIDI input sound now (empty when none is held), for the
        panels that lay them out (the analysis panels). The base only keeps them. Message thread. */
    virtual void showPlayedNotes (const juce::Array<int>& notes);

    /** The notes handed to showPlayedNotes() last. */
    const juce::Array<int>& getPlayedNotes() const noexcept { return playedNotes; }

    /** Called by a chord button's press (not an Alt-click) before it plays the chord; nothing
        here. The progression page adds the chord on a Shift-click. */
    virtual void chordButtonPressed (const juce::MouseEvent&) {}

    /** Plays the panel's chord as PitchChordManager does, then tells onChordSounded what it
        started (the notes in the MIDI range, in voiced order; nothing when none is). */
    void sendChordNoteOn() override;

    /** Releases what the presses started as PitchChordManager does, then tells onChordReleased. */
    void sendChordNoteOff() override;

    /** Told of each chord a press starts sounding (notes, MIDI channel, velocity byte) and of its
        release: the window's chords, which the progression page's capture takes. */
    std::function<void (const juce::Array<int>&, int, int)> onChordSounded;
    std::function<void()> onChordReleased;

    /** What a right press on a chord button keeps: the base takes a snapshot of the panel's
        chord state (PitchChordManager::takeSnapshot()). */
    virtual void keepSnapshot();

    /** The notification line of the panel and of every present child (nullptr for none). */
    virtual void setNotificationTarget (NotificationText_Base* target);

    /** The places of the selector block: three rows, each split into a left side (two fifths)
        and a right side. The velocity and MIDI-channel selectors share one place.
    */
    struct SelectorAreas
    {
        juce::Rectangle<int> octave, velocityAndChannel;
        juce::Rectangle<int> chordRoot, chordName;
        juce::Rectangle<int> mainKey, inversion;
        juce::Rectangle<int> midiIn;   // empty unless the panel shows the "MIDI In" choice
    };

    /** The selector block whose first row is firstRow; the next rows lie directly below it. */
    static SelectorAreas computeSelectorAreas (juce::Rectangle<int> firstRow);

    /** The four chord controls, null entries included. */
    virtual juce::Array<juce::Component*> getChordControls();

    virtual _zuviChord_CircleOfFifth* getCircleControl();
    virtual _zuviChord_ChordButton* getChordControl1();
    virtual _zuviChord_ChordButton* getChordControl2();
    virtual _zuviChord_ChordButton* getChordControl3();
    virtual _zuviChord_ChordButton* getChordControl4();
    virtual _zuviChord_ChordInvertTypeButton* getInversionSelector();
    virtual _zuviChord_PitchNameButton* getPitchNameControl();
    virtual _zuviChord_CurrentChordRootButton* getChordRootSelector();
    virtual _zuviChord_VelocityButton* getVelocitySelector();
    virtual _zuviChord_CurrentChordNameButton* getChordNameSelector();
    virtual _zuviChord_CurrentOctaveButton* getOctaveSelector();
    virtual _zuviChord_CurrentMainKeyComp* getMainKeySelector();
    virtual _zuviChord_MidiChannelButton* getMidiChannelSelector();
    virtual _zuviChord_MidiInButton* getMidiInSelector();

    //==============================================================================
    NotificationText_Base* getNotificationTarget() const noexcept     { return notificationTarget; }

    /** Shows the text on the notification line, if the panel has one. */
    void postNotification (const juce::String& text) const;

    int getRowCount() const noexcept                                   { return rowCount; }

    DrawableImage_Path_LogoBoxMark_01& getLogoImage() noexcept         { return logoImage; }

    /** Chord control i (0 to 3), or nullptr. */
    _zuviChord_ChordButton* getChordControl (int i);

    /** The child part of chord control i (0 to 3); nullptr for an empty role. */
    _zuviChord_ChildComponent_Base* getChordControlChildPart (int i) const;

    //==============================================================================
    /** Owning pointer of one child role.

        The role's class may be incomplete where the panel is compiled: reset() is a template
        instantiated where the mode creates the control, and records how to delete it and its
        component and child parts, which are all the panel needs of it.
    */
    template <typename Control>
    class OwnedChild
    {
    public:
        OwnedChild() = default;
        ~OwnedChild()                                         { reset(); }

        /** Takes ownership of the new control (may be nullptr), deleting the old one. */
        template <typename ControlClass>
        void reset (ControlClass* newControl)
        {
            reset();

            if (newControl == nullptr)
                return;

            control = newControl;
            component = newControl;
            childPart = newControl;
            destroy = [] (Control* c) { delete static_cast<ControlClass*> (c); };
        }

        /** Deletes the control, if any. */
        void reset()
        {
            if (auto* old = std::exchange (control, nullptr))
            {
                component = nullptr;
                childPart = nullptr;
                destroy (old);
            }
        }

        Control* get() const noexcept                                  { return control; }
        juce::Component* getComponent() const noexcept                 { return component; }
        _zuviChord_ChildComponent_Base* getChildPart() const noexcept  { return childPart; }

    private:
        Control* control = nullptr;
        juce::Component* component = nullptr;
        _zuviChord_ChildComponent_Base* childPart = nullptr;
        void (*destroy) (Control*) = nullptr;

        JUCE_DECLARE_NON_COPYABLE (OwnedChild)
    };

protected:
    //==============================================================================
    /** Role setters for the modes: each takes ownership of the new control, deletes the one
        it replaces and gives the new one the panel's notification line. The mode adds the
        control as a child component itself.
    */
    template <typename Circle>
    Circle* setCircleControl (Circle* newCircle)
    {
        circleControl.reset (newCircle);
        turnCircleToKey = nullptr;

        if (newCircle != nullptr)
            turnCircleToKey = [newCircle] (const juce::String& key) { newCircle->selectLabel (key, true); };

        adoptChild (circleControl.getChildPart());
        return newCircle;
    }

    /** Adds the Default panel's four chord columns, in the panel's rows: three of
        triads (the first below the three selector rows, the second below the "MIDI In" choice)
        and one of seventh chords. */
    void addDefaultChordColumns();

    /** Chord control i (0 to 3). The button class provides refreshChordList(), which lets its
        list follow the panel's key and root when it shows the diatonic filter.
    */
    template <typename Button>
    Button* setChordControl (int i, Button* newButton)
    {
        jassert (juce::isPositiveAndBelow (i, numChordControls));
        auto& role = chordControls[(size_t) i];
        role.reset (newButton);
        chordListRefreshers[(size_t) i] = nullptr;

        if (newButton != nullptr)
            chordListRefreshers[(size_t) i] = [newButton] { newButton->refreshChordList(); };

        adoptChild (role.getChildPart());
        return newButton;
    }

    _zuviChord_CurrentChordRootButton* setChordRootSelector (_zuviChord_CurrentChordRootButton* c);
    _zuviChord_CurrentChordNameButton* setChordNameSelector (_zuviChord_CurrentChordNameButton* c);
    _zuviChord_VelocityButton* setVelocitySelector (_zuviChord_VelocityButton* c);
    _zuviChord_CurrentOctaveButton* setOctaveSelector (_zuviChord_CurrentOctaveButton* c);
    _zuviChord_ChordInvertTypeButton* setInversionSelector (_zuviChord_ChordInvertTypeButton* c);
    _zuviChord_PitchNameButton* setPitchNameControl (_zuviChord_PitchNameButton* c);
    _zuviChord_CurrentMainKeyComp* setMainKeySelector (_zuviChord_CurrentMainKeyComp* c);
    _zuviChord_MidiChannelButton* setMidiChannelSelector (_zuviChord_MidiChannelButton* c);
    _zuviChord_MidiInButton* setMidiInSelector (_zuviChord_MidiInButton* c);

    /** Gives the present selectors the labels every mode shows: "Ch:" on the MIDI channel,
        "Vel: " on the velocity, "Oct: " on the octave, "Key : " on the main key and "" on the
        chord root.
    */
    void setStandardLabels();

    /** Lets a right-button mouse-up on the velocity or MIDI-channel selector swap which of the
        two is visible, and post the value of the one now shown. Both selectors must exist.
    */
    void installVelocityChannelToggle();

    /** Gives each selector that exists its place. Message thread. */
    void placeSelectors (const SelectorAreas& areas);

    /** Gives the control the area, if there is a control. */
    static void placeIfPresent (juce::Component* control, juce::Rectangle<int> area);

    //==============================================================================
    static constexpr int numChordControls = 4;

    NotificationText_Base* notificationTarget = nullptr;
    const int rowCount;

    /** Never started: resized() runs its job, the mode's layout, on the calling thread. */
    Functional_Thread resizeThread { "zuvi_Chord_Resize_functionalThread" };

    /** Attached by the modes to some children (the velocity / MIDI-channel toggle). */
    Functional_MouseListener_Base panelMouseListener;

    /** The background mark the modes draw. */
    DrawableImage_Path_LogoBoxMark_01 logoImage;

    OwnedChild<_zuviChord_CircleOfFifth> circleControl;
    OwnedChild<_zuviChord_ChordButton> chordControls[numChordControls];
    OwnedChild<_zuviChord_CurrentChordRootButton> chordRootSelector;
    OwnedChild<_zuviChord_CurrentChordNameButton> chordNameSelector;
    OwnedChild<_zuviChord_VelocityButton> velocitySelector;
    OwnedChild<_zuviChord_CurrentOctaveButton> octaveSelector;
    OwnedChild<_zuviChord_ChordInvertTypeButton> inversionSelector;
    OwnedChild<_zuviChord_PitchNameButton> pitchNameControl;
    OwnedChild<_zuviChord_CurrentMainKeyComp> mainKeySelector;
    OwnedChild<_zuviChord_MidiChannelButton> midiChannelSelector;
    OwnedChild<_zuviChord_MidiInButton> midiInSelector;

private:
    /** Gives a new child the panel's notification line and its owner. */
    void adoptChild (_zuviChord_ChildComponent_Base* child);

    /** Puts the control into its role, deleting the one it replaces, and adopts it. */
    template <typename Control>
    Control* setRole (OwnedChild<Control>& role, Control* control)
    {
        role.reset (control);
        adoptChild (role.getChildPart());
        return control;
    }

    /** Lets every chord control except `source` follow the key and root, and repaints it. */
    void refreshChordListsExcept (_zuviChord_ChildComponent_Base* source);

    /** Repaints the control unless its child part is `source`. */
    static void repaintUnlessSource (juce::Component* control,
                                     const _zuviChord_ChildComponent_Base* childPart,
                                     const _zuviChord_ChildComponent_Base* source);

    /** Repaints the cells of the pitch-name strip (or the analysis keyboard) that now look
        different, unless the strip is `source`. */
    void repaintStripUnlessSource (const _zuviChord_ChildComponent_Base* source);

    /** Turns the circle control, if there is one, to the key named. */
    void turnCircleTo (const juce::String& keyName);

    std::function<void (const juce::String&)> turnCircleToKey;
    bool applyingSettings = false;
    std::function<void()> chordListRefreshers[numChordControls];
    std::unique_ptr<PitchChordManager> heldChord;   // what a held key plays; made when first shown
    bool showingHeldChord = false;
    juce::Array<int> heldChordNotes;
    juce::Array<int> playedNotes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZuviChordComponent_Base)
};

//==============================================================================
/**
    The part that every child control of a panel shares: where it posts, which panel made it,
    the label some selectors draw before their value, and the role it plays (controlId).
*/
class ZuviChordComponent_Base::_zuviChord_ChildComponent_Base
{
public:
    explicit _zuviChord_ChildComponent_Base (ZuviChordComponent_Base* owner) noexcept
        : ownerPanel (owner) {}

    void setLabel (const juce::String& newLabel)       { label = newLabel; }
    const juce::String& getLabel() const noexcept      { return label; }

    int getControlId() const noexcept                  { return controlId; }
    ZuviChordComponent_Base* getOwnerPanel() const noexcept   { return ownerPanel; }

    /** Shows the text on the control's notification line, if it has one. */
    void postNotification (const juce::String& text) const
    {
        if (notificationTarget != nullptr)
            notificationTarget->showText (text);
    }

    NotificationText_Base* notificationTarget = nullptr;
    ZuviChordComponent_Base* ownerPanel = nullptr;
    juce::String label;
    int controlId = constructingId;
};

} // namespace zuvi
