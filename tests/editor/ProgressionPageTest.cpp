// The progression page: its menu mark, its chord panel as a playing panel, the row drawn legibly
// at every window size in both languages, every edit made with the mouse (and undo / redo with
// the keys), a slot's press and release on the MIDI output, the kept state and the drag-out.

#include "tests/support/DefaultPanelTestSupport.h"

#include "editor/ZuviChord2AudioProcessorEditor.h"
#include "editor/_zuviChord_MidiInButton.h"
#include "editor/_zuviChord_ProgressionRow.h"
#include "harmony/ChordNames.h"
#include "harmony/PitchNames.h"
#include "plugin/ZuviChord2AudioProcessor.h"
#include "tests/support/ChordStateTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace zuvi::test
{
namespace progression_page
{

using Top = ZuviChordComponent_Top;
using Page = ZuviChordComponent_Progression;
using Row = Page::_zuviChord_ProgressionRow;

/** Counts the host's "the project changed" notifications. */
struct HostNotifications : public juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        if (details.nonParameterStateChanged)
            ++count;
    }

    int count = 0;
};

/** A processor with its window open on the progression page. */
struct ProgressionPage : public ::testing::Test
{
    ProgressionPage()
    {
        processor = std::make_unique<ZuviChord2AudioProcessor>();
        processor->addListener (&notifications);
        openWindow();
    }

    ~ProgressionPage() override
    {
        juce::ModifierKeys::currentModifiers = {};
        restoreLanguage();

        if (editor != nullptr && editor->getPeer() != nullptr)
            editor->removeFromDesktop();

        editor.reset();
        processor->removeListener (&notifications);
        exportBase.deleteRecursively();
    }

    void openWindow()
    {
        editor.reset (dynamic_cast<ZuviChord2AudioProcessorEditor*> (processor->createEditor()));
        ASSERT_NE (editor, nullptr);
        top().showMode (Top::progressionItem);

        // Dragged files go to a folder of the test's own, not the machine's export folder.
        exportBase.createDirectory();
        page().savePathGetter.setBaseFolders (exportBase.getChildFile ("common"), exportBase.getChildFile ("user"));
    }

    void restoreLanguage()
    {
        if (editor != nullptr && (chordTextLanguage.load() == 1) != wasEnglish)
            top().toggleLanguage();
    }

    Top& top() { return editor->getTop(); }
    Page& page() { return top().getProgressionPage(); }
    Row& row() { return page().getRow(); }
    const Progression& progression() { return page().getProgression(); }

    juce::String lastLine() { return top().getMenuBar().notificationText.getLines()[0]; }

    //==============================================================================
    /** A mouse event on the row at the centre of cell i (or a point of the row). */
    juce::MouseEvent rowEvent (juce::Point<int> at, juce::ModifierKeys mods, std::optional<juce::Point<int>> down = {})
    {
        juce::ModifierKeys::currentModifiers = mods;
        return makeMouseEvent (row(), at.toFloat(), mods, down.has_value() ? std::optional<juce::Point<float>> (down->toFloat()) : std::nullopt);
    }

    juce::Point<int> cellCentre (int i) { return row().getLayout().cells[i].getCentre(); }
    juce::Point<int> controlCentre (int c) { return row().getLayout().controls[c].getCentre(); }

    void clickAt (juce::Point<int> at, juce::ModifierKeys mods = {})
    {
        row().mouseDown (rowEvent (at, mods | leftButton));
        row().mouseUp (rowEvent (at, mods));
        juce::ModifierKeys::currentModifiers = {};
    }

    void clickCell (int i) { clickAt (cellCentre (i)); }
    void clickControl (int c) { clickAt (controlCentre (c)); }

    void dragCell (int from, int to)
    {
        const auto start = cellCentre (from), end = cellCentre (to);
        row().mouseDown (rowEvent (start, leftButton));
        row().mouseDrag (rowEvent ((start + end) / 2, leftButton, start));
        row().mouseDrag (rowEvent (end, leftButton, start));
        row().mouseUp (rowEvent (end, {}, start));
        juce::ModifierKeys::currentModifiers = {};
    }

    void wheelOverCell (int i, float deltaY)
    {
        row().mouseWheelMove (rowEvent (cellCentre (i), {}), juce::MouseWheelDetails { 0.0f, deltaY, false, false, false });
    }

    /** The chord button column i of the page. */
    ChordButton& column (int i) { return *page().getChordControl (i); }

    /** Makes the slot's chord type the page's chord by moving onto it, as the musician does. */
    void hover (int columnIndex, int slot) { deliverToSlot (SlotAction::enter, column (columnIndex), slot, {}); }

    /** Shift-click on a chord button: plays it and adds it. */
    void shiftClick (int columnIndex, int slot)
    {
        hover (columnIndex, slot);
        deliverToSlot (SlotAction::down, column (columnIndex), slot, leftButton | shiftKey);
        deliverToSlot (SlotAction::up, column (columnIndex), slot, shiftKey);
    }

