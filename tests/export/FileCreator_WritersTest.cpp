// What both chord-file writers promise about the files they write: the same chord gives the same
// bytes, an existing file is replaced, and a file that did not reach the disk is reported as a
// failure rather than as the chord.

#include "tests/support/ExportTestSupport.h"

#include "export/FileCreator_Midi.h"
#include "export/FileCreator_StudioOne.h"

#include <type_traits>

namespace zuvi
{
namespace
{
using namespace test;

template <typename Writer>
class FileCreator_Writers  : public ::testing::Test
{
protected:
    static juce::String chordFileName()
    {
        return std::is_same_v<Writer, FileCreator_Midi> ? "CMaj.mid" : "CMaj.music";
    }

    /** The bytes a fresh writer writes for the example chord. */
    std::vector<juce::uint8> referenceBytes()
    {
        Writer fresh;
        voiceInto (fresh, cMajorChord (4.0f));
        const auto file = folder.getChildFile ("reference-" + chordFileName());
        EXPECT_TRUE (fresh.writeToFile (file));
        return readBytes (file);
    }

    TemporaryFolder folder;
};

using Writers = ::testing::Types<FileCreator_Midi, FileCreator_StudioOne>;
TYPED_TEST_SUITE (FileCreator_Writers, Writers);

TYPED_TEST (FileCreator_Writers, SameChordGivesSameBytesEachTime)
{
    const auto reference = this->referenceBytes();
    ASSERT_FALSE (reference.empty());

    const auto file = this->folder.getChildFile (this->chordFileName());
    ASSERT_TRUE (file.replaceWithText (juce::String::repeatedString ("an older, larger file ", 200)));

    TypeParam writer;
    voiceInto (writer, { { 50, 0.0f, 2.0f, 0.4f, 3 }, { 53, 0.5f, 1.0f, 0.6f, 3 } });
    ASSERT_TRUE (writer.writeToFile (file));

    for (int round = 0; round < 2; ++round)
    {
        voiceInto (writer, cMajorChord (4.0f));
        ASSERT_TRUE (writer.writeToFile (file));
        EXPECT_EQ (readBytes (file), reference) << "round " << round;
    }
}

TYPED_TEST (FileCreator_Writers, ReportsFailureForAFolderThatCannotBeWritten)
{
    TypeParam writer;
    voiceInto (writer, cMajorChord (4.0f));

    for (const auto& target : unwritableTargets (this->folder, this->chordFileName()))
    {
        SCOPED_TRACE (target.getFullPathName());
        EXPECT_FALSE (writer.writeToFile (target));
        EXPECT_FALSE (target.exists());
    }
}

TYPED_TEST (FileCreator_Writers, ReportsFailureWhenTheDiskTakesOnlyPartOfTheFile)
{
    const auto fullSize = this->referenceBytes().size();

    struct Case
    {
        const char* name;
        rlim_t bytesAccepted;
    };

    // no room at all makes the write fail outright; some room makes it quietly short
    const Case cases[] = { { "no room", 0 }, { "room for 20 bytes", 20 }, { "room for all but one byte", fullSize - 1 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        const auto file = this->folder.getChildFile (this->chordFileName());
        file.deleteFile();

        TypeParam writer;
        voiceInto (writer, cMajorChord (4.0f));

        bool limited = false, written = false;
        {
            const ScopedFileSizeLimit limit (c.bytesAccepted);
            limited = limit.isActive();
            written = writer.writeToFile (file);
        }

        ASSERT_TRUE (limited);
        EXPECT_FALSE (written);
        EXPECT_LT (file.getSize(), (juce::int64) fullSize);
    }
}

} // namespace
} // namespace zuvi
