// The instrument as a musician meets it in a host: the editor in a real window, driven by real
// X mouse events, playing into the host's MIDI stream; every page kept as a screenshot.

#include "tests/host/EditorInHostTest.h"
#include "tests/support/XDisplaySupport.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>

namespace zuvi::host
{

using test::XDisplaySupport;

namespace
{
    using Point = juce::Point<int>;
    using Rect = juce::Rectangle<int>;

    // Editor pixels at the opening size, from the window's layout.
    const Point majorChordSlot { 402, 49 };     // "Maj", second triad column, first slot
    const Point minorChordSlot { 402, 87 };     // "min", just below it
    const Point languageItem { 22, 15 };
    const Rect languageItemArea { 0, 5, 44, 20 };
    const Rect body { 0, 30, 647, 368 };
    const Rect inversionSelector { 65, 106, 96, 38 };
    const Point chordNameSelector { 113, 87 };  // the row above the inversion selector
    const Rect keyboardBand { 0, 300, 647, 98 };

    struct Page
    {
        const char* name;
        Point item;
        Rect itemArea;
        bool isMode;
    };

    const Page pages[] = {
        { "default-mode",         { 66, 15 },  { 44, 5, 44, 20 },   true },
        { "circle-of-fifth-mode", { 110, 15 }, { 88, 5, 44, 20 },   true },
        { "analysis-mode-1",      { 154, 15 }, { 132, 5, 44, 20 },  true },
        { "analysis-mode-2",      { 198, 15 }, { 176, 5, 44, 20 },  true },
        { "information",          { 558, 15 }, { 464, 6, 188, 18 }, false },
    };

    const std::vector<SentNote> majorChordOn  { { true, 1, 60, 100 }, { true, 1, 64, 100 }, { true, 1, 67, 100 } };
    const std::vector<SentNote> majorChordOff { { false, 1, 60, 0 }, { false, 1, 64, 0 }, { false, 1, 67, 0 } };

    /** Every event lies inside its block, one per sample index, and all came in one block. */
    void expectInsideOneBlock (const std::vector<OutputEvent>& events)
    {
        std::set<int> positions;

        for (const auto& e : events)
        {
            EXPECT_GE (e.samplePosition, 0);
            EXPECT_LT (e.samplePosition, e.blockSize);
            EXPECT_EQ (e.block, events.front().block) << "the chord was split over blocks";
            positions.insert (e.samplePosition);
        }

        EXPECT_EQ (positions.size(), events.size()) << "two events at one sample index";
    }

    int countPixelsNear (const juce::Image& image, Rect area, juce::Colour colour)
    {
        int count = 0;

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto p = image.getPixelAt (x, y);

                if (std::abs (p.getRed() - colour.getRed()) <= 8 && std::abs (p.getGreen() - colour.getGreen()) <= 8
                     && std::abs (p.getBlue() - colour.getBlue()) <= 8)
                    ++count;
            }

        return count;
    }

    /** Dark text pixels of a light control, as a mask over `area`. */
    struct InkMask
    {
        InkMask (const juce::Image& image, Rect area)
            : bounds (area)
        {
            for (int y = area.getY(); y < area.getBottom(); ++y)
                for (int x = area.getX(); x < area.getRight(); ++x)
                    if (image.getPixelAt (x, y).getPerceivedBrightness() < 0.35f)
                    {
                        ink.insert ({ x, y });
                        inkBounds = inkBounds.isEmpty() ? Rect (x, y, 1, 1) : inkBounds.getUnion ({ x, y, 1, 1 });
                    }
        }

        bool at (int x, int y) const    { return ink.count ({ x, y }) > 0; }

