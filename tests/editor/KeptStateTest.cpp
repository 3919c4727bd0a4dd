// The instrument reopens as the musician left it: after the window closes and opens again, and in
// a new instance given the saved state, every panel shows and plays what it did. The display
// language is remembered for the musician, not with the project.

#include "tests/support/DefaultPanelTestSupport.h"

#include "editor/UserSettings.h"
#include "editor/ZuviChord2AudioProcessorEditor.h"
#include "editor/_zuviChord_CircleOfFifth.h"
#include "harmony/PitchNames.h"
#include "plugin/ZuviChord2AudioProcessor.h"
#include "tests/support/ChordStateTestSupport.h"
#include "tests/support/InstrumentStateTestSupport.h"

namespace zuvi::test
{
namespace
{

using Top = ZuviChordComponent_Top;
using Editor = ZuviChord2AudioProcessorEditor;

std::unique_ptr<Editor> openEditor (ZuviChord2AudioProcessor& processor)
{
    return std::unique_ptr<Editor> (dynamic_cast<Editor*> (processor.createEditor()));
}

void wheelSelector (RouletteButton* selector, float deltaY)
{
    ASSERT_NE (selector, nullptr);
    wheelOverSlot (*selector, 0, deltaY, noModifiers);
}

/** Changes everything a musician can set in the panel of mode `item`, through its controls. */
void changeEverythingIn (Top& top, int item)
{
    top.showMode (item);
    auto& panel = top.getPanel (item);

    wheelSelector (panel.getOctaveSelector(), 1.0f);   // octave 1
    wheelSelector (panel.getVelocitySelector(), -1.0f);   // velocity 99 ...
    wheelSelector (panel.getMidiChannelSelector(), 1.0f);   // ... and channel 2, shown
    panel.getVelocitySelector()->setVisible (false);
    panel.getMidiChannelSelector()->setVisible (true);
    wheelSelector (panel.getMainKeySelector(), -1.0f);   // key G
    wheelSelector (panel.getInversionSelector(), -1.0f);   // first inversion
    wheelSelector (panel.getChordRootSelector(), -1.0f);   // root C＃

    for (int i = 0; i < 4; ++i)
    {
        if (auto* column = panel.getChordControl (i))
        {
            for (int filter = 0; filter <= i; ++filter)   // filter i applied
                column->getChordListSelector().cycle (*column, 1);

            wheelOverSlot (*column, 0, -1.0f, leftButton);   // scrolled by one
        }
    }

    // A snapshot of a minor chord, then another chord made current.
    auto& column = *panel.getChordControl (1);
    deliverToSlot (SlotAction::enter, column, 1, noModifiers);
    deliverToSlot (SlotAction::down, column, 1, rightButton);
    deliverToSlot (SlotAction::up, column, 1, rightButton);
    deliverToSlot (SlotAction::enter, column, 2, noModifiers);

    if (auto* circle = panel.getCircleControl())
    {
        const auto centre = circle->getLocalBounds().getCentre().toFloat();
        const auto onTheRing = centre.translated (0.0f, -0.8f * (float) juce::jmin (circle->getWidth(), circle->getHeight()) / 2.0f);
        const auto event = makeMouseEvent (*circle, onTheRing, noModifiers, onTheRing);

        for (int notch = 0; notch < 3; ++notch)
        {
            circle->mouseMove (event);
            circle->mouseWheelMove (event, { 0.0f, -0.5f, false, false, false });
        }

        circle->clearHover();   // the mouse moves on: no segment stays highlighted

        for (int style = 0; style < 15; ++style)
            circle->advanceStyle();
    }
}

/** The pixels of every panel, each shown in turn, and the page shown at the end. */
std::vector<juce::Image> picturesOf (Top& top)
{
    const auto shownState = top.captureState();
    std::vector<juce::Image> pictures;

    for (int item = 0; item < 4; ++item)
    {
        top.showMode (item);
        auto& panel = top.getPanel (item);
        pictures.push_back (panel.createComponentSnapshot (panel.getLocalBounds()));
    }

    top.applyState (shownState);
    return pictures;
}

/** The notes that a press on the first slot of the second column of every panel plays. */
std::vector<std::vector<SentNote>> notesPlayedBy (Top& top, ZuviChord2AudioProcessor& processor)
{
    const auto shownState = top.captureState();
    std::vector<std::vector<SentNote>> played;

    for (int item = 0; item < 4; ++item)
    {
        top.showMode (item);
        auto& column = *top.getPanel (item).getChordControl (1);
        deliverToSlot (SlotAction::down, column, 0, leftButton);
        deliverToSlot (SlotAction::up, column, 0, leftButton);
        played.push_back (drainSentNotes (processor));
    }

    top.applyState (shownState);
    return played;
}

bool samePixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;

