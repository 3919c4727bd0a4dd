// What the musician set in the window is kept, in a host with real X input: the state the host
// saves brings a new instance of the same plug-in file up with the same window and the same
// chords, and closing and reopening the window on one instance shows it as it was left.

#include "tests/host/EditorInHostTest.h"

#include <algorithm>
#include <iterator>
#include <ostream>

namespace zuvi::host
{

namespace
{
using Point = juce::Point<int>;
using Rect = juce::Rectangle<int>;

// Editor pixels at the opening size, from the window's layout.
const Rect body { 0, 30, 647, 368 };   // all below the menu bar, whose message line follows the pointer
const Point offTheControls { 300, 399 };
const Point octaveSelector { 32, 49 };
const Point velocitySelector { 113, 49 };
const Point mainKeySelector { 32, 125 };
const Point inversionSelector { 113, 125 };
const Point majorChordSlot { 402, 49 };   // "Maj", third column, first slot
const Point minorChordSlot { 402, 87 };   // "min", just below it
const Point circleTopEntry { 81, 165 };   // the key at the top of the circle of fifths

struct Mode
{
    const char* name;
    Point item;
    Rect itemArea;
};

const Mode defaultMode { "default mode", { 66, 15 }, { 44, 5, 44, 20 } };
const Mode circleMode { "circle of fifth mode", { 110, 15 }, { 88, 5, 44, 20 } };

// Pixels (beyond a small colour tolerance) in which two pictures of the same window may
// differ: antialiasing of the rotated circle may come out a little differently.
constexpr int samePictureLimit = 40;

// Pixels in which a window that kept nothing would differ at least: the changed selectors.
constexpr int changedPictureMinimum = 200;

constexpr size_t triadNotes = 3;

bool byNote (const SentNote& a, const SentNote& b) { return a.note < b.note; }

bool showsMode (const juce::Image& image, const Mode& mode)
{
    int yellow = 0;

    for (int y = mode.itemArea.getY(); y < mode.itemArea.getBottom(); ++y)
        for (int x = mode.itemArea.getX(); x < mode.itemArea.getRight(); ++x)
        {
            const auto p = image.getPixelAt (x, y);
            yellow += (p.getRed() > 240 && p.getGreen() > 240 && p.getBlue() < 16) ? 1 : 0;
        }

    return yellow > 20;
}

/** Parks the pointer off the controls and captures the window once the item of `mode` is
        yellow and two captures in a row agree below the menu bar. */
juce::Image captureSteady (ShownEditor& shown, const Mode& mode, const juce::File& file = {})
{
    EXPECT_TRUE (shown.moveTo (offTheControls));

    juce::Image previous;
    const auto shot = shown.captureWhen ([&mode, &previous] (const juce::Image& image)
                                         {
                                                 const auto steady = previous.isValid()
                                                                  && countDifferentPixels (image, previous, body, 0) == 0;
                                                 previous = image;
                                                 return steady && showsMode (image, mode); },
                                         file);

    EXPECT_TRUE (showsMode (shot, mode)) << "the window does not show the " << mode.name;
    return shot;
}

/** Switches the window to `mode` with a click on its item, then captures it steady. */
juce::Image showSteady (ShownEditor& shown, const Mode& mode, const juce::File& file = {})
{
    EXPECT_TRUE (shown.clickAt (mode.item));
    return captureSteady (shown, mode, file);
}

/** Parks the pointer off the controls and captures the window once it looks like `expected`
        below the menu bar, or when the time is up. */
juce::Image captureLike (ShownEditor& shown, const juce::Image& expected, const juce::File& file = {})
{
    EXPECT_TRUE (shown.moveTo (offTheControls));
    return shown.captureWhen ([&expected] (const juce::Image& image)
                              { return countDifferentPixels (image, expected, body) <= samePictureLimit; },
                              file);
}

/** Presses and releases the major chord's slot; returns the note-ons and note-offs sent. */
std::vector<SentNote> playMajorChord (ShownEditor& shown, juce::AudioPluginInstance& instance)
{
    EXPECT_TRUE (shown.moveTo (majorChordSlot));
    EXPECT_TRUE (shown.press (1));
    auto events = processUntilEvents (instance, triadNotes);
    EXPECT_TRUE (shown.release (1));
    const auto offs = processUntilEvents (instance, triadNotes);
    events.insert (events.end(), offs.begin(), offs.end());
    EXPECT_TRUE (processUntilEvents (instance, 1, 5).empty()) << "more after the release";
    return notesOf (events);
}

/** The window as the musician left it, and what it played. */
struct KeptWindow
{
    juce::Image circleMode, defaultMode;   // captured with the pointer off the controls
    std::vector<SentNote> notes;   // the major chord's slot in the default mode
};
}

class KeptStateInHost : public EditorInHostTest
{
protected:
    juce::File screenshot (const juce::String& suffix) const
    {
        return getScreenshotFolder().getChildFile (plugin->getFormatLabel() + "-kept-state-" + suffix + ".png");
    }

