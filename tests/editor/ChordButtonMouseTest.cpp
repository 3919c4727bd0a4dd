// The chord buttons of the Default panel driven as a user drives them: hover, press, release,
// right press, Alt-clicks, the wheel with and without Ctrl / Shift, and the Ctrl-drag; then
// what the chord state holds, what reached the MIDI queue, what was posted and what the
// controls show.

#include "tests/support/DefaultPanelTestSupport.h"

#include "editor/_zuviChord_ChordInvertTypeButton.h"
#include "editor/_zuviChord_CurrentChordNameButton.h"
#include "editor/_zuviChord_CurrentChordRootButton.h"
#include "editor/_zuviChord_CurrentMainKeyComp.h"
#include "harmony/ChordNames.h"
#include "harmony/PitchNames.h"

#include <map>

namespace zuvi
{
namespace
{

using namespace test;
using Action = DefaultPanelFixture::Action;


// Adds nothing to the fixture: it gives the tests below a suite name of their own.
struct ChordButtonMouse  : public DefaultPanelFixture {};

//==============================================================================
TEST_F (ChordButtonMouse, PressPlaysTheHoveredChordAndReleaseStopsIt)
{
    // "column" counts from 0, "slot" from the top of that column, and "notes" are listed in the
    // order in which they are sent.
    struct Case { int column, slot; const char* chordType; std::vector<int> notes; };

    // All chords stand on the default root of 60, so the notes are 60 plus the intervals: "△7" is
    // 60 + 0, 4, 7 and 11. The cases touch all four columns, since each has to pass its chord to
    // the same panel.
    const Case cases[] = {
        { 1, 0, "Maj", { 60, 64, 67 } },
        { 2, 1, "min", { 60, 63, 67 } },
        { 0, 2, "aug", { 60, 64, 68 } },
        { 1, 3, "dim", { 60, 63, 66 } },
        { 3, 0, "△7",  { 60, 64, 67, 71 } },
        { 3, 3, "m7",  { 60, 63, 67, 70 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.chordType);
        auto& button = column (c.column);

        // The hover comes first because it is what sets the chord; the press then plays the chord
        // the panel holds.
        mouse (Action::enter, button, c.slot, noModifiers);
        EXPECT_EQ (panel.getChordType(), utf8 (c.chordType));

        mouse (Action::down, button, c.slot, leftButton);
        std::vector<SentNote> expectedOn, expectedOff;

        for (auto n : c.notes)
        {
            // Both lists are filled in the same order, so the notes must also stop in the order in
            // which they started.
            expectedOn.push_back (on (n));
            expectedOff.push_back (off (n));
        }

        // sentNotes hands over what was sent since its last call. Reading it here empties the
        // list, so the check after the release sees the note-offs alone.
        EXPECT_EQ (sentNotes(), expectedOn);

        mouse (Action::up, button, c.slot, leftButton);
        EXPECT_EQ (sentNotes(), expectedOff);
    }
}

TEST_F (ChordButtonMouse, HoverSetsTheChordShowsItOnTheSelectorAndPostsItsName)
{
    // No button is held, and that matters: with the left button down the same move would leave the
    // chord as it is.
    mouse (Action::enter, column (2), 1, noModifiers);

    EXPECT_EQ (panel.getChordType(), "min");
    EXPECT_EQ (currentText (panel.getChordNameSelector()), "min");
    EXPECT_TRUE (line.wasPosted (" Chord Name : Cmin"));

    mouse (Action::enter, column (3), 2, noModifiers);

    EXPECT_EQ (panel.getChordType(), "m" + utf8 ("△") + "7");
    EXPECT_EQ (currentText (panel.getChordNameSelector()), panel.getChordType());
    EXPECT_TRUE (line.wasPosted (" Chord Name : Cm" + utf8 ("△") + "7"));
}

TEST_F (ChordButtonMouse, DraggingAcrossSlotsWithTheLeftButtonKeepsTheChord)
{
    mouse (Action::enter, column (1), 0, noModifiers);
    mouse (Action::down, column (1), 0, leftButton);
    // Counted after the press, so that whatever the press posted is not taken for a message from
    // the drag.
    const auto postedBefore = line.count();

    for (int slot = 1; slot < 5; ++slot)
        mouse (Action::enter, column (1), slot, leftButton);

    // Crossing into another column must not change the chord either.
    mouse (Action::enter, column (2), 2, leftButton);

    EXPECT_EQ (panel.getChordType(), "Maj");
    EXPECT_EQ (currentText (panel.getChordNameSelector()), "Maj");
    EXPECT_EQ (line.count(), postedBefore);

    // Released away from where it was pressed, the chord that sounds is the one that stops.
    mouse (Action::up, column (2), 2, leftButton);
    // Nothing was read since the press, so the list holds both halves: three note-ons, then the
    // note-offs of the same C major chord, although the release came over "aug" in another column.
    EXPECT_EQ (sentNotes(), (std::vector<SentNote> { on (60), on (64), on (67), off (60), off (64), off (67) }));

    // With the right button held, moving on still changes the chord.
    mouse (Action::enter, column (1), 1, rightButton);
    EXPECT_EQ (panel.getChordType(), "min");
}

TEST_F (ChordButtonMouse, RightPressKeepsASnapshotAndPlays)
{
    ASSERT_EQ (panel.getSnapshot(), nullptr);

    mouse (Action::enter, column (1), 1, noModifiers);
    mouse (Action::down, column (1), 1, rightButton);

    // The right press copies the chord that was hovered, C minor, and also plays it as a left
    // press would.
    EXPECT_EQ (panel.getSnapshotNotes(), (juce::Array<int> { 60, 63, 67 }));
    EXPECT_EQ (sentNotes(), (std::vector<SentNote> { on (60), on (63), on (67) }));
    mouse (Action::up, column (1), 1, rightButton);
    // Read and dropped, which clears the notes of the right press.
    sentNotes();

    // The snapshot stays as it was while the chord moves on; a left press takes none.
    mouse (Action::enter, column (1), 2, noModifiers);
    mouse (Action::down, column (1), 2, leftButton);
    EXPECT_EQ (panel.getSnapshotNotes(), (juce::Array<int> { 60, 63, 67 }));
    // The live chord has moved on to "aug", 60, 64, 68, so the snapshot must be a separate state
    // and not a view of the panel.
    EXPECT_EQ (panel.getCurrentChordNotes (false), (juce::Array<int> { 60, 64, 68 }));
}

//==============================================================================
TEST_F (ChordButtonMouse, AltClicksStepThroughTheListFilters)
{
    const auto labels = ChordListSelector::getFilterLabels();
    // The diatonic list depends on both key and root; 0 is C as the key and 60 is C as the chord
    // root.
    const auto diatonicInC = getDiatonicChordNames (0, 60);

    // "appliedFilter" is the filter this very press puts on the column. "filterAfterwards" is the
    // one left waiting for the next press.
    struct Press { bool left; const char* appliedFilter; };
    struct Case { const char* name; std::vector<Press> presses; const char* filterAfterwards; };

    // A press applies the waiting filter, then moves the wait one on for left and one back for
    // right. In "left, right, left" the first press applies the diatonic filter and leaves "3rd
    // and 4th" waiting; the right press applies that and steps back to the diatonic one. "right
    // first" steps back from the first filter to the last, "All Chord".
    const Case cases[] = {
        { "left, left",          { { true, "DiaTonic Chord Only" }, { true, "3rd and 4th" } },               "5th and 6th" },
        { "left, right, left",   { { true, "DiaTonic Chord Only" }, { false, "3rd and 4th" } },              "DiaTonic Chord Only" },
        { "right first",         { { false, "DiaTonic Chord Only" } },                                        "All Chord" },
        { "right, right",        { { false, "DiaTonic Chord Only" }, { false, "All Chord" } },               "All Sus4 Chord" },
    };

    // The keys must be spelled exactly as the labels in the cases, since at() throws for a key
    // that is not there.
    const std::map<juce::String, juce::StringArray> listOfFilter {
        { "DiaTonic Chord Only", diatonicInC },
        { "3rd and 4th", getTriadAndSeventhNames() },
        { "5th and 6th", getAddNames() },
        { "All Sus4 Chord", getSus4FamilyNames() },
        { "All Chord", getAllChordNames() },
    };

    // Each case takes a column of its own, because a column remembers its waiting filter and a
    // used one would not start from the diatonic filter. Four cases use up the four columns.
    int columnIndex = 0;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto& button = column (columnIndex++);

        for (const auto& press : c.presses)
        {
            const auto mods = altKey | (press.left ? leftButton : rightButton);
            mouse (Action::down, button, 1, mods);

            EXPECT_TRUE (line.wasPosted (juce::String ("Chord Name List : ") + press.appliedFilter));
            EXPECT_EQ (button.getValues(), listOfFilter.at (press.appliedFilter));
            // A new list is shown from its first entry, so an old scroll position is not carried
            // over into a list of another length.
            EXPECT_EQ (button.getIndex(), 0);
            EXPECT_EQ (currentText (&button), listOfFilter.at (press.appliedFilter)[0]);

            mouse (Action::up, button, 1, mods);
        }

        // The next Alt-left-click applies the filter the presses left next.
        EXPECT_EQ (labels[button.getChordListSelector().getNextIndex()], c.filterAfterwards);
        // Another slot than before, since the filter belongs to the whole column and not to the
        // slot that was clicked.
        mouse (Action::down, button, 2, altKey | leftButton);
        EXPECT_TRUE (line.wasPosted (juce::String ("Chord Name List : ") + c.filterAfterwards));
        mouse (Action::up, button, 2, altKey | leftButton);
    }

    // Alt-clicks change lists, never the chord, and play nothing (releases only stop the chord).
    EXPECT_EQ (panel.getChordType(), "Maj");
    // Some of the presses were right presses, which without Alt would have kept a snapshot.
    EXPECT_EQ (panel.getSnapshot(), nullptr);

    for (const auto& sent : sentNotes())
        EXPECT_FALSE (sent.isNoteOn) << sent;
}

TEST_F (ChordButtonMouse, TheDiatonicListFollowsTheKeyOtherListsDoNot)
{
    auto& diatonic = column (1);
    auto& triadsAndSevenths = column (2);

    // One Alt-left-click applies the diatonic filter to this column. The other column is clicked
    // twice, which takes it on to "3rd and 4th".
    mouse (Action::down, diatonic, 0, altKey | leftButton);
    mouse (Action::down, triadsAndSevenths, 0, altKey | leftButton);
    mouse (Action::down, triadsAndSevenths, 0, altKey | leftButton);
    ASSERT_EQ (diatonic.getValues(), getDiatonicChordNames (0, 60));
    ASSERT_EQ (triadsAndSevenths.getValues(), getTriadAndSeventhNames());

    // The user clicks the main-key selector: C becomes G.
    auto* keySelector = panel.getMainKeySelector();
    ASSERT_NE (keySelector, nullptr);
    mouse (Action::down, *keySelector, 0, leftButton);
    // The key is held as a note number here: 67 is G, as 67 % 12 = 7.
    ASSERT_EQ (panel.mainKey, 67);
    // Guards the check that follows: if both keys gave the same list, a column that ignored the
    // key would pass unnoticed.
    ASSERT_NE (getDiatonicChordNames (67, 60), getDiatonicChordNames (0, 60));

    EXPECT_EQ (diatonic.getValues(), getDiatonicChordNames (67, 60));
    EXPECT_EQ (triadsAndSevenths.getValues(), getTriadAndSeventhNames());
    EXPECT_EQ (slotTexts (column (0)), texts ({ "Maj", "min", "aug", "dim" }));   // never filtered

    // A Ctrl-wheel on the diatonic column moves the root, and its own list follows it.
    wheel (diatonic, 0, -1.0f, ctrlKey);
    // The root goes up a semitone to 61 while the key stays G, so the list has to be worked out
    // again from the pair 67 and 61.
    EXPECT_EQ (panel.chordRoot, 61);
    EXPECT_EQ (diatonic.getValues(), getDiatonicChordNames (67, 61));
}

//==============================================================================
TEST_F (ChordButtonMouse, WheelScrollsTheColumnAndMovesTheChordAlongIt)
{
    auto& button = column (2);   // Maj min aug dim sus4 Maj min
    mouse (Action::enter, button, 1, noModifiers);
    ASSERT_EQ (panel.getChordType(), "min");

    // "index" is the entry at the top of the column after the notch, and "chordType" the chord the
    // panel then holds. The two move separately.
    struct Step { float deltaY; int index; const char* chordType; };

    // With entries 0 to 6 as listed above, the chord goes from the last "min" (6) to 5, 4, 5, 6
    // and round to 0, while the column's index goes from 0 to 6, 5, 6, 0 and 1.
    const Step steps[] = {
        { +1.0f, 6, "Maj" },    // up: the column scrolls back, and "Maj" precedes the last "min"
        { +1.0f, 5, "sus4" },
        { -1.0f, 6, "Maj" },    // down: the next chord type
        { -1.0f, 0, "min" },
        { -1.0f, 1, "Maj" },    // wrapped from the last entry to the first
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.chordType);
        // The wheel turns over slot 3, yet the chord steps on from the current one and does not
        // jump to what lies under the pointer: after the first notch slot 3 shows "aug", but the
        // chord is "Maj".
        wheel (button, 3, step.deltaY, noModifiers);

        EXPECT_EQ (button.getIndex(), step.index);
        EXPECT_EQ (panel.getChordType(), step.chordType);
        EXPECT_EQ (currentText (panel.getChordNameSelector()), step.chordType);
        EXPECT_TRUE (line.wasPosted (juce::String (" Chord Name : C") + step.chordType));
    }

