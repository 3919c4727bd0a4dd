/*
 * Replaces a generator's remembered chord with a sorted copy of a voicing, under the generator's
 * lock.
 */
#include "harmony/ChordGenerator_Base.h"

namespace zuvi
{

void ChordGenerator_Base::setLastNotes (const ChordVoicing& voicing)
{
    const juce::ScopedLock sl (lastNotesLock);
    lastNotes.clearQuick();
    lastNotes.addArray (voicing.begin(), voicing.numNotes);
    lastNotes.sort();
}

} // namespace zuvi
