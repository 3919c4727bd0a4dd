#pragma once

namespace zuvi
{

/** A note that the MidiMessageManager releases by itself after a number of processing steps.

    Create one with new and hand it to MidiMessageManager::addTimedNote, which owns it from then
    on: the manager queues the note-on at once and, once the note has lived longer than
    lengthInSteps steps, queues its note-off and deletes it.
*/
class TimedMidiNote
{
public:
    TimedMidiNote() = default;

    TimedMidiNote (int noteNumberToPlay, int midiChannel, float noteVelocity, int stepsToLast) noexcept
        : lengthInSteps (stepsToLast),
          noteNumber (noteNumberToPlay),
          channel (midiChannel),
          velocity (noteVelocity)
    {
    }

    virtual ~TimedMidiNote() = default;

    int lengthInSteps = 0;   // stays active while elapsedSteps is not greater than this
    bool active = true;      // cleared by the manager when the note expires
    int noteNumber = 60;     // 0..127
    int channel = 1;         // 1..16
    float velocity = 0.79f;  // 0..1, used for the note-on and the note-off
    int elapsedSteps = 0;    // steps counted since the note was added
};

} // namespace zuvi
