// The window's side of the MIDI input: the "MIDI In" selector of the Default and circle panels (its
// values in both languages, its place at every window size, the kept state), the chord a held key
// plays shown as a press would without anything kept or told to the host, the Alt-click that
// changes a column's list under a still mouse, hovers that tell the host nothing, and a seeded
// randomised session of keys, mouse presses, panel and choice changes, state loads and the window
// closing and opening, after which nothing sounds.

#include "tests/support/DefaultPanelTestSupport.h"

#include "editor/ZuviChord2AudioProcessorEditor.h"
#include "editor/_zuviChord_CircleOfFifth.h"
#include "editor/_zuviChord_CurrentChordNameButton.h"
#include "editor/_zuviChord_CurrentChordRootButton.h"
#include "editor/_zuviChord_CurrentOctaveButton.h"
#include "editor/_zuviChord_MidiInButton.h"
#include "editor/_zuviChord_PitchNameAnalysisButton.h"
#include "harmony/KeyChordVoicer.h"
#include "harmony/PitchNames.h"
#include "plugin/ZuviChord2AudioProcessor.h"
#include "tests/support/MidiAlternationChecker.h"

#include <cstdlib>
#include <memory>
#include <random>

namespace zuvi::test
{
namespace midi_in_window
{

using Top = ZuviChordComponent_Top;
using MidiInButton = ZuviChordComponent_Base::_zuviChord_MidiInButton;
constexpr int blockSize = 64;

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

/** The processor as the plug-in entry makes it (it voices keys), with its window open. */
struct MidiInWindow : public ::testing::Test
{
    MidiInWindow()
        : processor (dynamic_cast<ZuviChord2AudioProcessor*> (createPluginFilter()))
    {
        processor->setRateAndBufferSizeDetails (48000.0, blockSize);
        processor->prepareToPlay (48000.0, blockSize);
        processor->addListener (&notifications);
        openWindow();
    }

    ~MidiInWindow() override
    {
        juce::ModifierKeys::currentModifiers = {};

        if (editor != nullptr && editor->getPeer() != nullptr)
            editor->removeFromDesktop();

        restoreLanguage();
        editor.reset();
        processor->removeListener (&notifications);
    }

    void openWindow()
    {
        editor.reset (dynamic_cast<ZuviChord2AudioProcessorEditor*> (processor->createEditor()));
        ASSERT_NE (editor, nullptr);
    }

    void closeWindow()
    {
        restoreLanguage();
        editor.reset();
    }

    void restoreLanguage()
    {
        if (editor != nullptr && (chordTextLanguage.load() == 1) != wasEnglish)
            editor->getTop().toggleLanguage();
    }

    Top& top() { return editor->getTop(); }

    /** One block with these input events; the output's note-ons, as (channel, note). */
    std::vector<std::pair<int, int>> play (const std::vector<juce::MidiMessage>& input = {})
    {
        juce::AudioBuffer<float> audio (2, blockSize);
        juce::MidiBuffer midi;

        for (const auto& message : input)
            midi.addEvent (message, 0);

        processor->processBlock (audio, midi);
        std::vector<std::pair<int, int>> started;

        for (const auto metadata : midi)
        {
            const auto message = metadata.getMessage();

            if (message.isNoteOn())
                started.push_back ({ message.getChannel(), message.getNoteNumber() });
        }

        return started;
    }

    /** Lets every notification the host would get by now arrive: they come in order with what
        the message loop runs, so a message posted after them comes after them. */
    void letNotificationsArrive() { EXPECT_TRUE (runMessageLoopUntilPostedMessagesArrived()); }

    /** Steps the panel's MIDI In selector with a click of the button (left: next, right: back). */
    void clickMidiIn (ZuviChordComponent_Base& panel, juce::ModifierKeys button = leftButton)
    {
        auto* selector = panel.getMidiInSelector();
        ASSERT_NE (selector, nullptr);
        deliverToSlot (SlotAction::down, *selector, 0, button);
        deliverToSlot (SlotAction::up, *selector, 0, button);
    }

