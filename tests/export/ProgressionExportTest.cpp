// The progression's drag file: written where single chords go, named after the slots as they
// sound, holding every slot's notes as they sound; read back by mido and xmllint.

#include "tests/support/ExportTestSupport.h"
#include "tests/support/FileReaderTestSupport.h"
#include "tests/support/TextTestSupport.h"

#include "harmony/ChordGeneration.h"
#include "harmony/PitchChordManager.h"
#include "harmony/ProgressionExport.h"
#include "harmony/ProgressionVoicer.h"

namespace zuvi
{
namespace progression_export_test
{
using namespace test;

// The export folder ends in the name of the running program, so the expected path is built from
// the test executable and not from a fixed name.
juce::String executableName()
{
    return juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFileNameWithoutExtension();
}

/** Export folders under a temporary folder; unusable ones lie under a plain file. */
struct Folders
{
    // With usable false, both bases lie below a regular file. No folder can be created there
    // whatever rights the user running the tests has, which is more dependable than taking
    // permissions away.
    explicit Folders (bool usable = true)
    {
        const auto plainFile = temporary.getChildFile ("plain-file");
        plainFile.replaceWithText ("not a folder");
        const auto base = usable ? temporary.getChildFile ("base") : plainFile.getChildFile ("base");
        commonBase = base.getChildFile ("common");
        userBase = base.getChildFile ("user");
        getter.setBaseFolders (commonBase, userBase);
    }

    // Files are expected under the common base; the user base is set as well, but no test here
    // looks for a file in it.
    juce::File exportFolder() const { return commonBase.getChildFile ("zuvi").getChildFile (executableName()); }

    // Points the panel's own path getter at the same bases, so that the overload of
    // writeProgressionFile that takes a panel stays inside the temporary folder too.
    void useFor (PitchChordManager& panel) const { panel.savePathGetter.setBaseFolders (commonBase, userBase); }

