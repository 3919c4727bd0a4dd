// The window names what the held keys of the MIDI input sound: the notification line, the
// analysis keyboards laying the notes out with their bass, root and intervals, the snapshot a
// right press keeps while keys are held, and the panels' own chords coming back at the release.
// Keys go in through the processor's processBlock and the editor's timer takes them up, as in a
// host.

#include "tests/support/AnalysisPanelTestSupport.h"

#include "editor/ZuviChord2AudioProcessorEditor.h"
#include "editor/_zuviChord_MidiInButton.h"
#include "harmony/ChordAnalysis.h"
#include "harmony/PitchNames.h"
#include "plugin/ZuviChord2AudioProcessor.h"

#include <memory>

namespace zuvi::test
{
namespace held_keys_naming
{

using Top = ZuviChordComponent_Top;
constexpr int blockSize = 64;

/** The processor as the plug-in entry makes it, with its window open on a page. */
struct HeldKeysNaming : public ::testing::Test
{
    HeldKeysNaming()
        : processor (dynamic_cast<ZuviChord2AudioProcessor*> (createPluginFilter()))
    {
        processor->setRateAndBufferSizeDetails (48000.0, blockSize);
        processor->prepareToPlay (48000.0, blockSize);
        editor.reset (dynamic_cast<ZuviChord2AudioProcessorEditor*> (processor->createEditor()));
        top().getMenuBar().notificationText.setCapacity (100);
    }

    ~HeldKeysNaming() override
    {
        juce::ModifierKeys::currentModifiers = {};
        useLanguage (wasEnglish);
        editor.reset();
    }

    Top& top() { return editor->getTop(); }

    void useLanguage (bool english)
    {
        if ((chordTextLanguage.load() == 1) != english)
            top().toggleLanguage();
    }

    /** One block with these input events. */
    void play (const std::vector<juce::MidiMessage>& input = {})
    {
        juce::AudioBuffer<float> audio (2, blockSize);
        juce::MidiBuffer midi;

        for (const auto& message : input)
            midi.addEvent (message, 0);

        processor->processBlock (audio, midi);
    }

    void press (const juce::Array<int>& keys)
    {
        std::vector<juce::MidiMessage> on;

        for (const auto key : keys)
            on.push_back (juce::MidiMessage::noteOn (1, key, (juce::uint8) 90));

        play (on);
    }

    void release (const juce::Array<int>& keys)
    {
        std::vector<juce::MidiMessage> off;

        for (const auto key : keys)
            off.push_back (juce::MidiMessage::noteOff (1, key));

        play (off);
    }

    void chooseMidiIn (MidiInMode mode)
    {
        auto& panel = top().getPanel (top().getShownState().getPlayingPanel());
        auto* selector = panel.getMidiInSelector();
        ASSERT_NE (selector, nullptr);

        for (int i = 0; i < numMidiInModes && panel.getShownMidiInChoice() != (int) mode; ++i)
        {
            deliverToSlot (SlotAction::down, *selector, 0, leftButton);
            deliverToSlot (SlotAction::up, *selector, 0, leftButton);
        }

        ASSERT_EQ (processor->getInstrumentState().midiIn, (int) mode);
    }

    /** The lines the notification display keeps, newest first. */
    juce::StringArray notificationLines() { return top().getMenuBar().notificationText.getLines(); }

    /** Waits until the display keeps this text (posted since the lines were cleared). */
    ::testing::AssertionResult waitForNotification (const juce::String& text)
    {
        if (runMessageLoopUntil ([&]
                                 { return notificationLines().contains (text); }))
            return ::testing::AssertionSuccess();

        return ::testing::AssertionFailure() << "\"" << text << "\" not shown; lines: " << notificationLines().joinIntoString (" | ");
    }

    void clearNotifications() { top().getMenuBar().notificationText.setCapacity (100); }

    /** Waits until the keyboard shows notes played (or no longer does). */
    static bool waitUntilPlayed (const AnalysisKeyboard& keyboard, bool played)
    {
        return runMessageLoopUntil ([&keyboard, played]
                                    { return keyboard.isShowingPlayedChord() == played; });
    }

