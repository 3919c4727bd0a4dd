/*
 * Tests how a PitchChordManager turns its current chord into a file: the name, the folder, the
 * notes inside, and the drag that hands the file over. A typical test builds ExportFolders, points
 * the state's save path at them with useFor, sets up a chord, then calls writeExportFile or
 * dragChordAsFile and reads the bytes back. useFor has to come before the first export, or the
 * file would go to the machine's own application data folders. Drag tests use
 * DragRecordingChordState, which puts a record in place of the real drag.
 */
#include <gtest/gtest.h>

#include "export/SaveFilePathGetter.h"
#include "harmony/ChordNames.h"
#include "harmony/PitchChordManager.h"
#include "tests/support/ExportTestSupport.h"
#include "tests/support/ChordStateTestSupport.h"
#include "tests/support/GuiTestSupport.h"
#include "tests/support/HarmonyTestSupport.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace zuvi
{
namespace
{

using test::ChordSettings;
using test::TemporaryFolder;
using test::utf8;

/** A chord state whose file drag only records what it would have dragged, and what the file
    held at that moment. */
class DragRecordingChordState  : public PitchChordManager
{
public:
    DragRecordingChordState()  : PitchChordManager (nullptr) {}

    // One recorded drag. The contents are copied because a later export may overwrite or remove
    // the file at the same path, and reading it afterwards could then show another chord.
    struct Drag
    {
        juce::File file;
        std::vector<juce::uint8> contents;
        juce::Component* source;
    };

    // Grows by one entry per call of startFileDrag, in call order. An empty list is how the tests
    // see that no drag was started.
    std::vector<Drag> drags;

protected:
    void startFileDrag (const juce::File& file, juce::Component* source) override
    {
        // The bytes are read before this call returns, so a file handed over before it was
        // completely written would show up as missing or wrong notes.
        drags.push_back ({ file, test::readBytes (file), source });
    }
};

/** The name of this executable, which stands for the plug-in file in the export folder's path. */
juce::String executableName()
{
    return juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFileNameWithoutExtension();
}

/** A common and a user base folder for the export folders, under one temporary folder. A base
    made "unusable" lies under a plain file, so that no folder can be created there, whoever runs
    the test (file permissions do not stop root). */
struct ExportFolders
{
    // With the defaults, files go to the common folder; (false, true) forces the fallback to the
    // user folder.
    explicit ExportFolders (bool commonUsable = true, bool userUsable = true)
    {
        const auto plainFile = temporary.getChildFile ("plain-file");
        // The file has to exist. If the path were free, creating the "unusable" base would simply
        // make plain-file a folder, and the export would succeed.
        plainFile.replaceWithText ("not a folder");

        commonBase = commonUsable ? temporary.getChildFile ("common") : plainFile.getChildFile ("common");
        userBase = userUsable ? temporary.getChildFile ("user") : plainFile.getChildFile ("user");
    }

    // These two build the expected path, base/zuvi/executable name, without asking the code under
    // test, and they create nothing on disk.
    juce::File commonExportFolder() const    { return commonBase.getChildFile ("zuvi").getChildFile (executableName()); }
    juce::File userExportFolder() const      { return userBase.getChildFile ("zuvi").getChildFile (executableName()); }

    // The paths lie inside this object's temporary folder, so keep the object alive for as long as
    // the state exports.
    void useFor (PitchChordManager& state) const    { state.savePathGetter.setBaseFolders (commonBase, userBase); }

    TemporaryFolder temporary;
    juce::File commonBase, userBase;
};

/** The notes of a Standard MIDI File: (note, velocity, on tick, off tick), in file order. */
struct FileNote { int note, velocity, onTick, offTick; };

// Returns an empty list when the data can't be parsed, isn't format 0 or doesn't hold exactly one
// track, so a broken file appears as a mismatch with the expected pitches. Times stay in ticks,
// because the timestamps are not converted to seconds.
std::vector<FileNote> readMidiNotes (const std::vector<juce::uint8>& bytes)
{
    // With false the stream reads the caller's bytes without copying them, so they must stay alive
    // while it is in use.
    juce::MemoryInputStream stream (bytes.data(), bytes.size(), false);
    juce::MidiFile midiFile;
    int format = -1;

    if (! midiFile.readFrom (stream, true, &format) || format != 0 || midiFile.getNumTracks() != 1)
        return {};

    auto track = *midiFile.getTrack (0);
    // Pairing fills in noteOffObject, from which the loop below takes the off tick.
    track.updateMatchedPairs();
    std::vector<FileNote> notes;

    // isNoteOn() is false for a velocity of 0, and a note-on without a partner is skipped, so such
    // notes are missing from the result.
    for (const auto* event : track)
        if (event->message.isNoteOn() && event->noteOffObject != nullptr)
            notes.push_back ({ event->message.getNoteNumber(), event->message.getVelocity(),
                               (int) event->message.getTimeStamp(),
                               (int) event->noteOffObject->message.getTimeStamp() });

    return notes;
}

// Keeps the file order instead of sorting, so comparisons also check the order in which the notes
// were written.
std::vector<int> pitchesOf (const std::vector<FileNote>& notes)
{
    std::vector<int> pitches;

    for (const auto& note : notes)
        pitches.push_back (note.note);

    return pitches;
}

/** A drag event on a chord button: pressed at (20, 20) and now moved by (dx, dy). */
juce::MouseEvent dragEvent (juce::Component& button, float dx, float dy, bool ctrl)
{
    // The event carries the press point as well as the current position, so the distance dragged
    // is exactly (dx, dy).
    const juce::Point<float> down (20.0f, 20.0f);
    const auto modifiers = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier
                                               | (ctrl ? juce::ModifierKeys::ctrlModifier : 0));

    return test::makeMouseEvent (button, down + juce::Point<float> (dx, dy), modifiers, down);
}

//==============================================================================
TEST (ChordExport, FileNamesFollowTheChordAndTheFormat)
{
    struct Case { ChordSettings settings; int format; const char* name; };

    // The bracket names the lowest note. C major in Inversion 1 sounds as 60, 52, 55, so E is
    // lowest and the name is CMaj(E); Inversion 3 adds the root an octave down and gives CMaj(C).
    // The octave offset is not part of the name. Format 1 gives .mid and format 2 gives .music,
    // and the Japanese inversion names lead to the same brackets as the English ones.
    const Case cases[] = {
        { { 60, 0, "Maj", "Normal" }, 1, "CMaj.mid" },
        { { 60, 0, "Maj", "Inversion 1" }, 1, "CMaj(E).mid" },
        { { 60, 0, "Maj", "基本形" }, 2, "CMaj.music" },
        { { 60, 0, "Maj", "第１転" }, 2, "CMaj(E).music" },
        { { 60, 0, "Maj", "Inversion 2" }, 1, "CMaj(G).mid" },
        { { 60, 0, "Maj", "Inversion 3" }, 1, "CMaj(C).mid" },
        { { 66, -1, "min", "Inversion 1" }, 1, "F＃min(A).mid" },
        { { 70, 0, "m7", "Normal" }, 2, "B♭m7.music" },   // in C, the chord on A＃ is B♭
        { { 60, 0, "min", "Inversion 1" }, 1, "Cmin(E♭).mid" },
        { { 60, 0, "△7¯5", "Normal" }, 1, "C△7¯5.mid" },
    };

    for (const auto& c : cases)
    {
        // A new state for each case keeps the main key at its starting value, on which the
        // spelling of the B♭ case depends.
        PitchChordManager state (nullptr);
        c.settings.applyTo (state);
        state.setExportFormat (c.format);
        EXPECT_EQ (state.getExportFileName(), utf8 (c.name));
    }
}

TEST (ChordExport, EveryChordsFileNameIsALegalFileNameInEveryKey)
{
    // Chord names carry "△", "¯", "＃", "♭" and brackets; none of the characters a file system
    // refuses, in any key's spelling.
    const juce::StringArray inversions { "Normal", "Inversion 1", "Inversion 2", "Inversion 3" };
    // One state serves all combinations, so the innermost loop sets the key, root, type and
    // inversion again on every pass.
    PitchChordManager state (nullptr);

    for (int key = 60; key < 72; ++key)
        for (int root = 60; root < 72; ++root)
            for (const auto& type : getAllChordNames())
                for (const auto& inversion : inversions)
                {
                    state.mainKey = key;
                    state.chordRoot = root;
                    state.setChordType (type);
                    state.setInversionName (inversion);
                    const auto name = state.getExportFileName();
                    // createLegalFileName drops characters it does not accept, so equality means
                    // that nothing had to be removed. It would drop an ASCII "#", while the
                    // full-width "＃" passes. The next check lists its characters itself and so
                    // does not depend on JUCE's choice.
                    ASSERT_EQ (juce::File::createLegalFileName (name), name) << key << " " << root << " " << type << " " << inversion;
                    ASSERT_FALSE (name.containsAnyOf ("/\\:*?\"<>|")) << name;
                }
}

TEST (ChordExport, ExportFolderIsZuviAndThePluginNameUnderTheCommonFolder)
{
    // Without useFor the state keeps its default base folders. Only the paths are compared here;
    // no export is requested.
    PitchChordManager state (nullptr);

    const auto common = juce::File::getSpecialLocation (juce::File::commonApplicationDataDirectory);
    const auto user = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
    EXPECT_EQ (state.savePathGetter.saveDirectory(), common.getChildFile ("zuvi").getChildFile (executableName()).getFullPathName());
    EXPECT_EQ (state.savePathGetter.userSaveDirectory(), user.getChildFile ("zuvi").getChildFile (executableName()).getFullPathName());
}

TEST (ChordExport, ExportFileGoesToTheFirstFolderThatCanBeWritten)
{
    struct Case { bool commonUsable, userUsable; const char* where; };

    // The common folder wins when both can be used; the user folder is a fallback, and with
    // neither the result is an empty File.
    const Case cases[] = {
        { true, true, "common" },
        { true, false, "common" },
        { false, true, "user" },
        { false, false, "nowhere" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.where);
        const ExportFolders folders (c.commonUsable, c.userUsable);
        PitchChordManager state (nullptr);
        folders.useFor (state);

        const auto file = state.savePathGetter.exportFile ("CMaj", ".mid");
        const juce::String where (c.where);

        if (where == "common")
            EXPECT_EQ (file, folders.commonExportFolder().getChildFile ("CMaj.mid"));
        else if (where == "user")
            EXPECT_EQ (file, folders.userExportFolder().getChildFile ("CMaj.mid"));
        else
            EXPECT_EQ (file, juce::File());

        if (file != juce::File())
        {
            // exportFile creates the folder but not the file, which is left to the writer.
            EXPECT_TRUE (file.getParentDirectory().isDirectory());
            EXPECT_FALSE (file.exists());
        }
    }
}

//==============================================================================
TEST (ChordExport, MidiFileHoldsTheChordForOneBar)
{
    struct Case { ChordSettings settings; std::vector<int> pitches; int velocity; };

    // Pitches are in chord order. D minor an octave down is 50, 53, 57, and Inversion 1 lowers the
    // upper two by an octave: 50, 41, 45. Inversion 3 appends the root an octave lower, 48. Root
    // 115 one octave up gives 127, 131, 134, of which just 127 fits. The 1.0f in the third case
    // becomes velocity 127.
    const Case cases[] = {
        { {}, { 60, 64, 67 }, 100 },
        { { 62, -1, "min", "Inversion 1" }, { 50, 41, 45 }, 100 },
        { { 60, 0, "Maj", "Inversion 3", 3, 1.0f }, { 60, 64, 67, 48 }, 127 },
        { { 115, 1, "Maj", "Normal" }, { 127 }, 100 },   // only the notes MIDI can carry
    };

    for (const auto& c : cases)
    {
        const ExportFolders folders;
        PitchChordManager state (nullptr);
        folders.useFor (state);
        c.settings.applyTo (state);

        // No format is set, so this also relies on MIDI being the format a new state starts with.
        const auto file = state.writeExportFile();
        ASSERT_TRUE (file.existsAsFile());
        EXPECT_EQ (file.getParentDirectory(), folders.commonExportFolder());

        const auto notes = readMidiNotes (test::readBytes (file));
        EXPECT_EQ (pitchesOf (notes), c.pitches);

        for (const auto& note : notes)
        {
            EXPECT_EQ (note.velocity, c.velocity);
            EXPECT_EQ (note.onTick, 0);
            // One bar is four beats of 480 ticks: 4 × 480 = 1920.
            EXPECT_EQ (note.offTick, 1920);
        }
    }
}

TEST (ChordExport, StudioOneFileHoldsTheChord)
{
    const ExportFolders folders;
    PitchChordManager state (nullptr);
    folders.useFor (state);
    ChordSettings { 60, 0, "Maj", "第１転" }.applyTo (state);
    state.setExportFormat (2);

    const auto file = state.writeExportFile();
    EXPECT_EQ (file, folders.commonExportFolder().getChildFile ("CMaj(E).music"));

    const auto document = juce::parseXML (file);
    // parseXML gives a null pointer for a missing or malformed file, and the lines below
    // dereference the result.
    ASSERT_NE (document, nullptr);
    EXPECT_TRUE (document->hasTagName ("MusicPerformance"));

    juce::StringArray pitches;

    for (const auto* event : document->getChildWithTagNameIterator ("NoteEvent"))
    {
        pitches.add (event->getStringAttribute ("pitch"));
        EXPECT_EQ (event->getStringAttribute ("start"), "0");
        // The length is in beats, so 4 is the same bar as 1920 ticks in the MIDI file. Velocity is
        // a fraction here, where MIDI has 0.79 × 127, cut down to 100.
        EXPECT_EQ (event->getStringAttribute ("length"), "4");
        EXPECT_EQ (event->getStringAttribute ("velocity"), "0.79");
    }

    // Inversion 1 takes the third from 64 to 52 and the fifth from 67 to 55. This comparison also
    // fails if the loop above found no notes at all, in which case its checks would not have run.
    EXPECT_EQ (pitches, juce::StringArray ({ "60", "52", "55" }));
}

TEST (ChordExport, ExportingTwiceWritesTheSameBytes)
{
    for (const auto format : { 1, 2 })
    {
        const ExportFolders folders;
        PitchChordManager state (nullptr);
        folders.useFor (state);
        state.setExportFormat (format);

        // Both exports use the same path, so the first file's bytes are read before the second
        // export replaces it.
        const auto first = test::readBytes (state.writeExportFile());
        const auto second = test::readBytes (state.writeExportFile());
        // Without this check, two empty results would compare as equal.
        EXPECT_FALSE (first.empty());
        EXPECT_EQ (first, second) << "format " << format;
    }
}

//==============================================================================
// An older file with the chord's name must never be offered in place of the chord.
TEST (ChordExport, OlderFileOfTheSameNameIsReplaced)
{
    const ExportFolders folders (false, true);
    PitchChordManager state (nullptr);
    folders.useFor (state);

    // Same name, other notes: C major an octave higher is CMaj.mid as well.
    state.octaveOffset = 1;
    const auto older = state.writeExportFile();
    ASSERT_EQ (pitchesOf (readMidiNotes (test::readBytes (older))), (std::vector<int> { 72, 76, 79 }));

    state.octaveOffset = 0;
    const auto newer = state.writeExportFile();
    // The path is the same because the name leaves out the octave, so the pitches are what tell
    // the new file from the old one.
    EXPECT_EQ (newer, older);
    EXPECT_EQ (pitchesOf (readMidiNotes (test::readBytes (newer))), (std::vector<int> { 60, 64, 67 }));
}

TEST (ChordExport, ChordThatCannotBeWrittenIsNeverOffered)
{
    struct Case
    {
        const char* description;
        bool commonUsable, userUsable;
        bool blockFileName;      // a folder stands where the file would go
        bool failWrites;         // the disk takes no more bytes
    };

    // In the second case the user folder is usable, yet the export must still fail: once the
    // common folder has been chosen, a file that can't be written there does not send the export
    // on to the user folder.
    const Case cases[] = {
        { "no export folder can be made", false, false, false, false },
        { "a folder of the file's name in the common folder", true, true, true, false },
        { "a folder of the file's name in the user folder", false, true, true, false },
        { "the writer fails", true, true, false, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        const ExportFolders folders (c.commonUsable, c.userUsable);
        DragRecordingChordState state;
        folders.useFor (state);

        const auto exportFolder = c.commonUsable ? folders.commonExportFolder() : folders.userExportFolder();
        const auto target = exportFolder.getChildFile ("CMaj.mid");

        if (c.blockFileName)
        {
            // createDirectory also makes the missing parent folders, so the export folder is
            // usable and just the file's own path is taken.
            ASSERT_TRUE (target.createDirectory().wasOk());
        }

        // Declared outside the if block so that the limit stays in force for both the export and
        // the drag below.
        std::unique_ptr<test::ScopedFileSizeLimit> limit;

        if (c.failWrites)
        {
            // An older, different CMaj.mid is there first; it must not survive as the chord.
            state.octaveOffset = 1;
            // Has to run before the limit is set, because it needs a write that succeeds.
            ASSERT_TRUE (state.writeExportFile().existsAsFile());
            state.octaveOffset = 0;

            limit = std::make_unique<test::ScopedFileSizeLimit> (0);
            // If the limit were not in force, the writes would succeed and this case would not
            // exercise a failing writer.
            ASSERT_TRUE (limit->isActive());
        }

        EXPECT_EQ (state.writeExportFile(), juce::File());

        juce::Component button;
        // Thirty pixels with Ctrl is well past the drag threshold, so the attempt gets as far as
        // the export and reports exportFailed rather than notStarted.
        EXPECT_EQ (state.dragChordAsFile (dragEvent (button, 30.0f, 0.0f, true)),
                   PitchChordManager::DragResult::exportFailed);
        EXPECT_TRUE (state.drags.empty());

        limit.reset();
        // existsAsFile is false for a folder, so the blocked cases pass with their folder still in
        // place. In the last case it shows that the older chord's file is gone.
        EXPECT_FALSE (target.existsAsFile());
    }
}

//==============================================================================
TEST (ChordExport, DragStartsOnlyWithCtrlBeyondTenPixels)
{
    struct Case { float dx, dy; bool ctrl, drags; };

    // The threshold applies to each axis by itself: (-10, -10) is about 14 pixels from the press
    // point and still starts nothing. 10.4 rounds to 10, which is not enough; 10.6 rounds to 11,
    // which is.
    const Case cases[] = {
        { 10.0f, 0.0f, true, false },
        { 11.0f, 0.0f, true, true },
        { 0.0f, 10.0f, true, false },
        { 0.0f, 11.0f, true, true },
        { -10.0f, -10.0f, true, false },
        { -11.0f, 0.0f, true, true },
        { 0.0f, -11.0f, true, true },
        { 10.4f, 10.4f, true, false },      // distances are rounded
        { 10.6f, 0.0f, true, true },
        { 0.0f, 0.0f, true, false },
        { 11.0f, 0.0f, false, false },
        { 200.0f, 200.0f, false, false },
    };

    const ExportFolders folders;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "dx " << c.dx << ", dy " << c.dy << (c.ctrl ? " with Ctrl" : " without Ctrl"));
        DragRecordingChordState state;
        folders.useFor (state);
        // The cases share these folders, so a CMaj.mid from an earlier case has to go, or the
        // check that no file exists would fail in a later one.
        folders.commonExportFolder().deleteRecursively();
        juce::Component button;

        const auto result = state.dragChordAsFile (dragEvent (button, c.dx, c.dy, c.ctrl));

        if (c.drags)
        {
            EXPECT_EQ (result, PitchChordManager::DragResult::dragged);
            ASSERT_EQ (state.drags.size(), 1u);
            EXPECT_EQ (state.drags[0].file, folders.commonExportFolder().getChildFile ("CMaj.mid"));
            EXPECT_EQ (state.drags[0].source, &button);
            EXPECT_EQ (pitchesOf (readMidiNotes (state.drags[0].contents)), (std::vector<int> { 60, 64, 67 }));
        }
        else
        {
            EXPECT_EQ (result, PitchChordManager::DragResult::notStarted);
            EXPECT_TRUE (state.drags.empty());
            EXPECT_FALSE (folders.commonExportFolder().getChildFile ("CMaj.mid").exists());
        }
    }
}

