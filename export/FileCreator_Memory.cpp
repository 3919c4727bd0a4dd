/*
 * Keeps a chord's notes as plain records in one array, from which the other methods copy, pick out
 * note numbers or print text; a file receives that same text.
 */
#include "export/FileCreator_Memory.h"

namespace zuvi
{

void FileCreator_Memory::clearNotes()
{
    notes.clear();
}

void FileCreator_Memory::addNote (int noteNumber, float start, float length, float velocity, int channel)
{
    // Braces reject an implicit float-to-int conversion, hence the cast: a start of 1.5 is stored
    // as 1.
    notes.add ({ noteNumber, static_cast<int> (start), length, velocity, channel });
}

bool FileCreator_Memory::writeToFile (const juce::File& file)
{
    // The two false arguments select UTF-8 without a byte-order mark.
    return file.replaceWithText (toText(), false, false, "\n");
}

juce::String FileCreator_Memory::toText()
{
    juce::String text;

    for (const auto& note : notes)
        text << note.noteNumber << ' ' << note.start << ' ' << note.length << ' '
             << note.velocity << ' ' << note.channel << '\n';

    return text;
}

juce::Array<FileCreator_Memory::NoteRecord> FileCreator_Memory::getNotes() const
{
    return notes;
}

juce::Array<int> FileCreator_Memory::getNoteNumbers() const
{
    juce::Array<int> numbers;
    numbers.ensureStorageAllocated (notes.size());

    for (const auto& note : notes)
        numbers.add (note.noteNumber);

    return numbers;
}

} // namespace zuvi
