// The Default panel: which controls it makes and where the golden-ratio layout puts them, the
// chord buttons' looks read back by pixel, and the plug-in window that shows the panel.

#include "tests/support/DefaultPanelTestSupport.h"

#include "drawing/FontCache.h"
#include "editor/PanelColours.h"
#include "editor/ZuviChord2AudioProcessorEditor.h"
#include "editor/_zuviChord_ChordInvertTypeButton.h"
#include "editor/_zuviChord_CurrentChordNameButton.h"
#include "editor/_zuviChord_CurrentChordRootButton.h"
#include "editor/_zuviChord_CurrentMainKeyComp.h"
#include "editor/_zuviChord_CurrentOctaveButton.h"
#include "editor/_zuviChord_MidiChannelButton.h"
#include "editor/_zuviChord_MidiInButton.h"
#include "editor/_zuviChord_PitchNameButton.h"
#include "editor/_zuviChord_VelocityButton.h"
#include "harmony/ChordGeneration.h"
#include "harmony/ChordNames.h"
#include "harmony/PitchNames.h"
#include "plugin/ZuviChord2AudioProcessor.h"

#include <functional>
#include <vector>

namespace zuvi
{
namespace
{

using namespace test;
using Action = DefaultPanelFixture::Action;
using Rect = juce::Rectangle<int>;

struct DefaultPanel  : public DefaultPanelFixture {};

//==============================================================================
TEST_F (DefaultPanel, FourChordColumnsOfTriadsAndSevenths)
{
    EXPECT_EQ (slotTexts (column (0)), texts ({ "Maj", "min", "aug", "dim" }));

    EXPECT_EQ (slotTexts (column (1)), texts ({ "Maj", "min", "aug", "dim", "sus4", "Maj" }));   // below MIDI In
    EXPECT_EQ (slotTexts (column (2)), texts ({ "Maj", "min", "aug", "dim", "sus4", "Maj", "min" }));

    juce::StringArray firstSevenSevenths;

    for (int i = 0; i < 7; ++i)
        firstSevenSevenths.add (getSeventhNames()[i]);

    EXPECT_EQ (slotTexts (column (3)), firstSevenSevenths);
    EXPECT_EQ (column (3).getValues(), getSeventhNames());

    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (column (i).getControlId(), ZuviChordComponent_Base::chordButtonId);
        EXPECT_EQ (column (i).getOrientation(), RouletteButton::vertical);
        EXPECT_EQ (column (i).getOwnerPanel(), &panel);
        EXPECT_EQ (column (i).notificationTarget, &line);
        EXPECT_EQ (column (i).getIndex(), 0);
    }