    return true;
}

struct KeptState : public ::testing::Test
{
    ~KeptState() override { juce::ModifierKeys::currentModifiers = {}; }

    void changeEverything()
    {
        auto& top = editor->getTop();

        for (int item = 0; item < 4; ++item)
            changeEverythingIn (top, item);

        top.showMode (Top::analysisItem);
        editor->setSize (800, 500);
    }

    void expectShowsAsLeft (Editor& reopened, ZuviChord2AudioProcessor& itsProcessor)
    {
        auto& top = reopened.getTop();
        EXPECT_EQ (top.captureState(), left);
        EXPECT_EQ (reopened.getWidth(), 800);
        EXPECT_EQ (reopened.getHeight(), 500);
        EXPECT_TRUE (top.isShown (Top::analysisItem));

        const auto pictures = picturesOf (top);

        for (size_t i = 0; i < pictures.size(); ++i)
            EXPECT_TRUE (samePixels (pictures[i], leftPictures[i])) << "panel " << i << " looks different";

        EXPECT_EQ (notesPlayedBy (top, itsProcessor), leftNotes);
    }

    /** Changes everything in the open window and keeps what it then shows and plays. */
    void leaveItChanged()
    {
        changeEverything();
        drainSentNotes (processor);   // what the changes played
        left = editor->getTop().captureState();
        leftPictures = picturesOf (editor->getTop());
        leftNotes = notesPlayedBy (editor->getTop(), processor);

        // Every panel really differs from a new one: the check below compares something.
        ZuviChord2AudioProcessor fresh;
        const auto freshEditor = openEditor (fresh);

        for (int item = 0; item < 4; ++item)
            ASSERT_NE (left.panels[(size_t) item], freshEditor->getTop().captureState().panels[(size_t) item]) << "panel " << item;

        ASSERT_NE (leftNotes, notesPlayedBy (freshEditor->getTop(), fresh));
    }

    ZuviChord2AudioProcessor processor;
    std::unique_ptr<Editor> editor { openEditor (processor) };
    InstrumentState left;
    std::vector<juce::Image> leftPictures;
    std::vector<std::vector<SentNote>> leftNotes;
};

//==============================================================================
TEST_F (KeptState, ClosingAndReopeningTheWindowShowsEverythingAsItWas)
{
    ASSERT_NE (editor, nullptr);
    leaveItChanged();

    editor.reset();
    editor = openEditor (processor);
    expectShowsAsLeft (*editor, processor);
}

TEST_F (KeptState, ANewInstanceGivenTheSavedStateShowsAndPlaysTheSame)
{
    ASSERT_NE (editor, nullptr);
    leaveItChanged();

    juce::MemoryBlock saved;
    processor.getStateInformation (saved);

    // Loaded before its window opens, as hosts do when they open a project ...
    ZuviChord2AudioProcessor loaded;
    loaded.setStateInformation (saved.getData(), (int) saved.getSize());
    auto reopened = openEditor (loaded);
    expectShowsAsLeft (*reopened, loaded);
    reopened.reset();

    // ... and into an open window, as a host restoring a preset does.
    ZuviChord2AudioProcessor presetTarget;
    auto open = openEditor (presetTarget);
    presetTarget.setStateInformation (saved.getData(), (int) saved.getSize());
    EXPECT_TRUE (runMessageLoopUntil ([&]
                                      { return open->getTop().captureState() == left; }));
    expectShowsAsLeft (*open, presetTarget);
}

TEST_F (KeptState, AChangeInTheWindowReachesTheProcessorAtOnce)
{
    ASSERT_NE (editor, nullptr);
    auto& panel = editor->getTop().getDefaultPanel();

    wheelSelector (panel.getOctaveSelector(), 1.0f);
    EXPECT_EQ (processor.getInstrumentState().panels[0].octaveOffset, 1);

    deliverToSlot (SlotAction::enter, *panel.getChordControl (3), 1, noModifiers);
    EXPECT_EQ (processor.getInstrumentState().panels[0].chordType, panel.getChordType());

    editor->getTop().showMode (Top::circleItem);
    EXPECT_EQ (processor.getInstrumentState().mode, Top::circleItem);
}

TEST_F (KeptState, TheLanguageIsRememberedForTheMusicianAndNotWithTheProject)
{
    ASSERT_NE (editor, nullptr);
    const auto wasEnglish = chordTextLanguage.load() == UserSettings::english;

    editor->getTop().toggleLanguage();
    EXPECT_EQ (UserSettings::readLanguage(), chordTextLanguage.load());

    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    EXPECT_FALSE (saved.toString().contains ("language"));

    editor->getTop().toggleLanguage();
    EXPECT_EQ (UserSettings::readLanguage(), wasEnglish ? UserSettings::english : UserSettings::japanese);
}

}   // namespace
}   // namespace zuvi::test
