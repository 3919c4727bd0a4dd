#pragma once

#include "export/FileCreator_Base.h"

namespace zuvi
{

/** A note sink that keeps the notes of one chord in memory, in the order they were added.

    The chord state voices a chord into it and reads the notes back (getNoteNumbers()); the
    drag-out uses one to find the bass of a chord. It is not thread-safe: the owner guards it.
*/
class FileCreator_Memory  : public FileCreator_Base
{
public:
    /** One note as the sink stores it: five 32-bit fields. */
    struct NoteRecord
    {
        int noteNumber;
        int start;          /**< the start in beats, truncated towards zero */
        float length;       /**< in beats */
        float velocity;     /**< 0.0 to 1.0 */
        int channel;
    };

    FileCreator_Memory() = default;

    /** Forgets every note and releases the list's storage. */
    void clearNotes() override;

    /** Appends one record; the start is truncated towards zero. */
    void addNote (int noteNumber, float start, float length, float velocity, int channel) override;

    /** Writes toText() to the file; returns whether that succeeded. */
    bool writeToFile (const juce::File& file) override;

    /** One line per note: note number, start, length, velocity and channel, separated by
        spaces. */
    juce::String toText() override;

    /** A copy of the records, in the order they were added. */
    juce::Array<NoteRecord> getNotes() const;

    /** The note numbers of the records, in the order they were added. */
    juce::Array<int> getNoteNumbers() const;

    /** The number of records. */
    int getNumNotes() const noexcept       { return notes.size(); }

private:
    juce::Array<NoteRecord> notes;

    JUCE_LEAK_DETECTOR (FileCreator_Memory)
};

} // namespace zuvi