    EXPECT_EQ (panel.getRowCount(), 7);
    EXPECT_EQ (panel.getCircleControl(), nullptr);
    ASSERT_NE (panel.getPitchNameControl(), nullptr);
    EXPECT_EQ (slotTexts (*panel.getPitchNameControl()), getPitchNameTable (false));
}

TEST_F (DefaultPanel, EveryControlIsShownExceptTheMidiChannelSelector)
{
    const std::vector<std::pair<const char*, juce::Component*>> controls {
        { "column 1", panel.getChordControl1() }, { "column 2", panel.getChordControl2() },
        { "column 3", panel.getChordControl3() }, { "column 4", panel.getChordControl4() },
        { "root", panel.getChordRootSelector() }, { "inversion", panel.getInversionSelector() },
        { "strip", panel.getPitchNameControl() }, { "chord name", panel.getChordNameSelector() },
        { "octave", panel.getOctaveSelector() }, { "key", panel.getMainKeySelector() },
        { "velocity", panel.getVelocitySelector() }, { "channel", panel.getMidiChannelSelector() },
    };

    for (const auto& [name, control] : controls)
    {
        ASSERT_NE (control, nullptr) << name;
        EXPECT_EQ (control->getParentComponent(), &panel) << name;
        EXPECT_EQ (control->isVisible(), juce::String (name) != "channel") << name;
    }

    EXPECT_EQ (panel.getOctaveSelector()->getLabel(), "Oct: ");
    EXPECT_EQ (panel.getVelocitySelector()->getLabel(), "Vel: ");
    EXPECT_EQ (panel.getMidiChannelSelector()->getLabel(), "Ch:");
    EXPECT_EQ (panel.getMainKeySelector()->getLabel(), "Key : ");

    // The instance's MIDI In choice, above the second column.
    ASSERT_NE (panel.getMidiInSelector(), nullptr);
    EXPECT_EQ (panel.getMidiInSelector()->getParentComponent(), &panel);
    EXPECT_TRUE (panel.getMidiInSelector()->isVisible());
}

//==============================================================================
struct ExpectedLayout
{
    int width, height;
    Rect columns[4], octave, velocity, root, chordName, key, inversion, midiIn, strip;
    int logoWidth, logoHeight;
};

// Worked out by hand from the golden rectangle: for 647 x 368 the sixth rectangle is 141 high,
// so the strip takes (int) 98.7 = 98 rows and the columns ceil (368 - 98.7) = 270; the rows
// are floor (270 / 7) = 38 high; the selectors' right part is (161 / 5) * 3 = 96 wide. The MIDI
// In choice takes the top row of the second column.
const ExpectedLayout expectedLayouts[] = {
    { 647, 368, { { 0, 114, 161, 156 }, { 161, 38, 161, 232 }, { 322, 0, 161, 270 }, { 483, 0, 164, 270 } }, { 0, 0, 65, 38 }, { 65, 0, 96, 38 }, { 0, 38, 65, 38 }, { 65, 38, 96, 38 }, { 0, 76, 65, 38 }, { 65, 76, 96, 38 }, { 161, 0, 161, 38 }, { 0, 270, 647, 98 }, 20, 11 },
    { 1000, 586, { { 0, 183, 250, 247 }, { 250, 61, 250, 369 }, { 500, 0, 250, 430 }, { 750, 0, 250, 430 } }, { 0, 0, 100, 61 }, { 100, 0, 150, 61 }, { 0, 61, 100, 61 }, { 100, 61, 150, 61 }, { 0, 122, 100, 61 }, { 100, 122, 150, 61 }, { 250, 0, 250, 61 }, { 0, 430, 1000, 156 }, 31, 17 },
};

TEST_F (DefaultPanel, GoldenRatioLayout)
{
    ASSERT_NE (panel.getPitchNameControl(), nullptr);

    for (const auto& expected : expectedLayouts)
    {
        SCOPED_TRACE (juce::String (expected.width) + " x " + juce::String (expected.height));
        panel.setSize (expected.width, expected.height);

        for (int i = 0; i < 4; ++i)
            EXPECT_EQ (column (i).getBounds(), expected.columns[i]) << "column " << i + 1;

        EXPECT_EQ (panel.getOctaveSelector()->getBounds(), expected.octave);
        EXPECT_EQ (panel.getVelocitySelector()->getBounds(), expected.velocity);
        EXPECT_EQ (panel.getMidiChannelSelector()->getBounds(), expected.velocity);
        EXPECT_EQ (panel.getChordRootSelector()->getBounds(), expected.root);
        EXPECT_EQ (panel.getChordNameSelector()->getBounds(), expected.chordName);
        EXPECT_EQ (panel.getMainKeySelector()->getBounds(), expected.key);
        EXPECT_EQ (panel.getInversionSelector()->getBounds(), expected.inversion);
        EXPECT_EQ (panel.getMidiInSelector()->getBounds(), expected.midiIn);
        EXPECT_EQ (panel.getPitchNameControl()->getBounds(), expected.strip);

        EXPECT_EQ (panel.getLogoImage().getWidth(), expected.logoWidth);
        EXPECT_EQ (panel.getLogoImage().getHeight(), expected.logoHeight);

        const auto layout = ZuviChordComponent_ButtonMode::computeLayout ({ 0, 0, expected.width, expected.height }, 7);
        EXPECT_EQ (layout.pitchNameStrip, expected.strip);
    }
}

//==============================================================================
/** Pixel reading of the chord buttons' looks in a panel rendered with createComponentSnapshot. */
struct ChordButtonLooks  : public DefaultPanelFixture
{
    juce::Image renderColumn (int i)
    {
        auto& button = column (i);
        return panel.createComponentSnapshot (button.getBounds(), true);
    }

