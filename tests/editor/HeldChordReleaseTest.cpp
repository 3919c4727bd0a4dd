// A chord held with either button stops exactly as it started, whatever the musician changes
// while holding it, in every panel; and nothing sounds once the window has closed on a held chord.
// Regression: a release used to stop the chord as it was at release time, so a wheel step over
// the column while the right button held a chord left the first chord's notes sounding.

#include "tests/support/DefaultPanelTestSupport.h"

#include "editor/ZuviChord2AudioProcessorEditor.h"
#include "harmony/ChordListSelector.h"
#include "harmony/PitchNames.h"
#include "plugin/ZuviChord2AudioProcessor.h"
#include "tests/support/MidiTestSupport.h"
#include "tests/support/XEventSupport.h"

#include <algorithm>
#include <functional>
#include <tuple>

namespace zuvi::test
{
namespace
{

using Top = ZuviChordComponent_Top;

/** The processor with its editor open, the mouse driven through the chord buttons' listeners. */
struct HeldChord : public ::testing::Test
{
    HeldChord() { startInstance(); }

    ~HeldChord() override
    {
        juce::ModifierKeys::currentModifiers = {};
        restoreLanguage();
    }

    /** A new instance with its window open, as a host makes it. */
    void startInstance()
    {
        restoreLanguage();
        editor.reset();
        processor = std::make_unique<ZuviChord2AudioProcessor>();
        editor.reset (dynamic_cast<ZuviChord2AudioProcessorEditor*> (processor->createEditor()));
        counter = {};
    }

    /** The display language is the process's: the next test starts in the one this began in. */
    void restoreLanguage()
    {
        if (editor != nullptr && (chordTextLanguage.load() == 1) != wasEnglish)
            editor->getTop().toggleLanguage();
    }

    Top& top() { return editor->getTop(); }

    /** The first chord column of the panel of mode item 0 ... 3. */
    ChordButton& columnOf (int mode)
    {
        auto& panel = top().getPanel (mode);

        for (int i = 0; i < 4; ++i)
            if (auto* column = panel.getChordControl (i))
                return *column;

        ADD_FAILURE() << "the panel of mode " << mode << " has no chord column";
        return *panel.getChordControl (0);
    }

    /** Runs blocks as the host does until nothing is queued; what they wrote, in order. */
    std::vector<SentNote> drain()
    {
        juce::AudioBuffer<float> audio (2, 64);
        std::vector<SentNote> sent;

        for (int block = 0; block < 100 && processor->hasPendingOutput(); ++block)
        {
            juce::MidiBuffer midi;
            processor->processBlock (audio, midi);
            counter.take (midi);

            for (const auto metadata : midi)
            {
                const auto message = metadata.getMessage();
                sent.push_back ({ message.isNoteOn(), message.getChannel(), message.getNoteNumber(), (int) message.getVelocity() });
            }
        }

        return sent;
    }

    /** Runs the message loop, and blocks as the host does, until `done` holds for what they
        wrote so far (or a generous time passed); what they wrote, in order. */
    std::vector<SentNote> drainUntil (const std::function<bool (const std::vector<SentNote>&)>& done)
    {
        std::vector<SentNote> sent;

        runMessageLoopUntil ([&]
                             {
            const auto more = drain();
            sent.insert (sent.end(), more.begin(), more.end());
            return done (sent); });

        return sent;
    }

    static std::vector<SentNote> releasesOf (const std::vector<SentNote>& noteOns)
    {
        std::vector<SentNote> offs;

        for (auto note : noteOns)
        {
            EXPECT_TRUE (note.isNoteOn);
            note.isNoteOn = false;
            offs.push_back (note);
        }

        return offs;
    }

    /** Puts the window on the desktop, as a host shows it; its peer (null without one). */
    juce::ComponentPeer* showOnDesktop()
    {
        editor->addToDesktop (0);
        editor->setVisible (true);
        return editor->getPeer();
    }

    /** The centre of a slot, in the window's coordinates. */
    juce::Point<float> centreOf (juce::Component& slot) const
    {
        return editor->getLocalPoint (&slot, slot.getLocalBounds().getCentre()).toFloat();
    }

