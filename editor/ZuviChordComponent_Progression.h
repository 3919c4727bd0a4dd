#pragma once

#include "editor/ZuviChordComponent_Base.h"
#include "harmony/ChordCapture.h"
#include "plugin/MidiInputPlayer.h"
#include "plugin/Progression.h"

#include <juce_data_structures/juce_data_structures.h>

#include <memory>
#include <optional>
#include <vector>

namespace zuvi
{

/**
    The progression page ("Progression Mode"): a chord panel above, where chords are found and
    auditioned as on the other pages, and the progression below, the chords kept in a row.

    The panel part is the Default panel's: selectors, the "MIDI In" choice and four chord
    columns (three of triads, one of seventh chords), in six rows. Shift with a press on a
    chord button plays the chord, as any press does, and adds it to the end of the row.

    The row (_zuviChord_ProgressionRow) shows up to Progression::maxSlots slots and an "add"
    slot after the last, with the edit controls above them. Every edit (add, replace, delete,
    move, length, clear, voice leading) goes through the page's undo manager, so that each can
    be undone and redone (the controls, or Ctrl+Z and Ctrl+Shift+Z while the page has the
    keyboard focus, which it takes on any press), and is handed on through
    onProgressionChanged. Selecting a slot (a press on it, which also plays it) is kept as well,
    but is no edit.

    The page holds the progression while the window is open; the window keeps it in its state
    (setProgression() shows a kept one).

    Playing in time: the page's "Sync" switch and own-clock tempo are kept with the state (the
    window hands a change on through onTimingChanged and shows kept ones with showTiming());
    "Play" / "Stop" asks the window to start or stop the own clock (onPlayPressed), and shows
    what the processor says (showOwnClockPlaying()); the slot that sounds as the progression
    plays is shown pressed (showSoundingSlot()), which changes nothing that is kept. While
    "Capture" is on (never kept), every chord that starts sounding from a panel's chord button
    or from the keys of the MIDI input goes through a ChordCapture and is added at the end, an
    edit like any other: the window tells the page of them (captureChordStarted() and
    captureChordStopped(), captureKeyEvent()).
*/
class ZuviChordComponent_Progression : public ZuviChordComponent_Base
{
public:
    class _zuviChord_ProgressionRow;

    static constexpr int numRows = 6;

    /** The edits the undo manager keeps, at least. */
    static constexpr int undoSteps = 100;

    explicit ZuviChordComponent_Progression (MidiMessageManager* manager);
    ~ZuviChordComponent_Progression() override;

    //==============================================================================
    const Progression& getProgression() const noexcept { return progression; }

    /** Shows a kept progression: no edit, so the undo history starts afresh and nobody is told. */
    void setProgression (const Progression& kept);

    /** Called after every edit, and after a press selected another slot. */
    std::function<void()> onProgressionChanged;

    /** What every slot sounds (voice leading applied), in slot order. */
    const std::vector<juce::Array<int>>& getSoundingNotes() const noexcept { return sounding; }

    /** The slot's name as the row shows it ("Am7(C)"); empty outside the row. */
    juce::String getSlotName (int index) const;

    //==============================================================================
    /** Edits: each posts what it did (or why it did nothing) and returns true when the row
        changed. */
    bool addCurrentChord();
    bool replaceSelected();
    bool removeSelected();
    bool moveSlot (int from, int to);
    bool stepSlotLength (int index, int steps);
    bool setVoiceLeading (bool on);

    /** The first press arms the clear, the second empties the row; any other edit, or the
        mouse leaving the control, disarms it. An empty row posts so and arms nothing. */
    bool pressClear();
    bool isClearArmed() const noexcept { return clearArmed; }
    void disarmClear();

    bool undo();
    bool redo();
    juce::UndoManager& getUndoManager() noexcept { return undoManager; }

    /** Selects the slot (or -1) without making it an edit. */
    void selectSlot (int index);

