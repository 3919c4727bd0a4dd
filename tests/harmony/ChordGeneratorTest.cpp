/*
 * Checks which notes a chord type yields in each of the four voicings, the order in which they
 * reach the sink, and what the generator remembers. generateChord takes the type name, the
 * generator that stands for the voicing, a sink that may be null, and the root; it returns the
 * lowest note. The sink sees hand-out order, while getLastNotes() gives the same notes sorted.
 * Triads are compared with a table written by hand, extended chords with a rule computed here. The
 * last tests cover choosing a generator by its name in two languages.
 */
#include <gtest/gtest.h>

#include "export/FileCreator_Memory.h"
#include "harmony/ChordGeneration.h"
#include "tests/support/HarmonyTestSupport.h"

#include <algorithm>
#include <type_traits>

namespace zuvi
{
namespace
{

using test::utf8;

// Generators are held through base pointers; deleting one that way must run its destructor.
static_assert (std::has_virtual_destructor_v<ChordGenerator_Base>);

/** A sink that records every argument it is given. */
struct RecordingSink  : public FileCreator_Base
{
    struct Call { int note; float start, length, velocity; int channel; };

    void clearNotes() override                                   { calls.clear(); }
    void addNote (int n, float s, float l, float v, int c) override { calls.push_back ({ n, s, l, v, c }); }
    // Nothing is stored on disk; the tests read the recorded calls instead.
    bool writeToFile (const juce::File&) override                { return false; }
    juce::String toText() override                               { return {}; }

    // Keeps the order of the calls, so a test can check hand-out order and sort a copy where it
    // needs to.
    std::vector<int> notes() const
    {
        std::vector<int> result;

        for (const auto& call : calls)
            result.push_back (call.note);

        return result;
    }

    std::vector<Call> calls;
};

/** The four generators of a chord state, in inversion order. */
struct Generators
{
    // Each generator remembers its own last chord, so a shared Generators object carries that from
    // one case to the next.
    ChordGeneratorType_1 normal;
    ChordGeneratorType_2 inversion1;
    ChordGeneratorType_3 inversion2;
    ChordGeneratorType_4 inversion3;