    /** The pointer at a point of the window with the given buttons and keys, delivered through
        the window's peer with the modifier state that JUCE's windowing layer would record. */
    void mouseThroughPeer (juce::ComponentPeer& peer, juce::Point<float> at, juce::ModifierKeys mods)
    {
        juce::ModifierKeys::currentModifiers = mods;
        juce::Desktop::setMousePosition (editor->localPointToGlobal (at).roundToInt());
        peer.handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, mods,
                               juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                               juce::Time::currentTimeMillis());
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }

    const bool wasEnglish = chordTextLanguage.load() == 1;
    std::unique_ptr<ZuviChord2AudioProcessor> processor;
    std::unique_ptr<ZuviChord2AudioProcessorEditor> editor;
    SoundingCounter counter;
};

/** Something the musician changes while a chord is held, through the window's own controls. */
struct Change
{
    const char* name;
    std::function<void (HeldChord&, int mode, ChordButton& column, juce::ModifierKeys held)> apply;
};

void wheelSelector (RouletteButton* selector, juce::ModifierKeys held, float deltaY = -1.0f)
{
    ASSERT_NE (selector, nullptr);
    wheelOverSlot (*selector, 0, deltaY, held);
}

const Change changes[] = {
    { "chord type (moving onto another slot)", [] (HeldChord&, int, ChordButton& column, juce::ModifierKeys held)
      { deliverToSlot (SlotAction::enter, column, 2, held); } },
    { "scroll position (plain wheel over the column, two notches)", [] (HeldChord&, int, ChordButton& column, juce::ModifierKeys held)
      { wheelOverSlot (column, 1, -1.0f, held); wheelOverSlot (column, 1, -1.0f, held); } },
    { "chord root (Ctrl-wheel over the column)", [] (HeldChord&, int, ChordButton& column, juce::ModifierKeys held)
      { wheelOverSlot (column, 1, -1.0f, held | ctrlKey); } },
    { "inversion (Shift-wheel over the column)", [] (HeldChord&, int, ChordButton& column, juce::ModifierKeys held)
      { wheelOverSlot (column, 1, -1.0f, held | shiftKey); } },
    { "chord root (its selector)", [] (HeldChord& f, int mode, ChordButton&, juce::ModifierKeys held)
      { wheelSelector (f.top().getPanel (mode).getChordRootSelector(), held); } },
    { "inversion (its selector)", [] (HeldChord& f, int mode, ChordButton&, juce::ModifierKeys held)
      { wheelSelector (f.top().getPanel (mode).getInversionSelector(), held); } },
    { "octave", [] (HeldChord& f, int mode, ChordButton&, juce::ModifierKeys held)
      { wheelSelector (f.top().getPanel (mode).getOctaveSelector(), held, 1.0f); } },
    { "main key", [] (HeldChord& f, int mode, ChordButton&, juce::ModifierKeys held)
      { wheelSelector (f.top().getPanel (mode).getMainKeySelector(), held); } },
    { "MIDI channel", [] (HeldChord& f, int mode, ChordButton&, juce::ModifierKeys held)
      { wheelSelector (f.top().getPanel (mode).getMidiChannelSelector(), held, 1.0f); } },
    { "velocity", [] (HeldChord& f, int mode, ChordButton&, juce::ModifierKeys held)
      { wheelSelector (f.top().getPanel (mode).getVelocitySelector(), held, -1.0f); } },
    { "list filter", [] (HeldChord&, int, ChordButton& column, juce::ModifierKeys)
      { column.getChordListSelector().cycle (column, 3); } },
    { "language", [] (HeldChord& f, int, ChordButton&, juce::ModifierKeys)
      { f.top().toggleLanguage(); } },
    { "mode", [] (HeldChord& f, int mode, ChordButton&, juce::ModifierKeys)
      { f.top().showMode ((mode + 1) % 4); } },
};

//==============================================================================
TEST_F (HeldChord, AReleaseStopsExactlyWhatItsPressStartedWhateverChangedMeanwhile)
{
    ASSERT_NE (editor, nullptr);

    for (int mode = 0; mode < 4; ++mode)
    {
        for (const auto button : { juce::ModifierKeys::leftButtonModifier, juce::ModifierKeys::rightButtonModifier })
        {
            for (const auto& change : changes)
            {
                startInstance();
                SCOPED_TRACE (testing::Message() << "mode " << mode << ", "
                                                 << (button == juce::ModifierKeys::leftButtonModifier ? "left" : "right")
                                                 << " button, " << change.name);
                top().showMode (mode);
                auto& column = columnOf (mode);
                const juce::ModifierKeys held (button);

                deliverToSlot (SlotAction::enter, column, 1, noModifiers);
                deliverToSlot (SlotAction::down, column, 1, held);
                const auto started = drain();
                ASSERT_FALSE (started.empty());

                change.apply (*this, mode, column, held);
                const auto meanwhile = drain();
                EXPECT_TRUE (meanwhile.empty()) << "a change while holding sent " << meanwhile.size() << " notes";

                deliverToSlot (SlotAction::up, column, 1, held);
                EXPECT_EQ (drain(), releasesOf (started));
                EXPECT_EQ (counter.sounding(), 0);
                EXPECT_EQ (processor->getNumSoundingNotes(), 0);
            }
        }
    }
}

TEST_F (HeldChord, ClosingTheWindowWhileAChordIsHeldStopsItInTheNextBlocks)
{
    ASSERT_NE (editor, nullptr);

    for (const auto button : { juce::ModifierKeys::leftButtonModifier, juce::ModifierKeys::rightButtonModifier })
    {
        auto& column = columnOf (Top::defaultItem);
        deliverToSlot (SlotAction::enter, column, 3, noModifiers);
        deliverToSlot (SlotAction::down, column, 3, juce::ModifierKeys (button));

        // A wheel notch over the column while held, so that the chord state no longer names the
        // notes that sound.
        wheelOverSlot (column, 3, -1.0f, juce::ModifierKeys (button));
        const auto started = drain();
        ASSERT_FALSE (started.empty());

        // What still sounds is stopped in order of channel and note, with velocity 0.
        auto expected = releasesOf (started);

        for (auto& note : expected)
            note.velocity = 0;

        std::sort (expected.begin(), expected.end(), [] (const SentNote& a, const SentNote& b)
                   { return std::tie (a.channel, a.note) < std::tie (b.channel, b.note); });

        editor.reset();
        EXPECT_EQ (drain(), expected);
        EXPECT_EQ (counter.sounding(), 0);
        EXPECT_EQ (processor->getNumSoundingNotes(), 0);

        startInstance();
        ASSERT_NE (editor, nullptr);
    }
}

TEST_F (HeldChord, AReleaseAfterAnAllNotesOffStopsNothingTwice)
{
    auto& column = columnOf (Top::defaultItem);
    deliverToSlot (SlotAction::enter, column, 0, noModifiers);
    deliverToSlot (SlotAction::down, column, 0, leftButton);
    drain();

    processor->requestAllNotesOff();
    drain();
    ASSERT_EQ (processor->getNumSoundingNotes(), 0);

    deliverToSlot (SlotAction::up, column, 0, leftButton);
    EXPECT_TRUE (drain().empty());
    EXPECT_EQ (counter.sounding(), 0);
}

}   // namespace
}   // namespace zuvi::test

