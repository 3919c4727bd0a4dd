/*
 * Paints the panel into an off-screen image and samples single pixels to check which look each
 * pitch name cell gets, then drives the strip with mouse and wheel events. The fixture turns a
 * pitch name into a cell rectangle and that into a colour, which is sorted into a coarse look
 * instead of being compared exactly. Other tests bypass pixels and ask the strip for names and
 * harmonic functions, or compare a strip that has painted before with a new one. Panel state
 * persists between the steps of one test, so their order matters.
 */
#include "tests/support/PanelBaseTestSupport.h"

#include "harmony/ChordGeneration.h"
#include "harmony/PitchNames.h"

#include <functional>
#include <vector>

namespace zuvi::test::panelbase
{

namespace
{
    // The colour classes a cell can be sorted into; what a class accepts is set by the channel
    // ranges in looksLike.
    enum class Look { light, dark, bass, root, other, black };

    const char* describe (Look look)
    {
        switch (look)
        {
            case Look::light: return "light grey";
            case Look::dark:  return "dark grey";
            case Look::bass:  return "red (bass)";
            case Look::root:  return "blue (root)";
            case Look::other: return "green (other)";
            case Look::black: return "black";
        }

        return "?";
    }

    // The ranges do not overlap, so a colour matches at most one look, and some match none: a grey
    // of 150 lies between dark (71 to 129) and light (above 190) and fails both. Keep such gaps
    // when changing a range, or a wrong colour could pass as its neighbour.
    bool looksLike (juce::Colour c, Look look)
    {
        const int r = c.getRed(), g = c.getGreen(), b = c.getBlue();
        const auto grey = std::abs (r - g) < 12 && std::abs (g - b) < 12;

        switch (look)
        {
            case Look::light: return grey && r > 190;
            case Look::dark:  return grey && r > 70 && r < 130;
            case Look::bass:  return r > 200 && g < 130 && b < 130;
            case Look::root:  return b > 200 && r < 130 && g < 130;
            case Look::other: return g > 150 && r < 110 && b < 160;
            case Look::black: return r < 10 && g < 10 && b < 10;
        }

        return false;
    }
}

struct StripInWindow  : public PanelInWindow
{
    ZuviChordComponent_Base::_zuviChord_PitchNameButton& strip()     { return *panel->getPitchNameControl(); }

    /** The slot showing the pitch name, in panel coordinates. */
    juce::Rectangle<int> cellOf (const juce::String& name)
    {
        // Slots are searched by the text of their entry; a slot without an entry is skipped, so
        // the null test must come before the text is read.
        for (int i = 0; i < strip().getNumSlots(); ++i)
        {
            auto* slot = strip().getSlot (i);

            if (slot->getInfo() != nullptr && slot->getInfo()->text == name)
                return panel->getLocalArea (slot, slot->getLocalBounds());
        }

        // This records the failure but does not stop the test. The caller goes on with an empty
        // rectangle, so marginColour then samples near the panel's corner and a second, misleading
        // colour failure may follow.
        ADD_FAILURE() << "no cell shows " << name;
        return {};
    }

    /** The colour of the cell's left margin at the given fraction of its height. */
    juce::Colour marginColour (const juce::Image& snapshot, const juce::String& name, float heightFraction)
    {
        const auto cell = cellOf (name);
        // Four pixels in from the left keeps the sample in the margin. In a cell 40 pixels high, a
        // fraction of 0.5 reads row 20 and 0.06 reads row 2.
        return snapshot.getPixelAt (cell.getX() + 4, cell.getY() + (int) ((float) cell.getHeight() * heightFraction));
    }