    TemporaryFolder temporary;
    juce::File commonBase, userBase;
    SaveFilePathGetter getter;
};

// The inversion is a position in getInversionNames(), with 0 as the root position, so plans that
// leave it out are uninverted.
struct ChordPlan
{
    int root;
    const char* type;
    int inversion = 0;
};

// Sets the whole chord state that the tests depend on, so a panel can be reused for the next chord
// without keeping anything from the last one. The inversion has to be a valid position in
// getInversionNames().
void setPanel (PitchChordManager& panel, int root, const juce::String& type, int inversion, int octave)
{
    panel.chordRoot = root;
    panel.octaveOffset = octave;
    panel.setChordType (type);
    panel.setInversionName (getInversionNames()[inversion]);
}

/** The slots added from a panel in the key of C, with every length in turn, channels 1, 2, ...
    and velocities 120, 105, ... */
Progression progressionOf (const std::vector<ChordPlan>& chords, bool voiceLeading)
{
    Progression progression;
    progression.voiceLeading = voiceLeading;
    PitchChordManager panel (nullptr);

    for (size_t i = 0; i < chords.size(); ++i)
    {
        setPanel (panel, chords[i].root, utf8 (chords[i].type), chords[i].inversion, 0);
        panel.midiChannel = (int) i + 1;
        // The panel holds velocity as a fraction, the slot as a MIDI byte. The added 0.001 is
        // about an eighth of a step, so the byte survives whether the conversion rounds or cuts
        // off: 105 / 127 + 0.001, times 127, is 105.127 and gives 105.
        panel.velocity = (float) (120 - 15 * (int) i) / 127.0f + 0.001f;

        auto slot = ProgressionVoicer::slotFromChordState (panel);
        // The lengths are dealt out in turn and start over when there are more chords than
        // choices.
        slot.lengthBeats = Progression::lengthChoices[i % Progression::lengthChoices.size()];
        // add can refuse a slot; without this check a refusal would show up later as a puzzling
        // difference in the notes.
        EXPECT_TRUE (progression.add (slot));
    }

    return progression;
}

/** What mido must read: the tempo and time signature, then each slot's notes from its start to
    its end, a slot's note-offs before the next slot's note-ons. */
std::vector<juce::String> expectedEvents (const std::vector<std::vector<int>>& notes, const Progression& progression,
                                          const char* tempo, const char* signature)
{
    std::vector<juce::String> lines { "format 0 division 480 tracks 1", tempo, signature };
    const auto event = [] (int tick, int status, int channel, int note, int velocity)
    {
        // The channel counts from 1 but sits in the low half of the status byte from 0, so a
        // note-on (0x90) on channel 2 becomes 91. Note and velocity are padded to two hex digits:
        // velocity 5 would read 05.
        return juce::String (tick) + " " + juce::String::toHexString (status + channel - 1).toUpperCase() + " "
            + juce::String::toHexString (note).paddedLeft ('0', 2).toUpperCase() + " "
            + juce::String::toHexString (velocity).paddedLeft ('0', 2).toUpperCase();
    };

    int tick = 0;

    // Runs one round past the last slot. That extra round writes the note-offs of the last slot
    // and then leaves through the break, before slots[i] would be read out of range.
    for (size_t i = 0; i <= notes.size(); ++i)
    {
        if (i > 0)
        {
            const auto& before = progression.slots[i - 1];

            // These share the tick of the next slot's note-ons and must come first; otherwise a
            // note that both chords contain would be cut off just after it starts again.
            for (const auto note : notes[i - 1])
                lines.push_back (event (tick, 0x80, before.midiChannel, note, 0));
        }

        if (i == notes.size())
            break;

        const auto& slot = progression.slots[i];

        for (const auto note : notes[i])
            lines.push_back (event (tick, 0x90, slot.midiChannel, note, slot.velocity));

        // 480 ticks make a beat, so a slot of half a beat moves the next start on by 240.
        tick += juce::roundToInt (slot.lengthBeats * 480.0);
    }

    lines.push_back (juce::String (tick) + " meta end_of_track");
    return lines;
}

/** The name a panel gives a chord in an inversion (octave 0, key of C). */
juce::String panelName (int root, const char* type, int inversion)
{
    // Expected names are asked of a panel, so these tests check which chord and bass a name stands
    // for without fixing how it is spelled.
    PitchChordManager panel (nullptr);
    setPanel (panel, root, utf8 (type), inversion, 0);
    return panel.getCurrentChordName();
}

// clang-format off
const std::vector<ChordPlan> everyLength { { 60, "Maj" }, { 69, "min" }, { 65, "Maj" }, { 67, "Maj" },
                                           { 62, "m7" }, { 67, "7" }, { 60, "△7" } };
// clang-format on

TEST (ProgressionExport, TheDraggedFileHoldsEverySlotAsItSoundsWithVoiceLeadingOnAndOff)
{
    for (const auto voiceLeading : { false, true })
    {
        SCOPED_TRACE (voiceLeading ? "voice leading on" : "voice leading off");
        const Folders folders;
        const auto progression = progressionOf (everyLength, voiceLeading);

        ProgressionFileResult result {};
        // 90 beats per minute are 60,000,000 / 90 = 666,667 microseconds per beat, the number
        // expected in the tempo line below.
        const auto file = writeProgressionFile (progression, 1, folders.getter, { 90.0, 3, 4 }, result);

        ASSERT_EQ (result, ProgressionFileResult::written);
        ASSERT_TRUE (file.existsAsFile());
        EXPECT_EQ (file.getParentDirectory(), folders.exportFolder());
        EXPECT_EQ (file.getFileExtension(), ".mid");

        // Voice leading off: the notes each slot was added with. On: C - Am - F - G move onto
        // C, C and B; the rest as the voicer leads them.
        std::vector<std::vector<int>> notes;

        if (voiceLeading)
        {
            // The notes stay in chord order, root first, and are not sorted. In 69, 60, 64 the
            // root A comes first although C is the lowest note, which makes it the first
            // inversion; 65, 69, 60 is F over C, and 67, 59, 62 is G over B.
            notes = { { 60, 64, 67 }, { 69, 60, 64 }, { 65, 69, 60 }, { 67, 59, 62 } };

            for (size_t i = 4; i < everyLength.size(); ++i)
            {
                // From the fifth slot on the expectation comes from the voicer itself, so this
                // part shows that the file agrees with the voicer, not that the voicing is a
                // particular one.
                const auto led = ProgressionVoicer::soundingNotes (progression)[i];
                notes.emplace_back (led.begin(), led.end());
            }
        }
        else
        {
            for (const auto& slot : progression.slots)
                notes.emplace_back (slot.notes.begin(), slot.notes.end());
        }

        std::vector<juce::String> read;
        ASSERT_TRUE (readWithMido (file, read));
        EXPECT_EQ (read, expectedEvents (notes, progression, "0 meta set_tempo 666667 90", "0 meta time_signature 3/4 24 8"));

        // Named after the slots as they sound: the basses that voice leading chose.
        const auto names = ProgressionVoicer::slotNames (progression);
        EXPECT_EQ (file.getFileName(), names.joinIntoString ("-") + ".mid");

        if (voiceLeading)
        {
            // The inversions follow from the lowest notes listed above: C under A minor is the
            // first, C under F the second, B under G the first.
            EXPECT_EQ (names[1], panelName (69, "min", 1));
            EXPECT_EQ (names[2], panelName (65, "Maj", 2));
            EXPECT_EQ (names[3], panelName (67, "Maj", 1));
        }
        else
        {
            EXPECT_EQ (names[1], panelName (69, "min", 0));
        }
    }
}

TEST (ProgressionExport, AStudioOneWriterWritesThePerformanceFileWithTheSameNotes)
{
    const Folders folders;
    const auto progression = progressionOf (everyLength, true);

    PitchChordManager panel (nullptr);
    // Format 2 gives the .music file; the tests that pass 1 get a .mid file.
    panel.setExportFormat (2);
    folders.useFor (panel);

    ProgressionFileResult result {};
    const auto file = writeProgressionFile (progression, panel, {}, result);

    ASSERT_EQ (result, ProgressionFileResult::written);
    EXPECT_EQ (file.getParentDirectory(), folders.exportFolder());
    EXPECT_EQ (file.getFileName(), ProgressionVoicer::slotNames (progression).joinIntoString ("-") + ".music");

    juce::String lint, pitches, starts;
    ASSERT_TRUE (runXmllint ({ "--noout", file.getFullPathName() }, lint));
    ASSERT_TRUE (runXmllint ({ "--xpath", "/MusicPerformance/NoteEvent/@pitch", file.getFullPathName() }, pitches));
    ASSERT_TRUE (runXmllint ({ "--xpath", "/MusicPerformance/NoteEvent/@start", file.getFullPathName() }, starts));

    std::vector<juce::String> expectedPitches, expectedStarts;
    // Start and pitch are listed per note, so a slot of three notes adds its start three times, in
    // the order in which xmllint lists the elements.
    const auto sounding = ProgressionVoicer::soundingNotes (progression);

    for (int i = 0; i < progression.size(); ++i)
    {
        for (const auto note : sounding[(size_t) i])
        {
            expectedPitches.push_back ("pitch=\"" + juce::String (note) + "\"");
            expectedStarts.push_back ("start=\"" + juce::String (progression.getStartBeats (i)) + "\"");
        }
    }

    EXPECT_EQ (trimmedLines (pitches), expectedPitches);
    EXPECT_EQ (trimmedLines (starts), expectedStarts);
    // The lists above are computed from the progression, so a mistake shared by both sides would
    // go unseen. These two literals pin them down: the last of the seven slots starts where the
    // six lengths before it end, at 16.5 beats.
    EXPECT_EQ (expectedPitches.front(), "pitch=\"60\"");
    EXPECT_EQ (expectedStarts.back(), "start=\"16.5\"");
}

TEST (ProgressionExport, TwelveChordsAreNamedByTheFirstEightAndTheCountAndAnOlderFileIsReplaced)
{
    const Folders folders;
    const std::vector<ChordPlan> fourChords { { 60, "Maj" }, { 69, "min" }, { 65, "Maj" }, { 67, "Maj" } };
    std::vector<ChordPlan> twelve;

    for (int i = 0; i < 3; ++i)
        twelve.insert (twelve.end(), fourChords.begin(), fourChords.end());

    const auto progression = progressionOf (twelve, false);

    const auto c = panelName (60, "Maj", 0), am = panelName (69, "min", 0);
    const auto f = panelName (65, "Maj", 0), g = panelName (67, "Maj", 0);
    // Twelve chords less the eight that are named leave the 4 in the name.
    const auto expectedName = c + "-" + am + "-" + f + "-" + g + "-" + c + "-" + am + "-" + f + "-" + g + "-and-4-more.mid";

    const auto older = folders.exportFolder().getChildFile (expectedName);
    // create() also makes the missing parent folders, which have not been set up at this point.
    ASSERT_TRUE (older.create().wasOk());
    ASSERT_TRUE (older.replaceWithText ("an older file of the same name"));

    ProgressionFileResult result {};
    const auto file = writeProgressionFile (progression, 1, folders.getter, {}, result);
    ASSERT_EQ (result, ProgressionFileResult::written);
    // The older file is overwritten under its own name; no second, numbered name is chosen.
    EXPECT_EQ (file, older);

    std::vector<juce::String> read;
    ASSERT_TRUE (readWithMido (file, read));
    // The sum is 76. A count is enough here, since the first test compares the events themselves.
    EXPECT_EQ (read.size(), 3u + 12u * 6u + 1u);   // header, tempo, signature; 12 chords of 3 notes on and off; end
}

TEST (ProgressionExport, AnEmptyProgressionWritesNothingAndSaysSo)
{
    const Folders folders;
    Progression empty;
    empty.voiceLeading = true;

    // Starts at the opposite of the expected value, so the test passes only if the call really
    // sets the result.
    ProgressionFileResult result = ProgressionFileResult::written;
    EXPECT_EQ (writeProgressionFile (empty, 1, folders.getter, {}, result), juce::File());
    EXPECT_EQ (result, ProgressionFileResult::emptyProgression);
    // Both outcomes are allowed: the folder may not have been made at all, or it may exist without
    // a file in it.
    EXPECT_TRUE (! folders.exportFolder().exists() || folders.exportFolder().getNumberOfChildFiles (juce::File::findFiles) == 0);

    // A row whose slots sound nothing (built by hand: the row refuses such slots) is no file either.
    Progression silent;
    // Pushed straight into the vector, which goes around the check in add().
    silent.slots.push_back ({});
    result = ProgressionFileResult::written;
    EXPECT_EQ (writeProgressionFile (silent, 2, folders.getter, {}, result), juce::File());
    EXPECT_EQ (result, ProgressionFileResult::emptyProgression);
}

TEST (ProgressionExport, WhatCannotBeWrittenIsNoFileAndTheReasonIsGiven)
{
    const auto progression = progressionOf ({ { 60, "Maj" }, { 67, "Maj" } }, false);

    const Folders unusable (false);
    ProgressionFileResult result = ProgressionFileResult::written;
    EXPECT_EQ (writeProgressionFile (progression, 1, unusable.getter, {}, result), juce::File());
    EXPECT_EQ (result, ProgressionFileResult::noExportFolder);

    // A disk that takes nothing more: no file, and none left half written under the name.
    const Folders folders;
    // Made before the limit is set, so that the failure below comes from writing the file and not
    // from a missing folder.
    ASSERT_TRUE (folders.exportFolder().createDirectory().wasOk());

    for (const auto format : { 1, 2 })
    {
        SCOPED_TRACE (format == 1 ? "MIDI" : "Studio One");
        // Lives for one round of the loop, so the limit is set anew for the second format.
        const ScopedFileSizeLimit full (0);

        if (! full.isActive())
            GTEST_SKIP() << "the file size limit cannot be set here";

        result = ProgressionFileResult::written;
        EXPECT_EQ (writeProgressionFile (progression, format, folders.getter, {}, result), juce::File());
        EXPECT_EQ (result, ProgressionFileResult::writeFailed);
        // An empty file left behind would count as well, so a failed write has to remove what it
        // created.
        EXPECT_EQ (folders.exportFolder().getNumberOfChildFiles (juce::File::findFiles), 0);
    }
}

}   // namespace progression_export_test
}   // namespace zuvi
