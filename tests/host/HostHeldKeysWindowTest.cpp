// Keys held through the host's MIDI input while the plug-in's window is open on each page: the
// notification line names what they sound, the analysis keyboards mark the keys sounding (the
// bass in its own colour) and, in "Analysis Mode 2", a right press on a chord button keeps them
// on the lower keyboard; letting go shows the panels' own chords again. Screenshots of each page
// land in <build>/screenshots.

#include "tests/host/EditorInHostTest.h"

namespace zuvi::host
{

namespace
{
using Point = juce::Point<int>;
using Rect = juce::Rectangle<int>;

// Editor pixels at the opening size (647 x 400, the body below the 30-pixel menu bar).
const Rect notificationLine { 222, 2, 240, 26 };
const Rect mode1Keyboard { 0, 300, 647, 98 };
const Rect mode2Keyboard { 0, 257, 647, 71 };
const Rect mode2SnapshotKeyboard { 0, 328, 647, 70 };
const Point mode2ChordSlot { 241, 49 };   // "Maj", second column, first slot of "Analysis Mode 2"
const Point offTheControls { 300, 20 };   // over the notification line
const Rect rootSelector { 4, 72, 56, 28 };   // the chord-root selector of the Default and circle pages
const Point midiInSelector { 240, 49 };   // "MIDI In: ..." of the Default page
const Rect midiInSelectorArea { 164, 36, 156, 28 };
const Point minorChordSlot { 241, 125 };   // "min", second column of the Default page

constexpr int firstKeyShown = 57;   // the keyboards show 24 keys from here
constexpr int keysShown = 24;

struct Page
{
    const char* name;
    Point item;
};

const Page defaultPage { "default", { 66, 15 } };
const Page circlePage { "circle", { 110, 15 } };
const Page mode1Page { "analysis-mode-1", { 154, 15 } };
const Page mode2Page { "analysis-mode-2", { 198, 15 } };

/** The colour family of a key's look: its role image, or a bare white or black key. */
enum class Look
{
    bare,
    bass,
    root,
    other
};

const char* toString (Look look)
{
    switch (look)
    {
        case Look::bare: return "bare";
        case Look::bass: return "bass";
        case Look::root: return "root";
        case Look::other: return "other";
    }

    return "?";
}

Look classify (juce::Colour c)
{
    const int r = c.getRed(), g = c.getGreen(), b = c.getBlue();

    if (r > g + 60 && r > b + 60)
        return Look::bass;
    if (b > r + 60 && b > g + 60)
        return Look::root;
    if (g > r + 60 && g > b + 60)
        return Look::other;
    return Look::bare;
}

/** The look of a note's key on a keyboard of the window: sampled a quarter of a key in from its
    left edge and seven tenths down, below the fifths' brackets (which stack down to a third of
    a low keyboard) and the key's name, above its interval. */
Look lookOf (const juce::Image& image, Rect keyboard, int note)
{
    const auto keyWidth = (double) keyboard.getWidth() / keysShown;
    const auto x = keyboard.getX() + (int) ((note - firstKeyShown + 0.25) * keyWidth);
    const auto y = keyboard.getY() + (int) (keyboard.getHeight() * 0.7);
    return classify (image.getPixelAt (x, y));
}

/** The page's item in the menu bar is yellow: the window shows that page. */
bool showsPage (const juce::Image& image, const Page& page)
{
    const Rect itemArea { page.item.getX() - 22, 5, 44, 20 };
    int yellow = 0;

    for (int y = itemArea.getY(); y < itemArea.getBottom(); ++y)
        for (int x = itemArea.getX(); x < itemArea.getRight(); ++x)
        {
            const auto p = image.getPixelAt (x, y);
            yellow += (p.getRed() > 240 && p.getGreen() > 240 && p.getBlue() < 16) ? 1 : 0;
        }

    return yellow > 20;
}

/** The keys held: C and G, which in the opening state (MIDI In "Chord", "Maj") sound
    C E G and G B D, together C△7Add9. */
const juce::Array<int> keysHeld { 60, 67 };
const juce::Array<int> notesSounding { 60, 64, 67, 71, 74 };
const juce::Array<int> notesSilent { 62, 65, 69, 72 };
}   // namespace

class HeldKeysInHost : public EditorInHostTest
{
protected:
    void playBlock (const juce::Array<int>& keys, bool down)
    {
        juce::AudioBuffer<float> audio (juce::jmax (2, instance().getTotalNumOutputChannels()), 512);
        audio.clear();
        juce::MidiBuffer midi;

        for (const auto key : keys)
            midi.addEvent (down ? juce::MidiMessage::noteOn (1, key, (juce::uint8) 100) : juce::MidiMessage::noteOff (1, key), 0);

        instance().processBlock (audio, midi);
    }