    // With the left button held the column scrolls but the chord stays.
    wheel (button, 3, -1.0f, leftButton);
    EXPECT_EQ (button.getIndex(), 2);
    EXPECT_EQ (panel.getChordType(), "Maj");
    // Changing the chord with the wheel is silent; no notes were sent during the whole test.
    EXPECT_TRUE (sentNotes().empty());
}

TEST_F (ChordButtonMouse, CtrlWheelStepsTheChordRootNotTheColumn)
{
    struct Step { float deltaY; juce::ModifierKeys mods; int root; const char* shown; };

    // The root stays within one octave, 60 to 71: a notch up from C wraps to B at 71 and not to
    // 59. Shift added to Ctrl still moves the root, not the inversion.
    const Step steps[] = {
        { -1.0f, ctrlKey,            61, "C＃" },
        { -1.0f, ctrlKey | shiftKey, 62, "D" },
        { +1.0f, ctrlKey,            61, "C＃" },
        { +1.0f, ctrlKey,            60, "C" },
        { +1.0f, ctrlKey,            71, "B" },
    };

    for (int columnIndex = 0; columnIndex < 4; ++columnIndex)
    {
        for (const auto& step : steps)
        {
            SCOPED_TRACE (juce::String (columnIndex) + " " + utf8 (step.shown));
            wheel (column (columnIndex), 0, step.deltaY, step.mods);

            EXPECT_EQ (panel.chordRoot, step.root);
            EXPECT_EQ (currentText (panel.getChordRootSelector()), utf8 (step.shown));
            // With Ctrl held the wheel must neither scroll the column nor change the chord type.
            EXPECT_EQ (column (columnIndex).getIndex(), 0);
            EXPECT_EQ (panel.getChordType(), "Maj");
            EXPECT_TRUE (line.wasPosted (" Chord Root : " + utf8 (step.shown)));
        }

        // From 71 a notch down wraps to 60. The next column's steps count from there, so the test
        // stops if this fails.
        wheel (column (columnIndex), 0, -1.0f, ctrlKey);   // back to C
        ASSERT_EQ (panel.chordRoot, 60);
    }
}

TEST_F (ChordButtonMouse, ShiftWheelStepsTheInversion)
{
    auto* inversionSelector = panel.getInversionSelector();
    ASSERT_NE (inversionSelector, nullptr);
    const auto names = inversionSelector->getValues();
    // Four names put the last one at index 3, which is where the notch up from index 0 has to
    // land.
    ASSERT_EQ (names.size(), 4);

    struct Step { float deltaY; int nameIndex; std::vector<int> notes; };

    // The notches walk the list from 0 to 1, 2, 1, 0 and 3. The notes are those of C major, 60,
    // 64, 67: the first inversion lowers 64 and 67 to 52 and 55, the second lowers 67 alone.
    const Step steps[] = {
        { -1.0f, 1, { 52, 55, 60 } },     // third and fifth below the root
        { -1.0f, 2, { 55, 60, 64 } },     // the fifth below
        { +1.0f, 1, { 52, 55, 60 } },
        { +1.0f, 0, { 60, 64, 67 } },
        { +1.0f, 3, { 48, 60, 64, 67 } },   // wrapped: the root doubled an octave below
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (names[step.nameIndex]);
        // Slot 1 shows "min", but with Shift held the wheel changes neither the chord type nor the
        // column's position.
        wheel (column (2), 1, step.deltaY, shiftKey);

        EXPECT_EQ (panel.getInversionName(), names[step.nameIndex]);
        EXPECT_EQ (currentText (inversionSelector), names[step.nameIndex]);
        EXPECT_TRUE (line.wasPosted (" Chord Inversion : " + names[step.nameIndex]));
        EXPECT_EQ (column (2).getIndex(), 0);
        EXPECT_EQ (panel.getChordType(), "Maj");

        juce::Array<int> sortedNotes;
        for (auto n : step.notes) sortedNotes.add (n);
        // With true the notes come in ascending order, so the root is last in the first inversion:
        // 52, 55, 60.
        EXPECT_EQ (panel.getCurrentChordNotes (true), sortedNotes);
    }
}

//==============================================================================
TEST_F (ChordButtonMouse, CtrlDragExportsTheChordBeyondTenPixels)
{
    struct Case { float dx, dy; juce::ModifierKeys mods; bool drags; };

    // The limit itself does not count: 10 pixels export nothing, 11 do, in any direction. Without
    // Ctrl no distance is enough, and Shift does not stand in for it.
    const Case cases[] = {
        { 10.0f, 0.0f,   ctrlKey | leftButton, false },
        { 0.0f, -10.0f,  ctrlKey | leftButton, false },
        { 11.0f, 0.0f,   ctrlKey | leftButton, true },
        { 0.0f, 11.0f,   ctrlKey | leftButton, true },
        { -11.0f, -3.0f, ctrlKey | leftButton, true },
        { 40.0f, 40.0f,  leftButton,           false },
        { 40.0f, 0.0f,   shiftKey | leftButton, false },
    };

    auto& button = column (1);
    mouse (Action::enter, button, 0, noModifiers);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String::formatted ("(%.0f, %.0f) ctrl %d", c.dx, c.dy, (int) c.mods.isCtrlDown()));
        const auto before = panel.draggedFiles.size();