    /** The colour of the selection frame's gradient at row y of a slot `height` pixels high. */
    static juce::Colour frameColourAt (juce::Colour base, int y, int height)
    {
        const juce::ColourGradient gradient (base.brighter (0.1f), 0.0f, 0.0f, base.darker (0.12f), 0.0f, (float) height, false);
        return gradient.getColourAtPosition (((double) y + 0.5) / height);
    }

    static juce::Colour pixel (const juce::Image& image, int x, int y)
    {
        return juce::Colour (argbAt (image, x, y));
    }

    /** Pixels of the area that are red (the text under the mouse) or near black. */
    static int countPixels (const juce::Image& image, Rect area, const std::function<bool (juce::Colour)>& test)
    {
        int count = 0;

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (test (pixel (image, x, y)))
                    ++count;

        return count;
    }

    static bool isRed (juce::Colour c)     { return c.getRed() > 200 && c.getGreen() < 70 && c.getBlue() < 70; }
    static bool isDark (juce::Colour c)    { return c.getRed() < 70 && c.getGreen() < 70 && c.getBlue() < 70; }

    /** The text area of a slot: the slot without the mark's margin at the left. */
    Rect textAreaOf (int columnIndex, int slot)
    {
        auto& comp = slotOf (column (columnIndex), slot);
        return comp.getBounds().withTrimmedLeft (panel.getLogoImage().getWidth() + 10);
    }

    static const juce::Colour light, dark;
};

const juce::Colour ChordButtonLooks::light = PanelColours::PanelGrey88;
const juce::Colour ChordButtonLooks::dark = PanelColours::PanelGrey88.darker (0.25f);

TEST_F (ChordButtonLooks, ChordsInTheKeyAreLightOthersDark)
{
    struct Case { int key; int slot; bool inKey; };

    // Column 2 holds Maj min aug dim sus4 Maj min on the root C.
    const Case cases[] = {
        { 0, 0, true },  { 0, 1, false }, { 0, 2, false }, { 0, 3, false }, { 0, 4, true },
        { 5, 0, true },  { 5, 1, false }, { 5, 4, true },     // in F: C E G and C F G, not C E♭ G
        { 3, 1, true },  { 3, 0, false }, { 3, 4, true }, { 3, 2, false },   // in E♭: C E♭ G and C F G, not C E G or C E G♯
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String::formatted ("key %d slot %d", c.key, c.slot));
        panel.mainKey = c.key;
        const auto image = renderColumn (1);
        const auto slotBounds = slotOf (column (1), c.slot).getBounds();

        // A point right of the text, clear of the outline; its row decides the gradient's colour.
        const auto x = slotBounds.getRight() - 6;
        const auto y = slotBounds.getCentreY();
        const auto expected = frameColourAt (c.inKey ? light : dark, y - slotBounds.getY(), slotBounds.getHeight());

        EXPECT_TRUE (coloursMatch (pixel (image, x, y), expected, 4))
            << juce::String::toHexString ((int) argbAt (image, x, y)) << " expected "
            << expected.toDisplayString (true);

        // Text is black while the mouse is elsewhere; nothing is red.
        const auto text = textAreaOf (1, c.slot);
        EXPECT_GT (countPixels (image, text, isDark), 10);
        EXPECT_EQ (countPixels (image, slotBounds, isRed), 0);
    }
}

/** The columns keep their slots' pixels between paints: after each change of what the looks
    depend on (none of which asks for a repaint), the panel that has painted before must look
    exactly as a new panel given the same state. */
