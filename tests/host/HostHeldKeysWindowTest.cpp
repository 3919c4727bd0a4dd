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

}   // namespace zuvi::host
