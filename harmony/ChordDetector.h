#pragma once

#include <juce_core/juce_core.h>

#include <array>

namespace zuvi
{

/** Names what is played: from a set of held MIDI notes to the chord they sound.

    detect() takes 1 to maxNotes note numbers, in any order, doubles allowed, and finds the
    best reading among the 45 chord types of getAllChordNames(): the root, the chord type,
    which chord tone is in the bass and which tones were left out; or a slash bass under a
    chord; or, for one or two pitch classes, a note or an interval. getDisplayName() turns a
    reading into the text a musician would write on a lead sheet.

    The rules, in the order in which they decide (C3 is note 60; the names are those of the
    key of C, which spells black keys with sharps):

    - An exact match of the pitch classes beats a match with an omitted tone. Only the
      perfect fifth may be omitted, and only from chord types of four or more tones (the
      flattened fifth of a "¯5" chord is what names it, so it is never left out).
      C3 E3 G3 A＃3 is "C7"; C3 E3 A＃3 is "C7" too, with its fifth omitted, and
      C3 D3 E3 is "CAdd9" without its fifth; C3 E3 A3 is "Amin(C)", not "CAdd13" without
      its fifth.

    - Among exact matches, the reading whose root is the bass wins: C3 E3 G3 A3 is "CAdd13"
      (the sixth chord), A2 C3 E3 G3 is "Am7". Then the type with fewer tones; then the
      simpler family, that is the earlier type in getAllChordNames() (triads, sevenths, Add9,
      Add13): E3 G3 A3 C4, with neither root in the bass, is "Am7(E)" rather than
      "CAdd13(E)". Last, the reading whose bass is the lower chord tone (third before fifth
      before seventh): E3 F＃3 A＃3 C4 is "C7¯5(E)", not "F＃7¯5(E)".

    - Augmented chords take the bass as root: E3 G＃3 C4 is "Eaug", G＃2 C3 E3 is "G＃aug"
      (in a key spelled with flats, "A♭aug").

    - A bass that is no chord tone, with the other notes an exact chord, reads as a slash
      chord: D3 C4 E4 G4 is "CMaj/D". A slash chord ranks after the exact readings of all
      the notes and before those with an omitted fifth: G2 F3 A3 C4 is "FMaj/G", not
      "G7sus4Add9" without its fifth. An added ninth or thirteenth in the bass counts as no
      chord tone here, so "CMaj/D" also beats "CAdd9" with its ninth in the bass; when the
      notes above the bass are no exact chord, such a reading is still taken (after every
      other): D3 C4 E4 A＃4 is "C7Add9(D)", its fifth omitted. A seventh in the bass is a
      chord tone: A＃2 C3 E3 G3 is "C7(A＃)" in the key of C, "C7(B♭)" in F.

    - One note gives its pitch name ("C"). Two pitch classes give the name of their interval
      (getIntervalName()): the distance from the bass up to the lowest note of the other
      pitch class, C3 G3 is "P5", C3 E4 is "M10" and C3 E3 C4 is "M3"; one pitch class in
      several octaves gives the distance to the next note up, C3 C4 is "P8". Distances
      beyond two octaves are brought within them by whole octaves. Notes that match
      nothing give their pitch names in order from the bass, each once, marked as no chord:
      C3 C＃3 D3 is "C C＃ D (no chord)".

    Which tone is in the bass (Reading::bassTone, Reading::inversion) follows the
    instrument's four voicings (ChordGeneratorType_1 to _4): inversion 0 is root position,
    1 the third (or the fourth of a sus chord) in the bass, 2 the fifth in the bass, 3 root
    position with the root doubled below, that is the root in the bass and again as the
    next note up (C2 C3 E3 G3; C3 E3 G3 C4 is plain root position). A seventh, ninth or
    thirteenth in the bass has no inversion of the instrument: its inversion is
    noInversion and bassTone says which tone it is.

    Detection has no state and neither locks nor allocates: it may run on the audio thread.
    The naming functions build juce::Strings and read the display language (the
    process-wide language flags), so they belong to the message thread or a worker.
*/
class ChordDetector
{
public:
    /** The most notes read; further notes are ignored. */
    static constexpr int maxNotes = 16;

