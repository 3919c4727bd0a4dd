#pragma once

#include "plugin/Progression.h"
#include "plugin/ProgressionTable.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace zuvi
{

class PitchChordManager;

/** Works out what every slot of a progression sounds: its own notes, or, with voice leading on,
    the voicing of its chord nearest the slot before (the rule and an example are written in the
    implementation, at chooseNearestVoicing()), and the table the processor hands to its audio
    thread. It also makes a slot from a panel's chord and names slots as the chord naming writes
    them, with the bass they sound. Message thread (or any thread but the audio thread).
*/
class ProgressionVoicer
{
public:
    /** What one slot sounds. */
    struct SoundingSlot
    {
        juce::Array<int> notes;   // as they sound, in voiced order, each 0 .. 127
        bool voiceLed = false;   // true when the notes are a voicing that voice leading chose
        int inversion = 0;   // the inversion sounded (slots with a chord)
        int octaveOffset = 0;   // the octave sounded: the chord's own octave plus the shift chosen
    };

    /** What every slot sounds, in order of the slots. */
    static std::vector<SoundingSlot> soundingSlots (const Progression& progression);

    /** The notes every slot sounds, in order of the slots. */
    static std::vector<juce::Array<int>> soundingNotes (const Progression& progression);

    /** Fills the audio thread's table: notes as they sound, channel, velocity, start and length. */
    static void makeTable (const Progression& progression, ProgressionTable& table);

    /** A slot holding a panel's chord as the panel plays it now: its notes in the MIDI range (at
        most ProgressionSlot::maxNotes), channel, velocity and the chord (root, chord type,
        inversion, octave, main key), with the default length. A chord type that the generators do
        not voice ("---") gives a slot without a chord and without notes, which a progression
        refuses to add. */
    static ProgressionSlot slotFromChordState (const PitchChordManager& panel);

    /** Every slot's name as the chord naming writes it, with the bass it sounds: a slot with a
        chord is named as a panel names that chord in the inversion and octave it sounds
        ("Amin(C)" for A minor voice-led onto C); a slot without one as the chord detector names
        its notes, spelled in the key given (a note number; only its pitch class counts). */
    static juce::StringArray slotNames (const Progression& progression, int keyOfSlotsWithoutChord = 0);

    /** The name of one slot that sounds as given (see slotNames()). */
    static juce::String slotName (const ProgressionSlot& slot, const SoundingSlot& sounding,
                                  int keyOfSlotsWithoutChord = 0);
};

}   // namespace zuvi