TEST_F (ChordButtonLooks, AfterEachChangeTheColumnsLookAsNewOnes)
{
    using Change = std::function<void (ZuviChordComponent_Base&)>;

    struct Step
    {
        const char* what;
        Change change;
    };

    const Step steps[] = {
        { "chord root D", [] (ZuviChordComponent_Base& p)
          { p.chordRoot = 62; } },
        { "key G", [] (ZuviChordComponent_Base& p)
          { p.mainKey = 67; } },
        { "inversion 2", [] (ZuviChordComponent_Base& p)
          { p.setInversionName (getInversionNames()[2]); } },
        { "chord root B", [] (ZuviChordComponent_Base& p)
          { p.chordRoot = 71; } },
        { "scrolled column", [] (ZuviChordComponent_Base& p)
          { p.getChordControl (1)->stepIndex (2); } },
    };

    const auto columns = [] (ZuviChordComponent_Base& p)
    {
        juce::Rectangle<int> area;

        for (int i = 0; i < 4; ++i)
            if (auto* c = p.getChordControl (i))
                area = area.isEmpty() ? c->getBounds() : area.getUnion (c->getBounds());

        return p.createComponentSnapshot (area, true);
    };

    columns (panel);   // the kept pixels are made here

    std::vector<const Step*> applied;

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.what);
        step.change (panel);
        applied.push_back (&step);

        ZuviChordComponent_ButtonMode fresh (&midi);
        fresh.setBounds (panel.getBounds());

        for (const auto* done : applied)
            done->change (fresh);

        const auto kept = columns (panel);
        const auto made = columns (fresh);

        ASSERT_EQ (kept.getBounds(), made.getBounds());
        EXPECT_EQ (test::countDifferingPixels (kept, made), 0);
    }
}

/** A change repaints only what asked for a repaint (a hover, for one, repaints a few cells of
    the strip rather than all of it): after each gesture, a window image repainted only there
    must look exactly as one painted whole. */
TEST_F (DefaultPanel, RepaintingWhatEachGestureAskedForLooksAsAFullRepaint)
{
    // On the desktop, as in a window: JUCE repaints a child that moves, appears or goes only
    // when it is showing.
    if (! prepareDisplayForWindows())
        GTEST_SKIP() << "no display";

    juce::Component parent;
    parent.setSize (panel.getWidth(), panel.getHeight());
    parent.addAndMakeVisible (panel);
    parent.addToDesktop (0);
    parent.setVisible (true);
    auto* recorder = new test::RepaintRecorder (parent);
    parent.setCachedComponentImage (recorder);   // the parent owns it

    const auto paintWhole = [&parent]
    {
        juce::Image image (juce::Image::ARGB, parent.getWidth(), parent.getHeight(), true);
        juce::Graphics g (image);
        parent.paintEntireComponent (g, true);
        return image;
    };

    auto& strip = *panel.getPitchNameControl();

    struct Step
    {
        const char* what;
        std::function<void()> gesture;
    };

    const Step steps[] = {
        { "hover: min", [&]
          { mouse (Action::enter, column (1), 1, {}); } },
        { "hover: a seventh", [&]
          { mouse (Action::enter, column (3), 2, {}); } },
        { "hover: back to Maj", [&]
          { mouse (Action::enter, column (1), 0, {}); } },
        { "wheel on the chord root", [&]
          { wheel (*panel.getChordRootSelector(), 0, -1.0f, {}); } },
        { "wheel on the main key (the strip turns)", [&]
          { wheel (*panel.getMainKeySelector(), 0, -1.0f, {}); } },
        { "wheel on the inversion", [&]
          { wheel (*panel.getInversionSelector(), 0, -1.0f, {}); } },
        { "wheel on the octave", [&]
          { wheel (*panel.getOctaveSelector(), 0, -1.0f, {}); } },
        { "click on a cell of the strip", [&]
          { click (strip, 4); } },
        { "wheel on the strip", [&]
          { wheel (strip, 7, 1.0f, {}); } },
        { "language", [&]
          { toggleTextLanguages(); panel.languageChanged(); } },
        { "language again", [&]
          { toggleTextLanguages(); panel.languageChanged(); } },
    };

    auto shown = paintWhole();

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.what);
        recorder->asked.clear();
        step.gesture();

        {
            juce::Graphics g (shown);
            g.reduceClipRegion (recorder->asked);
            parent.paintEntireComponent (g, true);
        }

        EXPECT_EQ (test::countDifferingPixels (shown, paintWhole()), 0);
    }

    EXPECT_EQ (pitchTextLanguage.load(), 1) << "the language is back to English";
    parent.removeChildComponent (&panel);
}

