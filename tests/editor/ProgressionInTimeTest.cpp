// The progression page's controls of playing in time (Play / Stop, the tempo, Sync, Capture) with
// real mouse events, drawn legibly at every window size in both languages; the window following a
// progression that the processor plays with a host's play head or on its own clock (the sounding
// slot pressed on the page, named on the line elsewhere, nothing told to the host); and capture
// of the chords played from the window and from the keys, as undoable edits of the row.

#include "tests/support/DefaultPanelTestSupport.h"

#include "editor/ZuviChord2AudioProcessorEditor.h"
#include "editor/_zuviChord_ChordButton.h"
#include "editor/_zuviChord_MidiInButton.h"
#include "editor/_zuviChord_ProgressionRow.h"
#include "harmony/PitchNames.h"
#include "plugin/ZuviChord2AudioProcessor.h"
#include "tests/support/ChordStateTestSupport.h"
#include "tests/support/ProgressionTestSupport.h"

#include <cstdlib>
#include <memory>

namespace zuvi::test
{
namespace progression_in_time
{

using Top = ZuviChordComponent_Top;
using Page = ZuviChordComponent_Progression;
using Row = Page::_zuviChord_ProgressionRow;

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 480;   // 100 blocks a second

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

/** The processor as the plug-in entry makes it, run by a host whose play head the test moves, with
    its window open on the progression page. */
struct ProgressionInTime : public ::testing::Test
{
    ProgressionInTime()
        : processor (dynamic_cast<ZuviChord2AudioProcessor*> (createPluginFilter()))
    {
        processor->setPlayHead (&head);
        processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor->prepareToPlay (sampleRate, blockSize);
        processor->addListener (&notifications);
        head.playing = false;
        openWindow();
    }

    ~ProgressionInTime() override
    {
        juce::ModifierKeys::currentModifiers = {};

        if (editor != nullptr && (chordTextLanguage.load() == 1) != wasEnglish)
            top().toggleLanguage();

        editor.reset();
        processor->removeListener (&notifications);
        processor->setPlayHead (nullptr);
    }

    void openWindow()
    {
        editor.reset (dynamic_cast<ZuviChord2AudioProcessorEditor*> (processor->createEditor()));
        ASSERT_NE (editor, nullptr);
        top().showMode (Top::progressionItem);
        top().getMenuBar().notificationText.setCapacity (200);
    }

    Top& top() { return editor->getTop(); }
    Page& page() { return top().getProgressionPage(); }
    Row& row() { return page().getRow(); }
    const Progression& progression() { return page().getProgression(); }
    ProgressionPlayer& player() { return processor->getProgressionPlayer(); }
    juce::StringArray lines() { return top().getMenuBar().notificationText.getLines(); }

    //==============================================================================
    juce::MouseEvent rowEvent (juce::Point<int> at, juce::ModifierKeys mods, std::optional<juce::Point<int>> down = {})
    {
        juce::ModifierKeys::currentModifiers = mods;
        return makeMouseEvent (row(), at.toFloat(), mods, down.has_value() ? std::optional<juce::Point<float>> (down->toFloat()) : std::nullopt);
    }

    juce::Point<int> controlCentre (Row::Control c) { return row().getLayout().controls[c].getCentre(); }
    juce::Point<int> cellCentre (int i) { return row().getLayout().cells[i].getCentre(); }

    void clickAt (juce::Point<int> at)
    {
        row().mouseDown (rowEvent (at, leftButton));
        row().mouseUp (rowEvent (at, {}));
        juce::ModifierKeys::currentModifiers = {};
    }

    void clickControl (Row::Control c) { clickAt (controlCentre (c)); }

    void wheelOver (juce::Point<int> at, float deltaY)
    {
        row().mouseWheelMove (rowEvent (at, {}), juce::MouseWheelDetails { 0.0f, deltaY, false, false, false });
    }

    /** Adds chords by root on the page's panel with presses on the "add" slot. */
    void addChords (std::initializer_list<std::pair<int, const char*>> chords)
    {
        for (const auto& [root, type] : chords)
        {
            page().chordRoot = root;
            page().setChordType (type);
            clickAt (cellCentre (progression().size()));
        }
    }