TEST (ChordExport, ChordWithoutNotesIsNotDragged)
{
    const ExportFolders folders;
    DragRecordingChordState state;
    folders.useFor (state);
    state.setChordType ("---");
    juce::Component button;

    EXPECT_EQ (state.dragChordAsFile (dragEvent (button, 50.0f, 0.0f, true)), PitchChordManager::DragResult::notStarted);
    EXPECT_TRUE (state.drags.empty());
    // Not even the folder exists, so a chord without notes is turned away before the export
    // touches the disk.
    EXPECT_FALSE (folders.commonExportFolder().exists());
}

// The writers leave out notes that MIDI cannot carry; a chord made only of such notes used to
// be written and dragged as a file without a single note.
TEST (ChordExport, ChordWithEveryNoteOutsideTheMidiRangeWritesNoFileAndIsNotDragged)
{
    struct Case { ChordSettings settings; const char* fileName; };

    // The octave offset adds 12 per step: 115 + 36 = 151 and 24 - 36 = -12. With an offset of 0
    // the same chords fit, for example 115, 119, 122. The names have no extension because each
    // case runs in both formats.
    const Case cases[] = {
        { { 115, 3, "Maj", "Normal" },      "GMaj" },        // 151, 155, 158
        { { 115, 3, "min", "Inversion 3" }, "Gmin(G)" },     // 151, 154, 158, 139
        { { 24, -3, "Maj", "Normal" },      "CMaj" },        // -12, -8, -5
        { { 24, -3, "Maj", "Inversion 1" }, "CMaj(E)" },     // -12, -20, -17
    };

    juce::Component button;

    for (const auto& c : cases)
    {
        for (const auto format : { 1, 2 })
        {
            SCOPED_TRACE (testing::Message() << c.fileName << ", format " << format);
            const ExportFolders folders;
            DragRecordingChordState state;
            folders.useFor (state);
            state.setExportFormat (format);

            // The same chord in the middle octaves has notes, and a file of the same name.
            auto playable = c.settings;
            playable.octaveOffset = 0;
            playable.applyTo (state);
            const auto older = state.writeExportFile();
            ASSERT_TRUE (older.existsAsFile());
            ASSERT_EQ (older.getFileNameWithoutExtension(), utf8 (c.fileName));
            const auto olderBytes = test::readBytes (older);

            c.settings.applyTo (state);
            // The chord does have notes, which sets it apart from a chord without any: that one
            // gives notStarted, this one outsideMidiRange.
            ASSERT_FALSE (state.getCurrentChordNotes (false).isEmpty());

            EXPECT_EQ (state.writeExportFile(), juce::File());
            EXPECT_EQ (state.dragChordAsFile (dragEvent (button, 30.0f, 0.0f, true)),
                       PitchChordManager::DragResult::outsideMidiRange);
            EXPECT_TRUE (state.drags.empty());

            // Nothing was written, and the other chord's file is left as it was.
            EXPECT_EQ (older.getParentDirectory().findChildFiles (juce::File::findFilesAndDirectories, false),
                       juce::Array<juce::File> { older });
            EXPECT_EQ (test::readBytes (older), olderBytes);
        }
    }
}

