#pragma once

#include "harmony/PitchChordManager.h"
#include "plugin/Progression.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace zuvi::ProgressionPagePlaceholder
{

/*  PLACEHOLDER, editor side: stand-ins for the harmony and export functions of the progression
    (its voicing, the slot made from a panel's chord, the slot's name and the progression's file)
    until those land; the page calls nothing else of theirs, so that swapping these for the real
    ones is one change here. Voice leading is not applied: every slot sounds its own notes. */

/** A slot of the panel's current chord: its notes as voiced now, channel, velocity and the
    chord it is (root, type, inversion, octave, key); a chord type without notes gives a slot
    without notes. */
ProgressionSlot makeSlotFromPanel (const PitchChordManager& panel);

/** The notes every slot sounds, in slot order. */
std::vector<juce::Array<int>> soundingNotes (const Progression& progression);

/** The slot's display name, "Am7(C)": the bass in brackets where it is not the root. */
juce::String slotName (const ProgressionSlot& slot, const juce::Array<int>& sounding);

/** Writes the whole progression as one file (Standard MIDI File for exportFormat 1, else
    Studio One's) into the folder where single chords go; File() when it could not. */
juce::File writeProgressionFile (const Progression& progression, const SaveFilePathGetter& paths, int exportFormat,
                                 double bpm, int numerator, int denominator);

}   // namespace zuvi::ProgressionPagePlaceholder