    /** Blocks of the host: what they sent, as note events. */
    std::vector<SentNote> runBlocks (int count, const std::vector<juce::MidiMessage>& firstInput = {})
    {
        std::vector<SentNote> sent;
        juce::AudioBuffer<float> audio (2, blockSize);

        for (int block = 0; block < count; ++block)
        {
            juce::MidiBuffer midi;

            if (block == 0)
                for (const auto& message : firstInput)
                    midi.addEvent (message, 0);

            processor->processBlock (audio, midi);

            if (head.playing && head.ppq.has_value())
                head.ppq = *head.ppq + blockSize / sampleRate * head.bpm / 60.0;

            for (const auto metadata : midi)
            {
                const auto message = metadata.getMessage();

                if (message.isNoteOnOrOff())
                    sent.push_back ({ message.isNoteOn(), message.getChannel(), message.getNoteNumber(), (int) message.getVelocity() });
            }
        }

        return sent;
    }

    /** Runs blocks until the processor's player sounds the slot (at most `limit` blocks). */
    bool runUntilSounding (int slot, int limit = 2000)
    {
        for (int block = 0; block < limit; ++block)
        {
            if (player().getSoundingSlot() == slot)
                return true;

            runBlocks (1);
        }

        return player().getSoundingSlot() == slot;
    }

    /** Lets the host's notifications of earlier changes arrive. */
    void settle() { juce::MessageManager::getInstance()->runDispatchLoopUntil (30); }