    juce::StringArray names()
    {
        juce::StringArray result;

        for (int i = 0; i < progression().size(); ++i)
            result.add (page().getSlotName (i));

        return result;
    }

    /** Adds chords by root on the page's panel: (root, chord type) each. */
    void addChords (std::initializer_list<std::pair<int, const char*>> chords)
    {
        for (const auto& [root, type] : chords)
        {
            page().chordRoot = root;
            page().setChordType (type);
            clickCell (progression().size());
        }
    }

    //==============================================================================
    /** Blocks as the host runs them until nothing is queued; what they wrote. */
    std::vector<SentNote> drain()
    {
        juce::AudioBuffer<float> audio (2, 64);
        std::vector<SentNote> sent;

        for (int block = 0; block < 100 && processor->hasPendingOutput(); ++block)
        {
            juce::MidiBuffer midi;
            processor->processBlock (audio, midi);

            for (const auto metadata : midi)
            {
                const auto message = metadata.getMessage();

                if (message.isNoteOnOrOff())
                    sent.push_back ({ message.isNoteOn(), message.getChannel(), message.getNoteNumber(), (int) message.getVelocity() });
            }
        }

        return sent;
    }

    std::unique_ptr<ZuviChord2AudioProcessor> processor;
    std::unique_ptr<ZuviChord2AudioProcessorEditor> editor;
    HostNotifications notifications;
    const juce::File exportBase = juce::File::createTempFile ("progression-page-exports");
    const bool wasEnglish = chordTextLanguage.load() == 1;
};

//==============================================================================
TEST (ProgressionPageTexts, StartsAreBarAndBeatAndLengthsAreBeats)
{
    const juce::String half (juce::CharPointer_UTF8 ("\xc2\xbd"));

    const struct
    {
        double start, beatsPerBar;
        juce::String text;
    } starts[] = {
        { 0.0, 4.0, "1.1" },
        { 1.0, 4.0, "1.2" },
        { 3.5, 4.0, "1.4" + half },
        { 4.0, 4.0, "2.1" },
        { 0.5, 4.0, "1.1" + half },
        { 30.0, 4.0, "8.3" },
        { 3.0, 3.0, "2.1" },
        { 7.5, 3.0, "3.2" + half },
    };

    for (const auto& c : starts)
        EXPECT_EQ (Page::startText (c.start, c.beatsPerBar), c.text) << c.start << " in bars of " << c.beatsPerBar;

    const struct
    {
        double beats;
        juce::String text;
    } lengths[] = {
        { 0.5, half + " beat" },
        { 1.0, "1 beat" },
        { 2.0, "2 beats" },
        { 3.0, "3 beats" },
        { 4.0, "4 beats" },
        { 6.0, "6 beats" },
        { 8.0, "8 beats" },
    };

    for (const auto& c : lengths)
        EXPECT_EQ (Page::lengthText (c.beats), c.text);
}

TEST_F (ProgressionPage, ItsMarkSitsBetweenTheLastAnalysisMarkAndTheTitleAndTurnsYellow)
{
    auto& bar = top().getMenuBar();

    for (const auto width : { 400, 647, 1000 })
    {
        editor->setSize (width, 400);
        const auto mark = bar.getItem (Top::progressionItem).getBounds();
        EXPECT_EQ (mark.getX(), bar.getItem (Top::analysisDoubleItem).getRight()) << width;
        EXPECT_LE (mark.getRight(), bar.titleItem.getX()) << width;
        EXPECT_GE (mark.getWidth(), 30) << width;
    }

    EXPECT_TRUE (top().isShown (Top::progressionItem));
    EXPECT_EQ (bar.getItem (Top::progressionItem).getNormalColour(), juce::Colour (Top::currentModeColour));

    // A press on the mark, as the menu bar hears it.
    auto& mark = bar.getItem (Top::progressionItem);
    top().getItemListener (Top::defaultItem).mouseDown (makeMouseEvent (bar.getItem (Top::defaultItem), {}, leftButton));
    EXPECT_EQ (mark.getNormalColour(), juce::Colour (Top::otherModeColour));
    EXPECT_FALSE (top().isShown (Top::progressionItem));

    top().getItemListener (Top::progressionItem).mouseDown (makeMouseEvent (mark, mark.getLocalBounds().getCentre().toFloat(), leftButton));
    EXPECT_TRUE (top().isShown (Top::progressionItem));
    EXPECT_EQ (mark.getNormalColour(), juce::Colour (Top::currentModeColour));
    EXPECT_EQ (bar.getItem (Top::defaultItem).getNormalColour(), juce::Colour (Top::otherModeColour));
    EXPECT_EQ (lastLine(), Page::getOpeningText());
    EXPECT_TRUE (lastLine().startsWith ("Progression Mode"));
    EXPECT_TRUE (lastLine().contains ("Shift+Click"));
    EXPECT_EQ (top().captureState().mode, InstrumentState::progressionMode);
}