    // The mouse is moved away from the cells first, because the cell under it is painted black and
    // its scale or role colour could not be read.
    juce::Image snapshot()
    {
        mouseTo ({ 600.0f, 10.0f }, {});
        return panel->createComponentSnapshot (panel->getLocalBounds());
    }
};

TEST_F (StripInWindow, ScaleNotesAreLightAndTheOthersDarkInCMajor)
{
    // This chord type has no notes, so no cell takes a role colour and scale membership alone
    // decides between light and dark.
    panel->setChordType ("---");
    const auto image = snapshot();

    for (const auto& name : getPitchNameTable (false))
    {
        const auto expected = getMajorScaleNames (0).contains (name) ? Look::light : Look::dark;
        const auto colour = marginColour (image, name, 0.5f);
        EXPECT_TRUE (looksLike (colour, expected)) << name << " is " << colour.toDisplayString (true)
                                                    << ", expected " << describe (expected);
    }
}

TEST_F (StripInWindow, RoleColoursFollowTheVoicingOfCMajor)
{
    struct Case { const char* inversion; std::vector<std::pair<const char*, Look>> cells; };
    // Each row lists the three chord notes and one scale note outside the chord as a control. In
    // Inversion 1 the lowest note is E, so E turns red and C shows the root's blue. In Normal and
    // Inversion 3 the lowest note is C itself, and the bass look wins over the root look.
    const Case cases[] = {
        { "Normal",      { { "C", Look::bass }, { "E", Look::other }, { "G", Look::other }, { "D", Look::light } } },
        { "Inversion 1", { { "C", Look::root }, { "E", Look::bass },  { "G", Look::other }, { "F", Look::light } } },
        { "Inversion 3", { { "C", Look::bass }, { "E", Look::other }, { "G", Look::other }, { "A", Look::light } } },
    };

    for (const auto& c : cases)
    {
        panel->setInversionName (c.inversion);
        const auto image = snapshot();

        for (const auto& [name, look] : c.cells)
        {
            const auto colour = marginColour (image, name, 0.5f);
            EXPECT_TRUE (looksLike (colour, look)) << c.inversion << ": " << name << " is "
                                                   << colour.toDisplayString (true) << ", expected " << describe (look);

            // The role frame leaves the top sixth to the background, where the label stands.
            EXPECT_TRUE (looksLike (marginColour (image, name, 0.06f), Look::light)) << c.inversion << ": top of " << name;
        }
    }
}

TEST_F (StripInWindow, TheCellUnderTheMouseIsABlackBox)
{
    const auto cell = cellOf ("D").toFloat();
    mouseTo (cell.getCentre(), {});
    // The picture is taken directly, since snapshot() would first move the mouse off the D cell.
    const auto image = panel->createComponentSnapshot (panel->getLocalBounds());

    EXPECT_TRUE (looksLike (image.getPixelAt ((int) cell.getX() + 4, (int) cell.getCentreY()), Look::black));
    EXPECT_TRUE (looksLike (image.getPixelAt ((int) cellOf ("F").getX() + 4, (int) cell.getCentreY()), Look::light))
        << "only the cell under the mouse";
}

/** The strip keeps what its cells show and their looks between paints: after each change of
    what they depend on, a strip that has painted before must look exactly as a new strip given
    the same panel state. */
TEST_F (StripInWindow, AfterEachChangeTheStripLooksAsANewOne)
{
    using Change = std::function<void (ZuviChordComponent_Base&)>;

    struct Step
    {
        const char* what;
        Change change;
        // True when the change acts on state shared by the whole process. Such a step must not be
        // replayed on the new strip: a second toggle would undo the first.
        bool process;
    };

    // The steps add up, so each comparison covers a new combination. The language is toggled
    // twice, with a chord change in between, and so ends where it began.
    const Step steps[] = {
        { "chord type", [] (ZuviChordComponent_Base& p)
          { p.setChordType ("min"); },
          false },
        { "chord root", [] (ZuviChordComponent_Base& p)
          { p.chordRoot = 62; },
          false },
        { "octave", [] (ZuviChordComponent_Base& p)
          { p.octaveOffset = 1; },
          false },
        { "inversion", [] (ZuviChordComponent_Base& p)
          { p.setInversionName (getInversionNames()[1]); },
          false },
        { "main key (F)", [] (ZuviChordComponent_Base& p)
          { p.mainKey = 65; },
          false },
        { "language", [] (ZuviChordComponent_Base&)
          { toggleTextLanguages(); },
          true },
        { "seventh chord", [] (ZuviChordComponent_Base& p)
          { p.setChordType ("7"); },
          false },
        { "language again", [] (ZuviChordComponent_Base&)
          { toggleTextLanguages(); },
          true },
    };

    // As the window paints it: through the panel, so from the strip's kept pixels. The changes
    // ask for no repaint; the strip must find the cells that changed by itself.
    const auto stripImage = [] (ZuviChordComponent_Base& p)
    {
        return p.createComponentSnapshot (p.getPitchNameControl()->getBounds());
    };

    mouseTo ({ 600.0f, 10.0f }, {});
    stripImage (*panel);   // the kept values and pixels are made here

    std::vector<const Step*> applied;

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.what);

        step.change (*panel);   // a process-wide change reaches the new strip by itself

        applied.push_back (&step);

        SelectorPanel fresh (&midi);
        fresh.setBounds (panel->getBounds());