    juce::File shotFile (const juce::String& what) const
    {
        return getScreenshotFolder().getChildFile (plugin->getFormatLabel() + "-held-" + what + ".png");
    }

    /** The keyboard marks exactly the notes sounding, the lowest as the bass. */
    static bool marksTheHeldNotes (const juce::Image& image, Rect keyboard)
    {
        if (lookOf (image, keyboard, notesSounding.getFirst()) != Look::bass)
            return false;

        for (int i = 1; i < notesSounding.size(); ++i)
            if (lookOf (image, keyboard, notesSounding[i]) != Look::other)
                return false;

        for (const auto note : notesSilent)
            if (lookOf (image, keyboard, note) != Look::bare)
                return false;

        return true;
    }

    static bool isBare (const juce::Image& image, Rect keyboard)
    {
        for (const auto note : notesSounding)
            if (lookOf (image, keyboard, note) != Look::bare)
                return false;

        return true;
    }

    void expectLooks (const juce::Image& image, Rect keyboard)
    {
        ASSERT_TRUE (image.isValid());
        EXPECT_STREQ (toString (lookOf (image, keyboard, notesSounding.getFirst())), toString (Look::bass));

        for (int i = 1; i < notesSounding.size(); ++i)
            EXPECT_STREQ (toString (lookOf (image, keyboard, notesSounding[i])), toString (Look::other)) << notesSounding[i];

        for (const auto note : notesSilent)
            EXPECT_STREQ (toString (lookOf (image, keyboard, note)), toString (Look::bare)) << note;
    }

    /** Captures the window until two captures in a row are the same: what it shows once it
        has done what it was doing. */
    juce::Image captureSettled (const juce::File& file = {})
    {
        // A window that has not painted yet is black throughout, and two such captures agree with
        // each other: the window has settled only once it has painted and then stays the same.
        auto before = editor->captureWhen (hasPainted);
        return editor->captureWhen ([&before] (const juce::Image& image)
                                    {
            const auto same = hasPainted (image)
                && countDifferentPixels (image, before, { 0, 0, image.getWidth(), image.getHeight() }) == 0;
            before = image;
            return same; },
                                    file);
    }

    /** True once the window shows its pages: most of it is the panels' light buttons, where a
        window that has not painted (or has only begun to) is black. */
    static bool hasPainted (const juce::Image& image)
    {
        if (! image.isValid())
            return false;

        int samples = 0, light = 0;

        for (int y = 0; y < image.getHeight(); y += 5)
        {
            for (int x = 0; x < image.getWidth(); x += 5)
            {
                ++samples;
                light += image.getPixelAt (x, y).getBrightness() > 0.5f ? 1 : 0;
            }
        }

        return light * 4 > samples;
    }