    void chooseMidiIn (MidiInMode mode)
    {
        auto& panel = top().getPanel (top().getShownState().getPlayingPanel());

        for (int i = 0; i < numMidiInModes && panel.getShownMidiInChoice() != (int) mode; ++i)
            clickMidiIn (panel);

        ASSERT_EQ (processor->getInstrumentState().midiIn, (int) mode);
    }

    /** Waits until the editor's timer has shown (or stopped showing) a held key's chord. */
    bool waitUntilShowing (ZuviChordComponent_Base& panel, bool held)
    {
        return runMessageLoopUntil ([&panel, held]
                                    { return panel.isShowingHeldChord() == held; });
    }

    const bool wasEnglish = chordTextLanguage.load() == 1;
    std::unique_ptr<ZuviChord2AudioProcessor> processor;
    std::unique_ptr<ZuviChord2AudioProcessorEditor> editor;
    HostNotifications notifications;
};

//==============================================================================
TEST_F (MidiInWindow, TheSelectorOffersTheSixChoicesInBothLanguagesAndBothPanelsShowTheOne)
{
    struct Language
    {
        bool english;
        juce::StringArray names;
        juce::String label;
    };
    const Language languages[] = {
        { true, { "Chord", "Triads", "Sevenths", "Thru", "Off", "Progression" }, "MIDI In: " },
        { false, { utf8 ("コード"), utf8 ("三和音"), utf8 ("四和音"), utf8 ("スルー"), utf8 ("オフ"), utf8 ("コード進行") }, utf8 ("MIDI入力: ") },
    };

    for (const auto& language : languages)
    {
        SCOPED_TRACE (language.english ? "English" : "Japanese");

        if ((chordTextLanguage.load() == 1) != language.english)
            top().toggleLanguage();

        for (const auto item : { Top::defaultItem, Top::circleItem })
        {
            auto* selector = top().getPanel (item).getMidiInSelector();
            ASSERT_NE (selector, nullptr);
            EXPECT_EQ (selector->getValues(), language.names);
            EXPECT_EQ (selector->getLabel(), language.label);
        }

        // A new panel speaks the language it is made in.
        EXPECT_EQ (MidiInButton::getChoiceNames(), language.names);
    }

    // The analysis panels have none: their chords are not what the keys play.
    EXPECT_EQ (top().getPanel (Top::analysisItem).getMidiInSelector(), nullptr);
    EXPECT_EQ (top().getPanel (Top::analysisDoubleItem).getMidiInSelector(), nullptr);

    // One choice for the instance: a step on either panel shows on both and reaches the processor,
    // which tells the host; left steps on, right steps back, both wrapping.
    struct Step
    {
        Top::Item panel;
        juce::ModifierKeys button;
        MidiInMode expected;
    };
    const Step steps[] = {
        { Top::defaultItem, leftButton, MidiInMode::triads },
        { Top::circleItem, leftButton, MidiInMode::sevenths },
        { Top::circleItem, rightButton, MidiInMode::triads },
        { Top::defaultItem, rightButton, MidiInMode::chord },
        { Top::defaultItem, rightButton, MidiInMode::progression },
        { Top::circleItem, rightButton, MidiInMode::off },
        { Top::circleItem, leftButton, MidiInMode::progression },
        { Top::defaultItem, leftButton, MidiInMode::chord },
    };

    for (const auto& step : steps)
    {
        const auto before = notifications.count;
        clickMidiIn (top().getPanel (step.panel), step.button);

        for (const auto item : { Top::defaultItem, Top::circleItem })
            EXPECT_EQ (top().getPanel (item).getShownMidiInChoice(), (int) step.expected) << item;

        EXPECT_EQ (top().getShownState().midiIn, (int) step.expected);
        EXPECT_EQ (processor->getInstrumentState().midiIn, (int) step.expected);
        EXPECT_TRUE (runMessageLoopUntil ([&]
                                          { return notifications.count > before; }));
    }
}

TEST_F (MidiInWindow, TheChoiceAndThePlayingPanelAreKeptWithTheInstance)
{
    chooseMidiIn (MidiInMode::thru);

    // The playing panel is the last shown of the Default and the circle panel.
    const std::pair<int, int> shownThenPlaying[] = {
        { Top::circleItem, 1 },
        { Top::analysisItem, 1 },
        { Top::informationItem, 1 },
        { Top::defaultItem, 0 },
        { Top::analysisDoubleItem, 0 },
        { Top::circleItem, 1 },
    };

    for (const auto& [item, playing] : shownThenPlaying)
    {
        if (item == Top::informationItem)
            top().showInformation();
        else
            top().showMode (item);

        EXPECT_EQ (processor->getInstrumentState().playingPanel, playing) << item;
        EXPECT_EQ (processor->getInstrumentState().getPlayingPanel(), playing) << item;
    }

    // Closing and reopening the window, and a new instance given the saved state.
    closeWindow();
    openWindow();
    EXPECT_EQ (top().getPanel (Top::defaultItem).getShownMidiInChoice(), (int) MidiInMode::thru);
    EXPECT_EQ (top().getPanel (Top::circleItem).getShownMidiInChoice(), (int) MidiInMode::thru);

    juce::MemoryBlock saved;
    processor->getStateInformation (saved);
    std::unique_ptr<ZuviChord2AudioProcessor> other (dynamic_cast<ZuviChord2AudioProcessor*> (createPluginFilter()));
    other->setStateInformation (saved.getData(), (int) saved.getSize());
    std::unique_ptr<juce::AudioProcessorEditor> otherWindow (other->createEditor());
    auto& otherTop = dynamic_cast<ZuviChord2AudioProcessorEditor&> (*otherWindow).getTop();
    EXPECT_EQ (otherTop.getShownState().midiIn, (int) MidiInMode::thru);
    EXPECT_EQ (otherTop.getShownState().playingPanel, 1);
    EXPECT_EQ (otherTop.getPanel (Top::defaultItem).getShownMidiInChoice(), (int) MidiInMode::thru);
    otherWindow.reset();

    // A state restored while the window is open shows at once; one stored without the choice
    // reads as Chord.
    auto xml = processor->getInstrumentState().toXml();
    xml->removeAttribute ("midiIn");
    juce::MemoryBlock older;
    juce::AudioProcessor::copyXmlToBinary (*xml, older);
    processor->setStateInformation (older.getData(), (int) older.getSize());
    EXPECT_TRUE (runMessageLoopUntil ([this]
                                      { return top().getShownState().midiIn == (int) MidiInMode::chord; }));
    EXPECT_EQ (top().getPanel (Top::circleItem).getShownMidiInChoice(), (int) MidiInMode::chord);
    EXPECT_EQ (processor->getInstrumentState().midiIn, (int) MidiInMode::chord);
}

TEST_F (MidiInWindow, TheSelectorIsLegibleAndClearOfTheOtherControlsAtEverySize)
{
    const std::pair<int, int> sizes[] = { { 400, 247 }, { 647, 400 }, { 1000, 618 }, { 1000, 247 }, { 400, 618 } };

    for (const auto english : { true, false })
    {
        if ((chordTextLanguage.load() == 1) != english)
            top().toggleLanguage();

        for (const auto& [width, height] : sizes)
        {
            editor->setSize (width, height);

            for (const auto item : { Top::defaultItem, Top::circleItem })
            {
                SCOPED_TRACE (juce::String (width) + " x " + juce::String (height) + (english ? " English" : " Japanese")
                              + " panel " + juce::String (item));
                top().showMode (item);
                auto& panel = top().getPanel (item);
                auto* selector = panel.getMidiInSelector();
                ASSERT_NE (selector, nullptr);
                const auto bounds = selector->getBounds();

                EXPECT_TRUE (panel.getLocalBounds().contains (bounds));
                EXPECT_GE (bounds.getHeight(), 20);

                for (auto* sibling : panel.getChildren())
                {
                    if (sibling != selector && sibling->isVisible())
                    {
                        EXPECT_FALSE (sibling->getBounds().intersects (bounds)) << "a control at " << sibling->getBounds().toString();
                    }
                }

                // Every choice's text is drawn whole: dark text pixels inside the frame, reaching
                // neither of its sides (a text too wide would be squeezed up to them or cut).
                for (int choice = 0; choice < numMidiInModes; ++choice)
                {
                    selector->showChoice (choice);
                    const auto image = selector->createComponentSnapshot (selector->getLocalBounds(), true, 1.0f);
                    int left = image.getWidth(), right = -1, dark = 0;

                    for (int y = 3; y < image.getHeight() - 3; ++y)
                    {
                        for (int x = 3; x < image.getWidth() - 3; ++x)
                        {
                            if (image.getPixelAt (x, y).getBrightness() < 0.5f)
                            {
                                ++dark;
                                left = juce::jmin (left, x);
                                right = juce::jmax (right, x);
                            }
                        }
                    }

                    EXPECT_GT (dark, 30) << choice;
                    EXPECT_GE (left, 5) << choice;
                    EXPECT_LE (right, image.getWidth() - 6) << choice;
                }

                selector->showChoice (top().getShownState().midiIn);
            }
        }
    }
}

//==============================================================================
/** A key of the input, what the window then shows as the panel's chord, in one MIDI In choice. */
struct HeldKeyCase
{
    const char* name;
    MidiInMode mode;
    int key;
    const char* chordType;   // nullptr: the panel shows its own chord
    const char* root;
};

const HeldKeyCase heldKeyCases[] = {
    { "Chord: the panel's Maj on D", MidiInMode::chord, 62, "Maj", "D" },
    { "Triads in C: E is degree III", MidiInMode::triads, 64, "min", "E" },
    { "Sevenths in C: G is degree V", MidiInMode::sevenths, 67, "7", "G" },
    { "Thru: a key names no chord", MidiInMode::thru, 62, nullptr, "C" },
};

TEST_F (MidiInWindow, AHeldKeyShowsItsChordAsAPressWouldAndTheReleaseShowsThePanelsOwnAgain)
{
    for (const auto item : { Top::defaultItem, Top::circleItem })
    {
        top().showMode (item);

        for (const auto& c : heldKeyCases)
        {
            SCOPED_TRACE (juce::String (c.name) + ", panel " + juce::String (item));
            chooseMidiIn (c.mode);
            auto& panel = top().getPanel (item);
            const auto kept = processor->getInstrumentState();
            letNotificationsArrive();
            const auto notified = notifications.count;

            const auto started = play ({ juce::MidiMessage::noteOn (1, c.key, (juce::uint8) 90) });
            ASSERT_FALSE (started.empty());

            if (c.chordType != nullptr)
            {
                ASSERT_TRUE (waitUntilShowing (panel, true));
                EXPECT_EQ (currentText (panel.getChordNameSelector()), utf8 (c.chordType));
                EXPECT_EQ (currentText (panel.getChordRootSelector()), c.root);
                EXPECT_EQ (panel.getShownChord().getChordType(), utf8 (c.chordType));

                // What the strip marks is what sounds.
                juce::Array<int> sounding;

                for (const auto& [channel, note] : started)
                    sounding.add (note);

                EXPECT_EQ (panel.getHeldChordNotes(), sounding);
                EXPECT_EQ (panel.getShownChord().getCurrentChordNotes (false), sounding);
            }
            else
            {
                // Whatever the timer has taken up by now, the rest is taken here.
                editor->followHeldKeys();
                EXPECT_FALSE (panel.isShowingHeldChord());
            }

            // The panel's own chord and everything kept stay as they were.
            EXPECT_EQ (panel.getChordType(), "Maj");
            EXPECT_EQ (panel.chordRoot.load(), 60);
            EXPECT_EQ (processor->getInstrumentState(), kept);

            play ({ juce::MidiMessage::noteOff (1, c.key) });
            ASSERT_TRUE (waitUntilShowing (panel, false));
            EXPECT_EQ (currentText (panel.getChordNameSelector()), "Maj");
            EXPECT_EQ (currentText (panel.getChordRootSelector()), "C");
            EXPECT_EQ (panel.getShownChord().getCurrentChordNotes (false), (juce::Array<int> { 60, 64, 67 }));

            letNotificationsArrive();
            EXPECT_EQ (notifications.count, notified) << "playing keys told the host";
            EXPECT_EQ (processor->getInstrumentState(), kept);
        }
    }
}

TEST_F (MidiInWindow, TheAnalysisPanelsShowTheHeldChordOnTheirKeyboardAndTheOtherPanelKeepsItsOwn)
{
    top().showMode (Top::circleItem);   // the circle's chord is what the keys play
    top().showMode (Top::analysisItem);
    auto& analysis = dynamic_cast<ZuviChordComponent_Analysis&> (top().getPanel (Top::analysisItem));
    auto& defaultPanel = top().getPanel (Top::defaultItem);
    ASSERT_EQ (analysis.getAnalysisKeyboard().getChordState(), nullptr);   // no chord picked yet

    play ({ juce::MidiMessage::noteOn (2, 57, (juce::uint8) 90) });   // Maj on A
    ASSERT_TRUE (waitUntilShowing (analysis, true));
    ASSERT_TRUE (runMessageLoopUntil ([&analysis]
                                      { return analysis.getAnalysisKeyboard().isShowingPlayedChord(); }));
    EXPECT_EQ (analysis.getAnalysisKeyboard().getPlayedChord().notes, (juce::Array<int> { 57, 61, 64 }));
    EXPECT_EQ (analysis.getAnalysisKeyboard().getPlayedChord().name, "AMaj");
    EXPECT_EQ (analysis.getShownChord().getCurrentChordName(), "AMaj");
    EXPECT_TRUE (top().getPanel (Top::circleItem).isShowingHeldChord());
    EXPECT_FALSE (defaultPanel.isShowingHeldChord());

    // Two keys: the newer one shows; letting it go shows the older one again.
    play ({ juce::MidiMessage::noteOn (2, 62, (juce::uint8) 90) });
    EXPECT_TRUE (runMessageLoopUntil ([&analysis]
                                      { return analysis.getShownChord().getCurrentChordName() == "DMaj"; }));
    play ({ juce::MidiMessage::noteOff (2, 62) });
    EXPECT_TRUE (runMessageLoopUntil ([&analysis]
                                      { return analysis.getShownChord().getCurrentChordName() == "AMaj"; }));

    // Shown again, the Default panel becomes the one the keys play: it shows the held chord.
    top().showMode (Top::defaultItem);
    EXPECT_TRUE (defaultPanel.isShowingHeldChord());
    EXPECT_FALSE (top().getPanel (Top::circleItem).isShowingHeldChord());

    play ({ juce::MidiMessage::noteOff (2, 57) });
    ASSERT_TRUE (waitUntilShowing (analysis, false));
    EXPECT_TRUE (runMessageLoopUntil ([&analysis]
                                      { return ! analysis.getAnalysisKeyboard().isShowingPlayedChord(); }));
    EXPECT_EQ (analysis.getAnalysisKeyboard().getChordState(), nullptr);   // as it was
    EXPECT_FALSE (defaultPanel.isShowingHeldChord());
}

TEST_F (MidiInWindow, AWindowOpenedWhileAKeyIsHeldShowsItsChord)
{
    closeWindow();
    const auto started = play ({ juce::MidiMessage::noteOn (1, 65, (juce::uint8) 90) });   // Maj on F
    ASSERT_EQ (started.size(), 3u);

    openWindow();
    auto& panel = top().getPanel (Top::defaultItem);
    ASSERT_TRUE (runMessageLoopUntil ([&]
                                      {
        play();   // the audio thread answers the new listener in its next block
        return panel.isShowingHeldChord(); }));
    EXPECT_EQ (currentText (panel.getChordRootSelector()), "F");
    EXPECT_EQ (panel.getShownChord().getCurrentChordName(), "FMaj");

    play ({ juce::MidiMessage::noteOff (1, 65) });
    EXPECT_TRUE (waitUntilShowing (panel, false));
}

//==============================================================================
/** The window on the desktop, the mouse driven through its peer as JUCE's windowing layer does, so
    that the slot under the pointer knows it is under it. */
struct MidiInWindowOnDesktop : public MidiInWindow
{
    void SetUp() override
    {
        if (! prepareDisplayForWindows())
            GTEST_SKIP() << "no display";

        editor->setTopLeftPosition (40, 40);
        editor->addToDesktop (0);
        editor->setVisible (true);
        ASSERT_NE (editor->getPeer(), nullptr);
        runMessageLoopUntil ([]
                             { return false; },
                             50);
    }

