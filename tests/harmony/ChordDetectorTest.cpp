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

/** The chord types read for naming only, after the 45 of the full chord list, with their
    tones as musicians count them. */
const std::vector<test::ChordTypeTones>& namingOnlyTypeTones()
{
    static const std::vector<test::ChordTypeTones> table {
        { "dim7", { 0, 3, 6, 9 } },
        { "sus2", { 0, 2, 7 } },
        { "Add9Add13", { 0, 4, 7, 9, 14 } },   // the sixth-ninth chord
        { "mAdd9Add13", { 0, 3, 7, 9, 14 } },
        { "aug7", { 0, 4, 8, 10 } },
        { "aug△7", { 0, 4, 8, 11 } },
        { "7Add9+", { 0, 4, 7, 10, 15 } },   // the seventh with a raised ninth
        { "m7Add9Add11", { 0, 3, 7, 10, 14, 17 } },   // the minor eleventh
        { "7Add9Add13", { 0, 4, 7, 10, 14, 21 } },   // the thirteenth with its ninth
    };

    return table;
}

//==============================================================================
TEST (ChordDetector, ChordTypesAreNumberedAsTheFullChordListThenTheNamingOnlyTypes)
{
    const auto allNames = getAllChordNames();
    ASSERT_EQ (allNames.size(), 45);
    ASSERT_EQ (ChordDetector::getNumChordTypes(), 45 + (int) namingOnlyTypeTones().size());

    for (int type = 0; type < ChordDetector::getNumChordTypes(); ++type)
    {
        ChordDetector::Reading reading;
        reading.kind = Kind::chord;
        reading.chordType = type;
        const auto expected = type < 45 ? allNames[type] : utf8 (namingOnlyTypeTones()[(size_t) type - 45].name);
        EXPECT_EQ (ChordDetector::getChordTypeName (reading), expected) << type;
        EXPECT_EQ (ChordDetector::getChordTypeName (type), expected) << type;
        EXPECT_EQ (ChordDetector::isNamingOnly (type), type >= 45) << type;
    }

    // None of the naming-only types is one the instrument voices.
    for (const auto& type : namingOnlyTypeTones())
        EXPECT_FALSE (allNames.contains (utf8 (type.name))) << type.name;

    ChordDetector::Reading notAChord;
    notAChord.kind = Kind::noChord;
    notAChord.chordType = 0;
    EXPECT_TRUE (ChordDetector::getChordTypeName (notAChord).isEmpty());
    EXPECT_TRUE (ChordDetector::getChordTypeName (-1).isEmpty());
    EXPECT_TRUE (ChordDetector::getChordTypeName (ChordDetector::getNumChordTypes()).isEmpty());
    EXPECT_FALSE (ChordDetector::isNamingOnly (-1));
    EXPECT_FALSE (ChordDetector::isNamingOnly (ChordDetector::getNumChordTypes()));
}

//==============================================================================
/** A voicing of the instrument that the detector reads as a more common chord: both readings
    have the same notes and the same bass, and the ranking puts the other one first, for the
    reason given. Given on the root C, with the other reading's root as semitones above it. */
struct RoundTripException
{
    const char* played;
    int playedInversion;
    const char* read;
    int readRootAbovePlayed;
    int readInversion;
    bool readAsSlashChord;
    const char* why;
};