    std::unique_ptr<ZuviChord2AudioProcessor> processor;
    std::unique_ptr<ZuviChord2AudioProcessorEditor> editor;
    TestPlayHead head;
    HostNotifications notifications;
    const bool wasEnglish = chordTextLanguage.load() == 1;
};

/** True when the pixel is the green of a pressed slot's frame. */
bool isPressedGreen (juce::Colour c)
{
    return c.getGreen() > c.getRed() + 60 && c.getGreen() > c.getBlue() + 40;
}

/** A point on a cell's frame clear of its texts and of the selection's red frame. */
juce::Point<int> framePoint (juce::Rectangle<int> cell)
{
    return { cell.getX() + 3, cell.getY() + 4 };
}

//==============================================================================
TEST_F (ProgressionInTime, SyncIsOnByDefaultAndItsSwitchIsKeptAndReachesThePlayer)
{
    EXPECT_TRUE (page().isSyncOn());
    EXPECT_EQ (row().getControlText (Row::syncControl), "Sync: On");

    addChords ({ { 60, "Maj" }, { 65, "Maj" } });
    settle();
    const auto before = notifications.count;

    clickControl (Row::syncControl);
    EXPECT_FALSE (page().isSyncOn());
    EXPECT_EQ (row().getControlText (Row::syncControl), "Sync: Off");
    EXPECT_FALSE (processor->getInstrumentState().progressionSync);
    EXPECT_TRUE (runMessageLoopUntil ([&]
                                      { return notifications.count > before; }));

    // With Sync off the host's transport plays nothing.
    head.playing = true;
    head.ppq = 0.0;
    EXPECT_TRUE (runBlocks (20).empty());
    EXPECT_EQ (player().getClock(), ProgressionPlayer::Clock::none);

    // Kept: a new window shows it, and turning it on again lets the host's clock in.
    editor.reset();
    openWindow();
    EXPECT_FALSE (page().isSyncOn());
    clickControl (Row::syncControl);
    EXPECT_TRUE (processor->getInstrumentState().progressionSync);
    EXPECT_FALSE (runBlocks (2).empty());
    EXPECT_EQ (player().getClock(), ProgressionPlayer::Clock::host);
}

TEST_F (ProgressionInTime, TheTempoMovesWithTheWheelAndADragWithinItsRangeAndIsKept)
{
    EXPECT_EQ (page().getTempo(), 120);
    EXPECT_EQ (row().getControlText (Row::tempoControl), "120 BPM");

    const auto tempo = controlCentre (Row::tempoControl);

    for (int i = 0; i < 3; ++i)
        wheelOver (tempo, 1.0f);

    EXPECT_EQ (page().getTempo(), 123);
    EXPECT_EQ (processor->getInstrumentState().progressionTempo, 123);
    EXPECT_TRUE (lines()[0].contains ("123 BPM")) << lines()[0];

    wheelOver (tempo, -1.0f);
    EXPECT_EQ (page().getTempo(), 122);

    // A drag up by ten steps' pixels is ten BPM faster, down slower; the press alone changes nothing.
    row().mouseDown (rowEvent (tempo, leftButton));
    EXPECT_EQ (page().getTempo(), 122);
    row().mouseDrag (rowEvent (tempo - juce::Point<int> (0, 10 * Row::pixelsPerTempoStep), leftButton, tempo));
    EXPECT_EQ (page().getTempo(), 132);
    row().mouseDrag (rowEvent (tempo + juce::Point<int> (0, 5 * Row::pixelsPerTempoStep), leftButton, tempo));
    EXPECT_EQ (page().getTempo(), 117);
    row().mouseUp (rowEvent (tempo + juce::Point<int> (0, 5 * Row::pixelsPerTempoStep), {}, tempo));
    EXPECT_EQ (processor->getInstrumentState().progressionTempo, 117);
    EXPECT_EQ (progression().size(), 0);   // no edit of the row

    // The ends hold: no wrap-around from 240 to 40.
    for (const auto& [delta, end] : { std::pair { 1.0f, 240 }, std::pair { -1.0f, 40 } })
    {
        for (int i = 0; i < 250; ++i)
            wheelOver (tempo, delta);

        EXPECT_EQ (page().getTempo(), end);
        EXPECT_EQ (processor->getInstrumentState().progressionTempo, end);
    }

    row().mouseDown (rowEvent (tempo, leftButton));
    row().mouseDrag (rowEvent (tempo + juce::Point<int> (0, 400), leftButton, tempo));
    row().mouseUp (rowEvent (tempo + juce::Point<int> (0, 400), {}, tempo));
    EXPECT_EQ (page().getTempo(), 40);

    wheelOver (tempo, 1.0f);
    editor.reset();
    openWindow();
    EXPECT_EQ (page().getTempo(), 41);
    EXPECT_EQ (row().getControlText (Row::tempoControl), "41 BPM");
}

TEST_F (ProgressionInTime, PlayAndStopRunTheOwnClockAndFollowTheProcessor)
{
    addChords ({ { 60, "Maj" }, { 57, "min" } });
    settle();
    const auto before = notifications.count;

    EXPECT_EQ (row().getControlText (Row::playControl), "Play");
    clickControl (Row::playControl);
    EXPECT_TRUE (player().isOwnClockPlaying());
    EXPECT_EQ (row().getControlText (Row::playControl), "Stop");

    // The host's transport stopped: the own clock plays the first slot at once.
    const auto sent = runBlocks (1);
    EXPECT_EQ (sent, (std::vector<SentNote> { { true, 1, 60, 100 }, { true, 1, 64, 100 }, { true, 1, 67, 100 } }));
    EXPECT_EQ (player().getClock(), ProgressionPlayer::Clock::own);

    clickControl (Row::playControl);
    EXPECT_FALSE (player().isOwnClockPlaying());
    EXPECT_EQ (row().getControlText (Row::playControl), "Play");
    EXPECT_EQ (runBlocks (1).size(), 3u);   // the three note-offs
    EXPECT_TRUE (runBlocks (200).empty());

    // The host's transport takes over with Sync on: the processor ends Play, and the page follows.
    clickControl (Row::playControl);
    runBlocks (2);
    head.playing = true;
    head.ppq = 0.0;
    runBlocks (1);
    EXPECT_FALSE (player().isOwnClockPlaying());
    EXPECT_TRUE (runMessageLoopUntil ([&]
                                      { return row().getControlText (Row::playControl) == "Play"; }));
    EXPECT_EQ (player().getClock(), ProgressionPlayer::Clock::host);
    EXPECT_TRUE (lines().contains (Top::getHostTakesOverText())) << lines().joinIntoString (" | ");

    // Playing tells the host of no change.
    settle();
    EXPECT_EQ (notifications.count, before);
}

TEST_F (ProgressionInTime, CaptureIsOffInEveryNewWindowAndItsSwitchIsNotKept)
{
    EXPECT_FALSE (page().isCapturing());
    EXPECT_EQ (row().getControlText (Row::captureControl), "Capture: Off");

    const auto kept = processor->getInstrumentState();
    clickControl (Row::captureControl);
    EXPECT_TRUE (page().isCapturing());
    EXPECT_EQ (row().getControlText (Row::captureControl), "Capture: On");
    EXPECT_EQ (processor->getInstrumentState(), kept);

    editor.reset();
    openWindow();
    EXPECT_FALSE (page().isCapturing());
}

//==============================================================================
TEST_F (ProgressionInTime, TheWindowShowsTheSlotThatSoundsAsTheHostPlaysAndNamesItOnOtherPages)
{
    addChords ({ { 60, "Maj" }, { 57, "min" }, { 65, "Maj" }, { 67, "Maj" } });

    // One beat each.
    for (int i = 0; i < 4; ++i)
        for (int step = 0; step < 3; ++step)
            wheelOver (cellCentre (i), -1.0f);

    ASSERT_EQ (progression().slots[3].lengthBeats, 1.0);
    page().selectSlot (-1);
    settle();
    auto before = notifications.count;

    head.playing = true;
    head.ppq = 0.0;
    head.bpm = 120.0;
    head.numerator = 3;
    head.denominator = 4;
    ASSERT_TRUE (runUntilSounding (1));

    EXPECT_TRUE (runMessageLoopUntil ([&]
                                      { return page().getSoundingSlot() == 1; }));
    auto image = row().createComponentSnapshot (row().getLocalBounds(), true, 1.0f);
    EXPECT_TRUE (isPressedGreen (image.getPixelAt (framePoint (row().getLayout().cells[1]).x, framePoint (row().getLayout().cells[1]).y)));
    EXPECT_FALSE (isPressedGreen (image.getPixelAt (framePoint (row().getLayout().cells[0]).x, framePoint (row().getLayout().cells[0]).y)));

    // The host's time signature counts the bars: the fourth slot starts at bar 2, beat 1.
    EXPECT_EQ (page().timeSignatureNumerator, 3);
    EXPECT_EQ (row().getSlotTexts (3).start, "2.1");
    EXPECT_EQ (page().tempoBpm, 120.0);

    // On the page the line is left to the page's own texts.
    EXPECT_FALSE (lines()[0].startsWith (Top::getPlayingText ({})));

    // Following told the host nothing.
    settle();
    EXPECT_EQ (notifications.count, before);

    // Elsewhere the line names each slot as it starts.
    top().showMode (Top::defaultItem);
    settle();
    before = notifications.count;
    ASSERT_TRUE (runUntilSounding (2));
    const auto expected = Top::getSoundingSlotText (2, page().getSlotName (2));
    EXPECT_EQ (expected, " Playing : FMaj  (slot 3)");
    EXPECT_TRUE (runMessageLoopUntil ([&]
                                      { return lines().contains (expected); }))
        << lines().joinIntoString (" | ");

    // The information page too.
    top().showInformation();
    settle();
    before = notifications.count;
    ASSERT_TRUE (runUntilSounding (3));
    const auto fourth = Top::getSoundingSlotText (3, page().getSlotName (3));
    EXPECT_TRUE (runMessageLoopUntil ([&]
                                      { return lines().contains (fourth); }))
        << lines().joinIntoString (" | ");

    // The host stops: nothing sounds, no slot shows pressed.
    head.playing = false;
    runBlocks (1);
    settle();
    EXPECT_EQ (notifications.count, before);
    top().showMode (Top::progressionItem);
    EXPECT_TRUE (runMessageLoopUntil ([&]
                                      { return page().getSoundingSlot() == -1; }));
    image = row().createComponentSnapshot (row().getLocalBounds(), true, 1.0f);

    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE (isPressedGreen (image.getPixelAt (framePoint (row().getLayout().cells[i]).x, framePoint (row().getLayout().cells[i]).y))) << i;
}

TEST_F (ProgressionInTime, FollowingRepaintsOnlyWhatChangedAndNothingWhileNothingDoes)
{
    addChords ({ { 60, "Maj" }, { 57, "min" } });
    head.playing = true;
    head.ppq = 0.0;
    ASSERT_TRUE (runUntilSounding (0));
    editor->followProgression();
    ASSERT_EQ (page().getSoundingSlot(), 0);

    auto* recorder = new RepaintRecorder (page());
    page().setCachedComponentImage (recorder);
    page().setVisible (true);
    recorder->asked.clear();

    // The host plays on within the slot.
    for (int i = 0; i < 10; ++i)
    {
        runBlocks (1);
        editor->followProgression();
    }

    ASSERT_EQ (player().getSoundingSlot(), 0);
    EXPECT_TRUE (recorder->asked.isEmpty()) << recorder->asked.getBounds().toString();

    ASSERT_TRUE (runUntilSounding (1));
    editor->followProgression();
    EXPECT_EQ (page().getSoundingSlot(), 1);

    // The two cells, nothing more.
    auto cells = row().getLayout().cells[0].getUnion (row().getLayout().cells[1]).translated (row().getX(), row().getY());
    EXPECT_FALSE (recorder->asked.isEmpty());
    EXPECT_TRUE (cells.contains (recorder->asked.getBounds())) << recorder->asked.getBounds().toString();
    page().setCachedComponentImage (nullptr);
}

TEST_F (ProgressionInTime, TheOwnClockIsFollowedAndAWindowOpenedWhilePlayingShowsItAtOnce)
{
    addChords ({ { 60, "Maj" }, { 57, "min" } });
    processor->setProgressionPlaying (true);
    ASSERT_TRUE (runUntilSounding (0));

    EXPECT_TRUE (runMessageLoopUntil ([&]
                                      { return page().getSoundingSlot() == 0 && row().getControlText (Row::playControl) == "Stop"; }));

    editor.reset();
    ASSERT_TRUE (runUntilSounding (1));
    openWindow();
    EXPECT_EQ (page().getSoundingSlot(), 1);
    EXPECT_EQ (row().getControlText (Row::playControl), "Stop");
    processor->setProgressionPlaying (false);
}

//==============================================================================
TEST_F (ProgressionInTime, ChordsPressedInTheWindowAreCapturedWithTheirHoldInBeats)
{
    // A host that tells no tempo until the end: the page's counts.
    head.bpm = 0.0;
    double now = 100.0;
    page().captureClock = [&]
    { return now; };
    clickControl (Row::captureControl);

    auto& column = *page().getChordControl (2);

    // (hold in seconds at the page's tempo, the length it gives; nullopt: not captured).
    struct Case
    {
        int tempo;
        double seconds;
        std::optional<double> beats;
    };

    const Case cases[] = {
        { 120, 2.0, 4.0 },
        { 120, 0.25, 0.5 },
        { 120, 0.1, std::nullopt },
        { 60, 3.0, 3.0 },
        { 90, 4.0, 6.0 },
        { 240, 0.05, std::nullopt },
    };

    int expectedSize = 0;

    for (const auto& c : cases)
    {
        page().setTempo (c.tempo);
        deliverToSlot (SlotAction::enter, column, 0, {});
        const auto notes = page().getCurrentChordNotes (false);
        deliverToSlot (SlotAction::down, column, 0, leftButton);
        now += c.seconds;
        deliverToSlot (SlotAction::up, column, 0, {});

        if (! c.beats.has_value())
        {
            EXPECT_EQ (progression().size(), expectedSize) << c.tempo << " " << c.seconds;
            continue;
        }

        ASSERT_EQ (progression().size(), ++expectedSize) << c.tempo << " " << c.seconds;
        const auto& slot = progression().slots.back();
        EXPECT_EQ (slot.lengthBeats, *c.beats) << c.tempo << " " << c.seconds;
        EXPECT_EQ (slot.notes, notes);
        EXPECT_EQ (slot.velocity, 100);
        EXPECT_EQ (processor->getInstrumentState().progression, progression());
    }

    // The host's tempo counts when it tells one: 2 s at 90 BPM is three beats.
    head.bpm = 90.0;
    runBlocks (1);
    editor->followProgression();
    deliverToSlot (SlotAction::down, column, 0, leftButton);
    now += 2.0;
    deliverToSlot (SlotAction::up, column, 0, {});
    ASSERT_EQ (progression().size(), ++expectedSize);
    EXPECT_EQ (progression().slots.back().lengthBeats, 3.0);

    // A slot's press is no new chord.
    clickAt (cellCentre (0));
    now += 2.0;
    EXPECT_EQ (progression().size(), expectedSize);

    // A Shift-click adds its chord once, not a second time by the capture.
    deliverToSlot (SlotAction::down, column, 0, leftButton | shiftKey);
    now += 2.0;
    deliverToSlot (SlotAction::up, column, 0, shiftKey);
    ASSERT_EQ (progression().size(), ++expectedSize);
    EXPECT_EQ (progression().slots.back().lengthBeats, Progression::defaultLength);
    EXPECT_TRUE (progression().slots.back().hasChord);

    // A chord button on another page is captured too.
    top().showMode (Top::defaultItem);
    auto& other = *top().getDefaultPanel().getChordControl (1);
    deliverToSlot (SlotAction::enter, other, 1, {});
    deliverToSlot (SlotAction::down, other, 1, leftButton);
    now += 0.6;   // 0.9 beats at the host's 90 BPM
    deliverToSlot (SlotAction::up, other, 1, {});
    ASSERT_EQ (progression().size(), ++expectedSize);
    EXPECT_EQ (progression().slots.back().notes, top().getDefaultPanel().getCurrentChordNotes (false));
    EXPECT_EQ (progression().slots.back().lengthBeats, 1.0);
    top().showMode (Top::progressionItem);

    // Each capture is an edit of its own.
    EXPECT_TRUE (page().undo());
    EXPECT_EQ (progression().size(), expectedSize - 1);
    EXPECT_TRUE (page().redo());
    EXPECT_EQ (progression().size(), expectedSize);

    // Off: nothing more.
    clickControl (Row::captureControl);
    deliverToSlot (SlotAction::down, column, 0, leftButton);
    now += 2.0;
    deliverToSlot (SlotAction::up, column, 0, {});
    EXPECT_EQ (progression().size(), expectedSize);
}

TEST_F (ProgressionInTime, ChordsOfTheKeysAreCapturedWithTheTimesOfTheirSamples)
{
    clickControl (Row::captureControl);
    runBlocks (2);
    editor->followHeldKeys();

    const auto hold = [&] (const juce::Array<int>& keys, int blocks, juce::uint8 velocity = 90)
    {
        std::vector<juce::MidiMessage> on, off;

        for (const auto key : keys)
        {
            on.push_back (juce::MidiMessage::noteOn (1, key, velocity));
            off.push_back (juce::MidiMessage::noteOff (1, key));
        }

        runBlocks (1, on);
        runBlocks (blocks - 1);
        runBlocks (1, off);
        editor->followHeldKeys();
    };

    // MIDI In "Chord": one key, its chord, held one second at 120 BPM: two beats.
    hold ({ 60 }, 100);
    ASSERT_EQ (progression().size(), 1);
    EXPECT_EQ (progression().slots[0].lengthBeats, 2.0);
    EXPECT_EQ (progression().slots[0].velocity, 90);
    EXPECT_GE (progression().slots[0].notes.size(), 3);

    // Thru: the held notes as one chord, one and a half seconds: three beats.
    top().setMidiIn ((int) MidiInMode::thru);
    runBlocks (1);
    hold ({ 57, 60, 64 }, 150);
    ASSERT_EQ (progression().size(), 2);
    EXPECT_EQ (progression().slots[1].notes, (juce::Array<int> { 57, 60, 64 }));
    EXPECT_EQ (progression().slots[1].lengthBeats, 3.0);

    // Held too briefly (a tenth of a beat): nothing.
    hold ({ 62, 65, 69 }, 5);
    EXPECT_EQ (progression().size(), 2);

    // The host's tempo counts: half a second at 60 BPM is half a beat.
    head.bpm = 60.0;
    runBlocks (1);
    editor->followProgression();
    hold ({ 55, 59, 62 }, 50);
    ASSERT_EQ (progression().size(), 3);
    EXPECT_EQ (progression().slots[2].lengthBeats, 0.5);

    // The keys of "Progression" play slots, which is no new chord.
    top().setMidiIn ((int) MidiInMode::progression);
    runBlocks (1);
    hold ({ 60 }, 100);
    EXPECT_EQ (progression().size(), 3);

    EXPECT_EQ (processor->getInstrumentState().progression, progression());
    EXPECT_TRUE (page().undo());
    EXPECT_EQ (progression().size(), 2);
}

//==============================================================================
const juce::Rectangle<int> windowSizes[] = { { 400, 247 }, { 400, 618 }, { 1000, 247 }, { 1000, 618 }, { 647, 400 }, { 520, 320 }, { 800, 500 }, { 460, 500 } };

void fillRow (Page& page, int slots)
{
    Progression filled;

    for (int i = 0; i < slots; ++i)
    {
        ProgressionSlot slot;
        slot.hasChord = true;
        slot.chord.root = 60 + (i * 5) % 12;
        slot.chord.chordType = i % 2 == 0 ? "m7" : "Maj";
        slot.notes = { slot.chord.root, slot.chord.root + 4, slot.chord.root + 7 };
        slot.lengthBeats = 2.0;
        filled.add (slot);
    }

    page.setProgression (filled);
}

TEST_F (ProgressionInTime, TheControlsAndTheSoundingSlotAreLegibleAndClearAtEveryWindowSizeInBothLanguages)
{
    for (const auto english : { true, false })
    {
        if ((chordTextLanguage.load() == 1) != english)
            top().toggleLanguage();

        for (const auto& size : windowSizes)
        {
            editor->setSize (size.getWidth(), size.getHeight());
            const auto where = juce::String (size.getWidth()) + " x " + juce::String (size.getHeight()) + (english ? "" : " ja");

            fillRow (page(), 6);
            page().showSoundingSlot (2);

            // Both looks of every switch.
            for (const auto switched : { false, true })
            {
                page().showOwnClockPlaying (switched);
                page().setCapturing (switched);
                page().setSync (! switched);
                page().setTempo (switched ? 240 : 40);

                const auto& layout = row().getLayout();
                const auto image = row().createComponentSnapshot (row().getLocalBounds(), true, 1.0f);

                for (int c = 0; c < Row::numControls; ++c)
                {
                    const auto area = layout.controls[c];
                    EXPECT_TRUE (row().getLocalBounds().contains (area)) << where << " control " << c;

                    for (int other = c + 1; other < Row::numControls; ++other)
                        EXPECT_FALSE (area.intersects (layout.controls[other])) << where << " controls " << c << ", " << other;

                    for (const auto& cell : layout.cells)
                        EXPECT_FALSE (area.intersects (cell)) << where << " control " << c;

                    // Legible: at least 8 pixels high, squeezed no narrower than 0.85, inside its place.
                    const auto text = row().getControlText ((Row::Control) c);
                    const auto font = Row::fitControlText (area, text);
                    EXPECT_GE (font.getHeight(), 8.0f) << where << " " << text;
                    EXPECT_GE (font.getHorizontalScale(), 0.85f) << where << " " << text;
                    EXPECT_LE (font.getStringWidthFloat (text), (float) area.getWidth() - 3.0f) << where << " " << text;

                    int ink = 0;

                    for (int y = area.getY(); y < area.getBottom(); ++y)
                        for (int x = area.getX(); x < area.getRight(); ++x)
                            ink += image.getPixelAt (x, y).getBrightness() < 0.3f ? 1 : 0;

                    EXPECT_GT (ink, 10) << where << " " << text << " shows no label";
                }

                // The sounding slot is drawn pressed, the others not.
                for (int i = 0; i < 6; ++i)
                {
                    const auto at = framePoint (layout.cells[i]);
                    EXPECT_EQ (isPressedGreen (image.getPixelAt (at.x, at.y)), i == 2) << where << " slot " << i;
                }
            }

            page().showSoundingSlot (-1);
            page().setCapturing (false);
        }
    }
}

/** Screenshots for the README, in the build's screenshots folder (or $ZUVI_SCREENSHOT_DIR). */
TEST_F (ProgressionInTime, Screenshots)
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