        /** Pixels at which two equal-width columns of the ink differ, at their best alignment
            within half a column (characters need not stand exactly a column apart). */
        int columnDifference (int columns, int a, int b) const
        {
            const auto width = inkBounds.getWidth() / columns;
            auto best = std::numeric_limits<int>::max();

            for (int shift = -width / 2; shift <= width / 2; ++shift)
            {
                int count = 0;

                for (int y = inkBounds.getY(); y < inkBounds.getBottom(); ++y)
                    for (int dx = 0; dx < width; ++dx)
                        if (at (inkBounds.getX() + a * width + dx, y) != at (inkBounds.getX() + b * width + dx + shift, y))
                            ++count;

                best = juce::jmin (best, count);
            }

            return best;
        }

        Rect bounds, inkBounds;
        std::set<std::pair<int, int>> ink;
    };

    /** The default panel has been painted: the inversion selector shows its text and the
        default mode's item is yellow. */
    bool isDefaultPanelDrawn (const juce::Image& image)
    {
        return InkMask (image, inversionSelector.reduced (6, 6)).inkBounds.getWidth() >= 24
            && countPixelsNear (image, pages[0].itemArea, juce::Colour (0xFFFFFF00)) > 20;
    }

    // JUCE's VST3 wrapper passes no more output events than this per block and drops the rest.
    constexpr int hostEventLimit = 2048;
    constexpr size_t allNotesOffEvents = 16 * 130;

    /** An event as kind / channel / number / value, for reading a mismatch. */
    juce::String describe (const juce::MidiMessage& m)
    {
        if (m.isController())
            return "controller " + juce::String (m.getControllerNumber()) + " ch " + juce::String (m.getChannel())
                 + " value " + juce::String (m.getControllerValue());

        if (m.isNoteOff (false))
            return "note-off " + juce::String (m.getNoteNumber()) + " ch " + juce::String (m.getChannel())
                 + " velocity " + juce::String (m.getVelocity());

        return m.getDescription();
    }

    /** The Standard MIDI File of the default C major chord as the export writes it: format 0,
        one track, 480 ticks per quarter note; 60, 64 and 67 on at velocity 100, off a bar
        (1920 ticks, the default note length) later with running status, end of track. */
    const std::vector<juce::uint8> cMajorMidiFile {
        'M', 'T', 'h', 'd', 0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00, 0x01, 0x01, 0xE0,
        'M', 'T', 'r', 'k', 0x00, 0x00, 0x00, 0x19,
        0x00, 0x90, 0x3C, 0x64, 0x00, 0x40, 0x64, 0x00, 0x43, 0x64,
        0x8F, 0x00, 0x80, 0x3C, 0x00, 0x00, 0x40, 0x00, 0x00, 0x43, 0x00,
        0x00, 0xFF, 0x2F, 0x00
    };

    std::vector<juce::uint8> readBytes (const juce::File& file)
    {
        juce::MemoryBlock block;
        file.loadFileAsData (block);
        const auto* data = static_cast<const juce::uint8*> (block.getData());
        return { data, data + block.getSize() };
    }

    /** The all-notes-off burst as it should reach the host: for channel 1 to 16, controller 123,
        controller 120, then note-offs 0 to 127, all with value 0. */
    juce::String describeBurstEvent (size_t index)
    {
        const auto channel = (int) index / 130 + 1;
        const auto step = (int) index % 130;

        if (step < 2)
            return describe (juce::MidiMessage::controllerEvent (channel, step == 0 ? 123 : 120, 0));

        return describe (juce::MidiMessage::noteOff (channel, step - 2, (juce::uint8) 0));
    }
}

class EndToEnd : public EditorInHostTest
{
protected:
    /** Presses the slot under `point`, checks the major chord's note-ons, releases it and checks
        the note-offs, each inside one processing block. */
    void playMajorChordAt (Point point)
    {
        ASSERT_TRUE (editor->moveTo (point));
        EXPECT_TRUE (processUntilEvents (instance(), 1, 5).empty()) << "hovering played something";

        ASSERT_TRUE (editor->pressLeft());
        const auto ons = processUntilEvents (instance(), 3);
        EXPECT_EQ (notesOf (ons), majorChordOn);
        expectInsideOneBlock (ons);

        ASSERT_TRUE (editor->releaseLeft());
        const auto offs = processUntilEvents (instance(), 3);
        EXPECT_EQ (notesOf (offs), majorChordOff);
        expectInsideOneBlock (offs);

        EXPECT_TRUE (processUntilEvents (instance(), 1, 5).empty()) << "more after the release";
    }
};