    static juce::Image snapshotOf (AnalysisKeyboard& board)
    {
        return board.createComponentSnapshot (board.getLocalBounds(), true, 1.0f);
    }

    ZuviChordComponent_Analysis& analysisPanel()
    {
        return dynamic_cast<ZuviChordComponent_Analysis&> (top().getPanel (Top::analysisItem));
    }

    ZuviChordComponent_AnalysisDouble& analysisDoublePanel()
    {
        return dynamic_cast<ZuviChordComponent_AnalysisDouble&> (top().getPanel (Top::analysisDoubleItem));
    }

    const bool wasEnglish = chordTextLanguage.load() == 1;
    std::unique_ptr<ZuviChord2AudioProcessor> processor;
    std::unique_ptr<ZuviChord2AudioProcessorEditor> editor;
};

//==============================================================================
/** A key of the keyboard as a held set should show it: its role and its interval above the
    root (semitones, named in the language shown). */
struct ExpectedKey
{
    int note;
    KeyLook look;
    int semitones;
};

struct Voicing
{
    const char* what;
    MidiInMode mode;
    juce::Array<int> keys;   // the keys pressed
    int mainKey;   // of the Default panel (whose chord the keys play) and the page shown
    juce::Array<int> sounding;
    const char* english;
    const char* japanese;
    int rootNote;   // -1: no root, the intervals are measured from the bass
    std::vector<ExpectedKey> layout;
};

// The Default panel plays "Maj" in root position; its key is C unless given. The window of the
// keyboard shows 57 to 80.
const Voicing voicings[] = {
    { "Chord: the panel's Maj on A", MidiInMode::chord, { 57 }, 0, { 57, 61, 64 }, "AMaj", "AMaj", 57, { { 57, KeyLook::bass, 0 }, { 61, KeyLook::other, 4 }, { 64, KeyLook::other, 7 } } },
    { "Triads in C: I and VI together read as the sixth chord", MidiInMode::triads, { 60, 69 }, 0, { 60, 64, 67, 69, 72, 76 }, "CAdd13", "CAdd13", 60, { { 60, KeyLook::bass, 0 }, { 64, KeyLook::other, 4 }, { 67, KeyLook::other, 7 }, { 69, KeyLook::other, 9 }, { 72, KeyLook::other, 12 }, { 76, KeyLook::other, 16 } } },
    { "Sevenths in C: VI is Am7", MidiInMode::sevenths, { 69 }, 0, { 69, 72, 76, 79 }, "Am7", "Am7", 69, { { 69, KeyLook::bass, 0 }, { 72, KeyLook::other, 3 }, { 76, KeyLook::other, 7 }, { 79, KeyLook::other, 10 } } },
    { "Thru: C E G A is the sixth chord, the bass its root", MidiInMode::thru, { 60, 64, 67, 69 }, 0, { 60, 64, 67, 69 }, "CAdd13", "CAdd13", 60, { { 60, KeyLook::bass, 0 }, { 64, KeyLook::other, 4 }, { 67, KeyLook::other, 7 }, { 69, KeyLook::other, 9 } } },
    { "Thru: the same notes over E are Am7 in its second inversion", MidiInMode::thru, { 64, 67, 69, 72 }, 0, { 64, 67, 69, 72 }, "Am7(E)", "Am7(E)", 69, { { 64, KeyLook::bass, 7 }, { 67, KeyLook::other, 10 }, { 69, KeyLook::root, 0 }, { 72, KeyLook::other, 3 } } },
    { "Thru: a slash bass", MidiInMode::thru, { 62, 72, 76, 79 }, 0, { 62, 72, 76, 79 }, "CMaj/D", "CMaj/D", 72, { { 62, KeyLook::bass, 2 }, { 72, KeyLook::root, 0 }, { 76, KeyLook::other, 4 }, { 79, KeyLook::other, 7 } } },
    { "Thru: the seventh in the bass, spelled by the key of F", MidiInMode::thru, { 58, 60, 64, 67 }, 65, { 58, 60, 64, 67 }, "C7(B♭)", "C7(B♭)", 60, { { 58, KeyLook::bass, 10 }, { 60, KeyLook::root, 0 }, { 64, KeyLook::other, 4 }, { 67, KeyLook::other, 7 } } },
    { "Thru: no chord, intervals above the bass", MidiInMode::thru, { 60, 61, 62 }, 0, { 60, 61, 62 }, "C C＃ D (no chord)", "C C＃ D (コードなし)", -1, { { 60, KeyLook::bass, 0 }, { 61, KeyLook::other, 1 }, { 62, KeyLook::other, 2 } } },
    { "Thru: a doubled root below is the bass, the next the root", MidiInMode::thru, { 60, 72, 76, 79 }, 0, { 60, 72, 76, 79 }, "CMaj(C)", "CMaj(C)", 72, { { 60, KeyLook::bass, 0 }, { 72, KeyLook::root, 0 }, { 76, KeyLook::other, 4 }, { 79, KeyLook::other, 7 } } },
};

void setMainKey (ZuviChordComponent_Base& panel, int key)
{
    panel.mainKey = key;
    panel.mainKeyChanged (panel.getMainKeySelector());
}

TEST_F (HeldKeysNaming, TheNotificationAndAnalysisMode1NameAndLayOutWhatTheHeldKeysSound)
{
    for (const auto english : { true, false })
    {
        useLanguage (english);

        for (const auto& v : voicings)
        {
            const auto expectedName = utf8 (english ? v.english : v.japanese);
            SCOPED_TRACE (juce::String (v.what) + (english ? ", English" : ", Japanese"));
            top().showMode (Top::defaultItem);
            chooseMidiIn (v.mode);
            setMainKey (top().getPanel (Top::defaultItem), v.mainKey);
            top().showMode (Top::analysisItem);
            auto& panel = analysisPanel();
            setMainKey (panel, v.mainKey);
            auto& keyboard = panel.getAnalysisKeyboard();
            clearNotifications();

            press (v.keys);
            ASSERT_TRUE (waitUntilPlayed (keyboard, true));
            EXPECT_TRUE (waitForNotification (Top::getPlayingText (expectedName)));

            const auto& played = keyboard.getPlayedChord();
            EXPECT_EQ (played.notes, v.sounding);
            EXPECT_EQ (played.name, expectedName);
            EXPECT_EQ (played.rootNote, v.rootNote);
            EXPECT_EQ (played.bassNote, v.sounding.getFirst());
            EXPECT_EQ (keyboard.computeOverlay().chordName, expectedName);
            EXPECT_EQ (markedNotes (keyboard), v.sounding);

            // The name box is drawn, and each key shows its role and its interval.
            const auto image = snapshotOf (keyboard);
            EXPECT_EQ (image.getPixelAt (3, 3).getARGB(), 0xFFBFBFBFu);

            for (const auto& key : v.layout)
            {
                SCOPED_TRACE ("key " + juce::String (key.note));
                EXPECT_STREQ (toString (lookOfKey (image, keyboard, key.note)), toString (key.look));
                EXPECT_EQ (keyboard.getIntervalText (entryOf (keyboard, key.note)), getIntervalName (key.semitones));
            }

            release (v.keys);
            ASSERT_TRUE (waitUntilPlayed (keyboard, false));

            // The panel's own chord is back, and the line says it, as a button's release leaves it.
            EXPECT_EQ (keyboard.getChordState(), &panel);
            EXPECT_EQ (keyboard.computeOverlay().chordName, panel.getCurrentChordName());
            EXPECT_TRUE (runMessageLoopUntil ([&]
                                              { return notificationLines()[0] == ZuviChordComponent_Base::getChordNameText (panel.getCurrentChordName()); }))
                << notificationLines()[0];

            setMainKey (top().getPanel (Top::defaultItem), 0);
            setMainKey (panel, 0);
        }
    }
}

TEST_F (HeldKeysNaming, TheNameIsThatOfEveryNoteHeldTheLowestSixteenAndItFollowsEachChange)
{
    top().showMode (Top::analysisItem);
    auto& keyboard = analysisPanel().getAnalysisKeyboard();
    chooseMidiIn (MidiInMode::chord);   // the Default panel plays "Maj"

    // Two chord keys: the keyboard shows both chords' notes, named as one set.
    clearNotifications();
    press ({ 60 });
    ASSERT_TRUE (waitForNotification (Top::getPlayingText ("CMaj")));
    press ({ 67 });   // G B D above
    const juce::Array<int> both { 60, 64, 67, 71, 74 };
    ASSERT_TRUE (runMessageLoopUntil ([&]
                                      { return keyboard.getPlayedChord().notes == both; }));
    const auto name = ChordDetector::nameNotes (both.getRawDataPointer(), both.size(), 0);
    EXPECT_EQ (name, utf8 ("C△7Add9"));
    EXPECT_TRUE (waitForNotification (Top::getPlayingText (name)));

    // Letting one go names what is left.
    clearNotifications();
    release ({ 60 });
    EXPECT_TRUE (waitForNotification (Top::getPlayingText ("GMaj")));
    EXPECT_EQ (keyboard.getPlayedChord().notes, (juce::Array<int> { 67, 71, 74 }));
    release ({ 67 });
    ASSERT_TRUE (waitUntilPlayed (keyboard, false));

    // Thru: eighteen keys, the lowest sixteen named.
    chooseMidiIn (MidiInMode::thru);
    juce::Array<int> keys;

    for (int k = 40; k < 58; ++k)
        keys.add (k);

    press (keys);
    ASSERT_TRUE (waitUntilPlayed (keyboard, true));
    EXPECT_EQ (keyboard.getPlayedChord().notes.size(), ChordDetector::maxNotes);
    EXPECT_EQ (keyboard.getPlayedChord().notes.getLast(), 55);
    release (keys);
    ASSERT_TRUE (waitUntilPlayed (keyboard, false));
}

TEST_F (HeldKeysNaming, OffShowsNothing)
{
    top().showMode (Top::analysisItem);
    auto& keyboard = analysisPanel().getAnalysisKeyboard();
    chooseMidiIn (MidiInMode::off);
    clearNotifications();

    press ({ 60, 64, 67 });
    editor->followHeldKeys();   // whatever the timer has not taken up yet

    EXPECT_FALSE (keyboard.isShowingPlayedChord());
    EXPECT_TRUE (analysisPanel().getPlayedNotes().isEmpty());

    for (const auto& line : notificationLines())
        EXPECT_FALSE (line.startsWith (" Playing")) << line;

    release ({ 60, 64, 67 });
}

TEST_F (HeldKeysNaming, AnalysisMode2ShowsTheHeldKeysAboveAndARightPressKeepsThemBelow)
{
    top().showMode (Top::defaultItem);
    chooseMidiIn (MidiInMode::thru);
    top().showMode (Top::analysisDoubleItem);
    auto& panel = analysisDoublePanel();
    auto& upper = panel.getAnalysisKeyboard();
    auto& lower = panel.getSnapshotKeyboard();
    auto* column = panel.getChordControl2();
    ASSERT_NE (column, nullptr);

    const auto rightPress = [&]
    {
        deliverToSlot (SlotAction::down, *column, 1, rightButton);
        deliverToSlot (SlotAction::up, *column, 1, rightButton);
    };

    struct Step
    {
        const char* what;
        juce::Array<int> keys;   // empty: a right press with no key held
        const char* name;   // what the lower keyboard's box shows
        bool kept;   // the kept snapshot is this reading
        const char* keptType;
        int keptRoot, keptInversion;
    };
    const Step steps[] = {
        { "Am7 over its fifth: a chord the instrument voices, kept", { 64, 67, 69, 72 }, "Am7(E)", true, "m7", 69, 2 },
        { "a slash chord: shown, the kept snapshot stays", { 62, 72, 76, 79 }, "CMaj/D", true, "m7", 69, 2 },
        { "no chord: shown, the kept snapshot stays", { 60, 61, 62 }, "C C＃ D (no chord)", true, "m7", 69, 2 },
        { "a type the instrument does not voice: shown, the kept snapshot stays", { 60, 63, 66, 69 }, "Cdim7", true, "m7", 69, 2 },
        { "C6 in root position, kept", { 60, 64, 67, 69 }, "CAdd13", true, "Add13", 60, 0 },
        { "no key held: the panel's own chord", {}, nullptr, false, nullptr, 0, 0 },
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.what);

        if (! step.keys.isEmpty())
        {
            press (step.keys);
            ASSERT_TRUE (waitUntilPlayed (upper, true));
            EXPECT_EQ (upper.getPlayedChord().notes, step.keys);
        }

        rightPress();

        if (step.keys.isEmpty())
        {
            EXPECT_FALSE (lower.isShowingPlayedChord());
            EXPECT_FALSE (panel.isShowingPlayedSnapshot());
            ASSERT_NE (panel.getSnapshot(), nullptr);
            EXPECT_EQ (lower.getChordState(), panel.getSnapshot());
            EXPECT_EQ (lower.computeOverlay().chordName, panel.getSnapshot()->getCurrentChordName());
            EXPECT_EQ (panel.getSnapshot()->getChordType(), panel.getChordType());
            continue;
        }

        ASSERT_TRUE (lower.isShowingPlayedChord());
        EXPECT_EQ (lower.getPlayedChord().notes, step.keys);
        EXPECT_EQ (lower.computeOverlay().chordName, utf8 (step.name));
        EXPECT_EQ (markedNotes (lower), step.keys);
        EXPECT_STREQ (toString (lookOfKey (snapshotOf (lower), lower, step.keys[0])), toString (KeyLook::bass));

        const auto* kept = panel.getSnapshot();
        ASSERT_NE (kept, nullptr);
        EXPECT_EQ (kept->getChordType(), utf8 (step.keptType));
        EXPECT_EQ (kept->chordRoot.load(), step.keptRoot);
        EXPECT_EQ (kept->getInversionIndex(), step.keptInversion);

        // The instance keeps it.
        EXPECT_TRUE (runMessageLoopUntil ([&]
                                          {
            const auto state = processor->getInstrumentState();
            const auto& s = state.panels[(size_t) Top::analysisDoubleItem];
            return s.hasSnapshot && s.snapshot.chordType == utf8 (step.keptType) && s.snapshot.chordRoot == step.keptRoot; }));

        // Released: the upper keyboard shows the panel's own chord again, the lower keeps the
        // notes played.
        release (step.keys);
        ASSERT_TRUE (waitUntilPlayed (upper, false));
        EXPECT_EQ (upper.getChordState(), &panel);
        EXPECT_TRUE (lower.isShowingPlayedChord());
        EXPECT_EQ (lower.computeOverlay().chordName, utf8 (step.name));
    }

