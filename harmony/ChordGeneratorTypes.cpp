/*
 * Places the tones of a chord shape for four voicings and passes them on. Each generate operation
 * binds one constant shape and calls voice(), which lets the virtual arrange() fill a ChordVoicing
 * on the stack. handOut() then feeds the sink, stores the sorted notes as the last chord and
 * returns the lowest. Only the stored chord is shared between calls, and it is read and replaced
 * under lastNotesLock.
 */
#include "harmony/ChordGeneratorTypes.h"

#include "harmony/PitchNames.h"

namespace zuvi
{

namespace
{
    constexpr int octave = 12;
    constexpr int fifthIndex = 2;   // the position of the fifth among a shape's tones

   #define ZUVI_DEFINE_SHAPE(identifier, name, ...) constexpr ChordShape shape##identifier { __VA_ARGS__ };
    ZUVI_CHORD_TYPES (ZUVI_DEFINE_SHAPE)
   #undef ZUVI_DEFINE_SHAPE
}

//==============================================================================
juce::Array<int> ChordGeneratorType_1::getLastNotes() const
{
    // The copy is made while the lock is held, so a caller can walk the result while another
    // thread generates the next chord.
    const juce::ScopedLock sl (lastNotesLock);
    return lastNotes;
}

juce::StringArray ChordGeneratorType_1::getLastNoteNames (bool withOctave) const
{
    juce::StringArray names;

    for (const auto note : getLastNotes())
        names.add (withOctave ? getPitchNameWithOctave (note, false) : getPitchName (note, false));

    return names;
}

// The derived classes inherit these bodies and differ through arrange(), so a new row in
// ZUVI_CHORD_TYPES gets an operation in all four voicings.
#define ZUVI_DEFINE_GENERATE(identifier, name, ...) \
    int ChordGeneratorType_1::generate##identifier (FileCreator_Base* sink, int rootNote, float startBeat, \
                                                    float lengthBeats, float velocity, int channel) \
    { \
        return voice (shape##identifier, sink, rootNote, startBeat, lengthBeats, velocity, channel); \
    }
ZUVI_CHORD_TYPES (ZUVI_DEFINE_GENERATE)
#undef ZUVI_DEFINE_GENERATE

void ChordGeneratorType_1::arrange (const ChordShape& shape, int rootNote, ChordVoicing& voicing) const
{
    for (int i = 0; i < shape.numTones; ++i)
        voicing.add (rootNote + shape.tones[static_cast<size_t> (i)]);
}

// The voicing must not be empty, because lowest() dereferences the smallest element. Shapes have
// at least three tones, which guarantees this.
int ChordGeneratorType_1::handOut (const ChordVoicing& voicing, FileCreator_Base* sink, float startBeat,
                                   float lengthBeats, float velocity, int channel)
{
    if (sink != nullptr)
        for (const auto note : voicing)
            sink->addNote (note, startBeat, lengthBeats, velocity, channel);

    setLastNotes (voicing);
    return voicing.lowest();
}

int ChordGeneratorType_1::voice (const ChordShape& shape, FileCreator_Base* sink, int rootNote, float startBeat,
                                 float lengthBeats, float velocity, int channel)
{
    ChordVoicing voicing;
    arrange (shape, rootNote, voicing);
    return handOut (voicing, sink, startBeat, lengthBeats, velocity, channel);
}

//==============================================================================
void ChordGeneratorType_2::arrange (const ChordShape& shape, int rootNote, ChordVoicing& voicing) const
{
    // The loop starts at 1 to keep the root in place. "△7Add9" on 60 gives 60, 52, 55, 59, 62: the
    // ninth still ends above the root after its drop.
    voicing.add (rootNote);

    for (int i = 1; i < shape.numTones; ++i)
        voicing.add (rootNote + shape.tones[static_cast<size_t> (i)] - octave);
}

//==============================================================================
void ChordGeneratorType_3::arrange (const ChordShape& shape, int rootNote, ChordVoicing& voicing) const
{
    // "Add9" on 60 gives 60, 64, 55, 62. The test relies on every shape listing its fifth as the
    // third tone.
    for (int i = 0; i < shape.numTones; ++i)
        voicing.add (rootNote + shape.tones[static_cast<size_t> (i)] - (i >= fifthIndex ? octave : 0));
}

//==============================================================================
void ChordGeneratorType_4::arrange (const ChordShape& shape, int rootNote, ChordVoicing& voicing) const
{
    // The doubled root makes this the largest voicing: five tones plus one fill the six places of
    // ChordVoicing exactly, and add() does not check the bound. "m7Add9" on 60 gives 60, 48, 63,
    // 67, 70, 74.
    voicing.add (rootNote);
    voicing.add (rootNote - octave);

    for (int i = 1; i < shape.numTones; ++i)
        voicing.add (rootNote + shape.tones[static_cast<size_t> (i)]);
}

int ChordGeneratorType_4::generateMaj (FileCreator_Base* sink, int rootNote, float startBeat,
                                       float lengthBeats, float velocity, int channel)
{
    ChordVoicing voicing;
    // The qualified call bypasses this class's arrange(), which would already add the low root and
    // so sound it twice.
    ChordGeneratorType_1::arrange (shapeMaj, rootNote, voicing);
    voicing.add (rootNote - octave);
    return handOut (voicing, sink, startBeat, lengthBeats, velocity, channel);
}

} // namespace zuvi