TEST_F (EndToEnd, AChordButtonPlaysItsChordIntoTheHostsMidiOutput)
{
    playMajorChordAt (majorChordSlot);
}

// The burst is longer than the most events a VST3 host takes in one block: it must arrive
// whole, in order, spread over blocks that each stay within the limit.
TEST_F (EndToEnd, ARightClickOnTheChordNameSendsTheWholeAllNotesOffBurstWithinTheBlockLimit)
{
    ASSERT_TRUE (editor->rightClickAt (chordNameSelector));
    const auto events = processUntilEvents (instance(), allNotesOffEvents);
    ASSERT_EQ (events.size(), allNotesOffEvents) << "events were lost or added on the way to the host";

    std::map<int, int> eventsPerBlock;

    for (size_t i = 0; i < events.size(); ++i)
    {
        ASSERT_EQ (describe (events[i].message), describeBurstEvent (i)) << "event " << i;
        EXPECT_GE (events[i].samplePosition, 0);
        EXPECT_LT (events[i].samplePosition, events[i].blockSize);
        ++eventsPerBlock[events[i].block];
    }

    for (const auto& [block, count] : eventsPerBlock)
        EXPECT_LE (count, hostEventLimit) << "block " << block;

    EXPECT_TRUE (processUntilEvents (instance(), 1, 5).empty()) << "more after the burst";
}

// Ctrl + drag from a chord button out of the window hands the chord over as a MIDI file, written
// before the drag starts into the export folder: "zuvi", then the plug-in file's name, under the
// common application data folder (C:\ProgramData on Windows), or under the user's when that
// cannot be written.
TEST_F (EndToEnd, ACtrlDragOfAChordButtonOutOfTheWindowWritesTheChordAsAMidiFile)
{
    const auto tail = juce::String ("zuvi/zuviChord2_") + plugin->getFormatLabel();
    const auto commonFolder = juce::File::getSpecialLocation (juce::File::commonApplicationDataDirectory).getChildFile (tail);
    const auto userFolder = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getChildFile (tail);
    const auto commonIsWritable = commonFolder.createDirectory().wasOk() && commonFolder.hasWriteAccess();
    const auto exported = (commonIsWritable ? commonFolder : userFolder).getChildFile ("CMaj.mid");

    for (const auto& folder : { commonFolder, userFolder })
        ASSERT_TRUE (folder.getChildFile ("CMaj.mid").deleteFile()) << "a file left from earlier in " << folder.getFullPathName();

    const Point outOfTheWindow { ShownEditor::editorWidth + 60, ShownEditor::editorHeight + 40 };
    ASSERT_TRUE (editor->ctrlDrag (majorChordSlot, outOfTheWindow, 8));

    const auto deadline = juce::Time::getMillisecondCounter() + 20000;

    while (readBytes (exported) != cMajorMidiFile && juce::Time::getMillisecondCounter() < deadline)
        pumpMessages (20);

    EXPECT_EQ (readBytes (exported), cMajorMidiFile) << exported.getFullPathName();

    // The press played the chord as well; whatever it sent is no concern here.
    processUntilEvents (instance(), 6, 20);
}

