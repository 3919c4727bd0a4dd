#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "export/FileCreator_Memory.h"
#include "export/FileCreator_Midi.h"
#include "export/FileCreator_StudioOne.h"
#include "export/SaveFilePathGetter.h"
#include "harmony/ChordGeneratorTypes.h"
#include "plugin/MidiMessageManager.h"

#include <atomic>
#include <memory>
#include <vector>

namespace zuvi
{

/** The chord state of one chord panel, and the place where a chord becomes sound.

    It holds what the panel's controls have chosen (chord type, root, octave offset, inversion,
    main key, MIDI channel, velocity), owns one generator per inversion and the note sinks, and
    plays the current chord as note-on and note-off messages through the processor's
    MidiMessageManager. Every chord panel derives from it, so each panel is its own chord state.

    The chord is voiced on chordRoot + 12 * octaveOffset. Notes that fall outside the MIDI range
    0..127 (a high root with a high octave offset) are reported by getCurrentChordNotes() but
    never sent: the other notes of the chord still play.

    A state can keep a copy of itself, the snapshot (takeSnapshot()), which later changes of the
    state do not touch.

    The current chord can also be written to a file named after it (writeExportFile()) and
    dragged out of the window (dragChordAsFile()).

    Threads: the state is used from the message thread and from the threads that run the
    controls' mouse handlers. Every voicing into the in-memory sink runs under sinkLock, taken
    before a generator's own lock; no lock of the state is held while a message is queued. The
    numeric settings are atomic words: a voicing that runs while a control writes one of them
    sees either its old or its new value. The notes held by a press are kept under a lock of their
    own, which is never held while a message is queued. The texts are written only through their setters, by
    handlers that take turns with painting under the message-manager lock.
*/
class PitchChordManager
{
public:
    /** Creates the initial state: C major ("Maj" on 60) in root position, channel 1, velocity
        0.79 (MIDI velocity 100), exported as Standard MIDI Files. The manager is not owned and
        may be null, in which case nothing is ever sent. */
    explicit PitchChordManager (MidiMessageManager* midiMessageManager);

    /** An independent copy of another state: its own generators, sinks and path getter, no
        snapshot. The channel is limited to 1..16, the velocity to 0.0..1.0 and a negative start
        raised to 0. */
    PitchChordManager (const PitchChordManager& other);

    PitchChordManager& operator= (const PitchChordManager&) = delete;

    virtual ~PitchChordManager();

    //==============================================================================
    /** Stores the chord type: one of the chord names ("Maj", "m7", ...) or "---" for none. */
    void setChordType (const juce::String& newChordType);
    juce::String getChordType() const;

    /** Stores the inversion name. One of the eight inversion names ("Normal", "Inversion 1", ...
        or "基本形", "第１転", ...) also selects that inversion's generator; any other text keeps
        the generator that was selected before. */
    void setInversionName (const juce::String& newInversionName);
    juce::String getInversionName() const;

    /** Which generator the inversion name selected: 0 root position, 1 to 3 the inversions. */
    int getInversionIndex() const;

    /** The chord's length in files: "BAR", "2ND", "4TH" or "8TH". */
    void setNoteLength (const juce::String& newNoteLength);
    juce::String getNoteLength() const;

    /** The length in beats: "BAR" 4, "2ND" 2, "4TH" 1, "8TH" 0.5, any other text 1. */
    float getNoteLengthBeats() const;

    /** Selects the export format: 1 for Standard MIDI Files (".mid"), any other value for
        Studio One documents (".music"), and the writer that goes with it. */
    void setExportFormat (int newExportFormat);
    int getExportFormat() const noexcept                    { return exportFormat; }

    /** The sharp name of the chord root's pitch class. */
    juce::String getRootName() const;

    /** The conventional name of the main key. */
    juce::String getMainKeyName() const;

    //==============================================================================
    /** Voices the current chord into the in-memory sink and returns its lowest note, or 0 when
        the chord type names no chord. */
    int renderCurrentChord() const;

    /** The notes of the current chord in the order the generator voiced them, or ascending. */
    juce::Array<int> getCurrentChordNotes (bool sorted) const;

    /** The sharp pitch names (no octave) of the current chord's notes, ascending. */
    juce::StringArray getCurrentNoteNames() const;

    /** The sharp pitch names (no octave) of the current chord's notes, in voiced order. */
    juce::StringArray getCurrentChordPitchNames() const;

    /** The sharp pitch name of the current chord's lowest note; empty for a chord without
        notes. */
    juce::String getBassName() const;

    /** The notes that another chord type and inversion would have on rootNote, voiced with this
        state's generators; the state itself is not changed. Empty for a text that names no
        chord type or no inversion. */
    juce::Array<int> getNotesFor (int rootNote, const juce::String& chordTypeName,
                                  const juce::String& inversion, bool sorted) const;

    /** The display name of the current chord: the root name followed by the chord type
        ("F＃m7"), and for an inverted chord the bass in brackets ("CMaj(E)"); "---" for the
        chord type "---". The root is spelled as a lead sheet spells it in the main key
        (getChordRootName(): "E♭Maj" in C, "B♭m7" in F, "F＃m7" in G) and the bass as its
        interval above the root requires ("Cmin(E♭)", "A♭Maj(C)"). */
    juce::String getCurrentChordName() const;

    /** The chord types whose root-position chord on chordRoot lies in the main key. */
    juce::StringArray getDiatonicChordNamesForCurrent() const;

    //==============================================================================
    /** Replaces the snapshot by a copy of the state as it is now. */
    void takeSnapshot();

    /** The snapshot's notes in voiced order; empty when no snapshot was taken. */
    juce::Array<int> getSnapshotNotes() const;