TEST_F (ChordButtonLooks, TheMarkSitsFivePixelsFromTheLeftCentredVertically)
{
    const auto image = renderColumn (1);
    const auto slot = slotOf (column (1), 0).getBounds();
    const auto& logo = panel.getLogoImage();
    const auto top = slot.getY() + juce::roundToInt (slot.getHeight() / 2.0f - logo.getHeight() / 2.0f);

    const Rect mark { 5, top, logo.getWidth(), logo.getHeight() };
    EXPECT_GT (countPixels (image, mark, isDark), 5);

    // Between the outline and the mark, and above and below it, the frame shows.
    EXPECT_EQ (countPixels (image, { 2, slot.getY() + 2, 3, slot.getHeight() - 4 }, isDark), 0);
    EXPECT_EQ (countPixels (image, { 5, slot.getY() + 2, logo.getWidth(), top - slot.getY() - 3 }, isDark), 0);
}

TEST_F (ChordButtonLooks, AChordWithoutNotesIsStruckThrough)
{
    // On the root C＃ no chord lies in C major: the diatonic list is "---".
    wheel (column (2), 0, -1.0f, ctrlKey);
    mouse (Action::down, column (2), 0, altKey | leftButton);
    ASSERT_EQ (slotTexts (column (2)), texts ({ "---", "---", "---", "---", "---", "---", "---" }));

    const auto image = renderColumn (2);
    const auto slot = slotOf (column (2), 1).getBounds();
    const auto text = textAreaOf (2, 1);
    const auto fontHeight = (int) ((float) (juce::jmin (slot.getWidth(), slot.getHeight()) / 2) * 0.93f);
    const auto halfWidth = (int) std::ceil (getFont (0, fontHeight, 1, 0.1f).getStringWidthFloat ("---")) / 2;
    const auto centreX = text.getX() + text.getWidth() / 2;
    const auto lineY = text.getY() + text.getHeight() / 2;

    // The line runs 5 pixels beyond the text on either side, in the text colour, and stops there.
    for (const auto x : { centreX - halfWidth - 3, centreX + halfWidth + 3 })
    {
        EXPECT_TRUE (isDark (pixel (image, x, lineY))) << x;
        EXPECT_FALSE (isDark (pixel (image, x, lineY - 4))) << x;
    }

    for (const auto x : { centreX - halfWidth - 9, centreX + halfWidth + 9 })
        EXPECT_FALSE (isDark (pixel (image, x, lineY))) << x;

    // A chord with notes has no line beyond its text.
    const auto plain = renderColumn (1);
    const auto plainText = textAreaOf (1, 1);
    const auto minWidth = (int) std::ceil (getFont (0, fontHeight, 1, 0.1f).getStringWidthFloat ("min")) / 2;
    const auto plainCentre = plainText.getX() + plainText.getWidth() / 2;
    EXPECT_FALSE (isDark (pixel (plain, plainCentre + minWidth + 3, plainText.getY() + plainText.getHeight() / 2)));
}

//==============================================================================
/** The panel in a real window, so that the mouse is really over a slot. */
struct ChordButtonLooksInWindow  : public ChordButtonLooks
{
    void SetUp() override
    {
        if (! prepareDisplayForWindows())
            GTEST_SKIP() << "no display";

        panel.setTopLeftPosition (50, 50);
        panel.addToDesktop (0);
        panel.setVisible (true);
        ASSERT_NE (panel.getPeer(), nullptr);
        runMessageLoopUntil ([] { return false; }, 50);
    }

    void TearDown() override
    {
        if (panel.getPeer() != nullptr)
        {
            moveMouse ({ -100.0f, -100.0f }, {});
            panel.removeFromDesktop();
        }
    }

    void moveMouse (juce::Point<float> positionInPanel, juce::ModifierKeys mods)
    {
        juce::ModifierKeys::currentModifiers = mods;
        juce::Desktop::setMousePosition (panel.localPointToGlobal (positionInPanel).roundToInt());
        panel.getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, positionInPanel, mods,
                                           juce::MouseInputSource::defaultPressure,
                                           juce::MouseInputSource::defaultOrientation,
                                           juce::Time::currentTimeMillis());
    }
};

