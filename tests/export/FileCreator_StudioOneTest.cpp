/*
 * Checks the XML that FileCreator_StudioOne produces. The chord test writes a real file and has
 * xmllint read it, while the other tests parse toText() in memory with JUCE. A writer is filled
 * through voiceInto, and the root element and its NoteEvent children are then compared with
 * literal values. Together the tests fix the attribute names and their order, the decimal form of
 * the numbers, which pitches are kept, and what remains after clearNotes.
 */
#include "tests/support/ExportTestSupport.h"
#include "tests/support/FileReaderTestSupport.h"

#include "export/FileCreator_StudioOne.h"

namespace zuvi
{
namespace
{
using namespace test;

// Keeps document order, so comparing the result with a list also catches a swapped, missing or
// extra attribute.
std::vector<juce::String> attributeNamesOf (const juce::XmlElement& element)
{
    std::vector<juce::String> names;

    for (int i = 0; i < element.getNumAttributes(); ++i)
        names.push_back (element.getAttributeName (i));

    return names;
}

TEST (FileCreator_StudioOne, WritesTheExampleChordAsWellFormedXml)
{
    const TemporaryFolder folder;
    const auto file = folder.getChildFile ("CMaj.music");

    FileCreator_StudioOne writer;
    voiceInto (writer, cMajorChord (4.0f));
    // Fatal on failure, because the rest of the test reads this file.
    ASSERT_TRUE (writer.writeToFile (file));

    const auto path = file.getFullPathName();
    juce::String lint;
    EXPECT_TRUE (runXmllint ({ "--noout", path }, lint));

    // what an independent parser finds in the file
    juce::String rootAttributes, noteAttributes;
    ASSERT_TRUE (runXmllint ({ "--xpath", "/MusicPerformance/@*", path }, rootAttributes));
    ASSERT_TRUE (runXmllint ({ "--xpath", "/MusicPerformance/NoteEvent/@*", path }, noteAttributes));

    EXPECT_EQ (trimmedLines (rootAttributes), std::vector<juce::String> ({ "timeFormat=\"2\"" }));
    EXPECT_EQ (trimmedLines (noteAttributes),
               std::vector<juce::String> ({ "pitch=\"60\"", "start=\"0\"", "length=\"4\"", "velocity=\"0.79\"",
                                    "pitch=\"64\"", "start=\"0\"", "length=\"4\"", "velocity=\"0.79\"",
                                    "pitch=\"67\"", "start=\"0\"", "length=\"4\"", "velocity=\"0.79\"" }));

    // the text itself: the declaration first, each note on one element with its attributes in order
    const auto text = file.loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << text;

    for (const auto* pitch : { "60", "64", "67" })
        EXPECT_TRUE (text.contains ("<NoteEvent pitch=\"" + juce::String (pitch)
                                    + "\" start=\"0\" length=\"4\" velocity=\"0.79\"/>")) << text;

    // Ties the file to toText(), so the tests below, which parse the text alone, speak for the
    // file as well.
    EXPECT_EQ (text, writer.toText());
}

TEST (FileCreator_StudioOne, WritesBeatsAndVelocitiesInShortDecimalForm)
{
    struct Case
    {
        float value;
        const char* text;
    };

    // 0.3f is not exactly 0.3 in binary and must still print as "0.3"; a third is cut to six
    // decimals; whole numbers carry no decimal point.
    const Case cases[] = {
        { 0.0f, "0" }, { 1.0f, "1" }, { 4.0f, "4" }, { 0.5f, "0.5" }, { 0.79f, "0.79" },
        { 0.3f, "0.3" }, { 2.25f, "2.25" }, { 1.0f / 3.0f, "0.333333" }, { 100.125f, "100.125" },
        { -1.5f, "-1.5" },
    };

    FileCreator_StudioOne writer;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        // One value goes into start, length and velocity. The writer is reused and getChildByName
        // returns the first NoteEvent, so voiceInto has to replace the notes of the previous case.
        voiceInto (writer, { { 60, c.value, c.value, c.value, 1 } });

        const auto document = juce::parseXML (writer.toText());
        ASSERT_NE (document, nullptr);
        // note points into document, which has to stay alive while it is used.
        const auto* note = document->getChildByName ("NoteEvent");
        ASSERT_NE (note, nullptr);

        for (const auto* attribute : { "start", "length", "velocity" })
            EXPECT_EQ (note->getStringAttribute (attribute), c.text) << attribute;
    }
}

TEST (FileCreator_StudioOne, KeepsOnlyMidiNotesAndNoChannel)
{
    FileCreator_StudioOne writer;
    // -1 and 128 lie just outside the MIDI range and are dropped; 0 and 127 are its ends and stay.
    // Channel 20 does not cost a note its place, since no channel is written.
    voiceInto (writer, { { -1, 0.0f, 1.0f, 0.5f, 1 }, { 60, 0.0f, 1.0f, 0.5f, 5 },
                         { 128, 0.0f, 1.0f, 0.5f, 1 }, { 127, 0.0f, 1.0f, 0.5f, 16 },
                         { 0, 0.0f, 1.0f, 0.5f, 20 } });

    const auto document = juce::parseXML (writer.toText());
    ASSERT_NE (document, nullptr);
    EXPECT_EQ (document->getTagName(), "MusicPerformance");

    std::vector<juce::String> pitches;

    for (const auto* note : document->getChildIterator())
    {
        EXPECT_EQ (note->getTagName(), "NoteEvent");
        EXPECT_EQ (attributeNamesOf (*note), std::vector<juce::String> ({ "pitch", "start", "length", "velocity" }));
        pitches.push_back (note->getStringAttribute ("pitch"));
    }

    // The order is that of adding, not of pitch: 60, 127, 0.
    EXPECT_EQ (pitches, std::vector<juce::String> ({ "60", "127", "0" }));
}

TEST (FileCreator_StudioOne, ClearingStartsAnEmptyDocument)
{
    FileCreator_StudioOne writer;
    voiceInto (writer, cMajorChord (4.0f));
    writer.clearNotes();

    const auto document = juce::parseXML (writer.toText());
    ASSERT_NE (document, nullptr);
    EXPECT_EQ (document->getTagName(), "MusicPerformance");
    EXPECT_EQ (attributeNamesOf (*document), std::vector<juce::String> ({ "timeFormat" }));
    EXPECT_EQ (document->getStringAttribute ("timeFormat"), "2");
    EXPECT_EQ (document->getNumChildElements(), 0);

    voiceInto (writer, { { 62, 1.0f, 2.0f, 1.0f, 1 } });
    const auto next = juce::parseXML (writer.toText());
    ASSERT_NE (next, nullptr);
    // Fatal on failure, because the next line dereferences the first child.
    ASSERT_EQ (next->getNumChildElements(), 1);
    EXPECT_EQ (next->getChildElement (0)->getStringAttribute ("pitch"), "62");
}

} // namespace
} // namespace zuvi