    /** Replaces the snapshot by a copy of another state (a kept snapshot being restored). */
    void setSnapshotFrom (const PitchChordManager& state);

    /** The snapshot, or nullptr when none was taken. */
    const PitchChordManager* getSnapshot() const noexcept    { return snapshot.get(); }

    //==============================================================================
    /** The name of the current chord's export file: the current chord name (the root spelled
        in the main key and the chord type, the bass in brackets when the chord is inverted),
        then ".mid" for export format 1 or ".music" otherwise. */
    juce::String getExportFileName() const;

    /** Writes the current chord with the active writer into its export file (see
        SaveFilePathGetter) and returns that file.

        Returns File() when the chord could not be written: the export folder cannot be made,
        an older file of that name cannot be removed, or the writer fails. A file is returned only
        when it holds the chord just written, never an older file of the same name.

        A chord with no note in the MIDI range 0..127 (a root of 115 three octaves up, say) would
        make a file without notes: it writes nothing, leaves the export folder as it was and
        returns File().
    */
    juce::File writeExportFile();

    /** What dragChordAsFile() did. */
    enum class DragResult
    {
        notStarted,         /**< no Ctrl, not yet more than 10 pixels away, or a chord without notes */
        dragged,            /**< the chord was written and its file handed to the drag */
        exportFailed,       /**< the chord could not be written, so nothing was dragged */
        outsideMidiRange    /**< every note of the chord lies outside 0..127: no file, no drag */
    };

    /** The Ctrl-drag export of a chord control, for its mouse-drag handler (message thread).

        With Ctrl held, once the mouse is more than 10 pixels (horizontally or vertically) from
        where it was pressed, and if the current chord has notes, writes the export file and drags
        it out of the window to wherever the user drops it. A chord that could not be written, or
        whose notes all lie outside the MIDI range, is not dragged; the caller should tell the
        user so when exportFailed or outsideMidiRange is returned.
    */
    DragResult dragChordAsFile (const juce::MouseEvent& event);

    //==============================================================================
    /** Asks the processor to silence all sixteen channels at its next processing step. */
    virtual void requestAllNotesOff();

    /** Queues a note-on for every note of the current chord, in voiced order, and remembers
        each (channel, note, velocity) it queued until the release. */
    virtual void sendChordNoteOn();

    /** Releases what the presses since the last release started: a note-off for exactly the
        notes they queued, on their channel and with their velocity, in the order they were
        played, whatever changed in the chord state meanwhile. Notes that no longer sound (an
        all-notes-off came in between) are not stopped again. */
    virtual void sendChordNoteOff();

    /** How many notes the presses since the last release started and still hold. */
    int getNumHeldNotes() const;

    //==============================================================================
    /** The MIDI channel, 1 to 16. */
    std::atomic<int> midiChannel { 1 };

    /** The main key as a note number; only its pitch class counts. */
    std::atomic<int> mainKey { 0 };

    /** The chord root as a MIDI note number. */
    std::atomic<int> chordRoot { 60 };

    /** Octaves added to the root when the chord is voiced, -3 to 3. */
    std::atomic<int> octaveOffset { 0 };

    /** The chord's start in beats, handed to the note sinks. */
    std::atomic<float> startBeat { 0.0f };

    /** The velocity as a fraction, 0.0 to 1.0; 0.79 gives the MIDI velocity 100. */
    std::atomic<float> velocity { 0.79f };

    /** Decides where the export file goes and what it is called. */
    SaveFilePathGetter savePathGetter;

protected:
    /** Hands the written export file to the operating system's file drag. Tests replace it to
        see what would be dragged without starting a real drag. */
    virtual void startFileDrag (const juce::File& file, juce::Component* sourceComponent);

private:
    /** A note that a press queued, kept for its release. */
    struct HeldNote
    {
        int channel;
        int noteNumber;
        juce::uint8 velocity;
    };

    /** The lowest note after voicing the current chord into memoryCreator; sinkLock held. */
    int voiceCurrentChordLocked() const;

    /** The note numbers in memoryCreator, in the order added or ascending; sinkLock held. */
    juce::Array<int> readVoicedNotesLocked (bool sorted) const;

    /** The root's name as the main key spells it (getChordRootName()) and the chord type, with
        the bass in brackets when inverted, spelled by its interval above the root. */
    juce::String getNameWithBass() const;

    /** ".mid" for export format 1 (the Standard MIDI File writer), ".music" otherwise. */
    juce::String getExportFileExtension() const;

    bool isInverted() const;


    std::unique_ptr<PitchChordManager> snapshot;
    juce::String chordType { "Maj" };
    juce::String inversionName;
    juce::String noteLength { "BAR" };

    mutable ChordGeneratorType_1 normalGenerator;
    mutable ChordGeneratorType_2 inversion1Generator;
    mutable ChordGeneratorType_3 inversion2Generator;
    mutable ChordGeneratorType_4 inversion3Generator;

    int exportFormat = 1;
    mutable FileCreator_Memory memoryCreator;
    FileCreator_Midi midiCreator;
    FileCreator_StudioOne studioOneCreator;
    ChordGenerator_Base* currentGenerator = &normalGenerator;
    FileCreator_Base* currentFileCreator = &midiCreator;

    MidiMessageManager* const midiMessageManager;
    juce::CriticalSection sinkLock;

    /** What the presses since the last release queued; a copy of the state holds none. */
    std::vector<HeldNote> heldNotes;
    juce::CriticalSection heldNotesLock;

    JUCE_LEAK_DETECTOR (PitchChordManager)
};

} // namespace zuvi