TEST_F (ProgressionPage, ItsPanelIsAPlayingPanelWithTheMidiInChoice)
{
    EXPECT_EQ (top().captureState().playingPanel, InstrumentState::progressionPanel);

    // An analysis page shown after it keeps the page's panel playing; the Default page takes over.
    top().showMode (Top::analysisItem);
    EXPECT_EQ (top().captureState().playingPanel, InstrumentState::progressionPanel);
    top().showMode (Top::defaultItem);
    EXPECT_EQ (top().captureState().playingPanel, 0);
    top().showMode (Top::progressionItem);

    auto* midiIn = page().getMidiInSelector();
    ASSERT_NE (midiIn, nullptr);
    EXPECT_TRUE (midiIn->isVisible());

    top().setMidiIn ((int) MidiInMode::sevenths);
    EXPECT_EQ (page().getShownMidiInChoice(), (int) MidiInMode::sevenths);
    EXPECT_EQ (top().getDefaultPanel().getShownMidiInChoice(), (int) MidiInMode::sevenths);

    // The page's own chord is what the keys play.
    page().chordRoot = 62;
    page().setChordType ("min");
    page().settingsChanged();
    const auto kept = processor->getInstrumentState();
    EXPECT_EQ (kept.getPlayingPanel(), InstrumentState::progressionPanel);
    EXPECT_EQ (kept.panels[InstrumentState::progressionPanel].chordRoot, 62);
    EXPECT_EQ (kept.panels[InstrumentState::progressionPanel].chordType, "min");
}

//==============================================================================
TEST_F (ProgressionPage, AddingByTheAddSlotAndByShiftClickingAChordButton)
{
    // The "add" slot is cell 0 of an empty row.
    clickCell (0);
    ASSERT_EQ (progression().size(), 1);
    EXPECT_EQ (page().getSlotName (0), "CMaj");
    EXPECT_EQ (progression().slots[0].notes, juce::Array<int> ({ 60, 64, 67 }));
    EXPECT_EQ (progression().slots[0].lengthBeats, 4.0);
    EXPECT_TRUE (lastLine().contains ("Added : CMaj")) << lastLine();

    // Shift-click on "min" of the first column, with the root A: Am is added (and played).
    page().chordRoot = 57;
    shiftClick (0, 1);
    ASSERT_EQ (progression().size(), 2);
    EXPECT_EQ (page().getSlotName (1), "Amin");
    EXPECT_EQ (progression().slots[1].chord.chordType, "min");
    EXPECT_EQ (progression().slots[1].chord.root, 57);
    EXPECT_EQ (progression().selected, 1);

    // A click without Shift plays only.
    deliverToSlot (SlotAction::down, column (0), 1, leftButton);
    deliverToSlot (SlotAction::up, column (0), 1, {});
    EXPECT_EQ (progression().size(), 2);

    // The inversion and the octave come along: the bass names the slot.
    page().chordRoot = 60;
    page().setChordType ("Maj");
    page().setInversionName ("Inversion 1");
    clickCell (2);
    EXPECT_EQ (page().getSlotName (2), "CMaj(E)");
    EXPECT_EQ (progression().slots[2].chord.inversion, 1);
}

TEST_F (ProgressionPage, TheSeventeenthAddChangesNothingAndSaysTheRowIsFull)
{
    for (int i = 0; i < Progression::maxSlots; ++i)
        clickCell (progression().size());

    ASSERT_EQ (progression().size(), Progression::maxSlots);
    const auto full = progression();

    // No "add" slot is left: the last cell is slot 16, and Shift-click is refused.
    EXPECT_EQ (row().cellAt (cellCentre (15)), 15);
    shiftClick (0, 0);
    EXPECT_EQ (progression(), full);
    EXPECT_EQ (lastLine(), Page::getFullText());
    EXPECT_FALSE (page().addCurrentChord());
    EXPECT_EQ (progression(), full);
}

