#pragma once

#include <juce_core/juce_core.h>

namespace zuvi
{

/** The note sink into which a chord generator voices a chord, and the interface of the
    chord-file writers.

    A generator hands each note of a chord, with its start, length, velocity and channel, to
    addNote(); its owner empties the sink with clearNotes() before each chord, so a sink always
    holds exactly one chord. The file writers then turn that chord into a file with
    writeToFile(), or into text with toText(). Start and length are in beats (quarter notes);
    velocity runs from 0.0 to 1.0; channels are numbered from 1.

    A sink has no lock of its own unless an implementation says so: whoever owns it guards it.
*/
class FileCreator_Base
{
public:
    FileCreator_Base() = default;

    /** Forgets every note. */
    virtual void clearNotes() = 0;

    /** Adds one note of the chord. */
    virtual void addNote (int noteNumber, float start, float length, float velocity, int channel) = 0;

    /** Writes the notes to the file; returns false when the file could not be written. */
    virtual bool writeToFile (const juce::File& file) = 0;

    /** The document as text. */
    virtual juce::String toText() = 0;

    virtual ~FileCreator_Base() = default;
};

} // namespace zuvi