        // Each case is a complete press, drag and release, because an export is allowed once per
        // press and a held button would carry that over to the next case.
        mouse (Action::down, button, 0, c.mods);
        mouse (Action::drag, button, 0, c.mods, { c.dx, c.dy });
        mouse (Action::up, button, 0, c.mods);

        ASSERT_EQ (panel.draggedFiles.size(), before + (c.drags ? 1 : 0));

        if (c.drags)
        {
            const auto file = panel.draggedFiles.back();
            // The file is named after the root and the chord type, so "C" and "Maj" give this name
            // for each of the three exports.
            EXPECT_EQ (file.getFileName(), "CMaj.mid");
            EXPECT_TRUE (file.isAChildOf (exportBase.getChildFile ("common")));
            EXPECT_TRUE (file.existsAsFile());
            EXPECT_GT (file.getSize(), 0);
        }
    }

    // A chord without notes is not dragged.
    panel.setChordType ("---");
    mouse (Action::down, button, 0, ctrlKey | leftButton);
    mouse (Action::drag, button, 0, ctrlKey | leftButton, { 30.0f, 0.0f });
    // Three of the cases above drag a file; the chord without notes adds none, although it was
    // dragged 30 pixels with Ctrl held.
    EXPECT_EQ (panel.draggedFiles.size(), 3u);
}