TEST_F (ProgressionPage, ReplaceDeleteAndMoveInBothDirections)
{
    addChords ({ { 60, "Maj" }, { 57, "min" }, { 65, "Maj" }, { 67, "Maj" } });
    EXPECT_EQ (names(), juce::StringArray ({ "CMaj", "Amin", "FMaj", "GMaj" }));

    // Select slot 2 (press and release), make D minor the page's chord, replace.
    clickCell (1);
    EXPECT_EQ (progression().selected, 1);
    page().chordRoot = 62;
    hover (0, 1);
    clickControl (Row::replaceControl);
    EXPECT_EQ (names(), juce::StringArray ({ "CMaj", "Dmin", "FMaj", "GMaj" }));
    EXPECT_TRUE (lastLine().contains ("Replaced")) << lastLine();

    // Forward: the first slot dragged onto the third.
    dragCell (0, 2);
    EXPECT_EQ (names(), juce::StringArray ({ "Dmin", "FMaj", "CMaj", "GMaj" }));
    EXPECT_EQ (progression().selected, 2);

    // Backward: the last dragged onto the first.
    dragCell (3, 0);
    EXPECT_EQ (names(), juce::StringArray ({ "GMaj", "Dmin", "FMaj", "CMaj" }));

    // Dragged past the end (onto the "add" slot): to the last place.
    dragCell (0, 4);
    EXPECT_EQ (names(), juce::StringArray ({ "Dmin", "FMaj", "CMaj", "GMaj" }));

    // Delete the selected slot (the moved one, now last).
    clickControl (Row::deleteControl);
    EXPECT_EQ (names(), juce::StringArray ({ "Dmin", "FMaj", "CMaj" }));

    // Nothing selected: Replace and Delete say so and change nothing.
    page().selectSlot (-1);
    const auto before = progression();
    clickControl (Row::replaceControl);
    EXPECT_EQ (lastLine(), " Select a slot to replace");
    clickControl (Row::deleteControl);
    EXPECT_EQ (lastLine(), " Select a slot to delete");
    EXPECT_EQ (progression(), before);
}

TEST_F (ProgressionPage, TheWheelStepsALengthThroughEveryChoice)
{
    addChords ({ { 60, "Maj" }, { 67, "Maj" } });

    // Down from 4 to the shortest, then up to the longest; the start of the next slot follows.
    const double down[] = { 3.0, 2.0, 1.0, 0.5, 0.5 };

    for (const auto expected : down)
    {
        wheelOverCell (0, -1.0f);
        EXPECT_EQ (progression().slots[0].lengthBeats, expected);
        EXPECT_EQ (progression().getStartBeats (1), expected);
    }

    EXPECT_TRUE (lastLine().contains ("shortest")) << lastLine();
    EXPECT_EQ (row().getSlotTexts (0).length, juce::String (juce::CharPointer_UTF8 ("\xc2\xbd")));
    EXPECT_EQ (row().getSlotTexts (1).start, juce::String (juce::CharPointer_UTF8 ("1.1\xc2\xbd")));

    const double up[] = { 1.0, 2.0, 3.0, 4.0, 6.0, 8.0, 8.0 };

    for (const auto expected : up)
    {
        wheelOverCell (0, 1.0f);
        EXPECT_EQ (progression().slots[0].lengthBeats, expected);
    }

    EXPECT_EQ (row().getSlotTexts (1).start, "3.1");
    EXPECT_EQ (row().getSlotTexts (1).length, "4");
}

TEST_F (ProgressionPage, ClearWantsASecondPress)
{
    addChords ({ { 60, "Maj" }, { 67, "Maj" } });

    clickControl (Row::clearControl);
    EXPECT_EQ (progression().size(), 2);
    EXPECT_TRUE (page().isClearArmed());
    EXPECT_EQ (row().getControlText (Row::clearControl), "Clear?");
    EXPECT_TRUE (lastLine().contains ("again")) << lastLine();

    // Leaving the control disarms it.
    row().mouseMove (rowEvent (cellCentre (0), {}));
    EXPECT_FALSE (page().isClearArmed());
    clickControl (Row::clearControl);
    EXPECT_EQ (progression().size(), 2);

    clickControl (Row::clearControl);
    EXPECT_TRUE (progression().isEmpty());
    EXPECT_FALSE (page().isClearArmed());

    // An empty row has nothing to clear and arms nothing.
    clickControl (Row::clearControl);
    EXPECT_FALSE (page().isClearArmed());
}

TEST_F (ProgressionPage, UndoAndRedoOfEveryKindOfEditFromTheControls)
{
    addChords ({ { 60, "Maj" }, { 57, "min" }, { 65, "Maj" } });
    clickCell (0);

    std::vector<Progression> states { progression() };
    const auto record = [&]
    { states.push_back (progression()); };

    page().chordRoot = 67;
    hover (0, 0);
    clickControl (Row::replaceControl);
    record();
    dragCell (0, 2);
    record();
    wheelOverCell (1, 1.0f);
    record();
    clickControl (Row::voiceLeadingControl);
    record();
    EXPECT_TRUE (progression().voiceLeading);
    clickControl (Row::deleteControl);
    record();
    clickControl (Row::clearControl);
    clickControl (Row::clearControl);
    record();

    for (size_t i = 1; i < states.size(); ++i)
        ASSERT_NE (states[i], states[i - 1]) << "edit " << i << " changed nothing";

    for (auto i = (int) states.size() - 2; i >= 0; --i)
    {
        clickControl (Row::undoControl);
        EXPECT_EQ (progression(), states[(size_t) i]) << "undo to " << i;
    }

    clickControl (Row::undoControl);   // the three adds are edits too
    EXPECT_EQ (progression().size(), 2);
    clickControl (Row::redoControl);

    for (size_t i = 1; i < states.size(); ++i)
    {
        clickControl (Row::redoControl);
        EXPECT_EQ (progression(), states[i]) << "redo to " << i;
    }

    clickControl (Row::redoControl);
    EXPECT_EQ (lastLine(), " Nothing to redo");
}