    //==============================================================================
    /** Plays the slot as a chord button's press plays a chord: note-ons for what it sounds, on
        its channel and with its velocity, kept until releaseSlot(); selects it. With the press's
        mouse source, the notes also stop once that press is over without the release reaching
        the row (a file drag can swallow it). */
    void pressSlot (int index, std::optional<juce::MouseInputSource> pressSource = std::nullopt);

    /** Note-offs for exactly the notes the slot presses started (those still sounding). */
    void releaseSlot();

    /** How many notes slot presses hold. */
    int getNumSlotNotesHeld() const noexcept { return (int) heldNotes.size(); }

    /** Index of the slot whose press holds notes, or -1. */
    int getPlayingSlot() const noexcept { return playingSlot; }

    //==============================================================================
    /** What a Ctrl-drag from the row did. */
    enum class DragResult
    {
        notStarted,
        dragged,
        empty,
        exportFailed
    };

    /** The Ctrl-drag of the whole progression out of the window as one file: with Ctrl held,
        once the mouse is more than 10 pixels from where it was pressed. An empty progression
        drags nothing and says so. */
    DragResult dragProgressionAsFile (const juce::MouseEvent& e);

    /** Hands the written file to the file drag; tests replace it. */
    std::function<void (const juce::File&)> startFileDrag;

    /** The tempo and time signature the file is written in and the row counts bars in (the
        host's, when it tells them: see showHostTiming(); else the page's tempo and 4/4). */
    double tempoBpm = 120.0;
    int timeSignatureNumerator = 4, timeSignatureDenominator = 4;

    //==============================================================================
    /** The own clock's tempo (InstrumentState::progressionTempo) and the Sync switch. */
    int getTempo() const noexcept { return tempo; }
    bool isSyncOn() const noexcept { return sync; }

    /** The musician's changes: each is kept (onTimingChanged) and posted; false when nothing
        changed. The tempo stays within InstrumentState::minProgressionTempo .. max. */
    bool setTempo (int beatsPerMinute);
    bool stepTempo (int steps) { return setTempo (tempo + steps); }
    bool setSync (bool on);

    /** Shows a kept tempo and Sync: nobody is told. */
    void showTiming (int beatsPerMinute, bool syncOn);

    /** Called after the musician changed the tempo or Sync. */
    std::function<void()> onTimingChanged;

    /** "120 BPM". */
    static juce::String tempoText (int beatsPerMinute) { return juce::String (beatsPerMinute) + " BPM"; }

    /** "Play" (true) or "Stop" (false) pressed: the window starts or stops the own clock. */
    std::function<void (bool)> onPlayPressed;

    /** A press on "Play" / "Stop". */
    void pressPlay();

    /** Whether the own clock plays, as the processor says ("Stop" shows while it does). */
    void showOwnClockPlaying (bool playing);
    bool isOwnClockPlaying() const noexcept { return ownClockPlaying; }

    /** The slot that sounds as the progression plays in time (-1 for none), shown pressed. */
    void showSoundingSlot (int slot);
    int getSoundingSlot() const noexcept { return soundingSlot; }

    /** The host's tempo (0 when it tells none) and time signature (0 / 0 when it tells none):
        the file's and the bars', and the beats a capture counts in. */
    void showHostTiming (double beatsPerMinute, int numerator, int denominator);

    //==============================================================================
    /** The "Capture" switch; off for every new page. */
    bool setCapturing (bool on);
    bool isCapturing() const noexcept { return capture.isCapturing(); }

    /** A panel's chord started sounding (notes in voiced order, channel, velocity), or the one
        it started stopped: the window's chord, for the capture. */
    void captureChordStarted (const juce::Array<int>& notes, int channel, int velocityByte);
    void captureChordStopped();

    /** A key of the MIDI input, for the capture. */
    void captureKeyEvent (const MidiInputPlayer::HeldKeyEvent& event);

    /** The clock the window's chords are timed by, in seconds; tests replace it. */
    std::function<double()> captureClock = []
    { return juce::Time::getMillisecondCounterHiRes() * 0.001; };