    ChordGenerator_Base& operator[] (int index)
    {
        // The index is the voicing number and has to be 0 to 3, as it is not checked.
        ChordGenerator_Base* const all[] = { &normal, &inversion1, &inversion2, &inversion3 };
        return *all[index];
    }
};

// Keeps the order of the notes; a negative offset lies below the root.
std::vector<int> offsetsFrom (int root, const std::vector<int>& notes)
{
    std::vector<int> offsets;

    for (const auto note : notes)
        offsets.push_back (note - root);

    return offsets;
}

//==============================================================================
TEST (ChordGenerators, TriadsInEveryVoicing)
{
    struct Case
    {
        const char* chordType;
        std::vector<int> handedOut[4];   // offsets from the root, per voicing, in hand-out order
    };

    // The first inversion lowers both upper tones by 12, so 4 and 7 become -8 and -5; the second
    // lowers just the fifth. The fourth voicing adds the root at -12. For "Maj" that low root is
    // handed out last, for the other four types right after the root.
    const Case cases[] = {
        { "Maj",  { { 0, 4, 7 }, { 0, -8, -5 }, { 0, 4, -5 }, { 0, 4, 7, -12 } } },
        { "min",  { { 0, 3, 7 }, { 0, -9, -5 }, { 0, 3, -5 }, { 0, -12, 3, 7 } } },
        { "aug",  { { 0, 4, 8 }, { 0, -8, -4 }, { 0, 4, -4 }, { 0, -12, 4, 8 } } },
        { "dim",  { { 0, 3, 6 }, { 0, -9, -6 }, { 0, 3, -6 }, { 0, -12, 3, 6 } } },
        { "sus4", { { 0, 5, 7 }, { 0, -7, -5 }, { 0, 5, -5 }, { 0, -12, 5, 7 } } },
    };

    Generators generators;

    // Root 12 brings the added low root down to note 0.
    for (const auto root : { 60, 62, 71, 12 })
        for (const auto& c : cases)
            for (int voicing = 0; voicing < 4; ++voicing)
            {
                SCOPED_TRACE (std::string (c.chordType) + " voicing " + std::to_string (voicing) + " root " + std::to_string (root));
                RecordingSink sink;
                const auto lowest = generateChord (c.chordType, generators[voicing], &sink, root, 0.0f, 4.0f, 1.0f, 1);

                const auto& expected = c.handedOut[voicing];
                EXPECT_EQ (offsetsFrom (root, sink.notes()), expected);
                EXPECT_EQ (lowest - root, *std::min_element (expected.begin(), expected.end()));

                auto sorted = sink.notes();
                std::sort (sorted.begin(), sorted.end());
                EXPECT_EQ (test::toVector (generators[voicing].getLastNotes()), sorted);
            }
}

TEST (ChordGenerators, SinkReceivesTheGivenStartLengthVelocityAndChannel)
{
    Generators generators;

    for (int voicing = 0; voicing < 4; ++voicing)
    {
        RecordingSink sink;
        generateChord ("m7", generators[voicing], &sink, 64, 1.5f, 0.5f, 0.79f, 9);

        // m7 has four tones, and the fourth voicing adds the low root as a fifth note.
        ASSERT_EQ (sink.calls.size(), voicing == 3 ? 5u : 4u);

        for (const auto& call : sink.calls)
        {
            EXPECT_FLOAT_EQ (call.start, 1.5f);
            EXPECT_FLOAT_EQ (call.length, 0.5f);
            EXPECT_FLOAT_EQ (call.velocity, 0.79f);
            EXPECT_EQ (call.channel, 9);
        }
    }
}

TEST (ChordGenerators, MajorChordOnMiddleC)
{
    Generators generators;
    FileCreator_Memory sink;

    EXPECT_EQ (generateChord ("Maj", generators.normal, &sink, 60, 0.0f, 4.0f, 1.0f, 1), 60);
    EXPECT_EQ (sink.getNoteNumbers(), juce::Array<int> ({ 60, 64, 67 }));
    // With true the names carry an octave number, in which note 60 is C3.
    EXPECT_EQ (generators.normal.getLastNoteNames (true), juce::StringArray ({ "C3", "E3", "G3" }));
    EXPECT_EQ (generators.normal.getLastNoteNames (false), juce::StringArray ({ "C", "E", "G" }));

    // Emptied by the test, so that the comparison does not depend on generateChord clearing the
    // sink.
    sink.clearNotes();
    EXPECT_EQ (generateChord ("Maj", generators.inversion1, &sink, 60, 0.0f, 4.0f, 1.0f, 1), 52);
    EXPECT_EQ (sink.getNoteNumbers(), juce::Array<int> ({ 60, 52, 55 }));
    EXPECT_EQ (generators.inversion1.getLastNotes(), juce::Array<int> ({ 52, 55, 60 }));

    sink.clearNotes();
    // A type name does not include the root, so "F＃m7" is unknown and hands out nothing.
    generateChord (utf8 ("F＃m7"), generators.normal, &sink, 66, 0.0f, 4.0f, 1.0f, 1);
    EXPECT_EQ (sink.getNumNotes(), 0);

    // The notes are 66, 69, 73 and 77. The major seventh is spelled F, not as a raised E.
    generateChord (utf8 ("m△7"), generators.normal, &sink, 66, 0.0f, 4.0f, 1.0f, 1);
    EXPECT_EQ (generators.normal.getLastNoteNames (true), test::utf8Array ({ "F＃3", "A3", "C＃4", "F4" }));
}

TEST (ChordGenerators, UnknownChordTypeChangesNothing)
{
    Generators generators;

    for (int voicing = 0; voicing < 4; ++voicing)
    {
        RecordingSink sink;
        // Gives the generator a chord to keep; otherwise an empty list before and after would
        // prove little.
        generateChord ("min", generators[voicing], nullptr, 62, 0.0f, 4.0f, 1.0f, 1);
        const auto before = generators[voicing].getLastNotes();

        // The match is exact: letter case, a trailing space or a different spelling each make the
        // name unknown.
        for (const auto* text : { "---", "maj", "Min", "", "Maj ", "△7 ", "M7", "sus4△7Add9" })
        {
            // The result 0 can also be a real lowest note, as with root 12 in the fourth voicing,
            // so isChordTypeName is what tells the two apart.
            EXPECT_EQ (generateChord (utf8 (text), generators[voicing], &sink, 60, 0.0f, 4.0f, 1.0f, 1), 0) << text;
            EXPECT_FALSE (isChordTypeName (utf8 (text))) << text;
        }

        EXPECT_TRUE (sink.calls.empty());
        EXPECT_EQ (generators[voicing].getLastNotes(), before);
    }
}

TEST (ChordGenerators, NullSinkStillReplacesTheLastChord)
{
    ChordGeneratorType_3 generator;
    EXPECT_TRUE (generator.getLastNotes().isEmpty());

    // The fifth drops an octave, 67 - 12 = 55, and becomes the bass.
    EXPECT_EQ (generateChord ("min", generator, nullptr, 60, 0.0f, 4.0f, 1.0f, 1), 55);
    EXPECT_EQ (generator.getLastNotes(), juce::Array<int> ({ 55, 60, 63 }));

    EXPECT_EQ (generateChord ("sus4", generator, nullptr, 60, 0.0f, 4.0f, 1.0f, 1), 55);
    // The new chord replaces the old one instead of joining it: 63 is gone and 65 has taken its
    // place.
    EXPECT_EQ (generator.getLastNotes(), juce::Array<int> ({ 55, 60, 65 }));
}

TEST (ChordGenerators, NotesAreNotLimitedToTheMidiRange)
{
    ChordGeneratorType_4 generator;
    // The low root is 5 - 12 = -7 and is returned unchanged.
    EXPECT_EQ (generateChord ("aug", generator, nullptr, 5, 0.0f, 4.0f, 1.0f, 1), -7);
    EXPECT_EQ (generator.getLastNotes(), juce::Array<int> ({ -7, 5, 9, 13 }));

    ChordGeneratorType_1 normal;
    generateChord (utf8 ("m7Add13"), normal, nullptr, 120, 0.0f, 4.0f, 1.0f, 1);
    // The thirteenth lies 21 above the root, 120 + 21 = 141. Notes beyond 127 are left in;
    // FileCreator_StudioOne drops them when it writes.
    EXPECT_EQ (normal.getLastNotes().getLast(), 141);
}

//==============================================================================
/** The voicing rule, written out: which tones drop an octave, and where the low root goes. */
std::vector<int> expectedHandOut (const std::vector<int>& tones, int voicing)
{
    std::vector<int> offsets;

    for (size_t i = 0; i < tones.size(); ++i)
    {
        // For the tones 0, 3, 7, 10 the first inversion gives 0, -9, -5, -2 and the second 0, 3,
        // -5, -2. The root itself never drops.
        const bool drops = (voicing == 1 && i >= 1) || (voicing == 2 && i >= 2);
        offsets.push_back (tones[i] - (drops ? 12 : 0));

        // Placed straight after the root, giving 0, -12, 3, 7, 10. This differs from "Maj", whose
        // low root comes last, so the rule does not describe that type.
        if (voicing == 3 && i == 0)
            offsets.push_back (-12);
    }

    return offsets;
}

TEST (ChordGenerators, ExtendedChordsFollowTheVoicingRule)
{
    const auto& table = test::allChordTypeTones();
    // Leaves out the first five entries of the table. With the count below, the table has to hold
    // 45 types, so adding one means changing that number.
    const std::vector<test::ChordTypeTones> extendedChords (table.begin() + 5, table.end());
    ASSERT_EQ (extendedChords.size(), 40u);
    Generators generators;

    for (const auto& chord : extendedChords)
        for (int voicing = 0; voicing < 4; ++voicing)
            for (const auto root : { 60, 53 })
            {
                SCOPED_TRACE (std::string (chord.name) + " voicing " + std::to_string (voicing));
                RecordingSink sink;
                const auto lowest = generateChord (utf8 (chord.name), generators[voicing], &sink, root, 0.0f, 4.0f, 1.0f, 1);

                EXPECT_EQ (offsetsFrom (root, sink.notes()), expectedHandOut (chord.tones, voicing));

                // the bass is the third (or fourth) an octave down, the fifth an octave down,
                // or the root an octave down
                const int bass[] = { 0, chord.tones[1] - 12, chord.tones[2] - 12, -12 };
                EXPECT_EQ (lowest - root, bass[voicing]);

                auto sorted = sink.notes();
                std::sort (sorted.begin(), sorted.end());
                EXPECT_EQ (test::toVector (generators[voicing].getLastNotes()), sorted);
            }
}

TEST (ChordGenerators, ExtendedChordExamples)
{
    Generators generators;
    RecordingSink sink;

    // These notes are written out by hand, so they check the generators without relying on the
    // tone table or the rule above.
    generateChord (utf8 ("m7Add9"), generators.normal, &sink, 60, 0.0f, 4.0f, 1.0f, 1);
    EXPECT_EQ (sink.notes(), (std::vector<int> { 60, 63, 67, 70, 74 }));

    sink.clearNotes();
    generateChord (utf8 ("sus47Add9¯"), generators.normal, &sink, 60, 0.0f, 4.0f, 1.0f, 1);
    // The ninth is 73 here, a semitone below the 74 of "m7Add9".
    EXPECT_EQ (sink.notes(), (std::vector<int> { 60, 65, 67, 70, 73 }));

    sink.clearNotes();
    EXPECT_EQ (generateChord (utf8 ("△7"), generators.inversion1, &sink, 60, 0.0f, 4.0f, 1.0f, 1), 52);
    EXPECT_EQ (sink.notes(), (std::vector<int> { 60, 52, 55, 59 }));

    sink.clearNotes();
    EXPECT_EQ (generateChord (utf8 ("Add9"), generators.inversion2, &sink, 60, 0.0f, 4.0f, 1.0f, 1), 55);
    // The dropped ninth, 74 - 12 = 62, is handed out last although it lies between 60 and 64.
    EXPECT_EQ (sink.notes(), (std::vector<int> { 60, 64, 55, 62 }));

    sink.clearNotes();
    EXPECT_EQ (generateChord (utf8 ("7"), generators.inversion3, &sink, 60, 0.0f, 4.0f, 1.0f, 1), 48);
    EXPECT_EQ (sink.notes(), (std::vector<int> { 60, 48, 64, 67, 70 }));
}

//==============================================================================
TEST (ChordGenerators, InversionNamesFollowTheChordTextLanguage)
{
    {
        // Each language has its own block, so the first setting ends before the second begins.
        test::ScopedTextLanguage language (test::english);
        EXPECT_EQ (getInversionNames(), juce::StringArray ({ "Normal", "Inversion 1", "Inversion 2", "Inversion 3" }));
    }
    {
        test::ScopedTextLanguage language (test::japanese);
        EXPECT_EQ (getInversionNames(), test::utf8Array ({ "基本形", "第１転", "第２転", "第３転" }));
    }
}

TEST (ChordGenerators, SelectGeneratorAcceptsBothLanguages)
{
    Generators g;
    struct Case { const char* name; ChordGenerator_Base* expected; };

    // Names of both languages have to work whichever one is current, since a name may have been
    // stored under the other.
    for (const auto language : { test::english, test::japanese })
    {
        test::ScopedTextLanguage scoped (language);

        // The comparison is by address, so the result must be the very generator passed in. Names
        // match exactly: "第2転" with an ordinary digit, a lower-case first letter, a number out of
        // range and an empty name all give nullptr.
        for (const auto& c : { Case { "Normal", &g.normal }, Case { "基本形", &g.normal },
                               Case { "Inversion 1", &g.inversion1 }, Case { "第１転", &g.inversion1 },
                               Case { "Inversion 2", &g.inversion2 }, Case { "第２転", &g.inversion2 },
                               Case { "Inversion 3", &g.inversion3 }, Case { "第３転", &g.inversion3 },
                               Case { "第2転", nullptr }, Case { "inversion 2", nullptr },
                               Case { "Inversion 4", nullptr }, Case { "", nullptr } })
            EXPECT_EQ (selectGenerator (utf8 (c.name), g.normal, g.inversion1, g.inversion2, g.inversion3), c.expected) << c.name;
    }
}

} // namespace
} // namespace zuvi