TEST_F (ProgressionPage, UndoKeepsAtLeastFiftyStepsAndTheKeysReachItThroughTheWindow)
{
    editor->addToDesktop (0);
    editor->setVisible (true);
    auto* peer = editor->getPeer();
    ASSERT_NE (peer, nullptr);

    // Sixty edits: sixteen adds, then lengths.
    for (int i = 0; i < Progression::maxSlots; ++i)
        clickCell (progression().size());

    for (int i = 0; i < 44; ++i)
        wheelOverCell (i % Progression::maxSlots, i < Progression::maxSlots ? -1.0f : (i < 32 ? 1.0f : -1.0f));

    // The press on a slot gave the page the keyboard.
    ASSERT_TRUE (page().hasKeyboardFocus (true));
    const auto edited = progression();

    const juce::KeyPress undoKey ('z', juce::ModifierKeys::ctrlModifier, 0);
    const juce::KeyPress redoKey ('z', juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier, 0);

    int undone = 0;

    while (! progression().isEmpty() && undone < 100)
    {
        ASSERT_TRUE (peer->handleKeyPress (undoKey));
        ++undone;
    }

    EXPECT_TRUE (progression().isEmpty());
    EXPECT_GE (undone, 50);

    for (int i = 0; i < undone; ++i)
        ASSERT_TRUE (peer->handleKeyPress (redoKey));

    EXPECT_EQ (progression(), edited);

    // The Delete key removes the selected slot, as the control does.
    clickCell (4);
    const auto fifth = progression().slots[5];
    ASSERT_TRUE (peer->handleKeyPress (juce::KeyPress (juce::KeyPress::deleteKey)));
    EXPECT_EQ (progression().size(), Progression::maxSlots - 1);
    EXPECT_EQ (progression().slots[4], fifth);
}

//==============================================================================
TEST_F (ProgressionPage, APressedSlotSoundsWhatItKeptUntilReleased)
{
    // Slot 1: C major on channel 3 at velocity 64; slot 2: A minor on channel 1 at 100.
    page().midiChannel = 3;
    page().velocity = 64.0f / 127.0f + 0.001f;
    addChords ({ { 60, "Maj" } });
    page().midiChannel = 1;
    page().velocity = 0.79f;
    addChords ({ { 57, "min" } });
    drain();

    // What the panel shows later does not change what the slot sounds.
    page().chordRoot = 50;
    page().setChordType ("dim");

    // What the adds told the host arrives first.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    const auto before = notifications.count;
    row().mouseDown (rowEvent (cellCentre (0), leftButton));
    EXPECT_EQ (page().getPlayingSlot(), 0);
    EXPECT_EQ (progression().selected, 0);
    EXPECT_EQ (drain(), (std::vector<SentNote> { { true, 3, 60, 64 }, { true, 3, 64, 64 }, { true, 3, 67, 64 } }));

    row().mouseUp (rowEvent (cellCentre (0), {}));
    EXPECT_EQ (drain(), (std::vector<SentNote> { { false, 3, 60, 64 }, { false, 3, 64, 64 }, { false, 3, 67, 64 } }));

    row().mouseDown (rowEvent (cellCentre (1), leftButton));
    EXPECT_EQ (drain(), (std::vector<SentNote> { { true, 1, 57, 100 }, { true, 1, 60, 100 }, { true, 1, 64, 100 } }));

    // Released after an edit elsewhere moved the row: still exactly the notes it started.
    row().mouseUp (rowEvent (cellCentre (1), {}));
    EXPECT_EQ (drain().size(), 3u);
    EXPECT_EQ (page().getNumSlotNotesHeld(), 0);

    // Playing and selecting told the host nothing.
    processor->getInstrumentState();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (notifications.count, before);
}

