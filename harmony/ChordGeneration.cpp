/*
 * Turns chord and inversion texts into work on a generator. A chord name is looked up in a map
 * built from ZUVI_CHORD_TYPES, which yields a pointer to a virtual operation, so the name picks
 * the tones and the generator passed in picks the voicing. Inversion texts are matched by position
 * against two parallel name lists. The shared root-position generator and its lock are created
 * here on first use.
 */
#include "harmony/ChordGeneration.h"

#include "harmony/PitchNames.h"

#include <unordered_map>

namespace zuvi
{

namespace
{
    using GenerateOperation = int (ChordGenerator_Base::*) (FileCreator_Base*, int, float, float, float, int);

    /** Every chord type's generate operation, by the chord type's name. The names are all
        different, so a look-up finds the same operation as comparing them in table order. */
    const std::unordered_map<juce::String, GenerateOperation>& generateOperations()
    {
        // Built once, even if several threads arrive together, and only read afterwards, so
        // look-ups need no lock and the pointers findChordType() returns stay valid.
        static const std::unordered_map<juce::String, GenerateOperation> operations {
           #define ZUVI_ENTRY(identifier, name, ...) \
            { juce::String (juce::CharPointer_UTF8 (name)), &ChordGenerator_Base::generate##identifier },
            ZUVI_CHORD_TYPES (ZUVI_ENTRY)
           #undef ZUVI_ENTRY
        };

        return operations;
    }

    const GenerateOperation* findChordType (const juce::String& chordType)
    {
        const auto& operations = generateOperations();
        const auto found = operations.find (chordType);
        return found != operations.end() ? &found->second : nullptr;
    }

    const juce::StringArray& englishInversionNames()
    {
        static const juce::StringArray names { "Normal", "Inversion 1", "Inversion 2", "Inversion 3" };
        return names;
    }

    const juce::StringArray& japaneseInversionNames()
    {
        static const auto names = []
        {
            juce::StringArray japanese;

            for (const auto* name : { "基本形", "第１転", "第２転", "第３転" })
                japanese.add (juce::String (juce::CharPointer_UTF8 (name)));

            return japanese;
        }();

        return names;
    }
}

int generateChord (const juce::String& chordType, ChordGenerator_Base& generator, FileCreator_Base* sink,
                   int rootNote, float startBeat, float lengthBeats, float velocity, int channel)
{
    // The first star follows the map's pointer, and .* binds the operation to the generator. The
    // call stays virtual: "Maj" on a ChordGeneratorType_4 reaches that class's own generateMaj().
    if (const auto* generate = findChordType (chordType))
        return (generator.**generate) (sink, rootNote, startBeat, lengthBeats, velocity, channel);

    // 0 can also be a real lowest note (root position on note 0), so only isChordTypeName() tells
    // the two cases apart.
    return 0;
}

bool isChordTypeName (const juce::String& chordType)
{
    return findChordType (chordType) != nullptr;
}

juce::StringArray getInversionNames()
{
    return chordTextLanguage.load() != 0 ? englishInversionNames() : japaneseInversionNames();
}

ChordGenerator_Base* selectGenerator (const juce::String& inversionName,
                                      ChordGenerator_Base& normal, ChordGenerator_Base& inversion1,
                                      ChordGenerator_Base& inversion2, ChordGenerator_Base& inversion3)
{
    ChordGenerator_Base* const generators[] = { &normal, &inversion1, &inversion2, &inversion3 };

    // Index i must mean the same inversion in both name lists and in generators: "Inversion 2" and
    // "第２転" both stop at i = 2.
    for (int i = 0; i < 4; ++i)
        if (inversionName == englishInversionNames()[i] || inversionName == japaneseInversionNames()[i])
            return generators[i];

    return nullptr;
}

ChordGeneratorType_1& getDiatonicGenerator()
{
    static ChordGeneratorType_1 generator;
    return generator;
}

juce::CriticalSection& getDiatonicGeneratorLock()
{
    static juce::CriticalSection lock;
    return lock;
}

} // namespace zuvi