        // The current step is already in the list, so the new panel gets the whole history in
        // order. At "seventh chord" it receives "min" first and "7" last, just as the old panel
        // did.
        for (const auto* done : applied)
            if (! done->process)
                done->change (fresh);

        const auto kept = stripImage (*panel);
        const auto made = stripImage (fresh);

        // Counting differing pixels makes sense only for images of equal size, so a mismatch ends
        // the test here.
        ASSERT_EQ (kept.getBounds(), made.getBounds());
        EXPECT_EQ (test::countDifferingPixels (kept, made), 0);
    }

    EXPECT_EQ (pitchTextLanguage.load(), 1) << "the language is back to English";
}

TEST_F (StripInWindow, NamesAreSpelledWithFlatsOnlyInFlatKeys)
{
    struct Case { int key; const char* cSharpReads; };
    const Case cases[] = { { 66, "C＃" }, { 65, "D♭" }, { 70, "D♭" }, { 60, "C＃" } };

    for (const auto& c : cases)
    {
        panel->mainKey = c.key;
        // The entry is found by its sharp name in each key; the key changes only the displayed
        // name, so in key 65 the entry "C＃" reads "D♭".
        auto* entry = strip().getInfoAt (strip().indexOfText (juce::String (juce::CharPointer_UTF8 ("C＃"))));
        ASSERT_NE (entry, nullptr);
        EXPECT_EQ (strip().getDisplayedName (*entry), juce::String (juce::CharPointer_UTF8 (c.cSharpReads)))
            << "key " << c.key;
    }
}

TEST_F (StripInWindow, HarmonicFunctionsOfTheCells)
{
    struct Case { const char* name; bool tonic, subdominant, dominant, leading; };
    // D has none of the four functions and guards against a check that answers true too readily.
    const Case cases[] = {
        { "C", true, false, false, false }, { "F", false, true, false, false },
        { "G", false, false, true, false }, { "B", false, false, false, true },
        { "D", false, false, false, false },
    };

    for (const auto& c : cases)
    {
        auto* entry = strip().getInfoAt (strip().indexOfText (c.name));
        EXPECT_EQ (strip().isTonic (*entry), c.tonic) << c.name;
        EXPECT_EQ (strip().isSubdominant (*entry), c.subdominant) << c.name;
        EXPECT_EQ (strip().isDominant (*entry), c.dominant) << c.name;
        EXPECT_EQ (strip().isLeadingTone (*entry), c.leading) << c.name;
    }
}

TEST_F (StripInWindow, ClickingACellMakesItTheRootWithoutScrolling)
{
    // A non-zero octave makes it visible if the click resets it: the root must become 64 while the
    // offset stays 1.
    panel->octaveOffset = 1;
    const auto cell = cellOf ("E").toFloat().getCentre();
    posted.mark();
    // The click is played as a move to the cell, a press with the right button, and a release at
    // the same point.
    mouseTo (cell, {});
    mouseTo (cell, juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier));
    mouseTo (cell, {});

    EXPECT_EQ (panel->chordRoot.load(), 64);
    EXPECT_EQ (panel->octaveOffset.load(), 1);
    EXPECT_EQ (shown (*panel->getChordRootSelector()), "E");
    EXPECT_EQ (strip().getIndex(), 0);
    EXPECT_TRUE (posted.wasPosted (" Chord Root : E"));
}

TEST_F (StripInWindow, WheelStepsTheRootSelectorAndLeavesTheStrip)
{
    struct Step { float deltaY; const char* root; int note; };
    // The steps build on each other from root C. Wheel up goes down a semitone and wraps within
    // the octave, so C (60) becomes B (71), not 59; wheel down from B wraps back to 60.
    const Step steps[] = { { 1.0f, "B", 71 }, { 1.0f, "A＃", 70 }, { -1.0f, "B", 71 }, { -1.0f, "C", 60 } };

    for (const auto& step : steps)
    {
        wheel (strip(), step.deltaY, 3);
        const juce::String root (juce::CharPointer_UTF8 (step.root));
        EXPECT_EQ (shown (*panel->getChordRootSelector()), root);
        EXPECT_EQ (panel->chordRoot.load(), step.note);
        // Index 0 after each step shows that the wheel moved the root selector and did not scroll
        // the strip.
        EXPECT_EQ (strip().getIndex(), 0);
        EXPECT_TRUE (posted.wasPosted (" Chord Root : " + root));
    }
}

} // namespace zuvi::test::panelbase