// The switch on the page: slots sound, are named and play as the voicer leads them, and turning it
// off brings back their own voicings.
TEST_F (ProgressionPage, TheVoiceLeadingSwitchChangesWhatSlotsSoundAndTheirNames)
{
    addChords ({ { 60, "Maj" }, { 57, "min" }, { 65, "Maj" }, { 67, "Maj" } });
    drain();

    const auto pressAndRelease = [&] (int i)
    {
        row().mouseDown (rowEvent (cellCentre (i), leftButton));
        const auto ons = drain();
        row().mouseUp (rowEvent (cellCentre (i), {}));
        drain();
        std::vector<int> notes;

        for (const auto& n : ons)
            notes.push_back (n.note);

        std::sort (notes.begin(), notes.end());
        return notes;
    };

    EXPECT_EQ (names(), juce::StringArray ({ "CMaj", "Amin", "FMaj", "GMaj" }));
    EXPECT_EQ (pressAndRelease (1), (std::vector<int> { 57, 60, 64 }));
    EXPECT_EQ (row().getControlText (Row::voiceLeadingControl), "Voice Lead: Off");

    clickControl (Row::voiceLeadingControl);
    EXPECT_TRUE (progression().voiceLeading);
    EXPECT_EQ (row().getControlText (Row::voiceLeadingControl), "Voice Lead: On");

    // Each chord moves least from the one before: A minor over C, F major over C, G major over B
    // (notes as the keys sit, lowest first).
    EXPECT_EQ (names(), juce::StringArray ({ "CMaj", "Amin(C)", "FMaj(C)", "GMaj(B)" }));
    EXPECT_EQ (pressAndRelease (1), (std::vector<int> { 60, 64, 69 }));
    EXPECT_EQ (pressAndRelease (2), (std::vector<int> { 60, 65, 69 }));
    EXPECT_EQ (pressAndRelease (3), (std::vector<int> { 59, 62, 67 }));

    // The slots keep their own chords: off again, they sound as added.
    clickControl (Row::voiceLeadingControl);
    EXPECT_EQ (names(), juce::StringArray ({ "CMaj", "Amin", "FMaj", "GMaj" }));
    EXPECT_EQ (pressAndRelease (3), (std::vector<int> { 67, 71, 74 }));
}

// A file drag started from a held slot can keep its release from the row (X11's drag grabs the
// pointer): the slot's notes must not hang.
TEST_F (ProgressionPage, AHeldSlotWhoseReleaseNeverArrivesStopsOnceTheButtonIsUp)
{
    addChords ({ { 60, "Maj" } });
    drain();

    row().mouseDown (rowEvent (cellCentre (0), leftButton));
    EXPECT_EQ (drain().size(), 3u);
    EXPECT_EQ (page().getNumSlotNotesHeld(), 3);

    // Held for as long as the button is.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (200);
    EXPECT_EQ (page().getNumSlotNotesHeld(), 3);

    juce::ModifierKeys::currentModifiers = {};
    EXPECT_TRUE (runMessageLoopUntil ([&]
                                      { return page().getNumSlotNotesHeld() == 0; }));
    EXPECT_EQ (drain(), (std::vector<SentNote> { { false, 1, 60, 100 }, { false, 1, 64, 100 }, { false, 1, 67, 100 } }));

    // A Ctrl-drag from a held slot stops it before the file drag begins.
    page().startFileDrag = [&] (const juce::File&)
    { EXPECT_EQ (page().getNumSlotNotesHeld(), 0); };
    const auto start = cellCentre (0);
    row().mouseDown (rowEvent (start, leftButton | ctrlKey));
    EXPECT_EQ (page().getNumSlotNotesHeld(), 3);
    row().mouseDrag (rowEvent (start + juce::Point<int> (0, -20), leftButton | ctrlKey, start));
    EXPECT_EQ (page().getNumSlotNotesHeld(), 0);
    EXPECT_EQ (drain().size(), 6u);
}

TEST_F (ProgressionPage, AWindowClosedOnAHeldSlotLeavesNothingSounding)
{
    addChords ({ { 60, "Maj" } });
    drain();
    row().mouseDown (rowEvent (cellCentre (0), leftButton));
    editor.reset();

    int sounding = 0;

    for (const auto& note : drain())
        sounding += note.isNoteOn ? 1 : -1;

    EXPECT_EQ (sounding, 0);
    openWindow();
}

//==============================================================================
TEST_F (ProgressionPage, EditsGoToTheKeptStateAndTellTheHost)
{
    addChords ({ { 60, "Maj" }, { 67, "Maj" } });
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (processor->getInstrumentState().progression, progression());

    const auto before = notifications.count;
    wheelOverCell (1, 1.0f);
    EXPECT_TRUE (runMessageLoopUntil ([&]
                                      { return notifications.count > before; }));
    EXPECT_EQ (processor->getInstrumentState().progression.slots[1].lengthBeats, 6.0);

    // Selection is kept too (the window reopened shows it), without telling the host.
    clickCell (0);
    EXPECT_EQ (processor->getInstrumentState().progression.selected, 0);

    const auto kept = progression();
    editor.reset();
    openWindow();
    EXPECT_EQ (progression(), kept);
    EXPECT_EQ (progression().selected, 0);
    EXPECT_TRUE (top().isShown (Top::progressionItem));
}

TEST_F (ProgressionPage, AppliedStateShowsItsProgressionOnAPageMadeOrNotYetMade)
{
    Progression kept;
    ProgressionSlot slot;
    slot.notes = { 62, 65, 69 };
    slot.hasChord = true;
    slot.chord.root = 62;
    slot.chord.chordType = "min";
    kept.add (slot);
    slot.lengthBeats = 2.0;
    kept.add (slot);
    kept.selected = 1;
    kept.voiceLeading = true;

    auto state = top().captureState();
    state.progression = kept;
    state.mode = 0;
    top().applyState (state);
    EXPECT_EQ (progression(), kept);
    EXPECT_EQ (top().captureState().progression, kept);
    EXPECT_EQ (row().getControlText (Row::voiceLeadingControl), "Voice Lead: On");

    // Kept state is no edit: nothing to undo.
    EXPECT_FALSE (page().getUndoManager().canUndo());

    // A window whose page was never made keeps it too.
    processor->setInstrumentState (state, false);
    editor.reset();
    editor.reset (dynamic_cast<ZuviChord2AudioProcessorEditor*> (processor->createEditor()));
    EXPECT_EQ (top().captureState().progression, kept);
    EXPECT_EQ (page().getProgression(), kept);
}