    void TearDown() override
    {
        if (editor != nullptr && editor->getPeer() != nullptr)
            pointer ({ -50.0f, -50.0f }, {});
    }

    void pointer (juce::Point<float> at, juce::ModifierKeys mods)
    {
        juce::ModifierKeys::currentModifiers = mods;
        juce::Desktop::setMousePosition (editor->localPointToGlobal (at).roundToInt());
        editor->getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, mods,
                                             juce::MouseInputSource::defaultPressure,
                                             juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }

    juce::Point<float> centreOf (juce::Component& c) const
    {
        return editor->getLocalPoint (&c, c.getLocalBounds().getCentre()).toFloat();
    }

    void click (juce::Point<float> at, juce::ModifierKeys keys = {})
    {
        pointer (at, keys);
        pointer (at, keys | leftButton);
        pointer (at, keys);
    }

    std::vector<SentNote> drain()
    {
        std::vector<SentNote> sent;
        juce::AudioBuffer<float> audio (2, blockSize);

        for (int block = 0; block < 20 && processor->hasPendingOutput(); ++block)
        {
            juce::MidiBuffer midi;
            processor->processBlock (audio, midi);

            for (const auto metadata : midi)
            {
                const auto m = metadata.getMessage();

                if (m.isNoteOnOrOff())
                    sent.push_back ({ m.isNoteOn(), m.getChannel(), m.getNoteNumber(), (int) m.getVelocity() });
            }
        }

        return sent;
    }
};

// Regression: an Alt-click changed the fourth column's list under the still mouse; the slot under
// it then showed another chord type highlighted, yet a click played the chord from before the
// change, since the slots are kept and no mouse-enter came.
TEST_F (MidiInWindowOnDesktop, AfterAnAltClickTheSlotUnderTheStillMouseIsWhatPlays)
{
    auto& panel = top().getPanel (Top::defaultItem);
    auto* column = panel.getChordControl4();
    ASSERT_NE (column, nullptr);
    auto& slot = *column->getSlot (0);
    const auto at = centreOf (slot);

    pointer (at, {});
    ASSERT_TRUE (slot.isMouseOver (false));
    const auto before = slot.getInfo()->text;
    EXPECT_EQ (panel.getChordType(), before);

    for (int altClick = 0; altClick < 3; ++altClick)
    {
        SCOPED_TRACE (altClick);
        click (at, altKey);
        drain();

        const auto shown = slot.getInfo()->text;
        EXPECT_EQ (panel.getChordType(), shown);
        EXPECT_EQ (currentText (panel.getChordNameSelector()), shown);

        // A plain click plays what the slot shows.
        click (at);
        std::vector<SentNote> expected;

        for (const auto note : panel.getNotesFor (60, shown, panel.getInversionName(), false))
            expected.push_back (on (note));

        for (const auto note : panel.getNotesFor (60, shown, panel.getInversionName(), false))
            expected.push_back (off (note));

        EXPECT_EQ (drain(), expected) << shown;
    }

    EXPECT_NE (panel.getChordType(), before) << "the lists never changed the slot";
}

TEST_F (MidiInWindowOnDesktop, MovingTheMouseOverChordButtonsAndTheCircleTellsTheHostNothing)
{
    for (const auto item : { Top::defaultItem, Top::circleItem })
    {
        SCOPED_TRACE (item);
        top().showMode (item);
        auto& panel = top().getPanel (item);
        letNotificationsArrive();
        const auto before = notifications.count;
        const auto kept = processor->getInstrumentState();

        // Across every slot of every column, then around the ring.
        for (int c = 0; c < 4; ++c)
            if (auto* column = panel.getChordControl (c))
                for (int s = 0; s < column->getNumSlots(); ++s)
                    pointer (centreOf (*column->getSlot (s)), {});

        if (auto* circle = panel.getCircleControl())
        {
            const auto centre = centreOf (*circle);
            const auto radius = (float) juce::jmin (circle->getWidth(), circle->getHeight()) * 0.4f;

            for (int step = 0; step < 24; ++step)
            {
                const auto angle = juce::MathConstants<float>::twoPi * (float) step / 24.0f;
                pointer (centre + juce::Point<float> (std::sin (angle), -std::cos (angle)) * radius, {});
            }
        }

        letNotificationsArrive();
        EXPECT_EQ (notifications.count, before);
        EXPECT_NE (processor->getInstrumentState(), kept) << "the hovers changed no chord: the check proves nothing";
        EXPECT_TRUE (processor->getInstrumentState().differsOnlyInCurrentChords (kept));

        // What the musician sets does tell it: an octave step.
        auto* octave = panel.getOctaveSelector();
        ASSERT_NE (octave, nullptr);
        click (centreOf (*octave));
        EXPECT_TRUE (runMessageLoopUntil ([&]
                                          { return notifications.count > before; }));
    }
}

//==============================================================================
unsigned sessionSeed()
{
    if (const auto* text = std::getenv ("ZUVI_MIDI_IN_WINDOW_SEED"))
        return (unsigned) std::strtoul (text, nullptr, 10);

    return 20270104u;
}

TEST_F (MidiInWindow, RandomisedSessionWithTheWindowLeavesNothingSoundingAndKeepsEveryNoteAlternating)
{
    const auto seed = sessionSeed();
    SCOPED_TRACE (testing::Message() << "replay with ZUVI_MIDI_IN_WINDOW_SEED=" << seed);
    std::mt19937 random (seed);
    const auto pick = [&random] (int count)
    { return (int) (random() % (unsigned) count); };

    AlternationChecker checker;
    std::vector<std::string> sent;
    std::map<std::pair<int, int>, bool> keysDown;
    ChordButton* pressedColumn = nullptr;   // the column a mouse button holds, in the open window
    int pressedSlot = 0, block = 0, inputEvents = 0;

    const auto runBlock = [&] (const juce::MidiBuffer& input)
    {
        juce::AudioBuffer<float> audio (2, blockSize);
        juce::MidiBuffer midi (input);
        processor->processBlock (audio, midi);

        for (const auto metadata : midi)
            sent.push_back (std::to_string (block) + "@" + std::to_string (metadata.samplePosition) + " " + describe (metadata.getMessage()));

        ++block;
        checker.takeFrom (sent);
    };

    const auto releaseButton = [&]
    {
        if (pressedColumn != nullptr && editor != nullptr)
            deliverToSlot (SlotAction::up, *pressedColumn, pressedSlot, leftButton);

        pressedColumn = nullptr;
    };

    while (inputEvents < 10000)
    {
        juce::MidiBuffer input;
        const auto count = pick (10);

        for (int i = 0; i < count; ++i, ++inputEvents)
        {
            const auto sample = pick (blockSize);
            const auto channel = 1 + pick (3);
            const auto note = 36 + pick (48);
            const auto roll = pick (100);

            if (roll < 65)
            {
                auto& down = keysDown[{ channel, note }];
                input.addEvent (down ? juce::MidiMessage::noteOff (channel, note)
                                     : juce::MidiMessage::noteOn (channel, note, (juce::uint8) (1 + pick (127))),
                                sample);
                down = ! down;
            }
            else if (roll < 78)
                input.addEvent (juce::MidiMessage::controllerEvent (channel, pick (2) == 0 ? 64 : 1, pick (128)), sample);
            else if (roll < 90)
                input.addEvent (juce::MidiMessage::pitchWheel (channel, pick (16384)), sample);
            else
            {
                const juce::uint8 data[] { 0x7d, (juce::uint8) pick (128) };
                input.addEvent (juce::MidiMessage::createSysExMessage (data, 2), sample);
            }
        }

        // Events at one sample keep their order, so the keys believed down are the block's own
        // only when the notes of a key come in time order: sort by sample, as a host sends them.
        runBlock (input);
        ASSERT_TRUE (checker.faults.empty()) << checker.faults.front();

        const auto side = pick (100);

        if (editor == nullptr)
        {
            if (side < 10)
                openWindow();
        }
        else if (side < 12)
        {
            // A press (or a release) of a chord button through the panel's own mouse handlers.
            if (pressedColumn != nullptr)
                releaseButton();
            else if (auto* column = top().getPanel (top().getShownState().getPlayingPanel()).getChordControl (pick (3)))
            {
                pressedColumn = column;
                pressedSlot = pick (column->getNumSlots());
                deliverToSlot (SlotAction::enter, *column, pressedSlot, noModifiers);
                deliverToSlot (SlotAction::down, *column, pressedSlot, leftButton);
            }
        }
        else if (side < 16)
        {
            releaseButton();
            top().showMode (pick (4));
        }
        else if (side < 20)
            clickMidiIn (top().getPanel (top().getShownState().getPlayingPanel()), pick (2) == 0 ? leftButton : rightButton);
        else if (side < 22)
        {
            releaseButton();
            InstrumentState loaded;
            loaded.midiIn = pick (numMidiInModes);
            loaded.mode = pick (4);
            loaded.panels[0].chordType = pick (2) == 0 ? "min" : "sus4";
            loaded.panels[1].mainKey = pick (12);
            juce::MemoryBlock stored;
            loaded.writeTo (stored);
            processor->setStateInformation (stored.getData(), (int) stored.getSize());
            letNotificationsArrive();   // the window takes the state up before the next block, as the seed replays it
        }
        else if (side < 24)
        {
            pressedColumn = nullptr;   // the window closing lets go of its press
            closeWindow();
            juce::ModifierKeys::currentModifiers = {};
        }

        if (editor != nullptr && side < 30)
            editor->followHeldKeys();
    }

    // Every key up and the button released: nothing sounds.
    releaseButton();
    juce::MidiBuffer releases;

    for (const auto& [where, down] : keysDown)
        if (down)
            releases.addEvent (juce::MidiMessage::noteOff (where.first, where.second), 0);

    runBlock (releases);

    for (int i = 0; i < 8 && processor->hasPendingOutput(); ++i)
        runBlock ({});

    EXPECT_TRUE (checker.faults.empty()) << checker.faults.front();
    EXPECT_EQ (checker.numSounding(), 0);
    EXPECT_EQ (processor->getMidiInputPlayer().getNumHeldKeys(), 0);
}

//==============================================================================
/** Screenshots of the two pages with the MIDI In selector, for the README: written into the
    build's screenshots folder (or $ZUVI_SCREENSHOT_DIR). */
TEST_F (MidiInWindow, ScreenshotsOfBothPagesWithTheSelector)
{
    auto folder = juce::File (ZUVI_BINARY_DIR).getChildFile ("screenshots");

    if (const auto* dir = std::getenv ("ZUVI_SCREENSHOT_DIR"))
        folder = juce::File (juce::String (dir));

    ASSERT_TRUE (folder.createDirectory());
    chooseMidiIn (MidiInMode::triads);

    // A key held in Triads: the circle shows degree V of C major, G major, as it plays.
    for (const auto english : { true, false })
    {
        if ((chordTextLanguage.load() == 1) != english)
            top().toggleLanguage();

        for (const auto item : { Top::defaultItem, Top::circleItem })
            for (const auto small : { false, true })
            {
                editor->setSize (small ? 400 : 647, small ? 247 : 400);
                top().showMode (item);
                auto& panel = top().getPanel (item);

                if (item == Top::circleItem)
                    play ({ juce::MidiMessage::noteOn (1, 67, (juce::uint8) 90) });

                EXPECT_TRUE (waitUntilShowing (panel, item == Top::circleItem));

                const auto image = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
                const auto name = juce::String ("midi-in-") + (item == Top::defaultItem ? "default" : "circle")
                    + (english ? "" : "-japanese") + (small ? "-smallest" : "") + ".png";
                auto file = folder.getChildFile (name);
                file.deleteFile();
                juce::FileOutputStream out (file);
                ASSERT_TRUE (out.openedOk());
                ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));

                if (item == Top::circleItem)
                    play ({ juce::MidiMessage::noteOff (1, 67) });
            }
    }
}

}   // namespace midi_in_window
}   // namespace zuvi::test