TEST_F (EndToEnd, EveryPageShowsThroughTheMenuBarAndIsKeptAsAScreenshot)
{
    const auto folder = getScreenshotFolder();
    std::vector<juce::Image> shots;

    // Item 0 last, so that leaving the default panel and coming back is seen too.
    const int order[] = { 1, 2, 3, 4, 0 };

    for (const auto index : order)
    {
        const auto& page = pages[index];
        SCOPED_TRACE (page.name);

        ASSERT_TRUE (editor->clickAt (page.item));

        if (index == 2 || index == 3)
        {
            ASSERT_TRUE (editor->moveTo (majorChordSlot));   // lays the chord on the analysis keyboard
        }

        ASSERT_TRUE (editor->moveTo ({ 300, 399 }));   // off the items, so none shows its hover colour

        // The current mode's item is yellow, the other mode items white; the language item red.
        const auto itemsAreColouredFor = [&page] (const juce::Image& image)
        {
            for (const auto& other : pages)
                if (other.isMode && (countPixelsNear (image, other.itemArea, juce::Colour (0xFFFFFF00)) > 20) != (&other == &page))
                    return false;

            return countPixelsNear (image, languageItemArea, juce::Colour (0xFFFF0000)) > 20;
        };

        const auto isNewPage = [&shots] (const juce::Image& image)
        {
            for (const auto& earlier : shots)
                if (countDifferentPixels (image, earlier, body) <= 2000)
                    return false;

            return true;
        };

        const auto shot = editor->captureWhen ([&] (const juce::Image& image) { return itemsAreColouredFor (image) && isNewPage (image); },
                                               folder.getChildFile (plugin->getFormatLabel() + "-" + page.name + ".png"));
        ASSERT_TRUE (shot.isValid()) << "no screenshot";
        ASSERT_EQ (shot.getWidth(), ShownEditor::editorWidth);

        for (const auto& other : pages)
        {
            if (other.isMode)
            {
                EXPECT_EQ (countPixelsNear (shot, other.itemArea, juce::Colour (0xFFFFFF00)) > 20, &other == &page)
                    << "yellow on the item of " << other.name;
            }
        }

        EXPECT_GT (countPixelsNear (shot, languageItemArea, juce::Colour (0xFFFF0000)), 20) << "the language item is not red";

        for (const auto& earlier : shots)
            EXPECT_GT (countDifferentPixels (shot, earlier, body), 2000) << "looks like an earlier page";

        if (index != 0)
            shots.push_back (shot);
    }
}

TEST_F (EndToEnd, TheAnalysisPanelLaysTheHoveredChordOnItsKeyboardAndPlaysIt)
{
    const Point offTheControls { 300, 399 };

    // Each capture waits until the band shows what the step should have changed.
    const auto bandDiffers = [] (const juce::Image& from, int atLeast)
    {
        return [&from, atLeast] (const juce::Image& image) { return countDifferentPixels (image, from, keyboardBand) > atLeast; };
    };

    ASSERT_TRUE (editor->moveTo (offTheControls));
    const auto defaultPanel = editor->captureWhen (isDefaultPanelDrawn);

    ASSERT_TRUE (editor->clickAt (pages[2].item));
    ASSERT_TRUE (editor->moveTo (offTheControls));
    const auto bare = editor->captureWhen (bandDiffers (defaultPanel, 2000));
    EXPECT_GT (countDifferentPixels (bare, defaultPanel, keyboardBand), 2000) << "the keyboard band did not change";

    ASSERT_TRUE (editor->moveTo (majorChordSlot));
    ASSERT_TRUE (editor->moveTo (offTheControls));
    const auto major = editor->captureWhen (bandDiffers (bare, 500));
    EXPECT_GT (countDifferentPixels (major, bare, keyboardBand), 500) << "the keyboard shows no chord";

    ASSERT_TRUE (editor->moveTo (minorChordSlot));
    ASSERT_TRUE (editor->moveTo (offTheControls));
    const auto minor = editor->captureWhen (bandDiffers (major, 200));
    EXPECT_GT (countDifferentPixels (minor, major, keyboardBand), 200) << "the keyboard did not follow the chord";

    playMajorChordAt (majorChordSlot);

    ASSERT_TRUE (editor->moveTo (offTheControls));
    const auto backToMajor = editor->captureWhen ([&major] (const juce::Image& image)
                                                  { return countDifferentPixels (image, major, keyboardBand) < 50; });
    EXPECT_LT (countDifferentPixels (backToMajor, major, keyboardBand), 50) << "the keyboard does not show the chord played";
}

