#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cmath>

namespace zuvi
{

/** What the audio thread knows of the progression: every slot's notes as they sound (voice leading
    applied), channel, velocity, start and length in quarter notes. Made on the message thread from
    the kept Progression whenever it changes, and handed to the audio thread whole; a plain value
    of fixed size, so that copying it allocates nothing.
*/
struct ProgressionTable
{
    static constexpr int maxSlots = 16;
    static constexpr int maxNotes = 8;

    struct Slot
    {
        juce::uint8 numNotes = 0;
        std::array<juce::uint8, maxNotes> notes {};   // in voiced order, each 0 .. 127
        juce::uint8 channel = 1;   // 1 .. 16
        juce::uint8 velocity = 100;   // 1 .. 127
        double startBeats = 0.0;   // quarter notes from the progression's start
        double lengthBeats = 4.0;
    };

    int numSlots = 0;
    std::array<Slot, maxSlots> slots {};
    double totalBeats = 0.0;   // the sum of the slots' lengths: the loop's length

    /** Which slot covers a position (quarter notes from the start, wrapped over totalBeats), or
        -1 for an empty table. */
    int slotAt (double beats) const noexcept
    {
        if (numSlots <= 0 || totalBeats <= 0.0)
            return -1;

        auto position = std::fmod (beats, totalBeats);

        if (position < 0.0)
            position += totalBeats;

        for (int i = numSlots - 1; i > 0; --i)
            if (position >= slots[(size_t) i].startBeats)
                return i;

        return 0;
    }
};

}   // namespace zuvi