TEST_F (ChordButtonMouse, OnePressExportsTheChordOnce)
{
    // Where the system's file drag runs on after it was started, the same drag keeps moving:
    // the file being dropped must not be written again under it.
    auto& button = column (2);
    mouse (Action::enter, button, 1, noModifiers);
    mouse (Action::down, button, 1, ctrlKey | leftButton);

    // All four positions lie beyond the ten pixels, so each of them alone would start an export.
    // Only the first may.
    for (const auto dx : { 12.0f, 20.0f, 35.0f, 60.0f })
        mouse (Action::drag, button, 1, ctrlKey | leftButton, { dx, 0.0f });

    ASSERT_EQ (panel.draggedFiles.size(), 1u);
    EXPECT_TRUE (panel.draggedFiles[0].existsAsFile());
    mouse (Action::up, button, 1, ctrlKey | leftButton);

    // The next press exports again.
    mouse (Action::down, button, 1, ctrlKey | leftButton);
    // The release ended the old press, so this drag starts afresh, this time downwards.
    mouse (Action::drag, button, 1, ctrlKey | leftButton, { 0.0f, 15.0f });
    ASSERT_EQ (panel.draggedFiles.size(), 2u);
    EXPECT_EQ (panel.draggedFiles[1].getFileName(), "Cmin.mid");
}