namespace zuvi::test
{
namespace
{

// Regression: with a button held while the window closed, the release reached no window of
// ours, JUCE went on believing the button held, and the first move of the mouse over the next
// window counted as a press: a chord that nobody released.
TEST_F (HeldChord, AButtonHeldWhileTheWindowClosedIsNoPressInTheNextWindow)
{
    if (! prepareDisplayForWindows())
        GTEST_SKIP() << "no display";

    auto& column = columnOf (Top::defaultItem);
    deliverToSlot (SlotAction::enter, column, 1, noModifiers);
    deliverToSlot (SlotAction::down, column, 1, rightButton);   // leaves JUCE's record of the button down
    drain();

    editor.reset();
    drain();
    ASSERT_EQ (counter.sounding(), 0);

    editor.reset (dynamic_cast<ZuviChord2AudioProcessorEditor*> (processor->createEditor()));
    auto* peer = showOnDesktop();
    ASSERT_NE (peer, nullptr);

    // Moves down the third column, with the modifiers JUCE's windowing layer would report.
    for (int step = 0; step < 5; ++step)
    {
        const juce::Point<float> at { 402.0f, 49.0f + 38.0f * (float) step };
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, juce::ModifierKeys::currentModifiers,
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                juce::Time::currentTimeMillis());
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }

