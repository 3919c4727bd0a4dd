#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace zuvi
{

/** Writes a row of chords, one after another, as one file: a Standard MIDI File or a Studio One
    performance file, and says what such a file is called.

    The MIDI file is of format 0 with one track at 480 ticks per quarter note. At tick 0 it has a
    tempo and a time-signature meta event; then every chord's notes, each note-on at the chord's
    start and its note-off at the chord's end, on the chord's channel with its velocity. At a tick
    where one chord ends and the next begins, every note-off comes before the next note-on, so a
    note that both chords sound stops and starts again. An end-of-track event follows the last
    note-off. The Studio One file holds the same notes (FileCreator_StudioOne: pitch, start,
    length and velocity; it has no channel).

    It knows nothing of chords beyond their notes: the caller hands it the notes as they sound
    and the chords' names. Any thread; no state.
*/
class ProgressionFileWriter
{
public:
    /** One chord of the row. */
    struct Chord
    {
        juce::Array<int> notes;   // as they sound; notes outside 0..127 are left out
        double startBeats = 0.0;   // quarter notes from the row's start
        double lengthBeats = 4.0;
        int channel = 1;   // 1 .. 16
        int velocity = 100;   // 1 .. 127
    };

    /** The tempo and time signature written at the file's start. A tempo that is no positive
        number gives 120 BPM; a time signature whose numerator is not 1 .. 255 or whose denominator
        is no power of two from 1 to 64 gives 4/4. */
    struct Timing
    {
        double bpm = 120.0;
        int numerator = 4;
        int denominator = 4;

        /** The timing that is written: this one, or the defaults where it is unusable. */
        Timing sanitised() const noexcept;
    };

    static constexpr int ticksPerQuarterNote = 480;

    /** How many chords a file name lists before it gives the count of the others. */
    static constexpr int maxNamedChords = 8;

    /** The longest file name (without its extension), in characters: every file system in use
        takes at least 255 bytes, and a character takes at most 3 bytes in UTF-8. */
    static constexpr int maxNameLength = 80;

    /** Writes the chords as a Standard MIDI File, replacing any file of that name. True only when
        the whole file reached the disk. */
    static bool writeMidiFile (const std::vector<Chord>& chords, const Timing& timing, const juce::File& file);

    /** Writes the chords as a Studio One performance file (".music"), replacing any file of that
        name. True only when the whole file reached the disk. */
    static bool writeStudioOneFile (const std::vector<Chord>& chords, const juce::File& file);

    /** The file name of a row (without extension): the chords' names in order joined by "-"
        ("CMaj-Amin-FMaj-GMaj"); after maxNamedChords chords, the first ones and the count of
        the others ("...-GMaj-and-4-more"). Fewer chords are named when their names would make
        the name longer than maxNameLength; a single name that long is cut. Characters that a
        Windows or Linux file system refuses are replaced (see withSafeCharacters()). */
    static juce::String fileBaseName (const juce::StringArray& chordNames);

    /** The text with every character that a Windows or Linux file system refuses in a file name
        (control characters and < > : " / \ | ? *) replaced by "_", and spaces or dots at its end
        (which Windows drops) replaced too. */
    static juce::String withSafeCharacters (const juce::String& text);
};

}   // namespace zuvi
