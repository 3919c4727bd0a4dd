// A progression built with real X input on the progression page, in a host: chords added with a
// Shift-click on a chord button and with the "add" slot, a length turned with the wheel, a slot
// dragged to the front; a slot pressed and released puts out exactly its notes; the window closed
// and reopened, and a new instance given the saved state, show the same row and play it the same.
// Screenshots land in <build>/screenshots.

#include "tests/host/EditorInHostTest.h"

#include <algorithm>

namespace zuvi::host
{

namespace
{
using Point = juce::Point<int>;
using Rect = juce::Rectangle<int>;

// Editor pixels at the opening size (647 x 400), from the page's layout.
const Rect body { 0, 30, 647, 368 };
const Point progressionItem { 242, 15 };
const Rect progressionItemArea { 220, 5, 44, 20 };
const Point majorSlot { 402, 48 };   // "Maj", third column, first slot
const Point minorSlot { 402, 85 };   // "min", below it
const Point seventhSlot { 565, 85 };   // "7", fourth column, second slot
const Point offTheControls { 300, 399 };   // on the black bar, below the row

// The strip's controls of playing in time, in one line above the row at this size.
const Rect playControl { 379, 257, 44, 30 };
const Rect tempoControl { 423, 257, 67, 30 };
const Rect syncControl { 490, 257, 67, 30 };

/** The centre of cell i of the row: two rows of eight, from (0, 287), 81 by 55 pixels. */
Point cell (int i)
{
    return { (647 * (i % 8) + 647 * (i % 8 + 1)) / 16, i < 8 ? 314 : 370 };
}

constexpr int samePictureLimit = 40;

bool showsProgressionPage (const juce::Image& image)
{
    int yellow = 0;

    for (int y = progressionItemArea.getY(); y < progressionItemArea.getBottom(); ++y)
        for (int x = progressionItemArea.getX(); x < progressionItemArea.getRight(); ++x)
        {
            const auto p = image.getPixelAt (x, y);
            yellow += (p.getRed() > 240 && p.getGreen() > 240 && p.getBlue() < 16) ? 1 : 0;
        }

    return yellow > 20;
}

std::vector<SentNote> chord (bool on, std::initializer_list<int> notes)
{
    std::vector<SentNote> result;

    for (const auto note : notes)
        result.push_back ({ on, 1, note, on ? 100 : 0 });

    return result;
}

/** True when most of the area shows a switch's green (on). */
bool showsGreen (const juce::Image& image, Rect area)
{
    int green = 0;

    for (int y = area.getY() + 3; y < area.getBottom() - 3; ++y)
        for (int x = area.getX() + 3; x < area.getRight() - 3; ++x)
        {
            const auto p = image.getPixelAt (x, y);
            green += (p.getGreen() > p.getRed() + 60 && p.getGreen() > p.getBlue() + 40) ? 1 : 0;
        }

    return green > area.reduced (3).getWidth() * area.reduced (3).getHeight() / 3;
}

/** The notes out, note-ons in the order sent, note-offs sorted, for comparing presses. */
std::vector<SentNote> sortedOffs (std::vector<SentNote> notes)
{
    const auto firstOff = std::find_if (notes.begin(), notes.end(), [] (const SentNote& n)
                                        { return ! n.on; });
    std::sort (firstOff, notes.end(), [] (const SentNote& a, const SentNote& b)
               { return a.note < b.note; });
    return notes;
}
}

class ProgressionInHost : public EditorInHostTest
{
protected:
    juce::File screenshot (const juce::String& suffix) const
    {
        return getScreenshotFolder().getChildFile (plugin->getFormatLabel() + "-progression-" + suffix + ".png");
    }

    /** Captures once the page shows and two captures in a row agree, the pointer parked. */
    static juce::Image captureSteady (ShownEditor& shown, const juce::File& file = {})
    {
        EXPECT_TRUE (shown.moveTo (offTheControls));
        juce::Image previous;
        const auto shot = shown.captureWhen ([&previous] (const juce::Image& image)
                                             {
                                                 const auto steady = previous.isValid() && countDifferentPixels (image, previous, body, 0) == 0;
                                                 previous = image;
                                                 return steady && showsProgressionPage (image); },
                                             file);
        EXPECT_TRUE (showsProgressionPage (shot)) << "the window does not show the progression page";
        return shot;
    }

    static juce::Image captureLike (ShownEditor& shown, const juce::Image& expected, const juce::File& file)
    {
        EXPECT_TRUE (shown.moveTo (offTheControls));
        return shown.captureWhen ([&expected] (const juce::Image& image)
                                  { return countDifferentPixels (image, expected, body) <= samePictureLimit; },
                                  file);
    }