    EXPECT_TRUE (drain().empty()) << "a move of the mouse played a chord";
    EXPECT_EQ (counter.sounding(), 0);
}

// Regression: a column whose list follows the key ("DiaTonic Chord Only") made its slots anew
// when a Ctrl-wheel changed the root under a chord held with the right button. JUCE sends the
// release to the slot that was pressed, which had gone: the chord went on sounding.
TEST_F (HeldChord, AChordHeldWhileItsColumnFollowsTheRootStopsAtTheRelease)
{
    if (! prepareDisplayForWindows())
        GTEST_SKIP() << "no display";

    auto* peer = showOnDesktop();
    ASSERT_NE (peer, nullptr);

    auto& column = columnOf (Top::defaultItem);
    column.getChordListSelector().cycle (column, 1);
    ASSERT_TRUE (column.getChordListSelector().isFollowingKey());

    const auto at = centreOf (*column.getSlot (1));
    mouseThroughPeer (*peer, at, noModifiers);
    mouseThroughPeer (*peer, at, rightButton);
    const auto started = drain();
    ASSERT_FALSE (started.empty());

    const auto rootBefore = top().getPanel (Top::defaultItem).chordRoot.load();
    juce::ModifierKeys::currentModifiers = rightButton | ctrlKey;
    peer->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, at, juce::Time::currentTimeMillis(),
                            juce::MouseWheelDetails { 0.0f, -1.0f, false, false, false });
    juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    ASSERT_NE (top().getPanel (Top::defaultItem).chordRoot.load(), rootBefore) << "the wheel changed no root";
    EXPECT_TRUE (drain().empty());

    mouseThroughPeer (*peer, at, noModifiers);
    EXPECT_EQ (drain(), releasesOf (started));
    EXPECT_EQ (counter.sounding(), 0);
}

// However a release fails to reach the slot that was pressed, the chord stops once the button
// is up for JUCE: here the pressed slot shows no entry any more when the release comes.
TEST_F (HeldChord, AReleaseThatReachesNoSlotStillStopsTheChord)
{
    if (! prepareDisplayForWindows())
        GTEST_SKIP() << "no display";

    auto* peer = showOnDesktop();
    ASSERT_NE (peer, nullptr);

    auto& slot = *columnOf (Top::defaultItem).getSlot (1);
    const auto at = centreOf (slot);
    mouseThroughPeer (*peer, at, noModifiers);
    mouseThroughPeer (*peer, at, leftButton);
    const auto started = drain();
    ASSERT_FALSE (started.empty());

    auto* entry = slot.getInfo();
    slot.setInfo (nullptr);
    mouseThroughPeer (*peer, at, noModifiers);

    const auto stopped = drainUntil ([this] (const std::vector<SentNote>&)
                                     { return counter.sounding() == 0; });
    EXPECT_EQ (counter.sounding(), 0) << "still sounding: " << counter.describeSounding();
    EXPECT_EQ (stopped, releasesOf (started));

    slot.setInfo (entry);
}

// A click whose events an Xlib call read off the connection ahead of JUCE (its paint bookkeeping
// does) waited in Xlib's queue until the next event came: with the mouse still, the chord of a
// press and release that came together never stopped, or a held one sounded past its release.
TEST_F (HeldChord, AClickReadAheadOfJuceStillPlaysAndStopsTheChord)
{
    if (! prepareDisplayForWindows())
        GTEST_SKIP() << "no display";

    auto* peer = showOnDesktop();
    ASSERT_NE (peer, nullptr);
    ASSERT_TRUE (runMessageLoopUntilXIsQuiet()) << "the window's own events never ended";

    const auto at = centreOf (*columnOf (Top::defaultItem).getSlot (1)).roundToInt();
    ASSERT_TRUE (sendClick (*peer, at, 1));
    ASSERT_TRUE (readAheadOfJuce (*peer)) << "the release never reached the connection";

    const auto sent = drainUntil ([this] (const std::vector<SentNote>& soFar)
                                  { return ! soFar.empty() && counter.sounding() == 0; });
    EXPECT_EQ (counter.sounding(), 0) << "still sounding: " << counter.describeSounding();

    const auto started = std::count_if (sent.begin(), sent.end(), [] (const SentNote& n)
                                        { return n.isNoteOn; });
    ASSERT_GT (started, 0) << "the click played nothing";
    const std::vector<SentNote> noteOns (sent.begin(), sent.begin() + started);
    EXPECT_EQ (std::vector<SentNote> (sent.begin() + started, sent.end()), releasesOf (noteOns));
}

}   // namespace
}   // namespace zuvi::test
