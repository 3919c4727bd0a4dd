#pragma once

#include "harmony/ChordGenerator_Base.h"

namespace zuvi
{

/** Root position ("Normal"): the chord tones ascending from the root.

    This class implements every generate operation once, for all four voicings: each one
    places the chord tones with arrange(), which the other voicings override, and hands the
    notes to the sink in that order.
*/
class ChordGeneratorType_1  : public ChordGenerator_Base
{
public:
    ChordGeneratorType_1() = default;

    juce::Array<int> getLastNotes() const override;
    juce::StringArray getLastNoteNames (bool withOctave) const override;

   #define ZUVI_DECLARE_GENERATE(identifier, name, ...) \
    int generate##identifier (FileCreator_Base* sink, int rootNote, float startBeat, \
                              float lengthBeats, float velocity, int channel) override;
    ZUVI_CHORD_TYPES (ZUVI_DECLARE_GENERATE)
   #undef ZUVI_DECLARE_GENERATE

protected:
    /** Appends the notes of the chord on rootNote in the order they are handed out. */
    virtual void arrange (const ChordShape& shape, int rootNote, ChordVoicing& voicing) const;

    /** Hands the notes to the sink, keeps them as the last chord and returns the lowest. */
    int handOut (const ChordVoicing& voicing, FileCreator_Base* sink, float startBeat,
                 float lengthBeats, float velocity, int channel);

    /** arrange() followed by handOut(). */
    int voice (const ChordShape& shape, FileCreator_Base* sink, int rootNote, float startBeat,
               float lengthBeats, float velocity, int channel);
};

//==============================================================================
/** First inversion ("Inversion 1"): the root stays, every other tone moves an octave down,
    so the third (or the fourth of a sus chord) is the bass. Handed out in chord-tone order:
    C major on 60 gives 60, 52, 55. */
class ChordGeneratorType_2  : public ChordGeneratorType_1
{
public:
    ChordGeneratorType_2() = default;

protected:
    void arrange (const ChordShape& shape, int rootNote, ChordVoicing& voicing) const override;
};

//==============================================================================
/** Second inversion ("Inversion 2"): the fifth and every tone above it move an octave down,
    so the fifth is the bass. Handed out in chord-tone order: C major on 60 gives 60, 64, 55. */
class ChordGeneratorType_3  : public ChordGeneratorType_1
{
public:
    ChordGeneratorType_3() = default;

protected:
    void arrange (const ChordShape& shape, int rootNote, ChordVoicing& voicing) const override;
};

//==============================================================================
/** Root position with the root doubled an octave below ("Inversion 3"). The low root is
    handed out second (C minor on 60: 60, 48, 63, 67), except in the major triad, which hands
    it last (60, 64, 67, 48). */
class ChordGeneratorType_4  : public ChordGeneratorType_1
{
public:
    ChordGeneratorType_4() = default;

    int generateMaj (FileCreator_Base* sink, int rootNote, float startBeat,
                     float lengthBeats, float velocity, int channel) override;

protected:
    void arrange (const ChordShape& shape, int rootNote, ChordVoicing& voicing) const override;
};

} // namespace zuvi