//==============================================================================
TEST_F (ProgressionPage, TheRowDragsOutAsOneFileAndAnEmptyRowDragsNothing)
{
    std::vector<juce::File> dragged;
    page().startFileDrag = [&] (const juce::File& file)
    { dragged.push_back (file); };

    const auto start = cellCentre (0);
    const auto ctrlDrag = [&] (int dx)
    {
        row().mouseDown (rowEvent (start, leftButton | ctrlKey));
        row().mouseDrag (rowEvent (start + juce::Point<int> (dx, 0), leftButton | ctrlKey, start));
        row().mouseUp (rowEvent (start + juce::Point<int> (dx, 0), ctrlKey, start));
    };

    ctrlDrag (20);
    EXPECT_TRUE (dragged.empty());
    EXPECT_EQ (lastLine(), Page::getEmptyDragText());

    addChords ({ { 60, "Maj" }, { 57, "min" } });
    ctrlDrag (10);
    EXPECT_TRUE (dragged.empty());

    ctrlDrag (11);
    ASSERT_EQ (dragged.size(), 1u);
    EXPECT_TRUE (dragged[0].existsAsFile());
    EXPECT_TRUE (dragged[0].isAChildOf (exportBase));
    EXPECT_EQ (dragged[0].getFileExtension(), ".mid");

    juce::FileInputStream in (dragged[0]);
    juce::MidiFile midi;
    ASSERT_TRUE (midi.readFrom (in));
    ASSERT_EQ (midi.getNumTracks(), 1);
    int noteOns = 0;

    for (const auto* event : *midi.getTrack (0))
        noteOns += event->message.isNoteOn() ? 1 : 0;

    EXPECT_EQ (noteOns, 6);

    // Without Ctrl a drag moves no file: it would move a slot.
    row().mouseDown (rowEvent (start, leftButton));
    row().mouseDrag (rowEvent (start + juce::Point<int> (30, 0), leftButton, start));
    row().mouseUp (rowEvent (start + juce::Point<int> (30, 0), {}, start));
    EXPECT_EQ (dragged.size(), 1u);
}

//==============================================================================
/** The slot row filled with long names, for the drawing checks. */
void fillWithLongChords (Page& page)
{
    Progression filled;
    const char* types[] = { "m7¯5", "△7sus4", "m△7Add13¯", "7Add9¯", "Maj", "sus4△7Add9¯", "dim", "m7" };

    for (int i = 0; i < Progression::maxSlots; ++i)
    {
        ProgressionSlot slot;
        slot.hasChord = true;
        slot.chord.root = 61 + (i * 7) % 12;
        slot.chord.chordType = juce::String (juce::CharPointer_UTF8 (types[i % 8]));
        slot.chord.inversion = i % 3;
        slot.notes = { slot.chord.root + 4, slot.chord.root + 7, slot.chord.root + 12 };
        slot.lengthBeats = Progression::lengthChoices[(size_t) (i % 7)];
        filled.add (slot);
    }

    filled.selected = 3;
    page.setProgression (filled);
}

/** The windows sizes the checks draw at: every corner and between. */
const juce::Rectangle<int> windowSizes[] = { { 400, 247 }, { 400, 618 }, { 1000, 247 }, { 1000, 618 }, { 647, 400 }, { 520, 320 }, { 800, 500 } };