    /** Sets the default panel with real input (octave up, velocity two notches down, main key
        and inversion one step on), turns the circle of fifths three notches, plays the major
        chord on the default panel and hovers the minor chord, and records how the window then
        looks and what it played; the window is left showing the circle of fifths.

        Before that it plays the major chord on the fresh window, to check that what was set
        changes what is played and shown. */
    KeptWindow setAndRecord()
    {
        KeptWindow kept;
        const auto fresh = showSteady (*editor, defaultMode);
        const auto freshNotes = playMajorChord (*editor, instance());

        EXPECT_TRUE (editor->clickAt (octaveSelector));
        EXPECT_TRUE (editor->moveTo (velocitySelector));

        for (int notch = 0; notch < 2; ++notch)
            EXPECT_TRUE (editor->turnWheel (true));

        EXPECT_TRUE (editor->clickAt (mainKeySelector));
        EXPECT_TRUE (editor->clickAt (inversionSelector));

        EXPECT_TRUE (editor->clickAt (circleMode.item));
        EXPECT_TRUE (editor->moveTo (circleTopEntry));

        for (int notch = 0; notch < 3; ++notch)
            EXPECT_TRUE (editor->turnWheel (true));

        kept.circleMode = showSteady (*editor, circleMode, screenshot ("before"));

        // The press selects the chord it plays; the hover afterwards selects another one, which
        // the window must show again.
        EXPECT_TRUE (editor->clickAt (defaultMode.item));
        kept.notes = playMajorChord (*editor, instance());
        EXPECT_TRUE (editor->moveTo (minorChordSlot));
        kept.defaultMode = captureSteady (*editor, defaultMode, screenshot ("before-default-mode"));

        EXPECT_GT (countDifferentPixels (kept.defaultMode, fresh, body), changedPictureMinimum)
            << "the default panel looks as it did before anything was set";

        // Octave and velocity were changed: the chord sounds elsewhere, and softer.
        const auto noteOns = [] (const std::vector<SentNote>& notes)
        {
            std::vector<SentNote> ons;
            std::copy_if (notes.begin(), notes.end(), std::back_inserter (ons), [] (const SentNote& n)
                          { return n.on; });
            return ons;
        };

        const auto keptOns = noteOns (kept.notes), freshOns = noteOns (freshNotes);
        EXPECT_EQ (keptOns.size(), triadNotes);
        EXPECT_EQ (freshOns.size(), triadNotes);
        EXPECT_EQ (kept.notes.size(), 2 * triadNotes);

        for (size_t i = 0; i < juce::jmin (keptOns.size(), freshOns.size()); ++i)
        {
            EXPECT_EQ (keptOns[i].channel, freshOns[i].channel) << "note-on " << i;
            EXPECT_LT (keptOns[i].velocity, freshOns[i].velocity) << "note-on " << i;
        }

        if (! keptOns.empty() && ! freshOns.empty())
        {
            EXPECT_GT (std::max_element (keptOns.begin(), keptOns.end(), byNote)->note,
                       std::max_element (freshOns.begin(), freshOns.end(), byNote)->note)
                << "the chord is no higher than before";
        }

        // Back to the circle, as it was left.
        const auto back = showSteady (*editor, circleMode);
        EXPECT_LE (countDifferentPixels (back, kept.circleMode, body), samePictureLimit)
            << "the circle of fifths changed while the default panel was played";

        return kept;
    }

    /** The window of `instance`, just opened, shows what `kept` recorded: the circle of fifths
        as it was set, then (after a click on the default mode's item) the default panel, whose
        major chord plays the same notes. */
    void expectShowsKept (ShownEditor& shown, juce::AudioPluginInstance& shownInstance, const KeptWindow& kept,
                          const juce::String& screenshotSuffix)
    {
        const auto opened = captureLike (shown, kept.circleMode, screenshot (screenshotSuffix));
        EXPECT_TRUE (showsMode (opened, circleMode)) << "the window did not open in the circle of fifth mode";
        EXPECT_LE (countDifferentPixels (opened, kept.circleMode, body), samePictureLimit)
            << "the circle of fifth mode looks different: compare " << screenshot ("before").getFullPathName()
            << " with " << screenshot (screenshotSuffix).getFullPathName();

        EXPECT_TRUE (shown.clickAt (defaultMode.item));
        const auto defaultPanel = captureLike (shown, kept.defaultMode, screenshot (screenshotSuffix + "-default-mode"));
        EXPECT_TRUE (showsMode (defaultPanel, defaultMode));
        EXPECT_LE (countDifferentPixels (defaultPanel, kept.defaultMode, body), samePictureLimit)
            << "the default panel looks different";

        EXPECT_EQ (playMajorChord (shown, shownInstance), kept.notes);
    }
};

TEST_F (KeptStateInHost, ANewInstanceGivenTheSavedStateShowsAndPlaysWhatWasSet)
{
    const auto kept = setAndRecord();

    juce::MemoryBlock state;
    instance().getStateInformation (state);
    ASSERT_GT (state.getSize(), 0u);

    // One window at a time: the pointer and the captures go to whatever is on top.
    editor.reset();

    HostedPlugin second (HostedPlugin::getFileUnderTest());
    ASSERT_TRUE (second.isLoaded()) << second.getError();
    auto& secondInstance = second.getInstance();
    secondInstance.prepareToPlay (44100.0, 512);
    secondInstance.setStateInformation (state.getData(), (int) state.getSize());

    {
        ShownEditor secondEditor (secondInstance);
        ASSERT_NE (secondEditor.getPluginWindow(), 0u) << "the new instance's window did not appear at 647 x 400";
        expectShowsKept (secondEditor, secondInstance, kept, "after");
    }

    secondInstance.releaseResources();
}

TEST_F (KeptStateInHost, AWindowClosedAndOpenedAgainShowsAndPlaysWhatWasSet)
{
    const auto kept = setAndRecord();

    editor.reset();
    editor = std::make_unique<ShownEditor> (instance());
    ASSERT_NE (editor->getPluginWindow(), 0u) << "the window did not appear again at 647 x 400";

    expectShowsKept (*editor, instance(), kept, "reopened");
}

}   // namespace zuvi::host
