// The plug-in window: size limits, the resize corner, the menu bar's modes and language switch.

#include "tests/support/DefaultPanelTestSupport.h"

#include "drawing/FontCache.h"
#include "editor/ZuviChord2AudioProcessorEditor.h"
#include "editor/_zuviChord_ChordInvertTypeButton.h"
#include "tests/support/HarmonyTestSupport.h"
#include "plugin/ZuviChord2AudioProcessor.h"

namespace zuvi::test
{
namespace
{

using Rect = juce::Rectangle<int>;
using Top = ZuviChordComponent_Top;

/** A processor with its editor open, as a host holds them. */
struct OpenEditor
{
    // The cast gives null when createEditor returns another editor type, and every helper below
    // goes through editor, so the first test asserts that it is not null before it uses one.
    OpenEditor()
        : editor (dynamic_cast<ZuviChord2AudioProcessorEditor*> (processor.createEditor()))
    {
    }

    Top& top() const                            { return editor->getTop(); }
    NotificationText_Component& line() const   { return top().getMenuBar().notificationText; }
    // Index 0 holds the newest message: after the first resize "-- Resizing --" stands at 0 and
    // the opening "zuviChord 2" has moved to 1.
    juce::StringArray lines() const             { return line().getLines(); }

    // Hands a left press at the item's centre straight to the item's listener. No hit test takes
    // part, so the press arrives even if another component covers the item; a test about overlap
    // has to find the target itself.
    void clickItem (int item) const
    {
        auto& component = top().getMenuBar().getItem (item);
        const auto centre = component.getLocalBounds().getCentre().toFloat();
        top().getItemListener (item).mouseDown (makeMouseEvent (component, centre, leftButton, centre));
    }

    // Sends one wheel event to the language item's listener, again without a hit test, so each
    // call stands for one notch.
    void turnWheelOverLanguageItem (float deltaY) const
    {
        auto& component = top().getMenuBar().getItem (Top::languageItem);
        const auto centre = component.getLocalBounds().getCentre().toFloat();
        // The empty braces zero the horizontal delta and the flags, so the event differs from an
        // idle one in deltaY alone.
        juce::MouseWheelDetails wheel {};
        wheel.deltaY = deltaY;
        top().getItemListener (Top::languageItem).mouseWheelMove (makeMouseEvent (component, centre, noModifiers, centre), wheel);
    }