TEST_F (ChordButtonLooksInWindow, TheSlotUnderTheMouseIsBlackWithRedText)
{
    const auto slot = slotOf (column (1), 1).getBounds() + column (1).getPosition();
    moveMouse (slot.getCentre().toFloat(), {});
    ASSERT_TRUE (slotOf (column (1), 1).isMouseOver (false));
    EXPECT_EQ (panel.getChordType(), "min");

    const auto image = renderColumn (1);
    const auto local = slotOf (column (1), 1).getBounds();

    EXPECT_GT (countPixels (image, textAreaOf (1, 1), isRed), 10);
    EXPECT_TRUE (isDark (pixel (image, local.getRight() - 6, local.getCentreY())));

    // The other slots keep their look.
    EXPECT_EQ (countPixels (image, slotOf (column (1), 0).getBounds(), isRed), 0);
    EXPECT_EQ (countPixels (image, slotOf (column (1), 2).getBounds(), isRed), 0);

    // Pressed, the black turns to a shade: the frame shows through.
    moveMouse (slot.getCentre().toFloat(), leftButton);
    const auto pressed = renderColumn (1);
    const auto shade = pixel (pressed, local.getRight() - 6, local.getCentreY());
    const auto frame = frameColourAt (dark, local.getCentreY() - local.getY(), local.getHeight());   // C minor is not in C
    EXPECT_TRUE (coloursMatch (shade, frame.interpolatedWith (juce::Colours::black, 0.2f), 4))
        << shade.toDisplayString (true) << " over " << frame.toDisplayString (true);
    EXPECT_GT (countPixels (pressed, textAreaOf (1, 1), isRed), 10);
    moveMouse (slot.getCentre().toFloat(), {});
    sentNotes();
}

//==============================================================================
TEST (DefaultPanelInTheEditor, ThePanelFillsTheBodyBelowTheMenuBarAndPlaysIntoTheHost)
{
    ZuviChord2AudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    auto* window = dynamic_cast<ZuviChord2AudioProcessorEditor*> (editor.get());
    ASSERT_NE (window, nullptr);

    auto& panel = window->getTop().getDefaultPanel();
    EXPECT_EQ (panel.getParentComponent(), &window->getTop());
    EXPECT_EQ (panel.getBounds(), Rect (0, 30, 647, 368));
    EXPECT_TRUE (panel.isVisible());

    const auto image = window->createComponentSnapshot (window->getLocalBounds());
    EXPECT_TRUE (coloursMatch (juce::Colour (argbAt (image, 300, 0)), juce::Colour (0xFF5B5B5B), 4));   // the menu bar's top
    EXPECT_FALSE (coloursMatch (juce::Colour (argbAt (image, 300, 30 + 19)), juce::Colours::black, 40));

    // Hover "Maj" and press it: the processor's next block carries the chord.
    auto& slot = *panel.getChordControl2()->getSlot (0);
    auto* entry = slot.getInfo();
    ASSERT_NE (entry, nullptr);
    const auto centre = slot.getLocalBounds().getCentre().toFloat();

    entry->mouseEnter (makeMouseEvent (slot, centre, {}, centre));
    entry->mouseDown (makeMouseEvent (slot, centre, leftButton, centre));

    juce::AudioBuffer<float> audio (2, 64);
    juce::MidiBuffer midi;
    processor.processBlock (audio, midi);

    std::vector<SentNote> sent;

    for (const auto metadata : midi)
    {
        const auto message = metadata.getMessage();
        sent.push_back ({ message.isNoteOn(), message.getChannel(), message.getNoteNumber(), (int) message.getVelocity() });
    }

    EXPECT_EQ (sent, (std::vector<SentNote> { on (60), on (64), on (67) }));

    entry->mouseUp (makeMouseEvent (slot, centre, leftButton, centre));
    EXPECT_EQ (drainSentNotes (processor), (std::vector<SentNote> { off (60), off (64), off (67) }));
}

} // namespace
} // namespace zuvi