TEST_F (ChordButtonMouse, AChordWithEveryNoteOutsideTheMidiRangeIsNotExportedAndTheUserIsTold)
{
    // The analysis keyboard's highest root, three octaves up: 151, 155, 158.
    panel.chordRoot = 115;
    // The offset counts octaves: 115 + 3 x 12 = 151, with the third at 155 and the fifth at 158.
    // MIDI notes end at 127, so none of them can be written.
    panel.octaveOffset = 3;
    auto& button = column (1);
    mouse (Action::enter, button, 0, noModifiers);
    // Confirms the setup: with a single note in range the chord would be another case than the one
    // meant here.
    ASSERT_EQ (panel.getCurrentChordNotes (false), (juce::Array<int> { 151, 155, 158 }));
    const auto postedBefore = line.count();

    mouse (Action::down, button, 0, ctrlKey | leftButton);

    // Two moves beyond the limit, to show that the second does not repeat the message.
    for (const auto dx : { 20.0f, 40.0f })
        mouse (Action::drag, button, 0, ctrlKey | leftButton, { dx, 0.0f });

    mouse (Action::up, button, 0, ctrlKey | leftButton);

    EXPECT_TRUE (panel.draggedFiles.empty());
    // The root 115 is a G, hence the name. Not dragging the file is not enough: it must not be
    // left in the folder either.
    EXPECT_FALSE (juce::File (panel.savePathGetter.saveDirectory()).getChildFile ("GMaj.mid").exists());

    // Told once for the press, among whatever else was posted since.
    int told = 0;

    // The messages are counted rather than looked up, since a lookup would not notice the same
    // text posted twice.
    for (const auto& text : line.since (postedBefore))
        if (text == ChordButton::outsideMidiRangeText())
            ++told;

    EXPECT_EQ (told, 1) << test::NotificationRecorder::describe (line.since (postedBefore));
}