TEST_F (EndToEnd, TheLanguageItemShowsTheJapaneseInversionNameInRealGlyphs)
{
    ASSERT_TRUE (editor->moveTo ({ 300, 399 }));
    const auto english = editor->captureWhen (isDefaultPanelDrawn);

    ASSERT_TRUE (editor->clickAt (languageItem));
    ASSERT_TRUE (editor->moveTo ({ 300, 399 }));
    const auto japanese = editor->captureWhen ([&english] (const juce::Image& image)
                                               {
                                                   return countDifferentPixels (image, english, inversionSelector) > 30
                                                       && countDifferentPixels (image, english, languageItemArea) > 30;
                                               },
                                               getScreenshotFolder().getChildFile (plugin->getFormatLabel() + "-japanese.png"));

    EXPECT_GT (countDifferentPixels (japanese, english, inversionSelector), 30) << "the selector still shows \"Normal\"";
    EXPECT_GT (countDifferentPixels (japanese, english, languageItemArea), 30) << "the item still shows the V mark";

    // "基本形" in three different glyphs; a missing glyph would be drawn as three equal boxes,
    // as in the tofu drawn here, which the same measure must tell apart.
    juce::Image tofu (juce::Image::RGB, inversionSelector.getRight(), inversionSelector.getBottom(), true);
    {
        juce::Graphics g (tofu);
        g.fillAll (juce::Colours::lightgrey);
        g.setColour (juce::Colours::black);

        for (int box = 0; box < 3; ++box)
            g.drawRect (inversionSelector.getX() + 22 + box * 17, inversionSelector.getY() + 12, 13, 15);
    }

    const auto lookAlike = [] (const juce::Image& image)
    {
        const InkMask ink (image, inversionSelector.reduced (6, 6));
        const auto inkPixels = (int) ink.ink.size();
        juce::StringArray alike;

        for (const auto& pair : { std::pair<int, int> { 0, 1 }, { 1, 2 }, { 0, 2 } })
            if (ink.columnDifference (3, pair.first, pair.second) <= inkPixels / 10)
                alike.add (juce::String (pair.first) + " and " + juce::String (pair.second));

        return ink.inkBounds.getWidth() < 24 ? juce::String ("no text") : alike.joinIntoString (", ");
    };

    ASSERT_EQ (lookAlike (tofu), "0 and 1, 1 and 2, 0 and 2");
    EXPECT_EQ (lookAlike (japanese), "") << "characters that look alike";
    EXPECT_EQ (lookAlike (english), "") << "characters that look alike";

    // One wheel notch over the item switches back to English, another to Japanese again.
    const struct { const juce::Image& expected; const char* language; } notches[] = { { english, "English" }, { japanese, "Japanese" } };

    for (const auto& notch : notches)
    {
        ASSERT_TRUE (editor->moveTo (languageItem));
        ASSERT_TRUE (editor->turnWheelDown());
        ASSERT_TRUE (editor->moveTo ({ 300, 399 }));
        const auto shot = editor->captureWhen ([&notch] (const juce::Image& image)
                                               {
                                                   return countDifferentPixels (image, notch.expected, inversionSelector) < 10
                                                       && countDifferentPixels (image, notch.expected, languageItemArea) < 10;
                                               });
        EXPECT_LT (countDifferentPixels (shot, notch.expected, inversionSelector), 10) << "not " << notch.language;
        EXPECT_LT (countDifferentPixels (shot, notch.expected, languageItemArea), 10) << "mark not " << notch.language;
    }

    ASSERT_TRUE (editor->clickAt (languageItem));   // the flags are the process's: leave English
}

} // namespace zuvi::host
