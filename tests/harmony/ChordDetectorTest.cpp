#include <gtest/gtest.h>

#include "harmony/ChordDetector.h"
#include "harmony/ChordGeneration.h"
#include "harmony/ChordNames.h"
#include "harmony/PitchChordManager.h"
#include "tests/support/HarmonyTestSupport.h"

#include <map>
#include <vector>

namespace zuvi
{
namespace
{

using test::utf8;
using Kind = ChordDetector::Kind;

constexpr int keyOfC = 60;
constexpr int keyOfF = 65;
constexpr int keyOfEFlat = 63;
constexpr int keyOfDFlat = 61;
constexpr int keyOfG = 67;
constexpr int none = ChordDetector::noInversion;

/** Notes written as names with octaves, "C3 E3 G3" or "A#2 Bb2" (C3 is 60). */
std::vector<int> notesNamed (const char* names)
{
    std::vector<int> notes;

    for (const auto& name : juce::StringArray::fromTokens (names, " ", ""))
        notes.push_back (parsePitchName (name));

    return notes;
}

ChordDetector::Reading detectNotes (const std::vector<int>& notes)
{
    return ChordDetector::detect (notes.data(), (int) notes.size());
}

juce::String nameIn (int language, const ChordDetector::Reading& reading, int key)
{
    const test::ScopedTextLanguage scoped (language);
    return ChordDetector::getDisplayName (reading, key);
}

int pitchClassSetOf (const juce::Array<int>& notes)
{
    int set = 0;

    for (const auto note : notes)
        set |= 1 << (note % 12);

    return set;
}

int lowestOf (const juce::Array<int>& notes)
{
    return *std::min_element (notes.begin(), notes.end());
}

//==============================================================================
TEST (ChordDetector, ChordTypesAreNumberedAsTheFullChordList)
{
    const auto allNames = getAllChordNames();
    ASSERT_EQ (allNames.size(), 45);

    for (int type = 0; type < allNames.size(); ++type)
    {
        ChordDetector::Reading reading;
        reading.kind = Kind::chord;
        reading.chordType = type;
        EXPECT_EQ (ChordDetector::getChordTypeName (reading), allNames[type]) << type;
    }

    ChordDetector::Reading notAChord;
    notAChord.kind = Kind::noChord;
    notAChord.chordType = 0;
    EXPECT_TRUE (ChordDetector::getChordTypeName (notAChord).isEmpty());
}

//==============================================================================
/** A voicing of the instrument that the detector reads as another chord: both readings have
    the same notes and the same bass, and the rules rank the other one first. Given on the root
    C, with the other reading's root as semitones above it. */
struct RoundTripException
{
    const char* played;
    int playedInversion;
    const char* read;
    int readRootAbovePlayed;
    int readInversion;
};

const std::vector<RoundTripException> roundTripExceptions {
    // The other reading's root is the bass.
    { "aug", 1, "aug", 4, 0 },   // Caug(E)        = E G＃ C:        Eaug
    { "aug", 2, "aug", 8, 0 },   // Caug(G＃)       = G＃ C E:        G＃aug
    { "△7", 1, "mAdd13¯", 4, 0 },   // C△7(E)         = E G B C:       EmAdd13¯
    { "m7", 1, "Add13", 3, 0 },   // Cm7(D＃)        = D＃ G A＃ C:     D＃Add13
    { "7sus4", 1, "sus4Add9", 5, 0 },   // C7sus4(F)      = F G A＃ C:      Fsus4Add9
    { "7¯5", 2, "7¯5", 6, 0 },   // C7¯5(F＃)       = F＃ A＃ C E:     F＃7¯5
    { "m7¯5", 1, "mAdd13", 3, 0 },   // Cm7¯5(D＃)      = D＃ F＃ A＃ C:    D＃mAdd13
    { "△7Add9", 1, "m7Add13¯", 4, 0 },   // C△7Add9(E)     = E G B C D:     Em7Add13¯
    { "m7Add9", 1, "△7Add13", 3, 0 },   // Cm7Add9(D＃)    = D＃ G A＃ C D:   D＃△7Add13
    { "m7Add9¯", 1, "7Add13", 3, 0 },   // Cm7Add9¯(D＃)   = D＃ G A＃ C C＃:  D＃7Add13
    { "sus4Add9", 2, "7sus4", 7, 0 },   // Csus4Add9(G)   = G C D F:       G7sus4

    // Neither root is the bass: the type earlier in the chord list wins.
    { "Add9¯", 1, "m△7¯5", 1, 1 },   // CAdd9¯(E)      = E G C C＃:      C＃m△7¯5(E)
    { "Add9¯", 2, "m△7¯5", 1, 2 },   // CAdd9¯(G)      = G C C＃ E:      C＃m△7¯5(G)
    { "sus4Add9", 1, "7sus4", 7, ChordDetector::noInversion },   // Csus4Add9(F) = F G C D: G7sus4(F)
    { "sus4Add9¯", 1, "△7¯5", 1, 1 },   // Csus4Add9¯(F)  = F G C C＃:      C＃△7¯5(F)
    { "sus4Add9¯", 2, "△7¯5", 1, 2 },   // Csus4Add9¯(G)  = G C C＃ F:      C＃△7¯5(G)
    { "Add13", 1, "m7", 9, 2 },   // CAdd13(E)      = E G C A:       Am7(E)
    { "Add13", 2, "m7", 9, ChordDetector::noInversion },   // CAdd13(G) = G C E A: Am7(G)
    { "△7Add13", 1, "m7Add9", 9, 2 },   // C△7Add13(E)    = E G B C A:     Am7Add9(E)
    { "△7Add13", 2, "m7Add9", 9, ChordDetector::noInversion },
    { "7Add13", 1, "m7Add9¯", 9, 2 },   // C7Add13(E)     = E G A＃ C A:    Am7Add9¯(E)
    { "7Add13", 2, "m7Add9¯", 9, ChordDetector::noInversion },
    { "mAdd13", 1, "m7¯5", 9, 2 },   // CmAdd13(D＃)    = D＃ G C A:      Am7¯5(D＃)
    { "mAdd13", 2, "m7¯5", 9, ChordDetector::noInversion },
    { "mAdd13¯", 1, "△7", 8, 2 },   // CmAdd13¯(D＃)   = D＃ G C G＃:     G＃△7(D＃)
    { "mAdd13¯", 2, "△7", 8, ChordDetector::noInversion },
    { "m7Add13¯", 1, "△7Add9", 8, 2 },   // Cm7Add13¯(D＃)  = D＃ G A＃ C G＃:  G＃△7Add9(D＃)
    { "m7Add13¯", 2, "△7Add9", 8, ChordDetector::noInversion },
};

const RoundTripException* findRoundTripException (const juce::String& played, int inversion)
{
    for (const auto& exception : roundTripExceptions)
        if (utf8 (exception.played) == played && exception.playedInversion == inversion)
            return &exception;

    return nullptr;
}

const std::vector<int>& tonesOfType (const juce::String& name)
{
    for (const auto& type : test::allChordTypeTones())
        if (utf8 (type.name) == name)
            return type.tones;

    static const std::vector<int> noTones;
    return noTones;
}

/** The pitch classes of a chord type on a root, as bits (bit 0 = C). */
int pitchClassSetOfType (const juce::String& name, int root)
{
    int set = 0;

    for (const auto tone : tonesOfType (name))
        set |= 1 << ((root + tone) % 12);

    return set;
}

TEST (ChordDetector, NamesEveryChordTheInstrumentVoices)
{
    PitchChordManager voicer (nullptr);
    const auto typeNames = getAllChordNames();
    const juce::StringArray inversionNames { "Normal", "Inversion 1", "Inversion 2", "Inversion 3" };
    std::map<const RoundTripException*, int> exceptionsSeen;

    std::vector<int> roots;

    for (int root = 48; root < 60; ++root)
        roots.push_back (root);   // C2 to B2
    for (int root = 72; root < 84; ++root)
        roots.push_back (root);   // C4 to B4

    for (int type = 0; type < typeNames.size(); ++type)
    {
        for (int inversion = 0; inversion < 4; ++inversion)
        {
            for (const auto root : roots)
            {
                const auto notes = voicer.getNotesFor (root, typeNames[type], inversionNames[inversion], false);
                SCOPED_TRACE (testing::Message() << typeNames[type] << " on " << root << ", " << inversionNames[inversion]
                                                 << ", read as " << ChordDetector::getDisplayName (ChordDetector::detect (notes), keyOfC));
                ASSERT_FALSE (notes.isEmpty());

                const auto reading = ChordDetector::detect (notes);
                ASSERT_EQ (reading.kind, Kind::chord);
                EXPECT_EQ (reading.omittedTones, 0);
                EXPECT_EQ (reading.bassNote, lowestOf (notes));

                const auto* exception = findRoundTripException (typeNames[type], inversion);

                if (exception == nullptr)
                {
                    EXPECT_EQ (reading.root, root % 12);
                    EXPECT_EQ (ChordDetector::getChordTypeName (reading), typeNames[type]);
                    EXPECT_EQ (reading.inversion, inversion);
                    continue;
                }

                ++exceptionsSeen[exception];
                const auto readRoot = (root + exception->readRootAbovePlayed) % 12;
                EXPECT_EQ (reading.root, readRoot);
                EXPECT_EQ (ChordDetector::getChordTypeName (reading), utf8 (exception->read));
                EXPECT_EQ (reading.inversion, exception->readInversion);

                // The other reading has the same notes, and the bass is the tone it names.
                const auto readType = ChordDetector::getChordTypeName (reading);
                EXPECT_EQ (pitchClassSetOfType (readType, readRoot), pitchClassSetOf (notes));
                ASSERT_TRUE (juce::isPositiveAndBelow (reading.bassTone, (int) tonesOfType (readType).size()));
                EXPECT_EQ ((readRoot + tonesOfType (readType)[(size_t) reading.bassTone]) % 12, lowestOf (notes) % 12);
            }
        }
    }

    // Every exception listed happens, on every root.
    for (const auto& exception : roundTripExceptions)
        EXPECT_EQ (exceptionsSeen[&exception], (int) roots.size()) << exception.played << " " << exception.playedInversion;
}

//==============================================================================
/** A voicing played by hand, what it must be read as and its name in both languages. */
struct HandVoicing
{
    const char* notes;   // from the bass up or in any order; C3 is 60
    int key;
    Kind kind;
    int inversion;
    bool fifthOmitted;
    const char* english;
    const char* japanese;
};

// clang-format off
const HandVoicing handVoicings[] = {
    // Root position and the instrument's inversions.
    { "C3 E3 G3",          keyOfC, Kind::chord, 0, false, "CMaj",      "CMaj" },
    { "E3 G3 C4",          keyOfC, Kind::chord, 1, false, "CMaj(E)",   "CMaj(E)" },
    { "G2 C3 E3",          keyOfC, Kind::chord, 2, false, "CMaj(G)",   "CMaj(G)" },
    { "C2 C3 E3 G3",       keyOfC, Kind::chord, 3, false, "CMaj(C)",   "CMaj(C)" },
    { "C3 E3 G3 C4",       keyOfC, Kind::chord, 0, false, "CMaj",      "CMaj" },      // the root on top: root position
    { "A2 C3 E3",          keyOfC, Kind::chord, 0, false, "Amin",      "Amin" },
    { "E3 A3 C4",          keyOfC, Kind::chord, 2, false, "Amin(E)",   "Amin(E)" },
    { "G2 B2 D3 F3",       keyOfC, Kind::chord, 0, false, "G7",        "G7" },
    { "B2 D3 F3 G3",       keyOfC, Kind::chord, 1, false, "G7(B)",     "G7(B)" },
    { "D3 F3 G3 B3",       keyOfC, Kind::chord, 2, false, "G7(D)",     "G7(D)" },
    { "F2 G2 B2 D3",       keyOfC, Kind::chord, none, false, "G7(F)",  "G7(F)" },     // the seventh in the bass
    { "E2 F3 A3 C4",       keyOfC, Kind::chord, none, false, "F△7(E)", "F△7(E)" },

    // The key decides between sharps and flats.
    { "A#2 C3 E3 G3",      keyOfC, Kind::chord, none, false, "C7(A＃)", "C7(A＃)" },
    { "A#2 C3 E3 G3",      keyOfF, Kind::chord, none, false, "C7(B♭)",  "C7(B♭)" },
    { "Eb3 G3 Bb3",        keyOfC, Kind::chord, 0, false, "D＃Maj",    "D＃Maj" },
    { "Eb3 G3 Bb3",        keyOfEFlat, Kind::chord, 0, false, "E♭Maj", "E♭Maj" },
    { "A3 C#4 F#4",        keyOfG, Kind::chord, 1, false, "F＃min(A)", "F＃min(A)" },
    { "F#3 A3 C#4",        keyOfDFlat, Kind::chord, 0, false, "G♭min", "G♭min" },

    // The same notes, two chords: the bass decides.
    { "C3 E3 G3 A3",       keyOfC, Kind::chord, 0, false, "CAdd13",    "CAdd13" },
    { "A2 C3 E3 G3",       keyOfC, Kind::chord, 0, false, "Am7",       "Am7" },
    { "E3 G3 A3 C4",       keyOfC, Kind::chord, 2, false, "Am7(E)",    "Am7(E)" },    // neither root below: the seventh chord
    { "G2 A2 C3 E3",       keyOfC, Kind::chord, none, false, "Am7(G)", "Am7(G)" },
    { "C3 Eb3 G3 A3",      keyOfEFlat, Kind::chord, 0, false, "CmAdd13", "CmAdd13" },
    { "A2 C3 Eb3 G3",      keyOfEFlat, Kind::chord, 0, false, "Am7¯5",   "Am7¯5" },
    { "D3 F3 A3 B3",       keyOfC, Kind::chord, 0, false, "DmAdd13",   "DmAdd13" },
    { "B2 D3 F3 A3",       keyOfC, Kind::chord, 0, false, "Bm7¯5",     "Bm7¯5" },
    { "F3 A3 B3 D4",       keyOfC, Kind::chord, 2, false, "Bm7¯5(F)",  "Bm7¯5(F)" },  // neither root below: the seventh chord
    { "E3 F#3 A#3 C4",     keyOfC, Kind::chord, 1, false, "C7¯5(E)",   "C7¯5(E)" },   // not F＃7¯5 with its seventh below

    // An omitted fifth, only when nothing matches exactly.
    { "C3 E3 A#3",         keyOfC, Kind::chord, 0, true,  "C7",        "C7" },
    { "C3 E3 B3",          keyOfC, Kind::chord, 0, true,  "C△7",       "C△7" },
    { "A2 C3 G3",          keyOfC, Kind::chord, 0, true,  "Am7",       "Am7" },
    { "C3 Eb3 Bb3",        keyOfF, Kind::chord, 0, true,  "Cm7",       "Cm7" },
    { "E3 C4 A#4",         keyOfC, Kind::chord, 1, true,  "C7(E)",     "C7(E)" },
    { "C3 E3 B3 D4",       keyOfC, Kind::chord, 0, true,  "C△7Add9",   "C△7Add9" },
    { "C3 D3 E3",          keyOfC, Kind::chord, 0, true,  "CAdd9",     "CAdd9" },
    { "C3 E3 A3",          keyOfC, Kind::chord, 1, false, "Amin(C)",   "Amin(C)" },   // exact beats CAdd13 without its fifth
    { "C3 F3 A#3",         keyOfC, Kind::chord, 2, false, "Fsus4(C)",  "Fsus4(C)" },  // exact beats C7sus4 without its fifth

    // Augmented chords take the bass as root.
    { "C3 E3 G#3",         keyOfC, Kind::chord, 0, false, "Caug",      "Caug" },
    { "E3 G#3 C4",         keyOfC, Kind::chord, 0, false, "Eaug",      "Eaug" },
    { "G#2 C3 E3",         keyOfC, Kind::chord, 0, false, "G＃aug",    "G＃aug" },
    { "G#2 C3 E3",         keyOfF, Kind::chord, 0, false, "A♭aug",     "A♭aug" },

    // A bass that is no chord tone under an exact chord.
    { "D3 C4 E4 G4",       keyOfC, Kind::slashChord, none, false, "CMaj/D",  "CMaj/D" },   // not CAdd9 with its ninth below
    { "D2 D3 C4 E4 G4",    keyOfC, Kind::slashChord, none, false, "CMaj/D",  "CMaj/D" },   // the bass doubled
    { "F#2 C3 E3 G3",      keyOfC, Kind::slashChord, none, false, "CMaj/F＃", "CMaj/F＃" },
    { "G2 F3 A3 C4",       keyOfF, Kind::slashChord, none, false, "FMaj/G",  "FMaj/G" },   // not G7sus4Add9 without its fifth
    { "E2 D3 F#3 A3",      keyOfC, Kind::slashChord, none, false, "DMaj/E",  "DMaj/E" },
    { "D3 A3 C4 E4",       keyOfC, Kind::slashChord, none, false, "Amin/D",  "Amin/D" },
    { "F#2 A3 C4 E4 G4",   keyOfC, Kind::slashChord, none, false, "Am7/F＃", "Am7/F＃" },  // the chord above read from its own lowest note
    { "G2 F3 A3 C4 E4",    keyOfC, Kind::chord, none, false, "Am7Add13¯(G)", "Am7Add13¯(G)" },  // the bass is a seventh: no slash
    { "D3 A3 C4 E4 G4",    keyOfC, Kind::chord, 0, false, "D7sus4Add9", "D7sus4Add9" },    // an exact chord on the bass comes first
    { "D3 C4 E4 A#4",      keyOfC, Kind::chord, none, true, "C7Add9(D)", "C7Add9(D)" },    // nothing exact above the bass

    // Spread over three octaves, and doubled notes.
    { "C2 G3 E5",          keyOfC, Kind::chord, 0, false, "CMaj",      "CMaj" },
    { "E2 C4 G5",          keyOfC, Kind::chord, 1, false, "CMaj(E)",   "CMaj(E)" },
    { "A1 G3 C4 E5",       keyOfC, Kind::chord, 0, false, "Am7",       "Am7" },
    { "C2 A#3 E5",         keyOfC, Kind::chord, 0, true,  "C7",        "C7" },
    { "C2 E3 G#3 C4 E4",   keyOfC, Kind::chord, 0, false, "Caug",      "Caug" },
    { "C3 C3 E3 G3 G3",    keyOfC, Kind::chord, 0, false, "CMaj",      "CMaj" },      // the same note twice
    { "G2 C3 E3 G3 C4 E4", keyOfC, Kind::chord, 2, false, "CMaj(G)",   "CMaj(G)" },
    { "C2 C3 E3 G3 C4",    keyOfC, Kind::chord, 3, false, "CMaj(C)",   "CMaj(C)" },

    // One note, two notes.
    { "C3",                keyOfC, Kind::note, none, false, "C",       "C" },
    { "C#3",               keyOfC, Kind::note, none, false, "C＃",     "C＃" },
    { "C#3",               keyOfF, Kind::note, none, false, "D♭",      "D♭" },
    { "C3 C3",             keyOfC, Kind::note, none, false, "C",       "C" },
    { "C3 G3",             keyOfC, Kind::interval, none, false, "P5",  "完全5度" },
    { "C3 E4",             keyOfC, Kind::interval, none, false, "M10", "長10度" },
    { "C3 C4",             keyOfC, Kind::interval, none, false, "P8",  "完全8度" },
    { "C3 F#3",            keyOfC, Kind::interval, none, false, "tritone", "減5度トライトーン" },
    { "C2 G5",             keyOfC, Kind::interval, none, false, "P12", "完全12度" },   // 43 semitones, brought within two octaves
    { "E3 C4 E4",          keyOfC, Kind::interval, none, false, "m6",  "短6度" },

    // Notes that match nothing.
    { "C3 C#3 D3",         keyOfC, Kind::noChord, none, false, "C C＃ D (no chord)", "C C＃ D (コードなし)" },
    { "C3 C#3 D3 D#3",     keyOfF, Kind::noChord, none, false, "C D♭ D E♭ (no chord)", "C D♭ D E♭ (コードなし)" },
    { "D3 C4 C#4 D4",      keyOfC, Kind::noChord, none, false, "D C C＃ (no chord)", "D C C＃ (コードなし)" },  // from the bass, each once
    { "C3 D3 E3 F3 G3 A3 B3", keyOfC, Kind::noChord, none, false, "C D E F G A B (no chord)", "C D E F G A B (コードなし)" },
};
// clang-format on

TEST (ChordDetector, NamesHandWrittenVoicings)
{
    for (const auto& voicing : handVoicings)
    {
        SCOPED_TRACE (testing::Message() << voicing.notes << " in key " << voicing.key);
        const auto reading = detectNotes (notesNamed (voicing.notes));

        EXPECT_EQ (reading.kind, voicing.kind);
        EXPECT_EQ (reading.inversion, voicing.inversion);
        EXPECT_EQ (reading.isFifthOmitted(), voicing.fifthOmitted);
        EXPECT_EQ (nameIn (test::english, reading, voicing.key), utf8 (voicing.english));
        EXPECT_EQ (nameIn (test::japanese, reading, voicing.key), utf8 (voicing.japanese));
    }
}

//==============================================================================
TEST (ChordDetector, ReportsTheBassToneAndThePitchClassesFromTheBass)
{
    struct Case
    {
        const char* notes;
        int root, bassTone;
        std::vector<int> pitchClassesFromBass;
    };

    const Case cases[] = {
        { "C3 E3 G3 A#3", 0, 0, { 0, 4, 7, 10 } },
        { "G3 C4 E4 A#4", 0, 2, { 7, 0, 4, 10 } },
        { "A#2 E3 G3 C4", 0, 3, { 10, 4, 7, 0 } },   // the seventh below
        { "D3 C4 E4 A#4", 0, 4, { 2, 0, 4, 10 } },   // the ninth below
        { "D3 C4 E4 G4", 0, -1, { 2, 0, 4, 7 } },   // a slash bass is no tone of the chord
        { "G4 E4 C4 G2 E2", 0, 1, { 4, 7, 0 } },   // any order: E2 is the bass, then G2
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.notes);
        const auto reading = detectNotes (notesNamed (c.notes));
        ASSERT_TRUE (reading.isChord());
        EXPECT_EQ (reading.root, c.root);
        EXPECT_EQ (reading.bassTone, c.bassTone);
        EXPECT_EQ (std::vector<int> (reading.pitchClasses.begin(), reading.pitchClasses.begin() + reading.numPitchClasses),
                   c.pitchClassesFromBass);
    }
}

TEST (ChordDetector, ReadsOnlyTheMidiNotesOfItsFirstSixteen)
{
    // Sixteen notes of C major over five octaves, then a D that is not read.
    std::vector<int> notes;

    for (int octave = 0; octave < 5; ++octave)
        for (const auto tone : { 0, 4, 7 })
            notes.push_back (36 + 12 * octave + tone);

    notes.push_back (96);
    ASSERT_EQ ((int) notes.size(), ChordDetector::maxNotes);
    notes.push_back (62);

    const auto sixteen = detectNotes (notes);
    EXPECT_EQ (nameIn (test::english, sixteen, keyOfC), "CMaj");
    EXPECT_EQ (sixteen.bassNote, 36);

    const juce::Array<int> withOutOfRange { -12, 64, 67, 72, 128, 200 };
    EXPECT_EQ (nameIn (test::english, ChordDetector::detect (withOutOfRange), keyOfC), "CMaj(E)");
    EXPECT_EQ (ChordDetector::detect (withOutOfRange).bassNote, 64);

    const int notesOfDm7[] = { 62, 65, 69, 72 };
    EXPECT_EQ (ChordDetector::nameNotes (notesOfDm7, 4, keyOfC), "Dm7");
    EXPECT_EQ (ChordDetector::nameNotes (notesOfDm7, 2, keyOfC), "m3");   // only as many as counted

    for (const auto& nothing : { ChordDetector::detect (nullptr, 3), ChordDetector::detect (notesOfDm7, 0),
                                 ChordDetector::detect (juce::Array<int> { -1, 128 }) })
    {
        EXPECT_EQ (nothing.kind, Kind::nothing);
        EXPECT_EQ (nothing.bassNote, -1);
        EXPECT_TRUE (ChordDetector::getDisplayName (nothing, keyOfC).isEmpty());
        EXPECT_TRUE (ChordDetector::getChordTypeName (nothing).isEmpty());
    }
}

}   // namespace
}   // namespace zuvi