TEST (ChordExport, DraggedFileHoldsTheChordOfTheMoment)
{
    const ExportFolders folders (false, true);
    DragRecordingChordState state;
    folders.useFor (state);
    juce::Component button;

    ChordSettings { 62, -1, "min", "Inversion 1" }.applyTo (state);
    ASSERT_EQ (state.dragChordAsFile (dragEvent (button, 0.0f, 12.0f, true)), PitchChordManager::DragResult::dragged);

    state.setExportFormat (2);
    // The chord is unchanged and just the format differs, so this drag must produce a second file
    // with the same base name, which shows that the format is taken at the time of the drag.
    ASSERT_EQ (state.dragChordAsFile (dragEvent (button, 0.0f, 12.0f, true)), PitchChordManager::DragResult::dragged);

    ASSERT_EQ (state.drags.size(), 2u);
    EXPECT_EQ (state.drags[0].file, folders.userExportFolder().getChildFile ("Dmin(F).mid"));
    EXPECT_EQ (pitchesOf (readMidiNotes (state.drags[0].contents)), (std::vector<int> { 50, 41, 45 }));

    EXPECT_EQ (state.drags[1].file, folders.userExportFolder().getChildFile ("Dmin(F).music"));
    const auto text = juce::String::createStringFromData (state.drags[1].contents.data(), (int) state.drags[1].contents.size());
    // This searches the text for the three pitches, so unlike the MIDI check above it does not
    // cover their order.
    EXPECT_TRUE (text.contains ("pitch=\"50\"") && text.contains ("pitch=\"41\"") && text.contains ("pitch=\"45\"")) << text;
}

} // namespace
} // namespace zuvi
