/*
 * Holds the chord-type lists and answers which chords and pitches fit a major key. The basic lists
 * are built on first use and joined into the larger ones. For a diatonic list, each chord type is
 * voiced by the shared root-position generator and its notes are tested against the scale. Two
 * process-wide caches, each with its own lock, keep the single answers and the finished lists.
 * Neither lock is held during the computation, so two threads may work out the same entry, and the
 * first one stored is returned to both.
 */
#include "harmony/ChordNames.h"

#include "harmony/ChordGeneration.h"
#include "harmony/PitchNames.h"

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>

namespace zuvi
{

namespace
{
    // The explicit UTF-8 conversion is needed for symbols such as "△"; a juce::String made
    // directly from a char pointer expects ASCII.
    juce::StringArray utf8Array (std::initializer_list<const char*> texts)
    {
        juce::StringArray array;

        for (const auto* text : texts)
            array.add (juce::String (juce::CharPointer_UTF8 (text)));

        return array;
    }

    juce::StringArray joined (std::initializer_list<juce::StringArray> lists)
    {
        juce::StringArray result;

        for (const auto& list : lists)
            result.addArray (list);

        return result;
    }

    const juce::StringArray& triads()
    {
        static const juce::StringArray names { "Maj", "min", "aug", "dim", "sus4" };
        return names;
    }

    // These texts, like those in the other lists, must equal the names in ZUVI_CHORD_TYPES
    // exactly. generateChord() leaves the last chord untouched for an unknown text, so
    // getDiatonicChordNames() would then judge it by the notes of the chord voiced before it.
    const juce::StringArray& sevenths()
    {
        static const auto names = utf8Array ({ "△7", "7", "m△7", "m7", "△7sus4", "7sus4",
                                               "△7¯5", "7¯5", "m△7¯5", "m7¯5" });
        return names;
    }

    const juce::StringArray& add9Chords()
    {
        static const auto names = utf8Array ({ "Add9", "△7Add9", "7Add9", "Add9¯", "△7Add9¯", "7Add9¯",
                                               "mAdd9", "m△7Add9", "m7Add9", "mAdd9¯", "m△7Add9¯", "m7Add9¯",
                                               "sus4Add9", "△7sus4Add9", "7sus4Add9",
                                               "sus4Add9¯", "sus4△7Add9¯", "sus47Add9¯" });
        return names;
    }

    const juce::StringArray& add13Chords()
    {
        static const auto names = utf8Array ({ "Add13", "△7Add13", "7Add13", "Add13¯", "△7Add13¯", "7Add13¯",
                                               "mAdd13", "m△7Add13", "m7Add13", "mAdd13¯", "m△7Add13¯", "m7Add13¯" });
        return names;
    }

    const juce::StringArray& allChords()
    {
        // The order set here is also the order of every diatonic list, and so decides which chord
        // comes first in it.
        static const auto names = joined ({ triads(), sevenths(), add9Chords(), add13Chords() });
        return names;
    }

    int pitchClassOf (int note)
    {
        // A plain % would give a negative result for a negative note: -1 must become 11, not -1.
        return juce::negativeAwareModulo (note, 12);
    }

    //==========================================================================
    /** Whether a chord belongs to a key, by chord root, key and chord type. */
    class ChordInKeyCache
    {
    public:
        static ChordInKeyCache& getInstance()
        {
            static ChordInKeyCache cache;
            return cache;
        }

        std::optional<bool> find (int chordRoot, int key, const juce::String& chordType) const
        {
            const juce::ScopedLock sl (lock);
            const auto found = answers.find ({ chordRoot, key, chordType });
            // The answer is copied out while the lock is held, so no reference into the map leaves
            // this class.
            return found != answers.end() ? std::optional<bool> (found->second) : std::nullopt;
        }

        /** Stores the answer unless another thread stored one first; returns the stored one. */
        bool insert (int chordRoot, int key, const juce::String& chordType, bool inKey)
        {
            const juce::ScopedLock sl (lock);
            // emplace() leaves an existing entry alone and returns an iterator to it, so the
            // caller gets the stored answer even when its own was not taken.
            return answers.emplace (Key { chordRoot, key, chordType }, inKey).first->second;
        }

    private:
        using Key = std::tuple<int, int, juce::String>;

        juce::CriticalSection lock;
        std::map<Key, bool> answers;
    };

    /** The diatonic chord lists, by the sharp names of chord root and key joined with "_". */
    class DiatonicListCache
    {
    public:
        static DiatonicListCache& getInstance()
        {
            static DiatonicListCache cache;
            return cache;
        }

        // The chord root comes first in the text although the key is the first parameter. Both are
        // reduced to pitch classes, so roots 60 and 72 share one list, whereas ChordInKeyCache
        // keeps separate answers for them.
        static juce::String makeKey (int key, int chordRoot)
        {
            return getPitchName (pitchClassOf (chordRoot), false) + "_" + getPitchName (pitchClassOf (key), false);
        }

        std::optional<juce::StringArray> find (const juce::String& cacheKey) const
        {
            const juce::ScopedLock sl (lock);
            const auto found = lists.find (cacheKey);
            return found != lists.end() ? std::optional<juce::StringArray> (found->second) : std::nullopt;
        }

        /** Stores the list unless another thread stored one first; returns the stored one. */
        juce::StringArray insert (const juce::String& cacheKey, const juce::StringArray& list)
        {
            const juce::ScopedLock sl (lock);
            return lists.emplace (cacheKey, list).first->second;
        }

    private:
        juce::CriticalSection lock;
        std::map<juce::String, juce::StringArray> lists;
    };