    // Declared before editor because members are built in this order and destroyed in reverse: the
    // processor must exist when the constructor calls createEditor, and it must outlive the
    // editor.
    ZuviChord2AudioProcessor processor;
    std::unique_ptr<ZuviChord2AudioProcessorEditor> editor;
};

/** Drags the resize corner from its centre by (dx, dy) and holds it there. */
void dragCorner (CustomResizerComponent& corner, int dx, int dy)
{
    const auto start = corner.getLocalBounds().getCentre().toFloat();
    // Positions are relative to the corner, which is 20 by 20, so a drag by (100, 50) runs from
    // (10, 10) to (110, 60).
    const auto end = start + juce::Point<float> ((float) dx, (float) dy);
    corner.mouseDown (makeMouseEvent (corner, start, leftButton, start));
    // The last argument is where the button went down. It stays at start, so the distance from the
    // drag's start is exactly (dx, dy). The call goes through juce::Component, where mouseDrag is
    // public, and virtual dispatch still reaches the corner's own handling.
    static_cast<juce::Component&> (corner).mouseDrag (makeMouseEvent (corner, end, leftButton, start));
}

// Ends the drag that dragCorner leaves open. Until this runs the corner counts as held and
// layoutEnabled stays false, so the panels keep their old bounds.
void releaseCorner (CustomResizerComponent& corner)
{
    const auto centre = corner.getLocalBounds().getCentre().toFloat();
    corner.mouseUp (makeMouseEvent (corner, centre, leftButton, centre));
}

// Tells the mark by the type of the drawable the item holds. Any other drawable gives false for
// both values of vertical, so the tests ask for the mark they expect and require true, instead of
// taking false as proof of the other one.
bool showsMark (SingleDrawblePathComponent& item, bool vertical)
{
    auto& art = item.getPathImage();
    return vertical ? dynamic_cast<DrawableImage_Path_LogoBoxMark_V*> (&art) != nullptr
                    : dynamic_cast<DrawableImage_Path_LogoBoxMark_H*> (&art) != nullptr;
}

// Counts near matches, not blends: an antialiased edge pixel that lies far from the colour is left
// out. The area may reach past the image, because getPixelAt returns transparent black there,
// which matches none of the bright colours the tests look for.
int countPixelsOf (const juce::Image& image, Rect area, juce::Colour colour)
{
    int count = 0;

    // getBottom and getRight are one past the last row and column, hence the strict comparisons;
    // an empty area gives 0.
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (coloursMatch (image.getPixelAt (x, y), colour, 8))
                ++count;

    return count;
}

//==============================================================================
TEST (EditorWindow, OpensAtTheGoldenSizeWithItsPartsInPlace)
{
    OpenEditor open;
    ASSERT_NE (open.editor, nullptr);
    auto& top = open.top();

    // The heights add up: 30 for the menu bar, 368 for the body and 2 for the black bar make 400.
    // The pages share one rectangle because one is shown at a time. The corner starts at 647 - 20
    // = 627 and 400 - 20 = 380.
    const struct { const char* part; const juce::Component& component; Rect bounds; } table[] = {
        { "editor",            *open.editor,                 { 0, 0, 647, 400 } },
        { "top",               top,                          { 0, 0, 647, 400 } },
        { "menu bar",          top.getMenuBar(),             { 0, 0, 647, 30 } },
        { "default panel",     top.getDefaultPanel(),        { 0, 30, 647, 368 } },
        { "circle panel",      top.getCirclePanel(),         { 0, 30, 647, 368 } },
        { "analysis panel",    top.getAnalysisPanel(),       { 0, 30, 647, 368 } },
        { "analysis 2 panel",  top.getAnalysisDoublePanel(), { 0, 30, 647, 368 } },
        { "information page",  top.getInformationPage(),     { 0, 30, 647, 368 } },
        { "black bar",         top.getBlackBar(),            { 0, 398, 647, 2 } },
        { "resize corner",     open.editor->getResizer(),    { 627, 380, 20, 20 } },
    };

    for (const auto& row : table)
        EXPECT_EQ (row.component.getBounds(), row.bounds) << row.part;

    EXPECT_EQ (top.getBodyBounds(), Rect (0, 30, 647, 368));

    // Asking for the panels in the table above makes those that did not exist yet, so this also
    // checks that making a panel does not show it.
    const struct { int item; bool visible; } pages[] = { { 0, true }, { 1, false }, { 2, false }, { 3, false }, { 4, false } };

    for (const auto& page : pages)
        EXPECT_EQ (top.isShown (page.item), page.visible) << "page of item " << page.item;

    // The resize corner lies above the top component, which fills the editor.
    EXPECT_EQ (open.editor->getIndexOfChildComponent (&top), 0);
    // JUCE paints children in index order and hit-tests them from the last one back, so the corner
    // needs the higher index to be seen and grabbed over a component that fills the whole window.
    EXPECT_EQ (open.editor->getIndexOfChildComponent (&open.editor->getResizer()), 1);
    EXPECT_EQ (open.lines()[0], "zuviChord 2");
    EXPECT_EQ (open.lines()[1], "");
}

TEST (EditorWindow, PaintsBlackWhereNoChildDraws)
{
    OpenEditor open;
    // Without this the default panel would cover the body and the snapshot would show its drawing
    // instead of the background.
    open.top().getDefaultPanel().setVisible (false);
    const auto image = open.editor->createComponentSnapshot (open.editor->getLocalBounds());

    // The first two points lie in the uncovered body, y 30 to 397; the third lies in the black
    // bar's two rows, 398 and 399, left of the resize corner.
    for (const auto point : { juce::Point<int> (300, 200), juce::Point<int> (10, 390), juce::Point<int> (600, 399) })
        EXPECT_TRUE (coloursMatch (image.getPixelAt (point.x, point.y), juce::Colours::black)) << point.toString();
}

TEST (EditorWindow, TheCornerKeepsTheSizeWithinTheGoldenLimits)
{
    // Width is held to 400 to 1000 and height to 247 to 618, each on its own: 1000 x 247 and 400 x
    // 618 are both reachable, which a fixed ratio would rule out. The last two rows miss the
    // limits by a single pixel.
    const struct { int width, height; Rect expected; } drags[] = {
        { 2000, 2000, { 0, 0, 1000, 618 } },
        { 100, 100,   { 0, 0, 400, 247 } },
        { 1000, 247,  { 0, 0, 1000, 247 } },
        { 400, 618,   { 0, 0, 400, 618 } },
        { 1001, 619,  { 0, 0, 1000, 618 } },
        { 399, 246,   { 0, 0, 400, 247 } },
    };

    for (const auto& drag : drags)
    {
        // Each row needs a fresh window, since the drag distance is worked out from the opening
        // size of 647 x 400.
        OpenEditor open;
        auto& corner = open.editor->getResizer();
        // For the row 100 x 100 the distance is (-547, -300), which the limits turn into 400 x
        // 247.
        dragCorner (corner, drag.width - 647, drag.height - 400);
        releaseCorner (corner);

        EXPECT_EQ (open.editor->getLocalBounds(), drag.expected) << "dragged to " << drag.width << " x " << drag.height;
        EXPECT_EQ (open.top().getBounds(), drag.expected);
        // The corner must follow the window's new lower right: at 1000 x 618 it sits at (980,
        // 598).
        EXPECT_EQ (open.editor->getResizer().getBounds(),
                   Rect (drag.expected.getRight() - 20, drag.expected.getBottom() - 20, 20, 20));
    }

    OpenEditor open;
    const auto& limits = open.editor->getConstrainer();
    // In JUCE a ratio of 0 means that none is enforced.
    EXPECT_EQ (limits.getFixedAspectRatio(), 0.0);
}

TEST (EditorWindow, ThePanelsKeepTheirSizeWhileTheCornerIsHeldAndAreLaidOutOnceOnRelease)
{
    OpenEditor open;
    auto& corner = open.editor->getResizer();
    auto& panel = open.top().getDefaultPanel();

    dragCorner (corner, 100, 50);
    EXPECT_EQ (open.editor->getBounds().getWidth(), 747);
    EXPECT_EQ (open.editor->getBounds().getHeight(), 450);
    // The window has grown already, but the panel waits: laying out the panels is put off until
    // the button is released.
    EXPECT_EQ (panel.getBounds(), Rect (0, 30, 647, 368));
    EXPECT_FALSE (corner.layoutEnabled);
    EXPECT_EQ (open.lines()[0], "zuviChord 2");

    // A second step of the same drag, now 10 pixels up and left of where the button went down. The
    // distance counts from the size at the press, not from 747 x 450, so the window becomes 637 x
    // 390.
    static_cast<juce::Component&> (corner).mouseDrag (makeMouseEvent (corner, { 0.0f, 0.0f }, leftButton, juce::Point<float> (10.0f, 10.0f)));
    EXPECT_EQ (panel.getBounds(), Rect (0, 30, 647, 368));

    releaseCorner (corner);
    EXPECT_TRUE (corner.layoutEnabled);
    // The layout on release uses the last size: 390 - 30 - 2 leaves 358 for the panel, and the
    // black bar starts at 388.
    EXPECT_EQ (panel.getBounds(), Rect (0, 30, 637, 358));
    EXPECT_EQ (open.top().getBlackBar().getBounds(), Rect (0, 388, 637, 2));
    // Two drag steps and one release may add one message between them, so the opening line must
    // come directly after it.
    EXPECT_EQ (open.lines()[0], "-- Resizing --");
    EXPECT_EQ (open.lines()[1], "zuviChord 2") << "laid out more than once";
}

TEST (EditorWindow, AHostResizeToTheSameSizeChangesNothing)
{
    OpenEditor open;
    // Resizes as a host does, without the corner, so the panels are laid out at once: 500 - 30 - 2
    // = 468.
    open.editor->setSize (800, 500);
    EXPECT_EQ (open.top().getDefaultPanel().getBounds(), Rect (0, 30, 800, 468));
    EXPECT_EQ (open.lines()[0], "-- Resizing --");

    // A sentinel: another layout would put "-- Resizing --" above it.
    open.line().showText ("marker");
    // JUCE does not call resized when setSize repeats the current size, so the direct call is what
    // puts the editor's own check for an unchanged size to the test.
    open.editor->resized();
    open.editor->setSize (800, 500);

    EXPECT_EQ (open.lines()[0], "marker");
    EXPECT_EQ (open.top().getDefaultPanel().getBounds(), Rect (0, 30, 800, 468));
}

TEST (EditorWindow, MenuItemsShowTheirPageWithItsNotification)
{
    // Item 0 comes last because its page is shown at opening; clicked first, it would prove
    // nothing. The language item is absent since it switches no page.
    const struct
    {
        int item;
        const char* notification;
    } rows[] = {
        { 1, "Circle Of Fifth Mode" },
        { 2, "Analysis Mode 1" },
        { 3, "Analysis Mode 2" },
        { 4, "Information" },
        { 6, "Progression Mode - Shift+Click a chord to add it" },
        { 0, "Default Mode" },
    };

    // One window serves all rows, so each click must also hide the page and clear the colour left
    // by the row before.
    OpenEditor open;
    auto& top = open.top();

    for (const auto& row : rows)
    {
        open.clickItem (row.item);
        EXPECT_EQ (open.lines()[0], row.notification);

        // The casts give the braced list a single element type, which the range-based loop needs
        // to deduce it.
        for (const auto page : { 0, 1, 2, 3, (int) Top::informationItem, (int) Top::progressionItem })
            EXPECT_EQ (top.isShown (page), page == row.item) << "after item " << row.item << ", page " << page;

        // The information page marks no item as the current mode. With -1 no item in the loop
        // below equals yellowItem, so all of them must have the other colour.
        const auto yellowItem = row.item == Top::informationItem ? -1 : row.item;

        for (const auto item : { 0, 1, 2, 3, (int) Top::progressionItem })
            EXPECT_EQ (top.getMenuBar().getItem (item).getNormalColour(),
                       juce::Colour (item == yellowItem ? Top::currentModeColour : Top::otherModeColour))
                << "item " << item << " after item " << row.item;

        // The language item is no mode, so its colour must stay the same after every row.
        EXPECT_EQ (top.getMenuBar().getItem (Top::languageItem).getNormalColour(), juce::Colour (Top::languageItemColour));
    }
}

// Regression: at widths 400 to 402 the title lay over the right end of item 3, so a click
// there opened the information page.
TEST (EditorWindow, AtTheNarrowestWidthsEveryPixelOfAnItemBelongsToThatItem)
{
    OpenEditor open;
    auto& top = open.top();
    auto& bar = top.getMenuBar();

    // Uses the real hit test, so a component lying over an item takes its place in the answer.
    // Points are in the top component's coordinates, which equal the bar's because the bar starts
    // at (0, 0). The result is -1 where no item is hit.
    const auto itemAt = [&] (juce::Point<int> point)
    {
        for (int item = 0; item < MenuBarLogo::numItems; ++item)
            if (top.getComponentAt (point) == &bar.getItem (item))
                return item;

        return -1;
    };

    // 400 is the smallest width the limits allow, 403 lies just past the troubled range, and 647
    // is the opening width.
    for (const auto width : { 400, 401, 402, 403, 647 })
    {
        open.editor->setSize (width, 300);
        // Stops the test if the window did not take the width asked for, as the checks would then
        // describe another layout.
        ASSERT_EQ (bar.getWidth(), width);

        for (int item = 0; item < MenuBarLogo::numItems; ++item)
        {
            // The title reaches 5 pixels past the bar's right edge: only what is on the bar counts.
            const auto area = bar.getItem (item).getBounds().getIntersection (bar.getLocalBounds());
            ASSERT_FALSE (area.isEmpty()) << "item " << item << " at " << width;

            for (int x = area.getX(); x < area.getRight(); ++x)
                EXPECT_EQ (itemAt ({ x, area.getCentreY() }), item) << "x " << x << " at width " << width;
        }

        // The last pixel column of item 3 opens "Analysis Mode 2", not the information page.
        const auto lastColumn = juce::Point<int> (bar.getItem (Top::analysisDoubleItem).getRight() - 1, 15);
        // The press goes to whatever the hit test finds, not to item 3 by number. This way a
        // neighbour lying on top would get the click and open its own page.
        const auto hit = itemAt (lastColumn);
        // Guards the lookup below, since -1 is no valid item.
        ASSERT_NE (hit, -1) << width;
        auto& hitItem = bar.getItem (hit);
        const auto local = hitItem.getLocalPoint (&top, lastColumn).toFloat();
        top.getItemListener (hit).mouseDown (makeMouseEvent (hitItem, local, leftButton));

        EXPECT_TRUE (top.isShown (Top::analysisDoubleItem)) << width;
        EXPECT_FALSE (top.isShown (Top::informationItem)) << width;
        EXPECT_EQ (open.lines()[0], "Analysis Mode 2") << width;
        // Leaves the analysis page again, so that at the next width isShown cannot pass on what
        // this round left behind.
        open.clickItem (Top::defaultItem);
    }
}

TEST (EditorWindow, ItemColoursShowOnScreen)
{
    OpenEditor open;
    auto& bar = open.top().getMenuBar();

    // Each row lists the expected colours by item index. At most one is yellow, the red one stays
    // in place, and after item 4 there is no yellow at all.
    const struct
    {
        int clicked;
        juce::uint32 colours[MenuBarLogo::numItems];
    } rows[] = {
        { 0, { 0xFFFFFF00, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFF0000, 0xFFFFFFFF } },
        { 2, { 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFF00, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFF0000, 0xFFFFFFFF } },
        { 6, { 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFF0000, 0xFFFFFF00 } },
        { 4, { 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFF0000, 0xFFFFFFFF } },
    };
    const juce::Colour candidates[] = { juce::Colour (0xFFFFFF00), juce::Colour (0xFFFFFFFF), juce::Colour (0xFFFF0000) };

    for (const auto& row : rows)
    {
        open.clickItem (row.clicked);
        const auto image = bar.createComponentSnapshot (bar.getLocalBounds());

        for (int item = 0; item < MenuBarLogo::numItems; ++item)
        {
            // The area is the item's full rectangle in the bar's snapshot, so a neighbour drawing
            // into it with another candidate colour breaks the zero count below.
            const auto area = bar.getItem (item).getBounds();

            for (const auto colour : candidates)
            {
                // The expected colour needs more than 20 close pixels, enough to rule out a stray
                // dot, while each other candidate must not occur even once.
                const auto count = countPixelsOf (image, area, colour);

                if (colour == juce::Colour (row.colours[item]))
                    EXPECT_GT (count, 20) << "item " << item << " lacks " << colour.toDisplayString (true);
                else
                    EXPECT_EQ (count, 0) << "item " << item << " shows " << colour.toDisplayString (true)
                                         << " after item " << row.clicked;
            }
        }
    }
}

TEST (EditorWindow, TheInformationPageShowsTitleVersionAndMarks)
{
    OpenEditor open;
    open.clickItem (Top::informationItem);

    auto& page = open.top().getInformationPage();
    EXPECT_EQ (juce::String (ZuviChordComponent_Information::versionText), "2.00");

    // Layout and snapshot both use the page's local coordinates, so the rectangles can be looked
    // up in the image as they are. The pixel counts then tie the computed places to what is really
    // painted.
    const auto layout = ZuviChordComponent_Information::computeLayout (page.getLocalBounds());
    const auto image = page.createComponentSnapshot (page.getLocalBounds());

    const struct { const char* piece; Rect area; } pieces[] = {
        { "title", layout.title }, { "version", layout.version },
        { "framework mark", layout.juceLogo }, { "VST3 mark", layout.vst3Logo },
    };

    for (const auto& piece : pieces)
    {
        EXPECT_TRUE (page.getLocalBounds().contains (piece.area)) << piece.piece;
        EXPECT_GT (countPixelsOf (image, piece.area, juce::Colours::white), 30) << piece.piece << " not drawn";

        for (const auto& other : pieces)
        {
            // Compared by address, so a piece skips itself alone; two different pieces with equal
            // areas would still be reported as overlapping.
            if (&other == &piece)
                continue;

            EXPECT_FALSE (piece.area.intersects (other.area)) << piece.piece << " overlaps " << other.piece;
        }
    }

    // The page draws on the window's black.
    const auto window = open.editor->createComponentSnapshot (open.editor->getLocalBounds());
    // Both points are in window coordinates and lie near the page's left edge, close to its top at
    // y 30 and its bottom at y 398.
    EXPECT_TRUE (coloursMatch (window.getPixelAt (5, 35), juce::Colours::black));
    EXPECT_TRUE (coloursMatch (window.getPixelAt (5, 390), juce::Colours::black));
}

TEST (EditorWindow, SwitchingModesKeepsEachPanelsState)
{
    OpenEditor open;
    // This reference is used before and after the mode changes, so the test relies on the panel
    // being hidden and not destroyed.
    auto& analysis = open.top().getAnalysisPanel();

    open.clickItem (2);
    analysis.setChordType ("m7");
    analysis.setInversionName ("Inversion 2");
    open.clickItem (0);

    EXPECT_FALSE (analysis.isVisible());
    EXPECT_TRUE (open.top().getDefaultPanel().isVisible());
    // The default panel must still have its own chord type: "m7" was set on the analysis panel and
    // must not spread.
    EXPECT_EQ (open.top().getDefaultPanel().getChordType(), "Maj");

    open.clickItem (2);
    EXPECT_EQ (analysis.getChordType(), "m7");
    EXPECT_EQ (analysis.getInversionName(), "Inversion 2");
    EXPECT_EQ (analysis.getBounds(), Rect (0, 30, 647, 368));
}

TEST (EditorWindow, TheLanguageItemTogglesBothFlagsMarkAndPanels)
{
    // The language flags live outside the editor. This line comes first so that they are set
    // before the window opens, and so that the window is gone before this object is destroyed.
    const ScopedTextLanguage english (1);
    OpenEditor open;
    auto& top = open.top();
    auto& mark = top.getMenuBar().getItem (Top::languageItem);
    EXPECT_TRUE (showsMark (mark, true));

    // Starting from 1, two toggles give 0 and then 1 again. Both flags must change together, since
    // each is stored on its own.
    const struct { int chord, pitch; bool vertical; const char* inversion; } afterToggle[] = {
        { 0, 0, false, "基本形" },
        { 1, 1, true,  "Normal" },
    };

    for (const auto& expected : afterToggle)
    {
        open.clickItem (Top::languageItem);
        EXPECT_EQ (chordTextLanguage.load(), expected.chord);
        EXPECT_EQ (pitchTextLanguage.load(), expected.pitch);
        EXPECT_TRUE (showsMark (mark, expected.vertical));

        // getPanel makes a panel that does not exist yet. In the first round panels 1 to 3 are
        // therefore made in the new language, while in the second all four exist and must change
        // their text in place.
        for (int panel = 0; panel < 4; ++panel)
            EXPECT_EQ (currentText (top.getPanel (panel).getInversionSelector()), juce::String (juce::CharPointer_UTF8 (expected.inversion)))
                << "panel of item " << panel;
    }
}

TEST (EditorWindow, OpeningMakesOnlyTheShownPageAndTheOthersComeWithWhatTheStateKeeps)
{
    const ScopedTextLanguage english (1);
    OpenEditor open;
    // Closes the window but keeps the processor, as a host does, so the state can be changed
    // before a new window reads it.
    open.editor.reset();

    // The window last showed the information page; the circle panel kept a chord and a turn.
    auto state = open.processor.getInstrumentState();
    state.mode = Top::informationItem;
    // A reference into the local copy: the changes reach the processor when setInstrumentState
    // hands the copy back.
    auto& kept = state.panels[Top::circleItem];
    kept.chordRoot = 62;
    kept.octaveOffset = 2;
    kept.chordType = "m7";
    kept.circleRotation = 5;
    open.processor.setInstrumentState (state, false);
    open.editor.reset (dynamic_cast<ZuviChord2AudioProcessorEditor*> (open.processor.createEditor()));
    auto& top = open.top();

    EXPECT_TRUE (top.isShown (Top::informationItem));

    // findPanel returns null for a panel that is not made, whereas getPanel would make it and
    // spoil the check.
    for (int item = 0; item < 4; ++item)
        EXPECT_EQ (top.findPanel (item), nullptr) << "panel of item " << item;

    // With no circle panel to ask, the captured state has to come from the kept settings, or
    // saving now would lose them.
    EXPECT_EQ (top.captureState().panels[Top::circleItem], kept);

    // The language changes while no panel is made: the line says so all the same ...
    open.clickItem (Top::languageItem);
    EXPECT_EQ (open.lines()[0], " Language : " + getLanguageLabel());

    // ... and the panel made next speaks it, with the settings it kept.
    open.clickItem (Top::circleItem);
    ASSERT_NE (top.findPanel (Top::circleItem), nullptr);
    EXPECT_TRUE (top.isShown (Top::circleItem));
    // Clicking one item must make that panel alone, so the default panel is still missing.
    EXPECT_EQ (top.findPanel (Top::defaultItem), nullptr);

    auto& circlePanel = top.getCirclePanel();
    EXPECT_EQ (circlePanel.getBounds(), Rect (0, 30, 647, 368));
    EXPECT_EQ (currentText (circlePanel.getInversionSelector()), juce::String (juce::CharPointer_UTF8 ("基本形")));

    // Read from the panel itself, so this shows that the kept values were applied to it and not
    // merely passed along in the state.
    const auto shown = circlePanel.captureSettings();
    EXPECT_EQ (shown.chordRoot, 62);
    EXPECT_EQ (shown.octaveOffset, 2);
    EXPECT_EQ (shown.chordType, "m7");
    EXPECT_EQ (shown.circleRotation, 5);
    // The processor must agree with the panel, and its mode must have moved on from the
    // information page.
    EXPECT_EQ (open.processor.getInstrumentState().panels[Top::circleItem], shown);
    EXPECT_EQ (open.processor.getInstrumentState().mode, Top::circleItem);
}

TEST (EditorWindow, OneWheelNotchTogglesTheLanguageOnce)
{
    const ScopedTextLanguage english (1);
    OpenEditor open;
    auto& mark = open.top().getMenuBar().getItem (Top::languageItem);

    // The direction does not matter: two notches down go from 1 to 0 and back to 1, and one up
    // toggles just the same. A double toggle within one notch would leave the language unchanged
    // and fail.
    const struct { float deltaY; int language; bool vertical; } notches[] = {
        { -0.1f, 0, false },
        { -0.1f, 1, true },
        { 0.1f,  0, false },
    };

    for (const auto& notch : notches)
    {
        open.turnWheelOverLanguageItem (notch.deltaY);
        EXPECT_EQ (chordTextLanguage.load(), notch.language);
        EXPECT_TRUE (showsMark (mark, notch.vertical));
    }
}

TEST (EditorWindow, AFlagOutsideOneAndZeroBecomesEnglish)
{
    // Any value other than 1 toggles to 1. Computing 1 - flag would give -6 here and leave both
    // flags out of range.
    const ScopedTextLanguage odd (7);
    OpenEditor open;
    open.clickItem (Top::languageItem);
    EXPECT_EQ (chordTextLanguage.load(), 1);
    EXPECT_EQ (pitchTextLanguage.load(), 1);
}

TEST (EditorWindow, AWindowOpenedInJapaneseStartsWithTheVMarkAndTogglesToEnglish)
{
    const ScopedTextLanguage japanese (0);
    OpenEditor open;
    auto& mark = open.top().getMenuBar().getItem (Top::languageItem);
    // The mark does not follow the flag at opening: it is the V mark although the flag is 0. The
    // first toggle, to 1, keeps it, and the H mark appears when the flag next becomes 0.
    EXPECT_TRUE (showsMark (mark, true));

    open.clickItem (Top::languageItem);
    EXPECT_EQ (chordTextLanguage.load(), 1);
    EXPECT_TRUE (showsMark (mark, true));

    open.clickItem (Top::languageItem);
    EXPECT_EQ (chordTextLanguage.load(), 0);
    EXPECT_TRUE (showsMark (mark, false));
}

TEST (EditorWindow, ClosingEmptiesTheFontCache)
{
    ZuviChord2AudioProcessor processor;

    // The same processor serves every round, so anything a closed window leaves behind would show
    // up in a later one.
    for (int round = 0; round < 100; ++round)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        // Painting is what fills the font cache. The snapshot forces it without a screen, and the
        // check after it makes sure there is something to empty.
        editor->createComponentSnapshot (editor->getLocalBounds());
        ASSERT_GT (getNumCachedFonts(), 0u);
        editor.reset();
        ASSERT_EQ (getNumCachedFonts(), 0u) << "round " << round;
        ASSERT_EQ (processor.getActiveEditor(), nullptr);
    }
}

TEST (EditorWindow, EverySelectionFrameCoversEveryPixel)
{
    // The frames are cached without an alpha channel, which shows black wherever a drawing
    // function leaves a pixel uncovered: painted with one, every pixel must come out opaque.
    OpenEditor open;
    // Plain pointers into the editor's component tree, valid as long as open is alive.
    std::vector<RouletteButton*> buttons;

    // A std::function, because the lambda has to call itself by name. It visits children whether
    // or not they are visible, so hidden panels are included.
    std::function<void (juce::Component&)> collect = [&] (juce::Component& c)
    {
        if (auto* button = dynamic_cast<RouletteButton*> (&c))
            buttons.push_back (button);

        for (auto* child : c.getChildren())
            collect (*child);
    };

    // Panels are made when first asked for: every one of them, hidden or not.
    for (int item = 0; item <= Top::analysisDoubleItem; ++item)
        open.top().getPanel (item);

    collect (*open.editor);
    // Without this an empty list would let the loops below pass without checking a frame.
    ASSERT_GT (buttons.size(), 20u);

    for (auto* button : buttons)
    {
        for (auto* frame : { &button->getSelectionImage(), &button->getSelectionImageDark() })
        {
            ASSERT_EQ (frame->getPixelFormat(), juce::Image::RGB);
            // Must come before draw, so that the frame is painted with an alpha channel and a gap
            // shows up as alpha below 255 instead of as black.
            frame->setPixelFormat (juce::Image::ARGB);

            // The target's content does not matter, so one pixel is enough: draw is called to make
            // the frame paint its own image, which is read below.
            juce::Image scratch (juce::Image::ARGB, 1, 1, true);
            juce::Graphics g (scratch);
            frame->draw (g, 0, 0, false);

            ASSERT_NE (frame->getImage(), nullptr);
            const auto& painted = *frame->getImage();
            // Counts partly covered pixels too, since anything short of alpha 255 would be
            // darkened in the RGB frame.
            int uncovered = 0;

            for (int y = 0; y < painted.getHeight(); ++y)
                for (int x = 0; x < painted.getWidth(); ++x)
                    uncovered += painted.getPixelAt (x, y).getAlpha() == 255 ? 0 : 1;

            EXPECT_EQ (uncovered, 0) << button->getName() << " " << painted.getWidth() << " x " << painted.getHeight();
        }
    }
}

} // namespace
} // namespace zuvi::test