    // Let the chord the right presses played stop.
    ASSERT_TRUE (runMessageLoopUntil ([&]
                                      { play(); return panel.getNumHeldNotes() == 0; }));
}

TEST_F (HeldKeysNaming, TheSnapshotOfNotesPlayedSpeaksTheLanguageShown)
{
    top().showMode (Top::defaultItem);
    chooseMidiIn (MidiInMode::thru);
    top().showMode (Top::analysisDoubleItem);
    auto& panel = analysisDoublePanel();
    auto& lower = panel.getSnapshotKeyboard();

    press ({ 60, 61, 62 });
    ASSERT_TRUE (waitUntilPlayed (panel.getAnalysisKeyboard(), true));
    deliverToSlot (SlotAction::down, *panel.getChordControl2(), 1, rightButton);
    deliverToSlot (SlotAction::up, *panel.getChordControl2(), 1, rightButton);
    release ({ 60, 61, 62 });
    ASSERT_TRUE (waitUntilPlayed (panel.getAnalysisKeyboard(), false));

    useLanguage (! wasEnglish);
    const auto inJapanese = chordTextLanguage.load() == 0;
    EXPECT_EQ (lower.computeOverlay().chordName, utf8 (inJapanese ? "C C＃ D (コードなし)" : "C C＃ D (no chord)"));
    EXPECT_EQ (lower.getIntervalText (entryOf (lower, 62)), getIntervalName (2));

    ASSERT_TRUE (runMessageLoopUntil ([&]
                                      { play(); return panel.getNumHeldNotes() == 0; }));
}

}   // namespace held_keys_naming
}   // namespace zuvi::test