    // C - Am7 - F - G7, the own clock playing the second slot at 96 BPM.
    editor->setSize (647, 400);
    addChords ({ { 60, "Maj" }, { 57, "m7" }, { 65, "Maj" }, { 67, "7" } });
    page().selectSlot (-1);

    for (int i = 0; i < 24; ++i)
        wheelOver (controlCentre (Row::tempoControl), -1.0f);

    clickControl (Row::playControl);
    ASSERT_TRUE (runUntilSounding (1));
    ASSERT_TRUE (runMessageLoopUntil ([&]
                                      { return page().getSoundingSlot() == 1; }));
    row().mouseMove (rowEvent (controlCentre (Row::tempoControl), {}));
    write ("progression-mode-playing.png");

    editor->setSize (400, 247);
    write ("progression-mode-playing-smallest.png");
    editor->setSize (400, 618);
    write ("progression-mode-playing-narrow.png");

    // Capture on, in Japanese.
    editor->setSize (647, 400);
    clickControl (Row::captureControl);
    row().mouseExit (rowEvent ({ 0, 0 }, {}));
    top().toggleLanguage();
    write ("progression-mode-capture-japanese.png");
    top().toggleLanguage();

    // Another page names the slot as it starts.
    top().showMode (Top::defaultItem);
    ASSERT_TRUE (runUntilSounding (2));
    ASSERT_TRUE (runMessageLoopUntil ([&]
                                      { return lines()[0] == Top::getSoundingSlotText (2, page().getSlotName (2)); }));
    write ("progression-playing-default-mode.png");

    processor->setProgressionPlaying (false);
    runBlocks (1);
}

}   // namespace progression_in_time
}   // namespace zuvi::test