    /** Adds a captured slot at the end, as an edit; false when the row is full. */
    bool addCapturedSlot (const ProgressionSlot& slot);

    //==============================================================================
    /** What a press on a chord button adds with Shift. */
    void chordButtonPressed (const juce::MouseEvent& e) override;

    /** Plays the chord of a press; one that a Shift-click added is not told to the capture. */
    void sendChordNoteOn() override;

    void languageChanged() override;
    void mainKeyChanged (_zuviChord_ChildComponent_Base* source) override;
    void setNotificationTarget (NotificationText_Base* target) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void visibilityChanged() override;

    _zuviChord_ProgressionRow& getRow() noexcept { return *row; }

    /** The text the page posts when it opens. */
    static juce::String getOpeningText() { return "Progression Mode - Shift+Click a chord to add it"; }
    static juce::String getFullText() { return " The progression is full (16 chords)"; }
    static juce::String getEmptyDragText() { return " The progression is empty: nothing to drag"; }

    /** "½ beat", "1 beat", "2 beats", ... */
    static juce::String lengthText (double beats);

    /** Where a slot starts, as bar.beat from 1.1 ("2.3", "1.2½"), in bars of `beatsPerBar`
        quarter notes. */
    static juce::String startText (double startBeats, double beatsPerBar = 4.0);

    /** The quarter notes in a bar of the time signature the row counts in. */
    double getBeatsPerBar() const noexcept
    {
        return timeSignatureDenominator > 0 ? juce::jmax (0.5, 4.0 * timeSignatureNumerator / timeSignatureDenominator) : 4.0;
    }

    //==============================================================================
    /** Where the layout puts everything, for a page of the given local bounds. */
    struct Layout : SelectorAreas
    {
        juce::Rectangle<int> chordColumns[numChordControls];
        juce::Rectangle<int> row;
        int logoWidth = 0, logoHeight = 0;
    };

    /** The Default panel's layout in six rows, the progression row in the band of the sixth
        golden rectangle's height at the bottom. */
    static Layout computeLayout (juce::Rectangle<int> bounds);

private:
    class Edit;

    void createChildren();
    void layOutChildren();

    /** Makes `after` the progression as one undoable edit named `name`; false when it is the
        same. */
    bool commitEdit (const Progression& after, const juce::String& name);

    /** Shows the progression (an edit, its undo or a kept one). */
    void showProgression (const Progression& shown, bool tell);

    void progressionChanged();
    void refreshNames();

    Progression progression;
    std::vector<juce::Array<int>> sounding;
    juce::StringArray slotNames;
    juce::UndoManager undoManager { undoSteps, undoSteps };
    bool clearArmed = false;

    struct HeldNote
    {
        int channel, note, velocity;
    };
    std::vector<HeldNote> heldNotes;
    int playingSlot = -1;
    MidiMessageManager* const midiManager;

    /** Stops the held slot when its press ended unseen: every 50 ms while notes are held. */
    class ReleaseWatch : private juce::Timer
    {
    public:
        explicit ReleaseWatch (ZuviChordComponent_Progression& p) : page (p) {}
        ~ReleaseWatch() override { stopTimer(); }

        void watch (const juce::MouseInputSource& source);
        void stop();

    private:
        void timerCallback() override;

        ZuviChordComponent_Progression& page;
        std::optional<juce::MouseInputSource> pressSource;
    };

    ReleaseWatch releaseWatch { *this };

    int tempo = InstrumentState().progressionTempo;
    bool sync = InstrumentState().progressionSync;
    bool ownClockPlaying = false;
    int soundingSlot = -1;
    double hostTempo = 0.0;
    bool pressAddedChord = false;
    ChordCapture capture;

    std::unique_ptr<_zuviChord_ProgressionRow> row;
    Functional_MouseListener_Base focusTaker;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZuviChordComponent_Progression)
};

}   // namespace zuvi