TEST_F (ProgressionPage, EverySlotIsLegibleAndClearOfTheOthersAtEveryWindowSizeInBothLanguages)
{
    for (const auto english : { true, false })
    {
        if ((chordTextLanguage.load() == 1) != english)
            top().toggleLanguage();

        for (const auto& size : windowSizes)
        {
            editor->setSize (size.getWidth(), size.getHeight());
            const auto where = juce::String (size.getWidth()) + " x " + juce::String (size.getHeight()) + (english ? "" : " ja");

            for (const auto rowLength : { 0, 5, 15, 16 })
            {
                fillWithLongChords (page());
                auto kept = progression();
                kept.slots.resize ((size_t) rowLength);
                kept.selected = rowLength > 3 ? 3 : -1;
                page().setProgression (kept);

                // The row lies below the chord columns, inside the page.
                const auto rowBounds = row().getBounds();
                EXPECT_TRUE (page().getLocalBounds().contains (rowBounds)) << where;

                for (int c = 0; c < 4; ++c)
                    EXPECT_FALSE (page().getChordControl (c)->getBounds().intersects (rowBounds)) << where;

                const auto& layout = row().getLayout();
                const auto shown = juce::jmin (rowLength + 1, Progression::maxSlots);

                for (int i = 0; i < shown; ++i)
                {
                    const auto cell = layout.cells[i];
                    EXPECT_TRUE (row().getLocalBounds().contains (cell)) << where << " cell " << i;

                    for (int other = 0; other < Progression::maxSlots; ++other)
                    {
                        if (other != i)
                        {
                            EXPECT_FALSE (cell.intersects (layout.cells[other])) << where << " cells " << i << ", " << other;
                        }
                    }

                    for (const auto& control : layout.controls)
                    {
                        EXPECT_FALSE (cell.intersects (control)) << where << " cell " << i;
                    }

                    // Legible: a name at least 7 pixels high, squeezed no narrower than half.
                    const auto texts = row().getSlotTexts (i);
                    const auto fonts = Row::fitCell (cell, texts);
                    EXPECT_GE (fonts.nameHeight, 7.0f) << where << " " << texts.name;
                    EXPECT_GE (fonts.nameScale, 0.5f) << where << " " << texts.name;
                    EXPECT_GE (fonts.detailHeight, 6.0f) << where;
                    EXPECT_TRUE (cell.contains (fonts.nameArea)) << where;
                    EXPECT_TRUE (cell.contains (fonts.detailArea)) << where;
                    EXPECT_FALSE (fonts.nameArea.intersects (fonts.detailArea)) << where;
                }

                // Drawn: text lies inside every shown cell, and nothing crosses the gaps between
                // cells (their one-pixel edges show the row's background).
                const auto image = row().createComponentSnapshot (row().getLocalBounds(), true, 1.0f);
                const auto background = juce::Colour (0xFF404040);

                for (int i = 0; i < shown; ++i)
                {
                    const auto cell = layout.cells[i];
                    int edgeInk = 0, nameInk = 0;

                    for (int y = cell.getY(); y < cell.getBottom(); ++y)
                    {
                        edgeInk += coloursMatch (image.getPixelAt (cell.getX(), y), background) ? 0 : 1;
                        edgeInk += coloursMatch (image.getPixelAt (cell.getRight() - 1, y), background) ? 0 : 1;
                    }

                    const auto nameArea = Row::fitCell (cell, row().getSlotTexts (i)).nameArea;

                    for (int y = nameArea.getY(); y < nameArea.getBottom(); ++y)
                        for (int x = nameArea.getX(); x < nameArea.getRight(); ++x)
                            nameInk += image.getPixelAt (x, y).getBrightness() < 0.55f ? 1 : 0;   // the frame is 0.8 and lighter

                    EXPECT_EQ (edgeInk, 0) << where << " cell " << i;
                    EXPECT_GT (nameInk, 8) << where << " cell " << i << " shows no name";
                }
            }
        }
    }
}

/** Screenshots of the page for the README, in the build's screenshots folder (or
    $ZUVI_SCREENSHOT_DIR). */
TEST_F (ProgressionPage, Screenshots)
{
    auto folder = juce::File (ZUVI_BINARY_DIR).getChildFile ("screenshots");

    if (const auto* dir = std::getenv ("ZUVI_SCREENSHOT_DIR"))
        folder = juce::File (juce::String (dir));

    ASSERT_TRUE (folder.createDirectory());

    const auto write = [&] (const juce::String& name)
    {
        const auto image = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
        auto file = folder.getChildFile (name);
        file.deleteFile();
        juce::FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk());
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
    };

    // C - Am7 - F - G7 in C, one bar each but a half-bar F and G.
    addChords ({ { 60, "Maj" }, { 57, "m7" }, { 65, "Maj" }, { 67, "7" } });
    wheelOverCell (2, -1.0f);
    wheelOverCell (2, -1.0f);
    wheelOverCell (3, -1.0f);
    wheelOverCell (3, -1.0f);
    clickCell (1);
    row().mouseMove (rowEvent (cellCentre (4), {}));
    write ("progression-mode.png");

    editor->setSize (400, 247);
    write ("progression-mode-smallest.png");

    fillWithLongChords (page());
    editor->setSize (1000, 618);
    write ("progression-mode-full.png");
    editor->setSize (400, 247);
    write ("progression-mode-full-smallest.png");

    // C - Am - F - G voice-led.
    page().setProgression ({});
    editor->setSize (647, 400);
    addChords ({ { 60, "Maj" }, { 57, "min" }, { 65, "Maj" }, { 67, "Maj" } });
    clickControl (Row::voiceLeadingControl);
    row().mouseExit (rowEvent ({ 0, 0 }, {}));
    write ("progression-mode-voice-leading.png");

    top().toggleLanguage();
    editor->setSize (647, 400);
    write ("progression-mode-japanese.png");
}

}   // namespace progression_page
}   // namespace zuvi::test
