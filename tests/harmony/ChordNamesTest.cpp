/*
 * Checks the chord-name lists, the diatonic chord lists, the test for a pitch or chord lying in a
 * key, the harmonic function names and the language toggle. Keys and roots are passed as note
 * numbers and the expectations depend on their distance modulo 12, so key 60 with note 71 means
 * scale offset 11. Diatonic answers are compared with a list recomputed here from the chord-tone
 * table, the rest with literals. Cached answers and the language flags outlive a single call, so
 * the order of calls matters in some tests and language changes are scoped.
 */
#include <gtest/gtest.h>

#include "harmony/ChordGeneration.h"
#include "harmony/ChordNames.h"
#include "tests/support/HarmonyTestSupport.h"

#include <atomic>
#include <set>
#include <thread>

namespace zuvi
{
namespace
{

using test::utf8;
using test::utf8Array;

/** The diatonic list worked out from the chord-tone table: every chord type whose tones on
    the root all lie in the major scale of the key. */
juce::StringArray expectedDiatonicList (int key, int chordRoot)
{
    // Semitone offsets of the major scale above its key. With key 60 and root 62, a minor triad's
    // tones 0, 3, 7 land on 2, 5, 9 and fit, while a major triad's 4 lands on 6 and drops it. The
    // modulo has to handle negatives because a root may lie below the key: root 36 against key 48
    // gives -12.
    const std::set<int> scale { 0, 2, 4, 5, 7, 9, 11 };
    juce::StringArray names;

    for (const auto& chord : test::allChordTypeTones())
        if (std::all_of (chord.tones.begin(), chord.tones.end(),
                         [&] (int tone) { return scale.count (juce::negativeAwareModulo (chordRoot + tone - key, 12)) > 0; }))
            names.add (utf8 (chord.name));

    // A root with no fitting chord gives one "---" entry, not an empty list.
    return names.isEmpty() ? juce::StringArray ("---") : names;
}

// Runs first in this file, so that most of the lists are not yet cached when the threads ask.
TEST (ChordNames, ConcurrentDiatonicQuestionsGetEqualAnswers)
{
    constexpr int numThreads = 8;
    // Sized before the threads start, so each thread appends only to its own inner vector and no
    // lock is needed.
    std::vector<std::vector<juce::StringArray>> answers (numThreads);
    std::atomic<int> ready { 0 };
    std::vector<std::thread> threads;

    for (int t = 0; t < numThreads; ++t)
        threads.emplace_back ([&, t]
        {
            // Counts this thread in, then spins until all eight have arrived. Without the wait, an
            // early thread could finish its walk before the last one starts, and the calls would
            // hardly overlap.
            ++ready;

            while (ready.load() < numThreads)
                std::this_thread::yield();

            // each thread walks the 144 key and root pairs from a different starting point
            for (int i = 0; i < 144; ++i)
            {
                // Thread 0 starts at pair 0, thread 1 at 17 and thread 7 at 119; the modulo wraps,
                // so each still covers all 144 pairs. Pair 17 is key 49 with root 41.
                const auto pair = (i + 17 * t) % 144;
                answers[(size_t) t].push_back (getDiatonicChordNames (48 + pair / 12, 36 + pair % 12));
            }
        });

    // The answers may be read only after every writer has been joined.
    for (auto& thread : threads)
        thread.join();

    for (int t = 0; t < numThreads; ++t)
        for (int i = 0; i < 144; ++i)
        {
            // Must repeat the formula used in the threads, since answers are stored in walking
            // order, not in pair order.
            const auto pair = (i + 17 * t) % 144;
            EXPECT_EQ (answers[(size_t) t][(size_t) i], expectedDiatonicList (48 + pair / 12, 36 + pair % 12))
                << "thread " << t << " key " << pair / 12 << " root " << pair % 12;
        }
}

TEST (ChordNames, ListsHoldTheirChordTypesInOrder)
{
    EXPECT_EQ (getTriadNames(), juce::StringArray ({ "Maj", "min", "aug", "dim", "sus4" }));
    EXPECT_EQ (getSeventhNames(), utf8Array ({ "△7", "7", "m△7", "m7", "△7sus4", "7sus4", "△7¯5", "7¯5", "m△7¯5", "m7¯5" }));

    // The sizes fit together: 18 + 12 gives the 30 added-note names, and 15 + 30 gives all 45.
    struct Case { juce::StringArray list; int size; const char* first; const char* last; };

    for (const auto& c : { Case { getAdd9Names(), 18, "Add9", "sus47Add9¯" },
                           Case { getAdd13Names(), 12, "Add13", "m7Add13¯" },
                           Case { getAllChordNames(), 45, "Maj", "m7Add13¯" },
                           Case { getTriadAndSeventhNames(), 15, "Maj", "m7¯5" },
                           Case { getAddNames(), 30, "Add9", "m7Add13¯" },
                           Case { getMajorFamilyNames(), 17, "Maj", "7Add13¯" },
                           Case { getMinorFamilyNames(), 17, "min", "m7Add13¯" },
                           Case { getSus4FamilyNames(), 17, "aug", "sus47Add9¯" } })
    {
        EXPECT_EQ (c.list.size(), c.size) << c.first;
        EXPECT_EQ (c.list[0], utf8 (c.first));
        EXPECT_EQ (c.list[c.list.size() - 1], utf8 (c.last));
    }

    juce::StringArray all;

    for (const auto& chord : test::allChordTypeTones())
        all.add (utf8 (chord.name));

    // Order matters as well as content, because a chord type can be identified by its index in
    // this list.
    EXPECT_EQ (getAllChordNames(), all);

    auto concatenated = getTriadAndSeventhNames();
    concatenated.addArray (getAddNames());
    EXPECT_EQ (concatenated, all);
}

TEST (ChordNames, FamiliesAreMadeOfKnownChordTypes)
{
    for (const auto& list : { getMajorFamilyNames(), getMinorFamilyNames(), getSus4FamilyNames() })
        for (const auto& name : list)
            EXPECT_TRUE (getAllChordNames().contains (name)) << name;

    // The prefix test is case-sensitive, so "Maj" passes while "min" and "m7" would fail.
    for (const auto& name : getMajorFamilyNames())
        EXPECT_FALSE (name.startsWith ("m") || name.contains ("sus4") || name == "aug" || name == "dim") << name;

    for (const auto& name : getMinorFamilyNames())
        EXPECT_TRUE (name == "min" || name.startsWith ("m")) << name;

    // the six sus4 chords with an added ninth are listed twice, in the same order
    const auto sus4 = getSus4FamilyNames();
    // Entries 5 to 10 must equal entries 11 to 16, the end of the 17-name list.
    for (int i = 5; i < 11; ++i)
        EXPECT_EQ (sus4[i], sus4[i + 6]);

    EXPECT_EQ (sus4[5], "sus4Add9");

    for (const auto& name : getAllChordNames())
        EXPECT_TRUE (isChordTypeName (name)) << name;
}

TEST (ChordNames, PitchInKeyUsesTheMajorScale)
{
    struct Case { int key; int note; bool expected; };

    // Notes below the key wrap around: 56 in key 69 is -13, offset 11, in the scale; 55 is -14,
    // offset 10, outside it.
    for (const auto& c : { Case { 60, 60, true }, Case { 60, 62, true }, Case { 60, 71, true }, Case { 60, 61, false },
                           Case { 60, 70, false }, Case { 60, 0, true }, Case { 60, 127, true }, Case { 60, 126, false },
                           Case { 66, 65, true }, Case { 66, 70, true }, Case { 66, 67, false }, Case { 65, 70, true },
                           Case { 65, 71, false }, Case { 0, 72, true }, Case { 69, 56, true }, Case { 69, 55, false } })
        EXPECT_EQ (isPitchInKey (c.key, c.note), c.expected) << c.key << " " << c.note;
}

TEST (ChordNames, ChordInKeyIsCachedAndIgnoresLaterNotes)
{
    // a root and key far from the ones other tests ask about, so that the cache starts empty
    constexpr int root = 1062, key = 1060;

    // Offsets 2, 6, 9 from the key: the 6 is outside the scale, so false is stored for this root,
    // key and name. The next call's notes, 2, 5, 9, would all fit, yet the stored false is
    // returned.
    EXPECT_FALSE (isChordInKey (root, key, "Maj", { 1062, 1066, 1069 }));
    EXPECT_FALSE (isChordInKey (root, key, "Maj", { 1062, 1065, 1069 }));

    // The reverse case: true is stored first, so the lone 1061, offset 1, doesn't change it.
    EXPECT_TRUE (isChordInKey (root, key, "min", { 1062, 1065, 1069 }));
    EXPECT_TRUE (isChordInKey (root, key, "min", { 1061 }));

    // An empty note list counts as not in key, and that answer is stored too, even though 1060
    // alone would fit.
    EXPECT_FALSE (isChordInKey (root, key, "aug", {}));
    EXPECT_FALSE (isChordInKey (root, key, "aug", { 1060 }));
}

TEST (ChordNames, DiatonicListsOfAFewKeysAndRoots)
{
    struct Case { int key, root; std::vector<const char*> triads; };

    for (const auto& c : { Case { 60, 62, { "min", "sus4" } }, Case { 60, 71, { "dim" } },
                           Case { 60, 67, { "Maj", "sus4" } }, Case { 60, 60, { "Maj", "sus4" } },
                           Case { 60, 64, { "min", "sus4" } }, Case { 60, 65, { "Maj" } }, Case { 60, 61, {} },
                           Case { 67, 66, { "dim" } }, Case { 63, 65, { "min", "sus4" } } })
    {
        const auto list = getDiatonicChordNames (c.key, c.root);
        EXPECT_EQ (list, expectedDiatonicList (c.key, c.root)) << c.key << " " << c.root;

        // Keeps the list's own order, so the comparison checks order too. A "---" list leaves
        // nothing, which matches the empty case for root 61.
        juce::StringArray triads;
        for (const auto& name : list)
            if (getTriadNames().contains (name))
                triads.add (name);

        juce::StringArray expectedTriads;
        for (const auto* name : c.triads)
            expectedTriads.add (name);

        EXPECT_EQ (triads, expectedTriads) << c.key << " " << c.root;
    }

    EXPECT_EQ (getDiatonicChordNames (60, 61), juce::StringArray ("---"));
    EXPECT_TRUE (getDiatonicChordNames (60, 62).contains ("m7"));
    EXPECT_TRUE (getDiatonicChordNames (60, 67).contains ("7"));
    EXPECT_TRUE (getDiatonicChordNames (60, 71).contains (utf8 ("m7¯5")));
}

TEST (ChordNames, DiatonicListsDependOnPitchClassesOnly)
{
    EXPECT_EQ (getDiatonicChordNames (60, 62), getDiatonicChordNames (60, 62));
    // 48 and 60 share pitch class 0, as 86 and 62 share pitch class 2, so octaves must not affect
    // the list.
    EXPECT_EQ (getDiatonicChordNames (48, 86), getDiatonicChordNames (60, 62));
    EXPECT_EQ (getDiatonicChordNames (0, 26), expectedDiatonicList (0, 26));
}

TEST (ChordNames, HarmonicFunctions)
{
    // Spelling doesn't matter, only pitch class: B＃ in key 60 and C♭ in key 71 are both the tonic.
    // A degree without a name here, such as D in key 60, gives an empty string in both languages.
    struct Case { int key; const char* pitch; const char* english; const char* japanese; };

    for (const auto& c : { Case { 60, "F", "SubDominant", "下属音" }, Case { 62, "C＃", "Leading tone", "導音" },
                           Case { 60, "D", "", "" }, Case { 60, "C", "Tonic", "主音" }, Case { 60, "G", "Dominant", "属音" },
                           Case { 67, "F＃", "Leading tone", "導音" }, Case { 65, "B♭", "SubDominant", "下属音" },
                           Case { 60, "B＃", "Tonic", "主音" }, Case { 71, "C♭", "Tonic", "主音" },
                           Case { 0, "G", "Dominant", "属音" } })
    {
        {
            test::ScopedTextLanguage language (test::english);
            EXPECT_EQ (getHarmonicFunctionName (c.key, utf8 (c.pitch)), utf8 (c.english)) << c.key << c.pitch;
        }
        {
            test::ScopedTextLanguage language (test::japanese);
            EXPECT_EQ (getHarmonicFunctionName (c.key, utf8 (c.pitch)), utf8 (c.japanese)) << c.key << c.pitch;
        }
    }
}

TEST (ChordNames, OneToggleSwitchesEveryLabelToJapaneseAndBack)
{
    // Sets both language flags to the same known value, so that one toggle moves them together,
    // and restores the previous values when the test ends.
    test::ScopedTextLanguage start (test::english);

    toggleTextLanguages();
    EXPECT_EQ (getLanguageLabel(), utf8 ("日本語"));
    EXPECT_EQ (getInversionNames(), utf8Array ({ "基本形", "第１転", "第２転", "第３転" }));
    EXPECT_EQ (getIntervalName (7), utf8 ("完全5度"));
    EXPECT_EQ (getHarmonicFunctionName (60, "G"), utf8 ("属音"));

    // The return to English must come from this second toggle, as the scoped object doesn't act
    // until the end of the test.
    toggleTextLanguages();
    EXPECT_EQ (getLanguageLabel(), "English");
    EXPECT_EQ (getInversionNames()[0], "Normal");
    EXPECT_EQ (getIntervalName (7), "P5");
    EXPECT_EQ (getHarmonicFunctionName (60, "G"), "Dominant");
}

} // namespace
} // namespace zuvi