    /** Reading::inversion when the bass is a seventh, ninth or thirteenth, or a slash bass. */
    static constexpr int noInversion = -1;

    /** What a set of notes was read as. */
    enum class Kind
    {
        nothing, /**< no note in the MIDI range 0..127 */
        note, /**< one note: its pitch name */
        interval, /**< two pitch classes, or one in several octaves: an interval name */
        chord, /**< one of the chord types, the bass one of its tones */
        slashChord, /**< one of the chord types above a bass that is none of its tones */
        noChord /**< three or more pitch classes that match no reading */
    };

    /** The result of detect(). Plain data: copying it allocates nothing. */
    struct Reading
    {
        Kind kind = Kind::nothing;

        /** The root's pitch class (0 = C) for chords and slash chords; the note's pitch
            class for a single note; -1 otherwise. */
        int root = -1;

        /** The chord type as its index in getAllChordNames(); -1 when there is no chord. */
        int chordType = -1;

        /** The lowest note held; -1 for nothing. */
        int bassNote = -1;

        /** Which tone of the chord type is in the bass, as an index into its tones in
            ascending order: 0 the root, 1 the third (or fourth), 2 the fifth, 3 and 4 the
            seventh and the added tone. -1 for a slash chord and for anything else. */
        int bassTone = -1;

        /** 0 to 3 in the order of getInversionNames() for a chord; noInversion otherwise. */
        int inversion = noInversion;

        /** The tones of the chord type that were not held, as bits of tone indices: bit 2
            is the fifth. 0 for an exact match. */
        int omittedTones = 0;

        /** For an interval: the semitones from the bass up, 0 to 24; -1 otherwise. */
        int semitones = -1;

        /** The pitch classes held, each once, in order from the bass (the order of their
            lowest notes). */
        std::array<int, 12> pitchClasses {};
        int numPitchClasses = 0;

        /** True for a chord or a slash chord. */
        bool isChord() const noexcept { return kind == Kind::chord || kind == Kind::slashChord; }

        /** True when the fifth of the chord type was left out. */
        bool isFifthOmitted() const noexcept { return (omittedTones & (1 << 2)) != 0; }
    };

    /** Reads up to maxNotes notes (any order, doubles allowed); notes outside 0..127 are
        ignored. Neither allocates nor locks. */
    static Reading detect (const int* notes, int numNotes) noexcept;

    /** The same for the notes of an array. */
    static Reading detect (const juce::Array<int>& notes) noexcept;

    /** The chord type's name ("m7", "△7Add9"); empty when the reading is no chord. */
    static juce::String getChordTypeName (const Reading& reading);

    /** The name of what the reading says, spelled with the sharps or flats of the key (a note
        number; only its pitch class counts, as in keyUsesFlats (getKeyName (key))), in the
        current display language:
        - a chord in root position as the chord naming writes it: the root and the chord
          type, "Am7"; in any other voicing, inversion 3 included, with the bass in brackets,
          as the chord panels name an inverted chord: "Am7(C)", "CMaj(C)". An omitted fifth
          is not written, as on a lead sheet: C E A＃ is "C7";
        - a slash chord as chord and bass: "CMaj/D";
        - a note as its pitch name, an interval as its interval name ("P5", "完全5度");
        - no chord as the pitch names from the bass and a mark: "C C＃ D (no chord)",
          "C C＃ D (コードなし)";
        - nothing as the empty text. */
    static juce::String getDisplayName (const Reading& reading, int key);

    /** detect() and getDisplayName() in one call. */
    static juce::String nameNotes (const int* notes, int numNotes, int key);

private:
    ChordDetector() = delete;
};

}   // namespace zuvi
