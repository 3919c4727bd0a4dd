#pragma once

#include <juce_core/juce_core.h>

#include <array>

namespace zuvi
{

/** Names what is played: from a set of held MIDI notes to the chord they sound.

    detect() takes 1 to maxNotes note numbers, in any order, doubles allowed, and finds the
    reading a lead sheet would write: the root, the chord type, which chord tone is in the bass
    and which tones were left out; or a slash bass under a chord; or, for one or two pitch
    classes, a note or an interval. getDisplayName() turns a reading into its name.

    The vocabulary is the 45 chord types of getAllChordNames() (chord types 0 to 44, in that
    order) and, for naming only (the instrument does not voice them), nine more, written in the
    same notation ("¯" flattens a tone, "+" raises it; a sixth is "Add13"):
    "dim7" (0 3 6 9), "sus2" (0 2 7), "Add9Add13" (the sixth-ninth, 0 4 7 9 14), "mAdd9Add13"
    (0 3 7 9 14), "aug7" (0 4 8 10), "aug△7" (0 4 8 11), "7Add9+" (the seventh with a raised
    ninth, 0 4 7 10 15), "m7Add9Add11" (the minor eleventh, 0 3 7 10 14 17) and "7Add9Add13"
    (the thirteenth with its ninth, 0 4 7 10 14 21): chord types 45 to 53.

    Every reading of the held pitch classes is given a cost and the cheapest wins (C3 is note
    60; names as in the key of C):

    - How common the chord type is on lead sheets: common types cost nothing (CMaj, Cm7, C7,
      C△7, Cm7¯5, CAdd13, CmAdd13, C7Add9¯, Cdim7, Csus2, C7Add9+, Caug7 ...), less common
      ones 20 (Cm△7, C7¯5, C△7sus4, C7sus4Add9, C7Add13¯, Caug△7 ...), rare ones 30 (CAdd9¯,
      CmAdd13¯, Cm△7¯5, the sus4 chords with a flattened ninth ...).
    - Which tone is in the bass: the root nothing; the third (or the fourth of sus4) 10; the
      fifth 12, a flattened or raised fifth 20; a seventh, or the sixth of a sixth-ninth or
      diminished seventh chord, 20; a ninth, eleventh or thirteenth, or the second of sus2, 35.
    - A chord with a sixth or thirteenth over another tone than its root 5 more: lead sheets
      write the sixth chord over its root, and inverted the seventh chord of the same notes.
    - An omitted fifth 15 (only a perfect fifth, only from types of four or more tones).
    - A slash bass (no tone of the chord, under an exact chord of the other notes; four to six
      pitch classes in all) 28 under a triad and 2 more for every further tone of the chord
      above, plus half of what the lowest note above the bass costs as that chord's bass.

    What follows from the costs, with an example each:

    - A common chord over another of its tones beats a rare chord rooted on the bass:
      E3 G3 B3 C4 is "C△7(E)", not "EmAdd13¯"; C3 Eb3 G3 Ab3 is "A♭△7(C)", not "CmAdd13¯".
    - Between readings of the same kind, the root in the bass wins: C3 E3 G3 A3 is "CAdd13",
      A2 C3 E3 G3 "Am7"; C3 E3 G#3 "Caug" and E3 G#3 C4 "Eaug"; C3 Eb3 Gb3 A3 "Cdim7";
      F3 G3 C4 "Fsus2", not "Csus4(F)".
    - With neither root in the bass, the lower chord tone in the bass wins (third before fifth
      before an altered fifth or a seventh): Eb3 G3 A3 C4 is "CmAdd13(E♭)", not "Am7¯5(E♭)";
      G2 A2 C3 E3 is "CAdd13(G)", not "Am7(G)"; but E3 G3 A3 C4 is "Am7(E)", the sixth chord
      inverted costing more.
    - An exact reading over its third beats one with an omitted fifth: C3 E3 A3 is "Amin(C)",
      not "CAdd13" without its fifth.
    - An omitted fifth costs less than an exotic reading: G2 B2 F3 Ab3 is "G7Add9¯", its fifth
      omitted, not "Fdim/G"; C3 E3 A#3 is "C7".
    - A slash reading costs more than a common chord with its fifth omitted, and less than a
      less common chord without it or a chord over its ninth: D3 C4 E4 G4 is "CMaj/D" (not
      "D7sus4Add9" without its fifth, nor "CAdd9" over its ninth); G2 F3 A3 C4 E4 "F△7/G";
      Db3 C4 E4 G4 "CMaj/D♭", not the rare "D♭m△7¯5".
    - Larger chords of the vocabulary win over partial readings of them: C3 E3 G3 A3 D4 is
      "CAdd9Add13", E3 G#3 B3 D4 G4 "E7Add9+".
    - Last, among equal costs: a chord before a slash chord, then the type with fewer tones,
      then the earlier type, then the root nearer above the bass.

    Notes that are no chord: one note gives its pitch name ("C"). Two pitch classes give the
    name of their interval (getIntervalName()): the distance from the bass up to the lowest
    note of the other pitch class, C3 G3 is "P5", C3 E4 is "M10" and C3 E3 C4 is "M3"; one
    pitch class in several octaves gives the distance to the next note up, C3 C4 is "P8".
    Distances beyond two octaves are brought within them by whole octaves. Notes that match
    nothing give their pitch names in order from the bass, each once, marked as no chord:
    C3 C＃3 D3 is "C C＃ D (no chord)".

    Which tone is in the bass (Reading::bassTone, Reading::inversion) follows the
    instrument's four voicings (ChordGeneratorType_1 to _4): inversion 0 is root position,
    1 the second tone (the third, the fourth of sus4, the second of sus2) in the bass, 2 the
    fifth in the bass, 3 root position with the root doubled below, that is the root in the
    bass and again as the next note up (C2 C3 E3 G3; C3 E3 G3 C4 is plain root position). A
    seventh, sixth, ninth, eleventh or thirteenth in the bass has no inversion of the
    instrument: its inversion is noInversion and bassTone says which tone it is.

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

        /** The chord type: 0 to 44 its index in getAllChordNames(), 45 and above a type read
            for naming only (getChordTypeName()); -1 when there is no chord. */
        int chordType = -1;