const std::vector<RoundTripException> roundTripExceptions {
    // Symmetric chords and shared notes: between readings of the same kind, the root in the bass.
    { "aug", 1, "aug", 4, 0, false, "E A♭ C: Eaug, the augmented chord on its bass" },
    { "aug", 2, "aug", 8, 0, false, "A♭ C E: A♭aug" },
    { "7¯5", 2, "7¯5", 6, 0, false, "F＃ B♭ C E: F＃7¯5, the same chord on its bass" },
    { "sus4", 1, "sus2", 5, 0, false, "F G C: Fsus2 rather than Csus4 over its fourth" },
    { "m7", 1, "Add13", 3, 0, false, "E♭ G B♭ C: E♭6 (E♭Add13) rather than Cm7 over its third" },
    { "m7¯5", 1, "mAdd13", 3, 0, false, "E♭ G♭ B♭ C: E♭m6 rather than Cm7¯5 over its third" },
    { "7sus4", 1, "sus4Add9", 5, 0, false, "F G B♭ C: Fsus4Add9 rather than C7sus4 over its fourth" },
    { "m7Add9", 1, "△7Add13", 3, 0, false, "E♭ G B♭ C D: E♭△7Add13 rather than Cm7Add9 over its third" },
    { "sus4Add9", 2, "7sus4", 7, 0, false, "G C D F: G7sus4 rather than Csus4Add9 over its fifth" },

    // A common chord over another of its tones beats a rare one.
    { "mAdd13¯", 0, "△7", 8, 1, false, "C E♭ G A♭: A♭△7 over its third, not the rare CmAdd13¯" },
    { "mAdd13¯", 1, "△7", 8, 2, false, "E♭ G C A♭: A♭△7 over its fifth" },
    { "mAdd13¯", 2, "△7", 8, none, false, "G C E♭ A♭: A♭△7 over its seventh" },
    { "mAdd13¯", 3, "△7", 8, 1, false, "C C E♭ G A♭: A♭△7 over its third" },
    { "m7Add13¯", 0, "△7Add9", 8, 1, false, "C E♭ G B♭ A♭: A♭△7Add9 over its third" },
    { "m7Add13¯", 1, "△7Add9", 8, 2, false, "E♭ G B♭ C A♭: A♭△7Add9 over its fifth" },
    { "m7Add13¯", 2, "△7Add9", 8, none, false, "G B♭ C E♭ A♭: A♭△7Add9 over its seventh" },
    { "m7Add13¯", 3, "△7Add9", 8, 1, false, "C C E♭ G B♭ A♭: A♭△7Add9 over its third" },
    { "mAdd9¯", 1, "7Add13", 3, 0, false, "E♭ G C D♭: E♭7Add13, its fifth omitted, not the rare CmAdd9¯" },
    { "mAdd9¯", 2, "7Add13", 3, 1, false, "G C D♭ E♭: E♭7Add13 over its third, its fifth omitted" },
    { "m7Add9¯", 1, "7Add13", 3, 0, false, "E♭ G B♭ C D♭: E♭7Add13 in root position" },
    { "m7Add9¯", 2, "7Add13", 3, 1, false, "G B♭ C D♭ E♭: E♭7Add13 over its third" },
    { "sus4Add9¯", 1, "△7¯5", 1, 1, false, "F G C D♭: D♭△7¯5 over its third, not the rare Csus4Add9¯" },
    { "sus4Add9¯", 2, "△7¯5", 1, 2, false, "G C D♭ F: D♭△7¯5 over its fifth" },
    { "m7¯5", 2, "mAdd13", 3, 1, false, "G♭ B♭ C E♭: E♭m6 over its third, not Cm7¯5 over its flattened fifth" },
    { "m△7¯5", 2, "Add9¯", 11, 2, false, "G♭ B C E♭: BAdd9¯ over its fifth, not Cm△7¯5 over its flattened fifth" },
    { "Add9¯", 1, "m△7¯5", 1, 1, false, "E G C D♭: D♭m△7¯5 over its third, as rare; the earlier type" },
    { "Add13¯", 2, "aug", 0, none, true, "G C E A♭: Caug over G, not the rare CAdd13¯ over its fifth" },

    // The sixth-ninth chords over their fifth or sixth, not the less common sus chords over their fourth or fifth.
    { "7sus4Add9", 1, "Add9Add13", 10, 2, false, "F G B♭ C D: B♭6/9 over its fifth" },
    { "7sus4Add9", 2, "Add9Add13", 10, none, false, "G B♭ C D F: B♭6/9 over its sixth" },
    { "sus47Add9¯", 1, "mAdd9Add13", 10, 2, false, "F G B♭ C D♭: B♭m6/9 over its fifth" },
    { "sus47Add9¯", 2, "mAdd9Add13", 10, none, false, "G B♭ C D♭ F: B♭m6/9 over its sixth" },

    // A chord with a sixth is written over its root; inverted, the seventh chord of its notes.
    { "Add13", 1, "m7", 9, 2, false, "E G C A: Am7 over its fifth, not CAdd13 over its third" },
    { "△7Add13", 1, "m7Add9", 9, 2, false, "E G B C A: Am7Add9 over its fifth" },
};

/** How many of the 180 chord types and inversions the detector reads as another chord. */
constexpr int roundTripExceptionCount = 33;

const RoundTripException* findRoundTripException (const juce::String& played, int inversion)
{
    for (const auto& exception : roundTripExceptions)
        if (utf8 (exception.played) == played && exception.playedInversion == inversion)
            return &exception;

    return nullptr;
}

