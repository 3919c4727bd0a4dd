/*
 * Drives a chord panel's selectors with simulated clicks and wheel turns, then checks that the
 * text shown, the panel's own state and the posted status texts agree. A test usually performs a
 * gesture, reads the selector, then the matching panel value, then the message log. Some tests
 * first put the selector and the panel at an edge value by hand, so that the next gesture crosses
 * the wrap. The last tests call the panel's change operations directly, without a gesture.
 */
#include "tests/support/PanelBaseTestSupport.h"

#include "harmony/ChordGeneration.h"
#include "harmony/PitchNames.h"

namespace zuvi::test::panelbase
{

using Flags = juce::ModifierKeys::Flags;

TEST_F (PanelInWindow, SelectorsStartFromThePanelsChordState)
{
    EXPECT_EQ (shown (*panel->getVelocitySelector()), "100");
    EXPECT_EQ (shown (*panel->getMidiChannelSelector()), "1");
    EXPECT_EQ (shown (*panel->getMainKeySelector()), "C");
    EXPECT_EQ (shown (*panel->getOctaveSelector()), "0");
    EXPECT_EQ (shown (*panel->getChordRootSelector()), "C");
    EXPECT_EQ (shown (*panel->getInversionSelector()), "Normal");
    EXPECT_EQ (panel->getVelocitySelector()->getControlId(), 10);
    EXPECT_EQ (panel->getMidiChannelSelector()->getControlId(), 11);
    EXPECT_EQ (panel->getPitchNameControl()->getControlId(), 2);
    EXPECT_TRUE (panel->getVelocitySelector()->isVisible());
    EXPECT_FALSE (panel->getMidiChannelSelector()->isVisible());
}

TEST_F (PanelInWindow, VelocityWheelWrapsFrom127To0AndBack)
{
    auto& velocity = *panel->getVelocitySelector();
    // The selector's text and the panel's value are set separately, so both must be put at the top
    // of the range. The panel holds velocity as a fraction: 127 is 1.0 and 0 is 0.0.
    velocity.selectText ("127", true, false);
    panel->velocity = 1.0f;

    wheel (velocity, 1.0f);
    EXPECT_EQ (shown (velocity), "0");
    EXPECT_EQ (panel->velocity.load(), 0.0f);
    EXPECT_TRUE (posted.wasPosted ("Midi Velocity : 0"));

    wheel (velocity, -1.0f);
    EXPECT_EQ (shown (velocity), "127");
    EXPECT_EQ (panel->velocity.load(), 1.0f);
}

TEST_F (PanelInWindow, RightClickSwapsVelocityAndChannelAndTheChannelWheelWrapsFrom16To1)
{
    auto& velocity = *panel->getVelocitySelector();
    auto& channel = *panel->getMidiChannelSelector();

    click (velocity, Flags::leftButtonModifier);
    EXPECT_TRUE (velocity.isVisible()) << "a left click does not swap";

    // The count limits the checks below to texts posted by this click. The swap must announce the
    // selector that appears, not the one that goes.
    auto before = posted.count();
    click (velocity, Flags::rightButtonModifier);
    EXPECT_FALSE (velocity.isVisible());
    EXPECT_TRUE (channel.isVisible());
    EXPECT_TRUE (posted.since (before).contains ("Midi Channel : 1")) << posted.since (before).joinIntoString ("|");
    EXPECT_FALSE (posted.since (before).contains ("Midi Velocity : 100"));

    channel.selectText ("16", true, false);
    panel->midiChannel = 16;
    // Channels run from 1 to 16, so the step past 16 must give 1 and never 0.
    wheel (channel, 1.0f);
    EXPECT_EQ (shown (channel), "1");
    EXPECT_EQ (panel->midiChannel.load(), 1);
    EXPECT_TRUE (posted.wasPosted ("Midi Note Channel : 1"));

    wheel (channel, -1.0f);
    EXPECT_EQ (shown (channel), "16");
    EXPECT_EQ (panel->midiChannel.load(), 16);

    before = posted.count();
    click (channel, Flags::rightButtonModifier);
    EXPECT_TRUE (velocity.isVisible());
    EXPECT_FALSE (channel.isVisible());
    EXPECT_TRUE (posted.since (before).contains ("Midi Velocity : 100")) << posted.since (before).joinIntoString ("|");
}

TEST_F (PanelInWindow, OctaveStepsUpThroughThePositiveOffsetsThenTheNegativeOnes)
{
    auto& octave = *panel->getOctaveSelector();
    // The offsets form a ring that starts at 0: after 3 comes -3, and the seventh notch is back at
    // 0.
    const int expected[] = { 1, 2, 3, -3, -2, -1, 0 };

    for (const auto offset : expected)
    {
        wheel (octave, 1.0f);
        EXPECT_EQ (shown (octave), juce::String (offset));
        EXPECT_EQ (panel->octaveOffset.load(), offset);
        EXPECT_TRUE (posted.wasPosted ("Octave Offset : " + juce::String (offset)));
    }

    // The loop ended on 0, so one step back lands on the ring's last entry, -1.
    click (octave, Flags::rightButtonModifier);
    EXPECT_EQ (panel->octaveOffset.load(), -1) << "a click other than left steps back";
}

TEST_F (PanelInWindow, ChordRootIsSpelledWithFlatsInFlatKeysAndTheStripFollowsTheKey)
{
    auto& root = *panel->getChordRootSelector();
    auto& key = *panel->getMainKeySelector();
    auto& strip = *panel->getPitchNameControl();

    // Two steps back from C pass B and reach pitch class 10. The root is held as a note number, 60
    // + 10 = 70.
    click (root, Flags::rightButtonModifier);
    click (root, Flags::rightButtonModifier);
    ASSERT_EQ (shown (root), "A＃");
    EXPECT_EQ (panel->chordRoot.load(), 70);
    EXPECT_TRUE (posted.wasPosted (utf8 (" Chord Root : A＃")));

    struct Step { float deltaY; int notches; const char* keyName; int keyClass; const char* rootShows; };
    // Rows build on each other: each starts from the key the previous one left. A positive notch
    // adds 5 semitones, so C (0) goes to F (5) and then B♭ (10). Eight negative notches give 10 -
    // 40 = -30, which is 6 modulo 12, F＃. The root stays at pitch class 10 throughout; only its
    // spelling follows the key.
    const Step steps[] = {
        {  0.0f, 0, "C",  0, "A＃" },
        {  1.0f, 1, "F",  5, "B♭" },
        {  1.0f, 1, "B♭", 10, "B♭" },
        { -1.0f, 8, "F＃", 6, "A＃" },
    };

    for (const auto& step : steps)
    {
        for (int i = 0; i < step.notches; ++i)
            wheel (key, step.deltaY);

        // The names hold non-ASCII signs, which a juce::String built from a plain char pointer
        // would not decode as UTF-8.
        const juce::String keyName (juce::CharPointer_UTF8 (step.keyName));
        SCOPED_TRACE (keyName);
        EXPECT_EQ (key.getSlotText (*key.getCurrentInfo()), "Key : " + keyName);
        EXPECT_EQ (panel->mainKey.load() % 12, step.keyClass);
        EXPECT_EQ (root.getSlotText (*root.getCurrentInfo()), juce::String (juce::CharPointer_UTF8 (step.rootShows)));
        EXPECT_EQ (shown (strip), getPitchName (step.keyClass, false)) << "the tonic stands left";

        // The first row turns nothing and checks the starting state, so no key text is due.
        if (step.notches > 0)
        {
            EXPECT_TRUE (posted.wasPosted (" Main Root Key : " + keyName));
        }
    }
}

TEST_F (PanelInWindow, RightClickOnTheChordNameSendsAllNotesOffAndALeftClickNothing)
{
    auto& chordName = *panel->getChordNameSelector();

    click (chordName, Flags::leftButtonModifier);
    EXPECT_FALSE (midi.isAllNotesOffRequested());
    EXPECT_TRUE (posted.wasPosted (" *Right Click* \"All Note Off\" Message."));

    click (chordName, Flags::rightButtonModifier);
    EXPECT_TRUE (midi.isAllNotesOffRequested());
    EXPECT_TRUE (posted.wasPosted (" Send MIDI All Note Off Message. "));

    // The click only raises a request; processing a step turns it into MIDI. Controller 123 is All
    // Notes Off, and gathering distinct channels keeps repeats on one channel from hiding a
    // channel left out.
    juce::MidiBuffer buffer;
    midi.processStep (buffer, 0);
    juce::Array<int> channelsSilenced;

    for (const auto metadata : buffer)
    {
        const auto message = metadata.getMessage();

        if (message.isController() && message.getControllerNumber() == 123)
            channelsSilenced.addIfNotAlreadyThere (message.getChannel());
    }

    EXPECT_EQ (channelsSilenced.size(), 16);
}

TEST_F (PanelInWindow, InversionSelectorRevoicesTheChord)
{
    auto& inversion = *panel->getInversionSelector();

    click (inversion, Flags::leftButtonModifier);
    EXPECT_EQ (shown (inversion), "Inversion 1");
    EXPECT_EQ (panel->getInversionName(), "Inversion 1");
    // The third and fifth drop an octave, 64 to 52 and 67 to 55, while the root stays at 60. The
    // array keeps chord order rather than ascending pitch, so the root still comes first.
    EXPECT_EQ (panel->getCurrentChordNotes (false), juce::Array<int> ({ 60, 52, 55 }));
    EXPECT_TRUE (posted.wasPosted (" Chord Inversion : Inversion 1"));

    // A positive notch goes the opposite way to a left click here: from Inversion 1 back to
    // Normal.
    wheel (inversion, 1.0f);
    EXPECT_EQ (shown (inversion), "Normal");
    EXPECT_EQ (panel->getCurrentChordNotes (false), juce::Array<int> ({ 60, 64, 67 }));
}

TEST_F (PanelInWindow, LanguageChangeReplacesTheInversionNamesAndKeepsTheIndex)
{
    auto& inversion = *panel->getInversionSelector();
    click (inversion, Flags::leftButtonModifier);
    click (inversion, Flags::leftButtonModifier);
    ASSERT_EQ (inversion.getIndex(), 2);

    toggleTextLanguages();
    posted.mark();
    panel->languageChanged();
    // This is a copy, so the Japanese names can still be checked after the language is switched
    // back.
    const auto japanese = inversion.getValues();
    EXPECT_TRUE (posted.wasPosted (" Language : " + juce::String (juce::CharPointer_UTF8 ("日本語"))));

    toggleTextLanguages();
    posted.mark();
    panel->languageChanged();

    EXPECT_EQ (japanese[2], juce::String (juce::CharPointer_UTF8 ("第２転")));
    EXPECT_EQ (inversion.getIndex(), 2);
    EXPECT_EQ (shown (inversion), "Inversion 2");
    EXPECT_TRUE (posted.wasPosted (" Language : English"));
}

TEST_F (PanelInWindow, ChangeOperationsPostTheirTexts)
{
    auto& strip = *panel->getPitchNameControl();

    // The state is set first because the posted text is built from it: root C and type m7 give
    // "Cm7".
    panel->setChordType ("m7");
    posted.mark();
    panel->chordNameChanged (&strip);
    EXPECT_TRUE (posted.wasPosted (" Chord Name : Cm7"));

    panel->octaveOffset = -1;
    posted.mark();
    panel->octaveChanged (&strip);
    EXPECT_TRUE (posted.wasPosted ("Octave Offset : -1"));
}

} // namespace zuvi::test::panelbase