TEST_F (ChordButtonMouse, AChordFileThatCannotBeWrittenIsNotDraggedAndTheUserIsTold)
{
    // A folder where the chord's file would go: the chord cannot be written there.
    auto& button = column (1);
    mouse (Action::enter, button, 1, noModifiers);
    const auto exportFolder = juce::File (panel.savePathGetter.saveDirectory());
    // The folder must bear exactly the name the export would use, here for slot 1, "min", or
    // nothing would stand in the way.
    ASSERT_TRUE (exportFolder.getChildFile ("Cmin.mid").createDirectory().wasOk());

    mouse (Action::down, button, 1, ctrlKey | leftButton);
    mouse (Action::drag, button, 1, ctrlKey | leftButton, { 20.0f, 0.0f });

    EXPECT_TRUE (panel.draggedFiles.empty());
    EXPECT_TRUE (line.wasPosted (ChordButton::exportFailedText()));

    // Told once per press, however far the drag goes on.
    const auto posted = line.count();
    mouse (Action::drag, button, 1, ctrlKey | leftButton, { 40.0f, 0.0f });
    EXPECT_EQ (line.count(), posted);
    EXPECT_TRUE (panel.draggedFiles.empty());

    // Another chord still goes out.
    mouse (Action::up, button, 1, ctrlKey | leftButton);
    // "Maj" leads to CMaj.mid, a name that is free. The failed press must not block the presses
    // after it.
    mouse (Action::enter, button, 0, noModifiers);
    mouse (Action::down, button, 0, ctrlKey | leftButton);
    mouse (Action::drag, button, 0, ctrlKey | leftButton, { 20.0f, 0.0f });
    ASSERT_EQ (panel.draggedFiles.size(), 1u);
    EXPECT_EQ (panel.draggedFiles[0].getFileName(), "CMaj.mid");
}

} // namespace
} // namespace zuvi
