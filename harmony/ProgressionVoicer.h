#pragma once

#include "plugin/Progression.h"
#include "plugin/ProgressionTable.h"

#include <juce_core/juce_core.h>

namespace zuvi
{

/** Works out what every slot of a progression sounds: its own notes, or, with voice leading on,
    the voicing of its chord nearest the slot before (the rule is written in the implementation's
    comment), and the table the processor hands to its audio thread. Message thread (or any thread
    but the audio thread).
*/
class ProgressionVoicer
{
public:
    /** The notes every slot sounds, in order of the slots. */
    static std::vector<juce::Array<int>> soundingNotes (const Progression& progression);

    /** Fills the audio thread's table: notes as they sound, channel, velocity, start and length. */
    static void makeTable (const Progression& progression, ProgressionTable& table);
};

}   // namespace zuvi
