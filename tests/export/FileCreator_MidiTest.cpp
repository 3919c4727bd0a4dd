/*
 * Checks FileCreator_Midi in two ways: against a complete file assembled by hand, byte for byte,
 * and against what the Python library mido reads back from its output. Chords enter the writer
 * through voiceInto, and writeToFile puts them on disk in a temporary folder. Two of the tests
 * keep one writer for several chords, so notes left over from an earlier chord would show up as
 * extra bytes or events.
 */
#include "tests/support/ExportTestSupport.h"
#include "tests/support/FileReaderTestSupport.h"

#include "export/FileCreator_Midi.h"

namespace zuvi
{
namespace
{
using namespace test;

using Bytes = std::vector<juce::uint8>;

/** A chunk of a Standard MIDI File: four-letter type, 32-bit big-endian length, data. */
Bytes chunk (const char* type, const Bytes& data)
{
    // Copies exactly four letters and leaves out the string's terminating zero, so type must hold
    // at least four characters.
    Bytes bytes (type, type + 4);
    const auto size = (juce::uint32) data.size();

    // The most significant byte goes first, and the cast keeps the low eight bits of each shift: a
    // size of 25 becomes 00 00 00 19 in hex.
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back ((juce::uint8) (size >> shift));

    bytes.insert (bytes.end(), data.begin(), data.end());
    return bytes;
}

/** Header chunk data: format 0, one track, 480 ticks per quarter note. */
const Bytes format0OneTrack480 { 0x00, 0x00,  0x00, 0x01,  0x01, 0xE0 };

/** The example chord (60, 64, 67 at beat 0 for one beat, velocity 0.79, channel 1) as track
    bytes: three note-ons, three note-offs 480 ticks later with running status, end of track. */
const Bytes exampleChordTrack { 0x00, 0x90, 0x3C, 0x64,
                                0x00, 0x40, 0x64,
                                0x00, 0x43, 0x64,
                                0x83, 0x60, 0x80, 0x3C, 0x00,
                                0x00, 0x40, 0x00,
                                0x00, 0x43, 0x00,
                                0x00, 0xFF, 0x2F, 0x00 };

Bytes exampleChordFile()
{
    // The header chunk takes 4 + 4 + 6 = 14 bytes and the track chunk 4 + 4 + 25 = 33, so the file
    // is 47 bytes long.
    auto file = chunk ("MThd", format0OneTrack480);
    const auto track = chunk ("MTrk", exampleChordTrack);
    file.insert (file.end(), track.begin(), track.end());
    return file;
}

TEST (FileCreator_Midi, WritesTheExampleChordByteForByte)
{
    // Guards the table itself: the note-ons take 4 + 3 + 3 bytes, the note-offs 5 + 3 + 3 and the
    // end of track 4. The first note-off is longer because its delta time needs two bytes: 83 60
    // is 3 × 128 + 96 = 480.
    ASSERT_EQ (exampleChordTrack.size(), 25u);

    const TemporaryFolder folder;
    const auto file = folder.getChildFile ("CMaj.mid");

    FileCreator_Midi writer;
    voiceInto (writer, cMajorChord (1.0f));

    ASSERT_TRUE (writer.writeToFile (file));
    EXPECT_EQ (readBytes (file), exampleChordFile());
}

TEST (FileCreator_Midi, ClearingBeforeEachChordGivesTheSameBytesWhateverCameBefore)
{
    struct History
    {
        const char* name;
        std::vector<SinkNote> earlierChord;     // voiced and written before the example chord
    };

    // The last history differs from the example in pitches, number of notes, lengths and channel,
    // so a leftover of any of these would change the bytes.
    const History histories[] = {
        { "a fresh writer",                  {} },
        { "the same chord written before",   cMajorChord (1.0f) },
        { "a longer chord on channel 5",     { { 62, 0.0f, 4.0f, 1.0f, 5 }, { 65, 2.0f, 4.0f, 0.3f, 5 },
                                               { 69, 0.0f, 8.0f, 0.6f, 5 }, { 72, 1.5f, 4.0f, 0.9f, 5 } } },
    };

    for (const auto& history : histories)
    {
        SCOPED_TRACE (history.name);

        const TemporaryFolder folder;
        const auto file = folder.getChildFile ("CMaj.mid");
        FileCreator_Midi writer;

        if (! history.earlierChord.empty())
        {
            voiceInto (writer, history.earlierChord);
            // The earlier chord goes to the same path, so the rounds below meet both a used writer
            // and an existing file.
            ASSERT_TRUE (writer.writeToFile (file));
        }

        // written twice in a row to the same path, each time after clearing
        for (int round = 0; round < 2; ++round)
        {
            voiceInto (writer, cMajorChord (1.0f));
            ASSERT_TRUE (writer.writeToFile (file));
            EXPECT_EQ (readBytes (file), exampleChordFile()) << "round " << round;
        }
    }
}

TEST (FileCreator_Midi, ReplacesALargerFileOfTheSameName)
{
    const TemporaryFolder folder;
    const auto file = folder.getChildFile ("CMaj.mid");
    // 22 characters × 100 make 2200 bytes against the chord's 47, so overwriting the start without
    // cutting off the rest would leave text behind.
    ASSERT_TRUE (file.replaceWithText (juce::String::repeatedString ("an older, larger file ", 100)));

    FileCreator_Midi writer;
    voiceInto (writer, cMajorChord (1.0f));

    ASSERT_TRUE (writer.writeToFile (file));
    EXPECT_EQ (readBytes (file), exampleChordFile());
}

TEST (FileCreator_Midi, MidoReadsBackEveryNoteChannelVelocityAndTick)
{
    struct Case
    {
        const char* name;
        std::vector<SinkNote> notes;
        std::vector<const char*> events;    // "tick status data1 data2" as mido reads them
    };

    // Ticks are absolute, beats × 480: a start of 0.25 is 120, and a length of 0.75 ends it at
    // 480. Three events share tick 480 in the case with later starts, and they follow the order in
    // which the notes were added: 60 off, 64 on, 67 off. Channels 0 and -3 become 1 (status 90),
    // and 20 becomes 16 (status 9F). A note of velocity 0 is still written, with its own note-off.
    const Case cases[] = {
        { "the example chord, one beat", cMajorChord (1.0f),
          { "0 90 3C 64", "0 90 40 64", "0 90 43 64",
            "480 80 3C 00", "480 80 40 00", "480 80 43 00", "480 meta end_of_track" } },

        { "a bar: note-offs at 1920", cMajorChord (4.0f),
          { "0 90 3C 64", "0 90 40 64", "0 90 43 64",
            "1920 80 3C 00", "1920 80 40 00", "1920 80 43 00", "1920 meta end_of_track" } },

        { "an eighth: note-offs at 240", cMajorChord (0.5f),
          { "0 90 3C 64", "0 90 40 64", "0 90 43 64",
            "240 80 3C 00", "240 80 40 00", "240 80 43 00", "240 meta end_of_track" } },

        { "velocities are truncated: 1.0 gives 127, 0.5 gives 63, 0.0 gives 0",
          { { 60, 0.0f, 1.0f, 1.0f, 1 }, { 64, 0.0f, 1.0f, 0.5f, 1 }, { 67, 0.0f, 1.0f, 0.0f, 1 } },
          { "0 90 3C 7F", "0 90 40 3F", "0 90 43 00",
            "480 80 3C 00", "480 80 40 00", "480 80 43 00", "480 meta end_of_track" } },

        { "channels are limited to 1..16",
          { { 60, 0.0f, 1.0f, 0.79f, 0 }, { 64, 0.0f, 1.0f, 0.79f, 20 },
            { 67, 0.0f, 1.0f, 0.79f, 10 }, { 72, 0.0f, 1.0f, 0.79f, -3 } },
          { "0 90 3C 64", "0 9F 40 64", "0 99 43 64", "0 90 48 64",
            "480 80 3C 00", "480 8F 40 00", "480 89 43 00", "480 80 48 00", "480 meta end_of_track" } },

        { "later starts; an event goes after those of equal time",
          { { 60, 0.0f, 1.0f, 0.79f, 1 }, { 64, 1.0f, 2.0f, 0.79f, 1 }, { 67, 0.25f, 0.75f, 0.79f, 1 } },
          { "0 90 3C 64", "120 90 43 64", "480 80 3C 00", "480 90 40 64", "480 80 43 00",
            "1440 80 40 00", "1440 meta end_of_track" } },

        { "notes outside 0..127 are left out, the others written",
          { { -1, 0.0f, 1.0f, 0.79f, 1 }, { 60, 0.0f, 1.0f, 0.79f, 1 },
            { 128, 0.0f, 1.0f, 0.79f, 1 }, { 64, 0.0f, 1.0f, 0.79f, 1 }, { 163, 0.0f, 1.0f, 0.79f, 1 } },
          { "0 90 3C 64", "0 90 40 64", "480 80 3C 00", "480 80 40 00", "480 meta end_of_track" } },

        { "no notes: only the end of the track", {}, { "0 meta end_of_track" } },
    };

    const TemporaryFolder folder;
    // One writer serves all the cases, so the last one, without notes, also shows that nothing
    // from the earlier chords remains.
    FileCreator_Midi writer;
    int fileIndex = 0;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        const auto file = folder.getChildFile ("chord" + juce::String (++fileIndex) + ".mid");
        voiceInto (writer, c.notes);
        ASSERT_TRUE (writer.writeToFile (file));

        // The header line comes first in what is read back. Comparing whole lists also catches
        // events that should not be there.
        std::vector<juce::String> expected { "format 0 division 480 tracks 1" };
        expected.insert (expected.end(), c.events.begin(), c.events.end());

        std::vector<juce::String> read;
        ASSERT_TRUE (readWithMido (file, read));
        EXPECT_EQ (read, expected);
    }
}

TEST (FileCreator_Midi, HasNoTextForm)
{
    FileCreator_Midi writer;
    voiceInto (writer, cMajorChord (1.0f));
    // The writer answers with this fixed text even though it holds a chord. The wording is
    // compared exactly, so changing it breaks this test.
    EXPECT_EQ (writer.toText(), "nothing to do...(not implements)");
}

} // namespace
} // namespace zuvi