    /** Shows the page, captures it bare, holds the keys and waits until the notification line
        changes (and `shows` holds), then releases them; returns the capture with the keys held. */
    juce::Image holdOnPage (const Page& page, const std::function<bool (const juce::Image&)>& shows)
    {
        if (! editor->clickAt (page.item) || ! editor->moveTo (offTheControls))
            return {};

        // The page has come up once its item is yellow and the line, which names it, stops
        // changing: only then is the line what the held keys must change.
        auto before = editor->captureWhen ([&page] (const juce::Image& image)
                                           { return showsPage (image, page); });
        before = editor->captureWhen ([&before, &page] (const juce::Image& image)
                                      {
            const auto same = countDifferentPixels (image, before, notificationLine) == 0;
            before = image;
            return same && showsPage (image, page); });

        if (! showsPage (before, page))
        {
            ADD_FAILURE() << "the window does not show the page " << page.name;
            return {};
        }

        playBlock (keysHeld, true);
        const auto showsTheKeys = [&] (const juce::Image& image)
        { return countDifferentPixels (image, before, notificationLine) > 30 && shows (image); };
        const auto held = editor->captureWhen (showsTheKeys, shotFile (page.name));
        EXPECT_TRUE (held.isValid() && showsTheKeys (held)) << "the page " << page.name << " never showed the held keys";
        return held;
    }
};

TEST_F (HeldKeysInHost, EveryPageShowsWhatTheHeldKeysSoundAndTheReleaseShowsItsOwnChordAgain)
{
    // The Default and the circle panel: the line names the notes (the newest key's chord shows
    // on the panel as a press would).
    for (const auto& page : { defaultPage, circlePage })
    {
        SCOPED_TRACE (page.name);
        const auto held = holdOnPage (page, [] (const juce::Image&)
                                      { return true; });
        ASSERT_TRUE (held.isValid());
        playBlock (keysHeld, false);
    }

    // "Analysis Mode 1": the keyboard marks the notes, the bass first.
    {
        SCOPED_TRACE (mode1Page.name);
        const auto held = holdOnPage (mode1Page, [] (const juce::Image& image)
                                      { return marksTheHeldNotes (image, mode1Keyboard); });
        expectLooks (held, mode1Keyboard);

        playBlock (keysHeld, false);
        const auto released = editor->captureWhen ([] (const juce::Image& image)
                                                   { return isBare (image, mode1Keyboard); });
        EXPECT_TRUE (isBare (released, mode1Keyboard)) << "the keys stay marked after the release";
    }

    // "Analysis Mode 2": the upper keyboard marks them; a right press keeps them below.
    {
        SCOPED_TRACE (mode2Page.name);
        const auto held = holdOnPage (mode2Page, [] (const juce::Image& image)
                                      { return marksTheHeldNotes (image, mode2Keyboard); });
        expectLooks (held, mode2Keyboard);
        EXPECT_TRUE (isBare (held, mode2SnapshotKeyboard)) << "a snapshot before any right press";

        ASSERT_TRUE (editor->rightClickAt (mode2ChordSlot));
        ASSERT_TRUE (editor->moveTo (offTheControls));
        const auto kept = editor->captureWhen ([] (const juce::Image& image)
                                               { return marksTheHeldNotes (image, mode2SnapshotKeyboard); },
                                               shotFile ("analysis-mode-2-snapshot"));
        expectLooks (kept, mode2SnapshotKeyboard);

        // Released: the upper keyboard shows the panel's own chord (the "Maj" the mouse moved
        // onto), the lower keeps the notes played.
        playBlock (keysHeld, false);
        const auto released = editor->captureWhen ([] (const juce::Image& image)
                                                   { return lookOf (image, mode2Keyboard, 74) == Look::bare; });
        EXPECT_STREQ (toString (lookOf (released, mode2Keyboard, 74)), toString (Look::bare));
        EXPECT_STREQ (toString (lookOf (released, mode2Keyboard, 60)), toString (Look::bass));
        expectLooks (released, mode2SnapshotKeyboard);
    }

    // Whatever the right press played stops with the button's release.
    for (int block = 0; block < 20; ++block)
        playBlock ({}, false);
}

TEST_F (HeldKeysInHost, TheRootSelectorShowsTheHeldChordsRootAndThePanelsOwnAgainAfterTheRelease)
{
    for (const auto& page : { defaultPage, circlePage })
    {
        SCOPED_TRACE (page.name);
        ASSERT_TRUE (editor->clickAt (page.item));
        ASSERT_TRUE (editor->moveTo (offTheControls));
        const auto own = captureSettled();

        // MIDI In "Chord": the key F plays the panel's "Maj" on F, and the selector shows "F".
        playBlock ({ 65 }, true);
        const auto held = editor->captureWhen ([&own] (const juce::Image& image)
                                               { return countDifferentPixels (image, own, rootSelector) > 30; },
                                               shotFile (juce::String (page.name) + "-root-F"));
        EXPECT_GT (countDifferentPixels (held, own, rootSelector), 30) << "the root selector still shows the panel's own root";

        playBlock ({ 65 }, false);
        const auto released = editor->captureWhen ([&own] (const juce::Image& image)
                                                   { return countDifferentPixels (image, own, rootSelector) == 0; });
        EXPECT_EQ (countDifferentPixels (released, own, rootSelector), 0) << "the panel's own root did not come back";
    }
}

TEST_F (HeldKeysInHost, EGBCHeldOnEveryPageIsNamedAndLaidOutAsTheMajorSeventhOfCOverE)
{
    // MIDI In "Thru", three steps on from "Chord": the keys sound as they are.
    ASSERT_TRUE (editor->clickAt (defaultPage.item));

    for (int step = 0; step < 3; ++step)
    {
        const auto before = captureSettled();
        ASSERT_TRUE (editor->clickAt (midiInSelector));
        editor->captureWhen ([&before] (const juce::Image& image)
                             { return countDifferentPixels (image, before, midiInSelectorArea) > 30; });
    }

    const juce::Array<int> keys { 64, 67, 71, 72 };   // E3 G3 B3 C4: C△7 over E

    for (const auto& page : { defaultPage, circlePage, mode1Page, mode2Page })
    {
        SCOPED_TRACE (page.name);
        ASSERT_TRUE (editor->clickAt (page.item));
        ASSERT_TRUE (editor->moveTo (offTheControls));
        const auto own = captureSettled();
        const auto keyboard = page.item == mode1Page.item ? mode1Keyboard : mode2Keyboard;
        const auto laysOut = page.item == mode1Page.item || page.item == mode2Page.item;

        const auto shows = [&] (const juce::Image& image)
        {
            return countDifferentPixels (image, own, notificationLine) > 30
                && (! laysOut
                    || (lookOf (image, keyboard, 64) == Look::bass && lookOf (image, keyboard, 72) == Look::root
                        && lookOf (image, keyboard, 67) == Look::other && lookOf (image, keyboard, 71) == Look::other));
        };

        playBlock (keys, true);
        const auto held = editor->captureWhen (shows, shotFile (juce::String ("EGBC-") + page.name));
        EXPECT_TRUE (shows (held)) << "the line names nothing new, or the keyboard does not lay out E G B C";

        if (laysOut)
        {
            EXPECT_STREQ (toString (lookOf (held, keyboard, 64)), toString (Look::bass));   // E, the bass
            EXPECT_STREQ (toString (lookOf (held, keyboard, 72)), toString (Look::root));   // C, the root
        }

        // Let go, the line says the panel's own chord again, as a button's release leaves it.
        playBlock (keys, false);
        const auto released = editor->captureWhen ([&held] (const juce::Image& image)
                                                   { return countDifferentPixels (image, held, notificationLine) > 30; });
        EXPECT_GT (countDifferentPixels (released, held, notificationLine), 30) << "the line still names the keys let go";
    }
}

TEST_F (HeldKeysInHost, AWindowOpenedUnderAStillPointerMakesNothingCurrentUntilThePointerMoves)
{
    // In the test host, an LV2 window opened under the pointer on a busy machine can stay black
    // (unpainted, its timers silent) until the pointer moves, so that what it names cannot be
    // seen; the VST3 and VST2 windows, and the standalone program's, are checked.
    if (plugin->getFormatLabel() == "lv2")
        GTEST_SKIP() << "an LV2 window opened under a still pointer may not paint in this host until the pointer moves";

    // The window of a new instance, the pointer away from it: the line greets.
    editor.reset();
    ASSERT_TRUE (runMachineCommand ({ "xdotool", "mousemove", "0", "0" }));
    editor = std::make_unique<ShownEditor> (instance());
    ASSERT_NE (editor->getPluginWindow(), 0u);
    const auto greeting = captureSettled (shotFile ("greeting"));
    juce::MemoryBlock opened;
    instance().getStateInformation (opened);

    // Moving onto a chord button makes its chord current and names it.
    ASSERT_TRUE (editor->moveTo (minorChordSlot));
    const auto named = editor->captureWhen ([&greeting] (const juce::Image& image)
                                            { return countDifferentPixels (image, greeting, notificationLine) > 30; });
    ASSERT_GT (countDifferentPixels (named, greeting, notificationLine), 30) << "moving onto a chord named nothing: the check proves nothing";

    // The instance as it was, its window closed; the pointer stays where it is, and the window
    // opens again under it.
    editor.reset();
    instance().setStateInformation (opened.getData(), (int) opened.getSize());
    editor = std::make_unique<ShownEditor> (instance());
    ASSERT_NE (editor->getPluginWindow(), 0u);
    const auto rested = captureSettled (shotFile ("resting-pointer"));
    EXPECT_EQ (countDifferentPixels (rested, greeting, notificationLine), 0) << "a window opened under a still pointer named a chord";

    juce::MemoryBlock afterOpening;
    instance().getStateInformation (afterOpening);
    EXPECT_TRUE (afterOpening == opened) << "a window opened under a still pointer changed the chord";

    // The first move makes the chord under the pointer current.
    ASSERT_TRUE (editor->moveTo (minorChordSlot + Point (1, 0)));
    const auto moved = editor->captureWhen ([&greeting] (const juce::Image& image)
                                            { return countDifferentPixels (image, greeting, notificationLine) > 30; });
    EXPECT_GT (countDifferentPixels (moved, greeting, notificationLine), 30);

    juce::MemoryBlock afterMoving;
    instance().getStateInformation (afterMoving);
    EXPECT_FALSE (afterMoving == opened) << "the move made no chord current";
}

}   // namespace zuvi::host