    /** The notes of a chord type in root position on the root, from the shared generator. */
    juce::Array<int> voiceInRootPosition (const juce::String& chordType, int chordRoot)
    {
        auto& generator = getDiatonicGenerator();
        // The lock spans both the generating and the reading, and the returned copy is made before
        // it is released. Otherwise another thread could replace the last chord in between.
        const juce::ScopedLock sl (getDiatonicGeneratorLock());
        // With a null sink, the start, length, velocity and channel go nowhere; only the
        // remembered notes matter.
        generateChord (chordType, generator, nullptr, chordRoot, 0.0f, 4.0f, 1.0f, 1);
        return generator.getLastNotes();
    }
}

juce::StringArray getTriadNames()              { return triads(); }
juce::StringArray getSeventhNames()            { return sevenths(); }
juce::StringArray getAdd9Names()               { return add9Chords(); }
juce::StringArray getAdd13Names()              { return add13Chords(); }
juce::StringArray getAllChordNames()           { return allChords(); }

juce::StringArray getTriadAndSeventhNames()
{
    static const auto names = joined ({ triads(), sevenths() });
    return names;
}

juce::StringArray getAddNames()
{
    static const auto names = joined ({ add9Chords(), add13Chords() });
    return names;
}

juce::StringArray getMajorFamilyNames()
{
    static const auto names = utf8Array ({ "Maj", "△7", "7", "△7¯5", "7¯5",
                                           "Add9", "△7Add9", "7Add9", "Add9¯", "△7Add9¯", "7Add9¯",
                                           "Add13", "△7Add13", "7Add13", "Add13¯", "△7Add13¯", "7Add13¯" });
    return names;
}

juce::StringArray getMinorFamilyNames()
{
    static const auto names = utf8Array ({ "min", "m△7", "m7", "m△7¯5", "m7¯5",
                                           "mAdd9", "m△7Add9", "m7Add9", "mAdd9¯", "m△7Add9¯", "m7Add9¯",
                                           "mAdd13", "m△7Add13", "m7Add13", "mAdd13¯", "m△7Add13¯", "m7Add13¯" });
    return names;
}

juce::StringArray getSus4FamilyNames()
{
    static const auto names = []
    {
        const auto sus4WithNinth = utf8Array ({ "sus4Add9", "△7sus4Add9", "7sus4Add9",
                                                "sus4Add9¯", "sus4△7Add9¯", "sus47Add9¯" });
        // The ninth chords are joined in twice, giving 5 + 6 + 6 = 17 entries.
        return joined ({ utf8Array ({ "aug", "dim", "sus4", "△7sus4", "7sus4" }), sus4WithNinth, sus4WithNinth });
    }();

    return names;
}

bool isPitchInKey (int key, int note)
{
    const auto pitchClass = pitchClassOf (note);

    // Comparing pitch classes makes the octave of both key and note irrelevant: in key 60, note 77
    // matches the scale's F through pitch class 5.
    for (const auto scaleNote : getMajorScale (key))
        if (pitchClassOf (scaleNote) == pitchClass)
            return true;

    return false;
}

bool isChordInKey (int chordRoot, int key, const juce::String& chordType, const juce::Array<int>& notes)
{
    auto& cache = ChordInKeyCache::getInstance();

    if (const auto cached = cache.find (chordRoot, key, chordType))
        return *cached;

    // all_of() is true for an empty range, hence the separate test for no notes. In key 60 on root
    // 62, "Maj" gives 62, 66, 69 and fails at 66, while "min" gives 62, 65, 69 and passes.
    const bool inKey = ! notes.isEmpty()
                    && std::all_of (notes.begin(), notes.end(), [key] (int note) { return isPitchInKey (key, note); });

    return cache.insert (chordRoot, key, chordType, inKey);
}

juce::StringArray getDiatonicChordNames (int key, int chordRoot)
{
    auto& cache = DiatonicListCache::getInstance();
    const auto cacheKey = DiatonicListCache::makeKey (key, chordRoot);

    if (auto cached = cache.find (cacheKey))
        return *cached;

    juce::StringArray names;

    // The chord is voiced before isChordInKey() looks in its cache, so a known answer saves the
    // scale test but not the voicing. The list cache above is what avoids both.
    for (const auto& chordType : allChords())
        if (isChordInKey (chordRoot, key, chordType, voiceInRootPosition (chordType, chordRoot)))
            names.add (chordType);

    // This happens whenever the root lies outside the key, since every chord contains its root:
    // root 61 in key 60 leaves no candidate. The placeholder is cached like any other list.
    if (names.isEmpty())
        names.add ("---");

    return cache.insert (cacheKey, names);
}

juce::String getHarmonicFunctionName (int key, const juce::String& pitchName)
{
    // Offsets are semitones above the key note. They differ within the octave, so at most one row
    // can match a pitch.
    struct Function { int semitonesAboveKey; juce::String english, japanese; };

    static const Function functions[] = {
        { 0,  "Tonic",        juce::CharPointer_UTF8 ("主音") },
        { 5,  "SubDominant",  juce::CharPointer_UTF8 ("下属音") },
        { 7,  "Dominant",     juce::CharPointer_UTF8 ("属音") },
        { 11, "Leading tone", juce::CharPointer_UTF8 ("導音") },
    };

    const auto pitchClass = getPitchClassOfName (pitchName);

    // The sum is reduced to a pitch class before comparing: for key 67, the leading tone is 67 +
    // 11 = 78, which is pitch class 6.
    for (const auto& function : functions)
        if (pitchClass == pitchClassOf (key + function.semitonesAboveKey))
            return pitchTextLanguage.load() != 0 ? function.english : function.japanese;

    return {};
}

} // namespace zuvi
