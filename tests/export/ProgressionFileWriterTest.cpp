// A row of chords as one file: the Standard MIDI File read back by an independent reader (mido),
// the Studio One file by xmllint, and the file name rule.

#include "tests/support/ExportTestSupport.h"
#include "tests/support/FileReaderTestSupport.h"
#include "tests/support/TextTestSupport.h"

#include "export/ProgressionFileWriter.h"

#include <cmath>

namespace zuvi
{
namespace progression_file_writer_test
{
using namespace test;
using Chord = ProgressionFileWriter::Chord;
using Timing = ProgressionFileWriter::Timing;

// A failed read is recorded without stopping, because the fatal ASSERT macros cannot be used in a
// function that returns a value. The caller's comparison then fails too and shows the lines that
// were read.
std::vector<juce::String> midoLines (const juce::File& file)
{
    std::vector<juce::String> lines;
    EXPECT_TRUE (readWithMido (file, lines));
    return lines;
}

/** Chords of every length, one after another, with a note that two chords in a row share, a
    note doubled and one outside the MIDI range, the lowest and highest notes, and channels and
    velocities of their own. */
std::vector<Chord> chordsOfEveryLength()
{
    // The fields are notes, start, length, channel and velocity. Each start is the sum of the
    // lengths before it, so the chords touch without a gap: 16.5 + 8 = 24.5 beats, and at 480
    // ticks a beat the track ends at tick 11760.
    return { { { 60, 64 }, 0.0, 0.5, 1, 100 },
             { { 60, 67 }, 0.5, 1.0, 1, 90 },
             { { 62 }, 1.5, 2.0, 2, 127 },
             { { 62, 62, 130 }, 3.5, 3.0, 2, 1 },
             { { 65 }, 6.5, 4.0, 16, 64 },
             { { 65, 69 }, 10.5, 6.0, 16, 64 },
             { { 0, 127 }, 16.5, 8.0, 3, 50 } };
}

TEST (ProgressionFileWriter, MidoReadsTempoTimeSignatureAndEveryNoteWithItsTickChannelAndVelocity)
{
    const TemporaryFolder folder;
    const auto file = folder.getChildFile ("row.mid");
    // The expected lines read tick, status, note and velocity, the last three in hex. The second
    // chord starts at 0.5 beats, which is tick 240, and its note 67 with velocity 90 on channel 1
    // reads "240 90 43 5A". A note-off carries velocity 00.
    ASSERT_TRUE (ProgressionFileWriter::writeMidiFile (chordsOfEveryLength(), {}, file));

    // clang-format off
    const std::vector<juce::String> expected {
        "format 0 division 480 tracks 1",
        "0 meta set_tempo 500000 120",
        "0 meta time_signature 4/4 24 8",
        "0 90 3C 64", "0 90 40 64",
        // where a chord ends and the next begins, every note-off comes first: 60 stops and starts again
        "240 80 3C 00", "240 80 40 00", "240 90 3C 5A", "240 90 43 5A",
        "720 80 3C 00", "720 80 43 00", "720 91 3E 7F",
        // 62 twice in one chord sounds once; 130 is no MIDI note
        "1680 81 3E 00", "1680 91 3E 01",
        "3120 81 3E 00", "3120 9F 41 40",
        "5040 8F 41 00", "5040 9F 41 40", "5040 9F 45 40",
        "7920 8F 41 00", "7920 8F 45 00", "7920 92 00 32", "7920 92 7F 32",
        "11760 82 00 00", "11760 82 7F 00", "11760 meta end_of_track",
    };
    // clang-format on

    EXPECT_EQ (midoLines (file), expected);
}

TEST (ProgressionFileWriter, TheTempoAndTimeSignatureAreTheCallersOrTheDefaultsWhereUnusable)
{
    struct Case
    {
        const char* name;
        Timing timing;
        const char* tempo;
        const char* signature;
    };

    // The tempo is 60,000,000 divided by the beats per minute: 126.5 gives 474,308. The number
    // after the signature is 96 divided by the denominator, so 12 for eighths and 48 for halves.
    // Tempo and signature fall back separately, as 0 BPM in 5/4 keeps its 5/4, but the two halves
    // of a signature fall back together: 5/3 becomes 4/4, not 5/4. A denominator of 128 is a power
    // of two and still refused.
    const Case cases[] = {
        { "the defaults", {}, "0 meta set_tempo 500000 120", "0 meta time_signature 4/4 24 8" },
        { "90 BPM in 3/4", { 90.0, 3, 4 }, "0 meta set_tempo 666667 90", "0 meta time_signature 3/4 24 8" },
        { "126.5 BPM in 7/8", { 126.5, 7, 8 }, "0 meta set_tempo 474308 126.5", "0 meta time_signature 7/8 12 8" },
        { "60 BPM in 2/2", { 60.0, 2, 2 }, "0 meta set_tempo 1000000 60", "0 meta time_signature 2/2 48 8" },
        { "6/16", { 200.0, 6, 16 }, "0 meta set_tempo 300000 200", "0 meta time_signature 6/16 6 8" },
        { "no tempo: 0 BPM", { 0.0, 5, 4 }, "0 meta set_tempo 500000 120", "0 meta time_signature 5/4 24 8" },
        { "a negative tempo", { -90.0, 4, 4 }, "0 meta set_tempo 500000 120", "0 meta time_signature 4/4 24 8" },
        { "a tempo that is no number", { std::nan (""), 4, 4 }, "0 meta set_tempo 500000 120", "0 meta time_signature 4/4 24 8" },
        { "a denominator that is no power of two", { 120.0, 5, 3 }, "0 meta set_tempo 500000 120", "0 meta time_signature 4/4 24 8" },
        { "no beats in the bar", { 120.0, 0, 4 }, "0 meta set_tempo 500000 120", "0 meta time_signature 4/4 24 8" },
        { "a denominator of 128", { 120.0, 4, 128 }, "0 meta set_tempo 500000 120", "0 meta time_signature 4/4 24 8" },
    };

    const TemporaryFolder folder;
    const std::vector<Chord> chord { { { 60 }, 0.0, 1.0, 1, 100 } };
    int index = 0;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A file of its own for each case, so a write that did nothing cannot pass on the file of
        // the case before.
        const auto file = folder.getChildFile ("timing" + juce::String (++index) + ".mid");
        ASSERT_TRUE (ProgressionFileWriter::writeMidiFile (chord, c.timing, file));

        // The chord lasts one beat, so its note-off and the end of the track both fall on tick
        // 480, whatever the tempo or signature.
        const std::vector<juce::String> expected { "format 0 division 480 tracks 1", c.tempo, c.signature,
                                                   "0 90 3C 64", "480 80 3C 00", "480 meta end_of_track" };
        EXPECT_EQ (midoLines (file), expected);
    }
}

TEST (ProgressionFileWriter, TheStudioOneFileHoldsTheSameNotesAsWellFormedXml)
{
    const TemporaryFolder folder;
    const auto file = folder.getChildFile ("row.music");
    // Takes no timing, unlike the MIDI writer: tempo and time signature are not part of this call.
    ASSERT_TRUE (ProgressionFileWriter::writeStudioOneFile (chordsOfEveryLength(), file));

    const auto path = file.getFullPathName();
    juce::String output;
    ASSERT_TRUE (runXmllint ({ "--noout", path }, output));

    // Collects one attribute over all the notes, in document order. The same position in the lists
    // for pitch, start, length and velocity therefore belongs to the same note.
    const auto attribute = [&] (const char* name)
    {
        juce::String values;
        EXPECT_TRUE (runXmllint ({ "--xpath", juce::String ("/MusicPerformance/NoteEvent/@") + name, path }, values));
        return trimmedLines (values);
    };

    // Builds lines in the form xmllint prints them, such as pitch="60".
    const auto quoted = [] (const char* attributeName, std::initializer_list<const char*> values)
    {
        std::vector<juce::String> lines;

        for (const auto* value : values)
            lines.push_back (juce::String (attributeName) + "=\"" + value + "\"");

        return lines;
    };

    // Eleven notes, not thirteen: the second 62 of the fourth chord and the 130 are dropped here
    // as in the MIDI file, while the 60 and 65 that neighbouring chords share are kept in both.
    EXPECT_EQ (attribute ("pitch"), quoted ("pitch", { "60", "64", "60", "67", "62", "62", "65", "65", "69", "0", "127" }));
    EXPECT_EQ (attribute ("start"), quoted ("start", { "0", "0", "0.5", "0.5", "1.5", "3.5", "6.5", "10.5", "10.5", "16.5", "16.5" }));
    EXPECT_EQ (attribute ("length"), quoted ("length", { "0.5", "0.5", "1", "1", "2", "3", "4", "6", "6", "8", "8" }));

    // The velocity as a fraction of 127, as the single chords' files write it (100 is 0.787402).
    const auto velocities = attribute ("velocity");
    // The velocity of each chord, repeated for the notes it keeps: the fourth chord, with velocity
    // 1, leaves a single entry.
    const int bytes[] { 100, 100, 90, 90, 127, 1, 64, 64, 64, 50, 50 };
    // Has to stop the test on a mismatch, since the loop indexes bytes by the length of velocities
    // and could run past its end.
    ASSERT_EQ (velocities.size(), std::size (bytes));

    for (size_t i = 0; i < velocities.size(); ++i)
    {
        // Cuts out the text between the quotes. Six decimals bring 0.787402 * 127 to 100.00005,
        // well within the tolerance of 0.001 and far from the next velocity.
        const auto value = velocities[i].fromFirstOccurrenceOf ("\"", false, false).upToLastOccurrenceOf ("\"", false, false);
        EXPECT_NEAR (value.getDoubleValue() * 127.0, bytes[i], 0.001) << velocities[i];
    }

    juce::String root;
    ASSERT_TRUE (runXmllint ({ "--xpath", "/MusicPerformance/@timeFormat", path }, root));
    EXPECT_EQ (trimmedLines (root), std::vector<juce::String> ({ "timeFormat=\"2\"" }));
}

TEST (ProgressionFileWriter, AFileThatCannotBeWrittenIsReportedAndAnOlderOneIsReplaced)
{
    const TemporaryFolder folder;

    // Both writers get the same target; its .mid ending plays no part, because the folder is what
    // stops the write.
    for (const auto& target : unwritableTargets (folder, "row.mid"))
    {
        EXPECT_FALSE (ProgressionFileWriter::writeMidiFile (chordsOfEveryLength(), {}, target)) << target.getFullPathName();
        EXPECT_FALSE (ProgressionFileWriter::writeStudioOneFile (chordsOfEveryLength(), target)) << target.getFullPathName();
    }

    const auto older = folder.getChildFile ("older.mid");
    // About 11,000 characters, far more than the new file needs, so writing over the start without
    // cutting off the rest would leave old text behind the track.
    ASSERT_TRUE (older.replaceWithText (juce::String::repeatedString ("an older, longer file ", 500)));
    ASSERT_TRUE (ProgressionFileWriter::writeMidiFile ({ { { 60 }, 0.0, 1.0, 1, 100 } }, {}, older));
    // Six lines are the header, tempo, signature, one note-on, one note-off and the end of the
    // track.
    EXPECT_EQ (midoLines (older).size(), 6u);

    {
        // A disk that takes nothing: no file is left under the name.
        ScopedFileSizeLimit noSpace (0);

        // Where the limit cannot be set this part is left out, as the write would then succeed and
        // the checks would fail for no good reason.
        if (noSpace.isActive())
        {
            const auto full = folder.getChildFile ("full.mid");
            EXPECT_FALSE (ProgressionFileWriter::writeMidiFile (chordsOfEveryLength(), {}, full));
            EXPECT_FALSE (full.exists());
        }
    }
}

TEST (ProgressionFileWriter, TheFileNameIsTheChordsInOrderWithTheCountAfterEight)
{
    // The names are plain UTF-8 literals and pass through utf8() before use, on both sides of the
    // comparison, so that the signs outside ASCII are read correctly.
    struct Case
    {
        const char* description;
        std::vector<const char*> names;
        const char* fileName;
    };

    const juce::String twenty ("ABCDEFGHIJKLMNOPQRST");
    const auto hundred = juce::String::repeatedString ("X", 100);

    // clang-format off
    const Case cases[] = {
        { "four chords", { "C", "Am", "F", "G" }, "C-Am-F-G" },
        { "one chord", { "CMaj(E)" }, "CMaj(E)" },
        { "none", {}, "" },
        { "eight chords, all named", { "C", "Am", "F", "G", "C", "Am", "F", "G" }, "C-Am-F-G-C-Am-F-G" },
        { "nine chords", { "C", "Am", "F", "G", "C", "Am", "F", "G", "E" }, "C-Am-F-G-C-Am-F-G-and-1-more" },
        { "twelve chords", { "C", "Am", "F", "G", "C", "Am", "F", "G", "C", "Am", "F", "G" }, "C-Am-F-G-C-Am-F-G-and-4-more" },
        { "sixteen chords", { "C", "D", "E", "F", "G", "A", "B", "C", "D", "E", "F", "G", "A", "B", "C", "D" },
          "C-D-E-F-G-A-B-C-and-8-more" },
        { "the chord naming's own characters stay",
          { "F＃m7(C＃)", "B♭△7", "C7¯5", "完全5度" },
          "F＃m7(C＃)-B♭△7-C7¯5-完全5度" },
        { "characters Windows or Linux refuse are replaced",
          { "CMaj/D", "A:B", "x?*", "<q>", "\"|\\", "tab\there" }, "CMaj_D-A_B-x__-_q_-___-tab_here" },
        { "dots and spaces at the end, which Windows drops, are replaced", { "C C＃ D (no chord) ." }, "C C＃ D (no chord)__" },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        juce::StringArray names;

        for (const auto* name : c.names)
            names.add (utf8 (name));

        // Replacement is one for one: "x?*" becomes "x__". Spaces are replaced only at the end of
        // the name, so in the last case the final space and dot turn into two underscores while
        // the inner spaces stay.
        EXPECT_EQ (ProgressionFileWriter::fileBaseName (names), utf8 (c.fileName));
    }

    // Long names: as many as fit in the longest name, then the count of the others.
    {
        juce::StringArray names;

        for (int i = 0; i < 8; ++i)
            names.add (twenty);

        // Three names of 20 with two hyphens are 62 characters, and "-and-5-more" makes 73. A
        // fourth name would bring it to 94, which is too long, so only three are named although
        // eight would be allowed by number.
        EXPECT_EQ (ProgressionFileWriter::fileBaseName (names), twenty + "-" + twenty + "-" + twenty + "-and-5-more");
    }

    // A single name that is too long is cut, and no count follows because no chord was left out.
    EXPECT_EQ (ProgressionFileWriter::fileBaseName ({ hundred }), hundred.substring (0, ProgressionFileWriter::maxNameLength));
    // Here the first name is cut further to make room for the count: 69 characters and the 11 of
    // "-and-1-more" make 80.
    EXPECT_EQ (ProgressionFileWriter::fileBaseName ({ hundred, "C" }), hundred.substring (0, 69) + "-and-1-more");

    // Runs past eight names and on to counts of two digits, where "-and-13-more" takes one
    // character more than "-and-5-more" and the names have to leave room for it.
    for (int count = 1; count <= 16; ++count)
    {
        juce::StringArray names;

        for (int i = 0; i < count; ++i)
            names.add (twenty + juce::String (i));

        EXPECT_LE (ProgressionFileWriter::fileBaseName (names).length(), ProgressionFileWriter::maxNameLength) << count;
    }
}

}   // namespace progression_file_writer_test
}   // namespace zuvi