const std::vector<int>& tonesOfType (const juce::String& name)
{
    for (const auto* table : { &test::allChordTypeTones(), &namingOnlyTypeTones() })
        for (const auto& type : *table)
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

TEST (ChordDetector, NamesEveryChordTheInstrumentVoicesExceptWhereAMoreCommonChordHasItsNotes)
{
    ASSERT_EQ ((int) roundTripExceptions.size(), roundTripExceptionCount);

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
                EXPECT_EQ (reading.omittedTones & ~(1 << 2), 0);
                EXPECT_EQ (reading.bassNote, lowestOf (notes));

                const auto* exception = findRoundTripException (typeNames[type], inversion);

                if (exception == nullptr)
                {
                    ASSERT_EQ (reading.kind, Kind::chord);
                    EXPECT_EQ (reading.omittedTones, 0);
                    EXPECT_EQ (reading.root, root % 12);
                    EXPECT_EQ (ChordDetector::getChordTypeName (reading), typeNames[type]);
                    EXPECT_EQ (reading.inversion, inversion);
                    continue;
                }

                SCOPED_TRACE (exception->why);
                ++exceptionsSeen[exception];
                const auto readRoot = (root + exception->readRootAbovePlayed) % 12;
                const auto readType = ChordDetector::getChordTypeName (reading);
                EXPECT_EQ (reading.root, readRoot);
                EXPECT_EQ (readType, utf8 (exception->read));
                EXPECT_EQ (reading.inversion, exception->readInversion);

                // The other reading has the same notes (less an omitted fifth), and the bass is
                // the tone it names, or for a slash chord no tone of the chord above it.
                const auto omittedFifth = reading.isFifthOmitted() ? 1 << ((readRoot + 7) % 12) : 0;
                const auto bassClass = lowestOf (notes) % 12;

                if (exception->readAsSlashChord)
                {
                    ASSERT_EQ (reading.kind, Kind::slashChord);
                    EXPECT_EQ (pitchClassSetOfType (readType, readRoot), pitchClassSetOf (notes) & ~(1 << bassClass));
                    continue;
                }

                ASSERT_EQ (reading.kind, Kind::chord);
                EXPECT_EQ (pitchClassSetOfType (readType, readRoot) & ~omittedFifth, pitchClassSetOf (notes));
                ASSERT_TRUE (juce::isPositiveAndBelow (reading.bassTone, (int) tonesOfType (readType).size()));
                EXPECT_EQ ((readRoot + tonesOfType (readType)[(size_t) reading.bassTone]) % 12, bassClass);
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
    { "A#2 C3 E3 G3",      keyOfC, Kind::chord, none, false, "C7(B♭)",  "C7(B♭)" },    // the seventh of C is B♭
    { "A#2 C3 E3 G3",      keyOfF, Kind::chord, none, false, "C7(B♭)",  "C7(B♭)" },
    { "Eb3 G3 Bb3",        keyOfC, Kind::chord, 0, false, "E♭Maj",     "E♭Maj" },     // a black key outside C: as the key is named
    { "Eb3 G3 Bb3",        keyOfEFlat, Kind::chord, 0, false, "E♭Maj", "E♭Maj" },
    { "A3 C#4 F#4",        keyOfG, Kind::chord, 1, false, "F＃min(A)", "F＃min(A)" },
    { "F#3 A3 C#4",        keyOfDFlat, Kind::chord, 0, false, "G♭min", "G♭min" },

    // The same notes, two chords: the bass decides.
    { "C3 E3 G3 A3",       keyOfC, Kind::chord, 0, false, "CAdd13",    "CAdd13" },
    { "A2 C3 E3 G3",       keyOfC, Kind::chord, 0, false, "Am7",       "Am7" },
    { "E3 G3 A3 C4",       keyOfC, Kind::chord, 2, false, "Am7(E)",    "Am7(E)" },    // a sixth chord inverted reads as the seventh chord
    { "G2 A2 C3 E3",       keyOfC, Kind::chord, 2, false, "CAdd13(G)", "CAdd13(G)" }, // a fifth in the bass before a seventh
    { "C3 Eb3 G3 A3",      keyOfEFlat, Kind::chord, 0, false, "CmAdd13", "CmAdd13" },
    { "A2 C3 Eb3 G3",      keyOfEFlat, Kind::chord, 0, false, "Am7¯5",   "Am7¯5" },
    { "D3 F3 A3 B3",       keyOfC, Kind::chord, 0, false, "DmAdd13",   "DmAdd13" },
    { "B2 D3 F3 A3",       keyOfC, Kind::chord, 0, false, "Bm7¯5",     "Bm7¯5" },
    { "F3 A3 B3 D4",       keyOfC, Kind::chord, 1, false, "DmAdd13(F)", "DmAdd13(F)" }, // Dm6 over its third, not Bm7¯5 over its flattened fifth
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
    { "G#2 C3 E3",         keyOfC, Kind::chord, 0, false, "A♭aug",     "A♭aug" },
    { "G#2 C3 E3",         keyOfF, Kind::chord, 0, false, "A♭aug",     "A♭aug" },

    // A bass that is no chord tone under an exact chord.
    { "D3 C4 E4 G4",       keyOfC, Kind::slashChord, none, false, "CMaj/D",  "CMaj/D" },   // not CAdd9 with its ninth below
    { "D2 D3 C4 E4 G4",    keyOfC, Kind::slashChord, none, false, "CMaj/D",  "CMaj/D" },   // the bass doubled
    { "F#2 C3 E3 G3",      keyOfC, Kind::slashChord, none, false, "CMaj/F＃", "CMaj/F＃" },
    { "G2 F3 A3 C4",       keyOfF, Kind::slashChord, none, false, "FMaj/G",  "FMaj/G" },   // not G7sus4Add9 without its fifth
    { "E2 D3 F#3 A3",      keyOfC, Kind::slashChord, none, false, "DMaj/E",  "DMaj/E" },
    { "D3 A3 C4 E4",       keyOfC, Kind::slashChord, none, false, "Amin/D",  "Amin/D" },
    { "F#2 A3 C4 E4 G4",   keyOfC, Kind::slashChord, none, false, "Am7/F＃", "Am7/F＃" },  // the chord above read from its own lowest note
    { "G2 F3 A3 C4 E4",    keyOfC, Kind::slashChord, none, false, "F△7/G", "F△7/G" },  // not the rare Am7Add13¯ over its seventh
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
constexpr int keyOfD = 62;
constexpr int keyOfE = 64;
constexpr int keyOfFSharp = 66;
constexpr int keyOfA = 69;

// clang-format off
/** The names a lead sheet writes (written in this system's notation: a sixth is "Add13", "+"
    raises a tone). */
const HandVoicing leadSheetTable[] = {
    { "C3 E3 G3 A3",       keyOfC, Kind::chord, 0, false, "CAdd13",        "CAdd13" },        // C6, the root in the bass
    { "A2 C3 E3 G3",       keyOfC, Kind::chord, 0, false, "Am7",           "Am7" },
    { "E3 G3 B3 C4",       keyOfC, Kind::chord, 1, false, "C△7(E)",        "C△7(E)" },        // not EmAdd13¯
    { "E3 G3 B3 C4 D4",    keyOfC, Kind::chord, 1, false, "C△7Add9(E)",    "C△7Add9(E)" },    // not Em7Add13¯
    { "C3 Eb3 G3 Ab3",     keyOfC, Kind::chord, 1, false, "A♭△7(C)",       "A♭△7(C)" },       // not CmAdd13¯
    { "Eb3 G3 A3 C4",      keyOfC, Kind::chord, 1, false, "CmAdd13(E♭)",   "CmAdd13(E♭)" },   // Cm6 over E♭, not Am7¯5
    { "G2 B2 F3 Ab3",      keyOfC, Kind::chord, 0, true,  "G7Add9¯",       "G7Add9¯" },       // G7♭9, no fifth; not Fdim/G
    { "C3 Eb3 Gb3 A3",     keyOfC, Kind::chord, 0, false, "Cdim7",         "Cdim7" },
    { "F3 G3 C4",          keyOfC, Kind::chord, 0, false, "Fsus2",         "Fsus2" },         // not Csus4(F)
    { "C3 E3 G3 A3 D4",    keyOfC, Kind::chord, 0, false, "CAdd9Add13",    "CAdd9Add13" },    // C6/9
    { "E3 G#3 B3 D4 G4",   keyOfC, Kind::chord, 0, false, "E7Add9+",       "E7Add9+" },       // E7♯9
    { "C3 E3 G#3",         keyOfC, Kind::chord, 0, false, "Caug",          "Caug" },
    { "D3 C4 E4 G4",       keyOfC, Kind::slashChord, none, false, "CMaj/D", "CMaj/D" },
    { "C3 E3 G3 Bb3",      keyOfC, Kind::chord, 0, false, "C7",            "C7" },
    { "C3 E3 Bb3",         keyOfC, Kind::chord, 0, true,  "C7",            "C7" },            // without its fifth, C7 still
};

/** The types read for naming only, the ranking rules in their inversions, and the spelling of
    roots and basses in C, F, G, E♭, F＃ and a few other keys. */
const HandVoicing moreLeadSheetVoicings[] = {
    // The diminished seventh: every note may be the root, the bass is.
    { "Eb3 Gb3 A3 C4",     keyOfC, Kind::chord, 0, false, "E♭dim7",        "E♭dim7" },
    { "B2 D3 F3 Ab3",      keyOfC, Kind::chord, 0, false, "Bdim7",         "Bdim7" },
    { "F#3 A3 C4 Eb4",     keyOfG, Kind::chord, 0, false, "F＃dim7",       "F＃dim7" },
    { "E2 Db3 G3 Bb3",     keyOfF, Kind::chord, 0, false, "Edim7",         "Edim7" },

    // sus2 over its root; over its fifth or second the sus4 reading.
    { "D3 E3 A3",          keyOfG, Kind::chord, 0, false, "Dsus2",         "Dsus2" },
    { "Bb2 C3 F3",         keyOfF, Kind::chord, 0, false, "B♭sus2",        "B♭sus2" },
    { "D3 A3 E4",          keyOfC, Kind::chord, 0, false, "Dsus2",         "Dsus2" },         // spread: not Asus4(D)
    { "G3 C4 F4",          keyOfC, Kind::chord, 2, false, "Csus4(G)",      "Csus4(G)" },      // the second of sus2 is no bass
    { "C3 F3 G3",          keyOfC, Kind::chord, 0, false, "Csus4",         "Csus4" },
    { "G3 C4 D4",          keyOfG, Kind::chord, 0, false, "Gsus4",         "Gsus4" },         // not Csus2(G)

    // The sixth-ninth chords.
    { "F3 A3 C4 D4 G4",    keyOfF, Kind::chord, 0, false, "FAdd9Add13",    "FAdd9Add13" },
    { "E3 G3 A3 C4 D4",    keyOfC, Kind::chord, 1, false, "CAdd9Add13(E)", "CAdd9Add13(E)" },
    { "G3 A3 C4 D4 E4",    keyOfC, Kind::chord, 2, false, "CAdd9Add13(G)", "CAdd9Add13(G)" }, // not D7sus4Add9 over its fourth
    { "C3 Eb3 G3 A3 D4",   keyOfEFlat, Kind::chord, 0, false, "CmAdd9Add13", "CmAdd9Add13" },
    { "D3 F3 A3 B3 E4",    keyOfC, Kind::chord, 0, false, "DmAdd9Add13",   "DmAdd9Add13" },
    { "Eb3 G3 A3 C4 D4",   keyOfEFlat, Kind::chord, 1, false, "CmAdd9Add13(E♭)", "CmAdd9Add13(E♭)" },
    { "G2 C3 Eb3 A3 D4",   keyOfEFlat, Kind::chord, 2, false, "CmAdd9Add13(G)", "CmAdd9Add13(G)" },

    // The augmented seventh chords.
    { "C3 E3 G#3 Bb3",     keyOfC, Kind::chord, 0, false, "Caug7",         "Caug7" },
    { "G2 B2 D#3 F3",      keyOfC, Kind::chord, 0, false, "Gaug7",         "Gaug7" },
    { "E3 G#3 Bb3 C4",     keyOfC, Kind::chord, 1, false, "Caug7(E)",      "Caug7(E)" },
    { "G#2 C3 E3 Bb3",     keyOfC, Kind::chord, 2, false, "Caug7(G＃)",     "Caug7(G＃)" },     // the raised fifth of C
    { "Bb2 C3 E3 G#3",     keyOfF, Kind::chord, none, false, "Caug7(B♭)",   "Caug7(B♭)" },
    { "C3 E3 G#3 B3",      keyOfC, Kind::chord, 0, false, "Caug△7",        "Caug△7" },        // not EMaj/C
    { "Eb3 G3 B3 D4",      keyOfEFlat, Kind::chord, 0, false, "E♭aug△7",   "E♭aug△7" },

    // The seventh with a raised ninth.
    { "C3 E3 Bb3 Eb4",     keyOfC, Kind::chord, 0, true,  "C7Add9+",       "C7Add9+" },
    { "C3 E3 G3 Bb3 Eb4",  keyOfF, Kind::chord, 0, false, "C7Add9+",       "C7Add9+" },
    { "A2 C#3 G3 C4",      keyOfD, Kind::chord, 0, true,  "A7Add9+",       "A7Add9+" },
    { "E3 G3 Bb3 C4 Eb4",  keyOfC, Kind::chord, 1, false, "C7Add9+(E)",    "C7Add9+(E)" },

    // The minor eleventh and the thirteenth with its ninth.
    { "A2 C3 E3 G3 B3 D4", keyOfC, Kind::chord, 0, false, "Am7Add9Add11",  "Am7Add9Add11" },
    { "F2 Eb3 Ab3 Bb3 C4 G4", keyOfEFlat, Kind::chord, 0, false, "Fm7Add9Add11", "Fm7Add9Add11" },
    { "Eb3 G3 Bb3 C4 D4 F4", keyOfEFlat, Kind::chord, 1, false, "Cm7Add9Add11(E♭)", "Cm7Add9Add11(E♭)" },
    { "G2 B2 D3 F3 A3 E4", keyOfC, Kind::chord, 0, false, "G7Add9Add13",   "G7Add9Add13" },
    { "C3 E3 Bb3 D4 A4",   keyOfF, Kind::chord, 0, true,  "C7Add9Add13",   "C7Add9Add13" },
    { "F#2 A#2 E3 G#3 D#4", keyOfFSharp, Kind::chord, 0, true, "F＃7Add9Add13", "F＃7Add9Add13" },
    { "B2 F3 A3 E4 G4",    keyOfC, Kind::chord, 1, true,  "G7Add9Add13(B)", "G7Add9Add13(B)" },

    // Ranking: a common chord over one of its tones beats a rare chord on the bass ...
    { "A2 C3 E3 F3",       keyOfC, Kind::chord, 1, false, "F△7(A)",        "F△7(A)" },        // not AmAdd13¯
    { "B2 D3 F#3 G3",      keyOfG, Kind::chord, 1, false, "G△7(B)",        "G△7(B)" },
    { "G2 C3 Eb3 Ab3",     keyOfEFlat, Kind::chord, none, false, "A♭△7(G)", "A♭△7(G)" },    // over its seventh
    // ... between readings of one kind the root in the bass ...
    { "Bb2 D3 F3 G3",      keyOfF, Kind::chord, 0, false, "B♭Add13",       "B♭Add13" },
    { "G2 Bb2 D3 F3",      keyOfF, Kind::chord, 0, false, "Gm7",           "Gm7" },
    { "E3 G#3 C4",         keyOfE, Kind::chord, 0, false, "Eaug",          "Eaug" },
    // ... an omitted fifth before a slash reading ...
    { "A2 C#3 G3 Bb3",     keyOfD, Kind::chord, 0, true,  "A7Add9¯",       "A7Add9¯" },       // not C＃dim/A
    { "C3 E3 Bb3 D4",      keyOfC, Kind::chord, 0, true,  "C7Add9",        "C7Add9" },
    // ... and a slash reading before a less common chord without its fifth.
    { "E2 D3 F#3 A3",      keyOfD, Kind::slashChord, none, false, "DMaj/E", "DMaj/E" },        // not E7sus4Add9 without its fifth

    // Roots spelled as the key names them, the bass by its interval above the root.
    { "Eb3 G3 C4",         keyOfC, Kind::chord, 1, false, "Cmin(E♭)",      "Cmin(E♭)" },      // was Cmin(D＃)
    { "C3 Eb3 Ab3",        keyOfC, Kind::chord, 1, false, "A♭Maj(C)",      "A♭Maj(C)" },
    { "F#2 B2 D#3",        keyOfC, Kind::chord, 2, false, "BMaj(F＃)",     "BMaj(F＃)" },
    { "Db3 F3 Ab3",        keyOfC, Kind::chord, 0, false, "D♭Maj",         "D♭Maj" },
    { "Gb3 Bb3 Db4",       keyOfC, Kind::chord, 0, false, "F＃Maj",        "F＃Maj" },
    { "Bb2 D3 F3",         keyOfG, Kind::chord, 0, false, "B♭Maj",         "B♭Maj" },         // A＃ is not in G
    { "F#2 A#2 C#3",       keyOfG, Kind::chord, 0, false, "F＃Maj",        "F＃Maj" },        // F＃ is
    { "C#3 E3 G#3",        keyOfA, Kind::chord, 0, false, "C＃min",        "C＃min" },
    { "C#3 E3 G#3",        keyOfEFlat, Kind::chord, 0, false, "D♭min",     "D♭min" },
    { "D#3 F#3 A#3",       keyOfFSharp, Kind::chord, 0, false, "D＃min",   "D＃min" },
    { "D#3 F#3 B3",        keyOfFSharp, Kind::chord, 1, false, "BMaj(D＃)", "BMaj(D＃)" },
    { "A#2 C#3 F#3",       keyOfFSharp, Kind::chord, 1, false, "F＃Maj(A＃)", "F＃Maj(A＃)" },
    { "C#3 F#3 A#3",       keyOfFSharp, Kind::chord, 2, false, "F＃Maj(C＃)", "F＃Maj(C＃)" },
    { "C3 Eb3 G3 Bb3",     keyOfEFlat, Kind::chord, 0, false, "Cm7",       "Cm7" },
    { "Ab2 C3 Eb3 G3",     keyOfEFlat, Kind::chord, 0, false, "A♭△7",      "A♭△7" },
    { "D3 Ab3 C4 F4",      keyOfEFlat, Kind::chord, 0, false, "Dm7¯5",     "Dm7¯5" },
    { "Ab2 D3 F3 C4",      keyOfEFlat, Kind::chord, 1, false, "FmAdd13(A♭)", "FmAdd13(A♭)" }, // Fm6 over A♭, as Cm6 over E♭
    { "F#2 C3 E3 B3",      keyOfC, Kind::chord, 2, false, "C△7¯5(G♭)", "C△7¯5(G♭)" },     // the flattened fifth of C
    { "Eb2 C3 E3 G3",      keyOfC, Kind::slashChord, none, false, "CMaj/E♭", "CMaj/E♭" },
    { "Db3 C4 E4 G4",      keyOfC, Kind::slashChord, none, false, "CMaj/D♭", "CMaj/D♭" },
    { "F2 D3 F#3 A3",      keyOfF, Kind::slashChord, none, false, "DMaj/F",  "DMaj/F" },
    { "Bb2 C3 E3 G3",      keyOfF, Kind::chord, none, false, "C7(B♭)",     "C7(B♭)" },
    { "Ab2 C3 E3",         keyOfEFlat, Kind::chord, 0, false, "A♭aug",     "A♭aug" },
};
// clang-format on

void expectNames (const HandVoicing& voicing)
{
    SCOPED_TRACE (testing::Message() << voicing.notes << " in key " << voicing.key);
    const auto reading = detectNotes (notesNamed (voicing.notes));

    EXPECT_EQ (nameIn (test::english, reading, voicing.key), utf8 (voicing.english));
    EXPECT_EQ (nameIn (test::japanese, reading, voicing.key), utf8 (voicing.japanese));
    EXPECT_EQ (reading.kind, voicing.kind);
    EXPECT_EQ (reading.inversion, voicing.inversion);
    EXPECT_EQ (reading.isFifthOmitted(), voicing.fifthOmitted);
}

TEST (ChordDetector, NamesTheChordsOfALeadSheetAsItWritesThem)
{
    for (const auto& voicing : leadSheetTable)
        expectNames (voicing);
}

TEST (ChordDetector, NamesTheNamingOnlyTypesRanksAndSpellsAsALeadSheet)
{
    EXPECT_GE (std::size (moreLeadSheetVoicings), 40u);

    for (const auto& voicing : moreLeadSheetVoicings)
        expectNames (voicing);
}

TEST (ChordDetector, SameNotesInAnotherOrderAndOctaveReadTheSame)
{
    // The bass decides; the order of the other notes and their octaves do not.
    for (const auto& voicing : leadSheetTable)
    {
        auto notes = notesNamed (voicing.notes);
        const auto bass = *std::min_element (notes.begin(), notes.end());
        std::vector<int> moved { bass };

        for (auto it = notes.rbegin(); it != notes.rend(); ++it)
            if (*it != bass)
                moved.push_back (*it + 12);

        SCOPED_TRACE (voicing.notes);
        EXPECT_EQ (nameIn (test::english, detectNotes (moved), voicing.key), utf8 (voicing.english));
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
