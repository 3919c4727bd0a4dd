/*
 * Fills an in-memory note list and checks that it keeps the order of adding, can be cleared and
 * reused, and gives the same text as a string and as a file.
 */
#include <gtest/gtest.h>

#include "export/FileCreator_Memory.h"

namespace zuvi
{
namespace
{

TEST (FileCreator_Memory, KeepsNotesInTheOrderAdded)
{
    FileCreator_Memory sink;
    // Notes go in through the base class and are read from the concrete one, as a caller that
    // knows only the interface would add them.
    FileCreator_Base& base = sink;

    base.addNote (60, 0.0f, 4.0f, 0.79f, 1);
    base.addNote (52, 1.9f, 0.5f, 1.0f, 16);
    base.addNote (55, -1.5f, 2.0f, 0.0f, 3);

    EXPECT_EQ (sink.getNoteNumbers(), juce::Array<int> ({ 60, 52, 55 }));

    const auto notes = sink.getNotes();
    ASSERT_EQ (notes.size(), 3);
    EXPECT_EQ (notes[0].start, 0);
    EXPECT_FLOAT_EQ (notes[0].length, 4.0f);
    EXPECT_FLOAT_EQ (notes[0].velocity, 0.79f);
    EXPECT_EQ (notes[0].channel, 1);

    // starts are truncated towards zero
    EXPECT_EQ (notes[1].start, 1);
    EXPECT_EQ (notes[2].start, -1);
    EXPECT_EQ (notes[1].channel, 16);

    // Five fields of four bytes make 20 bytes, so the record has no padding.
    static_assert (sizeof (FileCreator_Memory::NoteRecord) == 5 * 4);
}

TEST (FileCreator_Memory, ClearForgetsEverything)
{
    FileCreator_Memory sink;
    sink.addNote (60, 0.0f, 1.0f, 1.0f, 1);
    sink.clearNotes();

    EXPECT_EQ (sink.getNumNotes(), 0);
    EXPECT_TRUE (sink.getNoteNumbers().isEmpty());
    EXPECT_TRUE (sink.toText().isEmpty());

    sink.addNote (67, 0.0f, 1.0f, 1.0f, 1);
    // The list holds just the new note, so nothing from before the clear comes back.
    EXPECT_EQ (sink.getNoteNumbers(), juce::Array<int> (67));
}

TEST (FileCreator_Memory, TextAndFileListOneNotePerLine)
{
    FileCreator_Memory sink;
    sink.addNote (60, 0.0f, 4.0f, 0.5f, 1);
    sink.addNote (64, 0.0f, 4.0f, 0.5f, 2);

    const auto text = sink.toText();
    // The start appears as a whole number because it is stored as one, while length and velocity
    // keep their fractions.
    EXPECT_EQ (text, "60 0 4 0.5 1\n64 0 4 0.5 2\n");

    const juce::TemporaryFile temporary (".txt");
    ASSERT_TRUE (sink.writeToFile (temporary.getFile()));
    EXPECT_EQ (temporary.getFile().loadFileAsString(), text);

    // a file inside a plain file cannot be written
    EXPECT_FALSE (sink.writeToFile (temporary.getFile().getChildFile ("chord.txt")));
}

} // namespace
} // namespace zuvi
