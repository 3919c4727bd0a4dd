#pragma once

#include "export/FileCreator_Base.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace zuvi
{

/** A chord-file writer that writes the notes of one chord as a Standard MIDI File.

    The file is of format 0 with one track at 480 ticks per quarter note, and holds nothing but
    the chord: a note-on and a note-off for every note and one end-of-track event, with no tempo,
    time-signature or name events. Call clearNotes() before voicing each chord, then addNote()
    for its notes, then writeToFile().

    Notes whose number lies outside 0..127 cannot be expressed in MIDI and are left out; the
    other notes of the chord are still written. Channels are limited to 1..16.

    The three operations that change or read the notes hold the writer's own lock, so it may be
    used from more than one thread.
*/
class FileCreator_Midi  : public FileCreator_Base
{
public:
    /** Creates an empty writer at 480 ticks per quarter note. */
    FileCreator_Midi();

    ~FileCreator_Midi() override;

    /** Forgets every note and starts a new, empty file. */
    void clearNotes() override;

    /** Adds a note-on at start beats and its note-off length beats later, on the given channel
        (limited to 1..16), with velocity × 127 (truncated) as its velocity byte.
    */
    void addNote (int noteNumber, float start, float length, float velocity, int channel) override;

    /** Writes the chord to the file, replacing any file of that name.

        Returns true only when the whole file reached the disk: false when the file cannot be
        opened, an old file of that name cannot be removed, or any part of the write fails.
    */
    bool writeToFile (const juce::File& file) override;

    /** This writer has no text form; returns a fixed note saying so. */
    juce::String toText() override;

private:
    void startNewFile();

    std::unique_ptr<juce::MidiFile> midiFile;
    juce::OwnedArray<juce::MidiMessageSequence> tracks;
    const int ticksPerQuarterNote = 480;
    juce::CriticalSection lock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FileCreator_Midi)
};

} // namespace zuvi