    /** Presses a cell of the row and releases it; the notes out. */
    static std::vector<SentNote> pressCell (ShownEditor& shown, juce::AudioPluginInstance& plugged, int i, size_t notes)
    {
        EXPECT_TRUE (shown.moveTo (cell (i)));
        EXPECT_TRUE (shown.press (1));
        auto events = processUntilEvents (plugged, notes);
        EXPECT_TRUE (shown.release (1));
        const auto offs = processUntilEvents (plugged, notes);
        events.insert (events.end(), offs.begin(), offs.end());
        EXPECT_TRUE (processUntilEvents (plugged, 1, 5).empty()) << "more after the release";
        return sortedOffs (notesOf (events));
    }

    /** The row built with the mouse: C7, CMaj (three beats), Cmin. */
    void build()
    {
        ASSERT_TRUE (editor->clickAt (progressionItem));
        const auto empty = captureSteady (*editor, screenshot ("empty"));

        // Shift-click on "Maj": played as any press, and added.
        auto shiftClick = editor->moveArguments (majorSlot);
        shiftClick.addArray ({ "keydown", "shift", "mousedown", "1", "mouseup", "1", "keyup", "shift" });
        ASSERT_TRUE (editor->perform (shiftClick));
        EXPECT_EQ (notesOf (processUntilEvents (instance(), 6)).size(), 6u) << "the Shift-click did not play the chord";

        // The "add" slot takes the chord under the mouse last: "min", then "7".
        EXPECT_TRUE (editor->moveTo (minorSlot));
        EXPECT_TRUE (editor->clickAt (cell (1)));
        EXPECT_TRUE (editor->moveTo (seventhSlot));
        EXPECT_TRUE (editor->clickAt (cell (2)));

        // A notch down over the first slot: four beats become three.
        EXPECT_TRUE (editor->moveTo (cell (0)));
        EXPECT_TRUE (editor->turnWheel (true));

        // The third slot dragged to the front (it plays while held).
        EXPECT_TRUE (editor->moveTo (cell (2)));
        EXPECT_TRUE (editor->press (1));
        EXPECT_TRUE (editor->moveTo (cell (1)));
        EXPECT_TRUE (editor->moveTo (cell (0)));
        EXPECT_TRUE (editor->release (1));
        EXPECT_EQ (notesOf (processUntilEvents (instance(), 8)).size(), 8u) << "the dragged slot did not play";

        const auto built = captureSteady (*editor);
        EXPECT_GT (countDifferentPixels (built, empty, body), 2000) << "the row looks as empty as before";
    }
};

TEST_F (ProgressionInHost, BuiltWithTheMouseItPlaysAndComesBackInTheWindowAndInANewInstance)
{
    build();

    // The row is C7, CMaj, Cmin: each slot sounds its own chord.
    const auto c7 = pressCell (*editor, instance(), 0, 4);
    auto expected = chord (true, { 60, 64, 67, 70 });
    const auto offs = chord (false, { 60, 64, 67, 70 });
    expected.insert (expected.end(), offs.begin(), offs.end());
    EXPECT_EQ (c7, expected);

    auto minor = chord (true, { 60, 63, 67 });
    const auto minorOffs = chord (false, { 60, 63, 67 });
    minor.insert (minor.end(), minorOffs.begin(), minorOffs.end());
    EXPECT_EQ (pressCell (*editor, instance(), 2, 3), minor);

    // Ctrl+Z takes the drag back (the page took the keyboard with the press), Ctrl+Shift+Z
    // makes it again: the first slot sounds CMaj, then C7.
    auto majorChord = chord (true, { 60, 64, 67 });
    const auto majorOffs = chord (false, { 60, 64, 67 });
    majorChord.insert (majorChord.end(), majorOffs.begin(), majorOffs.end());

    ASSERT_TRUE (editor->perform ({ "key", "ctrl+z" }));
    EXPECT_EQ (pressCell (*editor, instance(), 0, 3), majorChord) << "Ctrl+Z did not undo the move";
    ASSERT_TRUE (editor->perform ({ "key", "ctrl+shift+z" }));
    EXPECT_EQ (pressCell (*editor, instance(), 0, 4), expected) << "Ctrl+Shift+Z did not redo the move";

    // Selected last: the first slot.
    const auto before = captureSteady (*editor, screenshot ("before"));

    // The window closed and opened again.
    editor.reset();
    editor = std::make_unique<ShownEditor> (instance());
    ASSERT_NE (editor->getPluginWindow(), 0u);
    const auto reopened = captureLike (*editor, before, screenshot ("reopened"));
    EXPECT_TRUE (showsProgressionPage (reopened));
    EXPECT_LE (countDifferentPixels (reopened, before, body), samePictureLimit) << "the reopened window shows another row";
    EXPECT_EQ (pressCell (*editor, instance(), 0, 4), expected);

    // The saved state in a new instance.
    juce::MemoryBlock state;
    instance().getStateInformation (state);
    editor.reset();

    HostedPlugin second (HostedPlugin::getFileUnderTest());
    ASSERT_TRUE (second.isLoaded()) << second.getError();
    auto& secondInstance = second.getInstance();
    secondInstance.prepareToPlay (44100.0, 512);
    secondInstance.setStateInformation (state.getData(), (int) state.getSize());

    {
        ShownEditor secondEditor (secondInstance);
        ASSERT_NE (secondEditor.getPluginWindow(), 0u);
        const auto loaded = captureLike (secondEditor, before, screenshot ("new-instance"));
        EXPECT_TRUE (showsProgressionPage (loaded));
        EXPECT_LE (countDifferentPixels (loaded, before, body), samePictureLimit) << "the new instance shows another row";
        EXPECT_EQ (pressCell (secondEditor, secondInstance, 2, 3), minor);
    }

    secondInstance.releaseResources();
}

// The controls of playing in time with real X input: Play starts the progression on the
// instrument's own clock (the test host's transport tells no position) and shows Stop, Stop ends
// it; the tempo's wheel changes what it shows; Sync turned off stays off in a window opened anew.
TEST_F (ProgressionInHost, PlayStopTempoAndSyncWithTheMouse)
{
    ASSERT_TRUE (editor->clickAt (progressionItem));
    captureSteady (*editor);

    auto shiftClick = editor->moveArguments (majorSlot);
    shiftClick.addArray ({ "keydown", "shift", "mousedown", "1", "mouseup", "1", "keyup", "shift" });
    ASSERT_TRUE (editor->perform (shiftClick));
    EXPECT_EQ (notesOf (processUntilEvents (instance(), 6)).size(), 6u);

    const auto stopped = captureSteady (*editor);
    EXPECT_FALSE (showsGreen (stopped, playControl));
    EXPECT_TRUE (showsGreen (stopped, syncControl)) << "Sync is on by default";

    // Play: the slot's chord sounds from the own clock, and the control turns green ("Stop").
    ASSERT_TRUE (editor->clickAt (playControl.getCentre()));
    EXPECT_EQ (notesOf (processUntilEvents (instance(), 3)), chord (true, { 60, 64, 67 }));
    EXPECT_TRUE (editor->moveTo (offTheControls));
    const auto playing = editor->captureWhen ([] (const juce::Image& image)
                                              { return showsGreen (image, playControl); },
                                              screenshot ("playing"));
    EXPECT_TRUE (showsGreen (playing, playControl)) << "Play does not show Stop";
    EXPECT_TRUE (showsGreen (playing, Rect (0, 287, 80, 55))) << "the sounding slot does not show pressed";

    // Stop: the chord stops, and nothing more comes.
    ASSERT_TRUE (editor->clickAt (playControl.getCentre()));
    EXPECT_EQ (sortedOffs (notesOf (processUntilEvents (instance(), 3))), chord (false, { 60, 64, 67 }));
    EXPECT_TRUE (processUntilEvents (instance(), 1, 200).empty()) << "the own clock plays on after Stop";

    // The wheel over the tempo changes what it shows.
    const auto before = captureSteady (*editor);
    EXPECT_TRUE (editor->moveTo (tempoControl.getCentre()));
    EXPECT_TRUE (editor->turnWheel (false));
    EXPECT_TRUE (editor->turnWheel (false));
    const auto faster = captureSteady (*editor);
    EXPECT_GT (countDifferentPixels (faster, before, tempoControl.reduced (4), 0), 20) << "the tempo shows the same";

    // Sync off, kept by the instance: a window opened anew shows it off.
    ASSERT_TRUE (editor->clickAt (syncControl.getCentre()));
    EXPECT_FALSE (showsGreen (captureSteady (*editor), syncControl));
    editor.reset();
    editor = std::make_unique<ShownEditor> (instance());
    ASSERT_NE (editor->getPluginWindow(), 0u);
    const auto reopened = captureSteady (*editor, screenshot ("sync-off"));
    EXPECT_FALSE (showsGreen (reopened, syncControl)) << "Sync came back on";
    EXPECT_FALSE (showsGreen (reopened, playControl));
}

}   // namespace zuvi::host
