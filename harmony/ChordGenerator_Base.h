#pragma once

#include <juce_core/juce_core.h>

#include "export/FileCreator_Base.h"
#include "harmony/ChordShape.h"

namespace zuvi
{

/** Turns a chord type and a root note into the MIDI notes of one voicing of that chord.

    There is one generate operation per chord type (generateMaj, generateMin, ..., see
    ZUVI_CHORD_TYPES for the full list; generateChord() reaches them by name). Each one hands
    every note of the chord, with the given start, length, velocity and channel, to the note
    sink (which may be null), remembers the notes, sorted, as the generator's last chord, and
    returns the chord's lowest note.

    The four voicings are the four ChordGeneratorType_ classes. Generators may be used from
    several threads: the last chord is guarded by its own lock. The sink is not locked here;
    whoever owns it guards it.
*/
class ChordGenerator_Base
{
public:
    ChordGenerator_Base() = default;

    /** The notes of the last chord generated, sorted ascending; empty before the first. */
    virtual juce::Array<int> getLastNotes() const = 0;

    /** The sharp names of getLastNotes(), with or without their octave numbers. */
    virtual juce::StringArray getLastNoteNames (bool withOctave) const = 0;

   #define ZUVI_DECLARE_GENERATE(identifier, name, ...) \
    virtual int generate##identifier (FileCreator_Base* sink, int rootNote, float startBeat, \
                                      float lengthBeats, float velocity, int channel) = 0;
    ZUVI_CHORD_TYPES (ZUVI_DECLARE_GENERATE)
   #undef ZUVI_DECLARE_GENERATE

    virtual ~ChordGenerator_Base() = default;

protected:
    /** Replaces the last chord by these notes, sorted ascending. */
    void setLastNotes (const ChordVoicing& voicing);

    juce::Array<int> lastNotes;
    juce::CriticalSection lastNotesLock;

private:
    JUCE_DECLARE_NON_COPYABLE (ChordGenerator_Base)
};

} // namespace zuvi