        /** The lowest note held; -1 for nothing. */
        int bassNote = -1;

        /** Which tone of the chord type is in the bass, as an index into its tones in
            ascending order: 0 the root, 1 the third (or fourth, or second), 2 the fifth, 3 to 5
            the seventh and the added tones. -1 for a slash chord and for anything else. */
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

    /** How many chord types the detector reads: the 45 of getAllChordNames(), then the
        types read for naming only. */
    static int getNumChordTypes() noexcept;

    /** True for the chord types read for naming only (45 and above), which the instrument
        does not voice. */
    static bool isNamingOnly (int chordType) noexcept;

    /** The name of a chord type by its number ("m7", "dim7"); empty for no type. */
    static juce::String getChordTypeName (int chordType);

    /** The chord type's name ("m7", "△7Add9"); empty when the reading is no chord. */
    static juce::String getChordTypeName (const Reading& reading);

    /** The name of what the reading says, in the current display language, spelled for the
        key (a note number; only its pitch class counts):
        - a chord in root position as the chord naming writes it: the root and the chord
          type, "Am7"; in any other voicing, inversion 3 included, with the bass in brackets,
          as the chord panels name an inverted chord: "Am7(C)", "CMaj(C)". An omitted fifth
          is not written, as on a lead sheet: C E A＃ is "C7";
        - a slash chord as chord and bass: "CMaj/D";
        - the root spelled by getChordRootName() (in C the chord on 63 is "E♭…", in G the
          chord on 66 "F＃…"); the bass, of a chord or a slash chord, as its interval above the
          root requires (getChordToneDegree(), getSlashBassDegree(), spellAboveRoot()): "Cmin(E♭)",
          "A♭△7(C)", "Bmin(F＃)";
        - a note as its pitch name, an interval as its interval name ("P5", "完全5度"), with
          the sharps or flats of the key (keyUsesFlats (getKeyName (key)));
        - no chord as the pitch names from the bass, with the sharps or flats of the key, and a
          mark: "C C＃ D (no chord)", "C C＃ D (コードなし)";
        - nothing as the empty text. */
    static juce::String getDisplayName (const Reading& reading, int key);

    /** detect() and getDisplayName() in one call. */
    static juce::String nameNotes (const int* notes, int numNotes, int key);

private:
    ChordDetector() = delete;
};

}   // namespace zuvi
