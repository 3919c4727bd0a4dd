/*
 * Draws a chord progression as a strip of controls above a grid of slot cells, and turns mouse
 * input on them into calls on the owning page. The page holds the progression, tempo and play
 * state; the row keeps just its layout and the hover and press state, so labels and colours are
 * read from the page at each paint. resized() computes one Layout that both painting and hit
 * testing use, so what is drawn and what answers the mouse agree. A press records what it landed
 * on, drags act on that record, and the release applies a slot move and clears it.
 */
#include "editor/_zuviChord_ProgressionRow.h"

#include "drawing/FontCache.h"
#include "editor/PanelColours.h"
#include "editor/RouletteButton.h"
#include "editor/SelectorSlotLook.h"

#include <cmath>

namespace zuvi
{

using ProgressionRow = ZuviChordComponent_Progression::_zuviChord_ProgressionRow;

namespace
{
/** The share of the strip's width each control takes, in the order of the controls. */
constexpr int controlUnits[ProgressionRow::numControls] = { 2, 2, 3, 3, 3, 4, 2, 3, 3, 4 };

/** The edits, and the controls of playing in time: the two lines of a narrow strip. */
constexpr int firstEditControl = ProgressionRow::undoControl, lastEditControl = ProgressionRow::voiceLeadingControl;
// Both ranges lean on the order of the Control enum: the edits must stay together, directly
// followed by the playing controls. The shares add up to 17 for the edits and 12 for playing, so
// 29 for a strip that holds both.
constexpr int firstPlayingControl = ProgressionRow::playControl, lastPlayingControl = ProgressionRow::captureControl;

/** The embedded bold gothic, as the selectors draw their values. */
juce::Font boldFont (float height)
{
    // The height is cut to whole pixels and kept at 1 or more, so an area with no height still
    // gives a usable font.
    return getFont (0, juce::jmax (1, (int) height), 1, 0.0f);
}

void drawFrame (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour base)
{
    RouletteButton::drawSelectionFrame (g, area.toFloat(), base, nullptr);
}

/** The font height of a control's label in an area of that height. */
float controlFontHeight (juce::Rectangle<int> area)
{
    // An area 24 high gives 14.4, so 14; from a height of 30 on the cap of 18 holds.
    return juce::jmin (18.0f, std::floor ((float) area.getHeight() * 0.6f));
}

/** Lays controls first .. last out side by side in the strip, each by its share. */
void placeControls (ProgressionRow::Layout& layout, juce::Rectangle<int> strip, int first, int last)
{
    int totalUnits = 0;

    for (int i = first; i <= last; ++i)
        totalUnits += controlUnits[i];

    // Edges come from the running sum of shares, not from adding up rounded widths, so neighbours
    // meet without gaps and the last one ends exactly at the strip's right edge. For the playing
    // controls (2, 3, 3, 4 of 12) in 100 pixels the edges are 0, 16, 41, 66 and 100.
    int usedUnits = 0;

    for (int i = first; i <= last; ++i)
    {
        const auto left = strip.getX() + strip.getWidth() * usedUnits / totalUnits;
        usedUnits += controlUnits[i];
        const auto right = strip.getX() + strip.getWidth() * usedUnits / totalUnits;
        layout.controls[i] = { left, strip.getY(), right - left, strip.getHeight() };
    }
}

/** True when every label of every control fits its place squeezed to no less than 0.85. */
bool labelsFit (const ProgressionRow::Layout& layout)
{
    // Tests all the labels a control can take, not the one it shows now. The number of lines
    // therefore depends on the size alone, and the strip does not jump when a switch is toggled.
    for (int i = 0; i < ProgressionRow::numControls; ++i)
    {
        const auto area = layout.controls[i];
        const auto font = boldFont (controlFontHeight (area));

        for (const auto& text : ProgressionRow::getControlTexts ((ProgressionRow::Control) i))
            if (font.getStringWidthFloat (text) * 0.85f > (float) area.getWidth() - 4.0f)
                return false;
    }

    return true;
}
}

ProgressionRow::_zuviChord_ProgressionRow (ZuviChordComponent_Progression& owner)
    : ZuviChordComponent_Base::_zuviChord_ChildComponent_Base (&owner),
      page (owner)
{
    controlId = controlIdValue;
    // This class handles no keys itself. It takes the focus so that JUCE offers key presses here
    // first and then passes them up to the parent components.
    setWantsKeyboardFocus (true);
    setMouseClickGrabsKeyboardFocus (true);
}

ProgressionRow::~_zuviChord_ProgressionRow() = default;

//==============================================================================
ProgressionRow::Layout ProgressionRow::computeLayout (juce::Rectangle<int> bounds)
{
    Layout layout;

    // The controls take a strip of about a fifth of the height, the slots two rows below. Where
    // the labels would be squeezed in one line, the strip has two lines, a little lower each.
    const auto stripHeight = juce::jlimit (14, 30, (int) std::round (bounds.getHeight() * 0.22));
    // A trial in one line. withHeight() returns a copy, so bounds is still whole for whichever
    // branch follows, and the two-line branch overwrites all the control areas set here.
    placeControls (layout, bounds.withHeight (stripHeight), firstEditControl, lastPlayingControl);

    if (labelsFit (layout))
    {
        bounds.removeFromTop (stripHeight);
    }
    else
    {
        // A row 100 high has a strip of 22, so two lines of 18 and 64 pixels left for the cells.
        // The floor of 14 applies again here, since 0.8 of a 14 pixel strip would be 11. The two
        // lines are not tested for fit; fitControlText() squeezes what is still too wide.
        const auto lineHeight = juce::jmax (14, (int) std::round (stripHeight * 0.8));
        layout.controlLines = 2;
        // Each removeFromTop() takes its line off bounds, so the order of these two calls is what
        // puts the playing controls above the edits and leaves the rest to the cells.
        placeControls (layout, bounds.removeFromTop (lineHeight), firstPlayingControl, lastPlayingControl);
        placeControls (layout, bounds.removeFromTop (lineHeight), firstEditControl, lastEditControl);
    }

    // Cells fill line by line: index 10 lands in column 2 of the second line. Both edges are
    // computed from the full size, so the rounding is spread: 100 pixels over 8 columns gives
    // widths of 12 or 13 with no gap. The grid must have room for maxSlots cells, or the last ones
    // would lie below the bounds.
    for (int i = 0; i < Progression::maxSlots; ++i)
    {
        const auto column = i % columns, line = i / columns;
        const auto left = bounds.getX() + bounds.getWidth() * column / columns;
        const auto right = bounds.getX() + bounds.getWidth() * (column + 1) / columns;
        const auto top = bounds.getY() + bounds.getHeight() * line / rows;
        const auto bottom = bounds.getY() + bounds.getHeight() * (line + 1) / rows;
        layout.cells[i] = { left, top, right - left, bottom - top };
    }

    return layout;
}

void ProgressionRow::resized()
{
    // A change of label needs no new layout, because computeLayout() has already allowed for the
    // other labels.
    layout = computeLayout (getLocalBounds());
}

int ProgressionRow::cellAt (juce::Point<int> point) const
{
    // One more than the slots, for the "add" cell, but capped because a full row has none. With 3
    // slots, cells 0 to 3 answer and the free places after them give -1.
    const auto shown = juce::jmin (page.getProgression().size() + 1, (int) Progression::maxSlots);

    for (int i = 0; i < shown; ++i)
        if (layout.cells[i].contains (point))
            return i;

    return -1;
}

void ProgressionRow::repaintCell (int index)
{
    if (juce::isPositiveAndBelow (index, (int) Progression::maxSlots))
        repaint (layout.cells[index]);
}

void ProgressionRow::repaintControl (Control control)
{
    if (juce::isPositiveAndBelow ((int) control, (int) numControls))
        repaint (layout.controls[control]);
}

int ProgressionRow::controlAt (juce::Point<int> point) const
{
    for (int i = 0; i < numControls; ++i)
        if (layout.controls[i].contains (point))
            return i;

    return -1;
}

//==============================================================================
juce::String ProgressionRow::getControlText (Control control) const
{
    switch (control)
    {
        case undoControl: return "Undo";
        case redoControl: return "Redo";
        case replaceControl: return "Replace";
        case deleteControl: return "Delete";
        case clearControl: return page.isClearArmed() ? "Clear?" : "Clear";
        case voiceLeadingControl: return page.getProgression().voiceLeading ? "Voice Lead: On" : "Voice Lead: Off";
        case playControl: return page.isOwnClockPlaying() ? "Stop" : "Play";
        case tempoControl: return ZuviChordComponent_Progression::tempoText (page.getTempo());
        case syncControl: return page.isSyncOn() ? "Sync: On" : "Sync: Off";
        case captureControl: return page.isCapturing() ? "Capture: On" : "Capture: Off";
        case numControls: break;
    }

    return {};
}

juce::StringArray ProgressionRow::getControlTexts (Control control)
{
    // Must list each text getControlText() can return for the same control. A label missing here
    // would not be measured when the strip chooses between one line and two.
    switch (control)
    {
        case undoControl: return { "Undo" };
        case redoControl: return { "Redo" };
        case replaceControl: return { "Replace" };
        case deleteControl: return { "Delete" };
        case clearControl: return { "Clear", "Clear?" };
        case voiceLeadingControl: return { "Voice Lead: On", "Voice Lead: Off" };
        case playControl: return { "Play", "Stop" };
        case tempoControl:
        {
            juce::StringArray tempos;

            // Each tempo is listed because digits may differ in width, so the highest number need
            // not be the widest label.
            for (int bpm = InstrumentState::minProgressionTempo; bpm <= InstrumentState::maxProgressionTempo; ++bpm)
                tempos.add (ZuviChordComponent_Progression::tempoText (bpm));

            return tempos;
        }
        case syncControl: return { "Sync: On", "Sync: Off" };
        case captureControl: return { "Capture: On", "Capture: Off" };
        case numControls: break;
    }

    return {};
}

juce::Font ProgressionRow::fitControlText (juce::Rectangle<int> area, const juce::String& text)
{
    auto font = boldFont (controlFontHeight (area));
    const auto needed = font.getStringWidthFloat (text);
    const auto room = (float) area.getWidth() - 4.0f;

    // A label 50 wide in an area of 44 has room for 40 and is scaled to 0.8. At the limit of 0.5 a
    // longer label no longer fits in full, and the limit also covers an area too narrow to leave
    // any room.
    if (needed > room)
        font.setHorizontalScale (juce::jmax (0.5f, room / needed));

    return font;
}

juce::String ProgressionRow::getControlHint (int control) const
{
    switch (control)
    {
        case playControl: return page.isOwnClockPlaying() ? " Stop : own clock" : " Play : own clock, " + getControlText (tempoControl);
        case tempoControl: return " Tempo : " + getControlText (tempoControl);
        case syncControl: return page.isSyncOn() ? " Sync : On (follows the host)" : " Sync : Off (own clock only)";
        case captureControl: return page.isCapturing() ? " Capture : On (play to add)" : " Capture : Off";
        default: return " " + getControlText ((Control) control);
    }
}

ProgressionRow::SlotTexts ProgressionRow::getSlotTexts (int index) const
{
    const auto& progression = page.getProgression();

    // The "add" cell shows where a new chord would start, which is the total length so far. Its
    // length stays empty, which tells paintCell() to draw no length box. In a full row the same
    // index falls through to the empty result below.
    if (index == progression.size() && ! progression.isFull())
        return { "+ Add", ZuviChordComponent_Progression::startText (progression.getTotalBeats(), page.getBeatsPerBar()), {} };

    if (! juce::isPositiveAndBelow (index, progression.size()))
        return {};

    const auto& slot = progression.slots[(size_t) index];
    const auto beats = slot.lengthBeats;
    // Half a beat has its own sign, given as UTF-8 because a plain string literal is taken as
    // ASCII. Other lengths are shown as whole beats, the cast dropping any fraction.
    const auto length = beats == 0.5 ? juce::String (juce::CharPointer_UTF8 ("\xc2\xbd")) : juce::String ((int) beats);
    return { page.getSlotName (index), ZuviChordComponent_Progression::startText (progression.getStartBeats (index), page.getBeatsPerBar()), length };
}

ProgressionRow::CellFonts ProgressionRow::fitCell (juce::Rectangle<int> cell, const SlotTexts& texts)
{
    CellFonts fonts;
    // A cell of 60 by 40 leaves 54 by 36 inside: 22 for the name and 14 for the second line, which
    // give starting font heights of 17 and 11.
    auto inner = cell.reduced (3, 2);

    fonts.nameArea = inner.removeFromTop ((int) std::round (inner.getHeight() * 0.6));
    fonts.detailArea = inner;

    fonts.detailHeight = juce::jlimit (6.0f, 17.0f, std::floor ((float) fonts.detailArea.getHeight() * 0.8f));
    fonts.nameHeight = juce::jlimit (6.0f, 28.0f, std::floor ((float) fonts.nameArea.getHeight() * 0.8f));

    // The name keeps its height down to the width it needs squeezed to 0.75, then shrinks.
    const auto width = (float) fonts.nameArea.getWidth();

    // With 54 pixels of width, a name needing 80 at one height fails (60 after squeezing), while
    // one needing 70 at a lower height passes (52.5) and is drawn at 54 / 70, about 0.77. Heights
    // are whole numbers here, so the steps of 1 land exactly on 6 when nothing fits.
    for (; fonts.nameHeight > 6.0f; fonts.nameHeight -= 1.0f)
    {
        const auto needed = boldFont (fonts.nameHeight).getStringWidthFloat (texts.name);

        if (needed * 0.75f <= width)
        {
            fonts.nameScale = juce::jmin (1.0f, width / juce::jmax (1.0f, needed));
            break;
        }
    }

    // Reached at the smallest height, where the name is squeezed as far as it takes, with no lower
    // limit on the scale. The floor of 1 on the needed width avoids dividing by zero for an empty
    // name.
    if (fonts.nameHeight <= 6.0f)
    {
        const auto needed = boldFont (6.0f).getStringWidthFloat (texts.name);
        fonts.nameScale = juce::jmin (1.0f, width / juce::jmax (1.0f, needed));
    }

    return fonts;
}

//==============================================================================
void ProgressionRow::paint (juce::Graphics& g)
{
    g.fillAll (PanelColours::PanelGrey25);

    // The clip tests let repaintCell() and repaintControl() redraw just the part they marked.
    for (int i = 0; i < numControls; ++i)
        if (g.clipRegionIntersects (layout.controls[i]))
            paintControl (g, i);

    const auto shown = juce::jmin (page.getProgression().size() + 1, (int) Progression::maxSlots);

    for (int i = 0; i < shown; ++i)
        if (g.clipRegionIntersects (layout.cells[i]))
            paintCell (g, i, layout.cells[i]);

    // The places still free, faintly, so that the row's length shows.
    g.setColour (PanelColours::PanelGrey40);

    for (int i = shown; i < Progression::maxSlots; ++i)
        g.drawRect (layout.cells[i].reduced (2), 1);
}

void ProgressionRow::paintControl (juce::Graphics& g, int control)
{
    const auto area = layout.controls[control];
    const auto& progression = page.getProgression();
    // Green marks a switch that is on or the own clock running; red marks an armed "Clear" or a
    // running capture. The two conditions concern different controls, so they cannot both hold for
    // one.
    const auto switchedOn = (control == voiceLeadingControl && progression.voiceLeading)
        || (control == syncControl && page.isSyncOn()) || (control == playControl && page.isOwnClockPlaying());
    const auto armed = (control == clearControl && page.isClearArmed()) || (control == captureControl && page.isCapturing());
    const auto base = control == tempoControl ? PanelColours::PanelGrey75 : PanelColours::PanelGrey88;

    drawFrame (g, area, switchedOn ? PanelColours::PanelGreen : (armed ? PanelColours::PanelRed : base));

    const auto hovered = control == hoverControl;

    // The black fill goes over the frame's colour, so a control under the mouse tells its state by
    // its label, such as "Stop" or "Sync: On".
    if (hovered)
    {
        g.setColour (juce::Colour (0xFF000000));
        g.fillRoundedRectangle (area.toFloat(), 2.0f);
    }

    const auto text = getControlText ((Control) control);
    g.setFont (fitControlText (area, text));
    g.setColour (hovered ? juce::Colour (0xFFFF0000) : juce::Colour (0xFF000000));
    g.drawText (text, area, juce::Justification::centred, false);
}

void ProgressionRow::paintCell (juce::Graphics& g, int index, juce::Rectangle<int> cell)
{
    const auto& progression = page.getProgression();
    const auto isAdd = index == progression.size();
    const auto texts = getSlotTexts (index);
    // Two sources make a slot green: the one the page reports as playing and the one it reports as
    // sounding. Either overrides the grey, while the hover fill below still covers it.
    const auto playing = index == page.getPlayingSlot() || index == page.getSoundingSlot();
    const auto hovered = index == hoverCell;

    const auto frame = cell.reduced (1);
    auto base = isAdd ? PanelColours::PanelGrey88.darker (0.25f) : PanelColours::PanelGrey88;

    if (playing)
        base = PanelColours::PanelGreen;

    drawFrame (g, frame, base);

    if (hovered)
    {
        g.setColour (juce::Colour (0xFF000000));
        g.fillRoundedRectangle (frame.toFloat(), 2.0f);
    }

    // Drawn after the hover fill so that the outline stays visible under the mouse. A move target
    // gets 3 pixels, the selection 2, and a slot that is both gets 3.
    if (index == progression.selected || index == moveTarget)
    {
        g.setColour (PanelColours::PanelRed);
        g.drawRect (frame, index == moveTarget ? 3 : 2);
    }

    const auto fonts = fitCell (cell, texts);
    const auto textColour = hovered ? juce::Colour (0xFFFF0000) : juce::Colour (0xFF000000);

    auto nameFont = boldFont (fonts.nameHeight);
    nameFont.setHorizontalScale (fonts.nameScale);
    g.setFont (nameFont);
    g.setColour (textColour);
    g.drawText (texts.name, fonts.nameArea, juce::Justification::centred, false);

    g.setFont (boldFont (fonts.detailHeight));
    g.setColour (hovered ? textColour : PanelColours::PanelGrey25);
    g.drawText (texts.start, fonts.detailArea, juce::Justification::centredLeft, false);

    if (texts.length.isNotEmpty())
    {
        // The length in a small dark box at the right, so that it reads apart from the start.
        const auto lengthWidth = (int) std::ceil (boldFont (fonts.detailHeight).getStringWidthFloat (texts.length)) + 6;
        const auto boxHeight = juce::jmin (fonts.detailArea.getHeight(), (int) std::ceil (fonts.detailHeight) + 2);
        // withLeft() keeps the right edge, so the box sits flush right and is then centred in
        // height. In a detail area from x 3 to 57, a text 8.3 wide gives a box of 15, from 42 to
        // 57.
        const auto box = fonts.detailArea.withLeft (fonts.detailArea.getRight() - lengthWidth)
                             .withSizeKeepingCentre (lengthWidth, boxHeight);
        g.setColour (hovered ? juce::Colour (0xFFFF0000) : PanelColours::PanelGrey40);
        g.fillRoundedRectangle (box.toFloat(), 3.0f);
        g.setColour (juce::Colour (0xFFFFFFFF));
        g.drawText (texts.length, box, juce::Justification::centred, false);
    }
}

//==============================================================================
void ProgressionRow::setHover (int cell, int control)
{
    // Mouse moves within the same cell or control stop here, so they neither repaint nor post the
    // hint again.
    if (cell == hoverCell && control == hoverControl)
        return;

    // Must be worked out before hoverCell is overwritten. It decides below whether a slot hint is
    // due; with no new cell, a control under the mouse posts its own hint, except "Clear", which
    // posts none from here.
    const auto changed = cell != hoverCell;
    hoverCell = cell;
    hoverControl = control;
    repaint();

    if (changed && cell >= 0)
        postSlotHint (cell);
    else if (control >= 0 && control != clearControl)
        postNotification (getControlHint (control));
}

void ProgressionRow::postSlotHint (int index)
{
    const auto& progression = page.getProgression();

    // The index comes from cellAt(), so it is at most the size, and equal to it just for the "add"
    // cell. That case must return before slots is indexed below.
    if (index == progression.size())
    {
        postNotification (" Add : " + page.getCurrentChordName() + " at the end");
        return;
    }

    const auto texts = getSlotTexts (index);
    postNotification (" Slot " + juce::String (index + 1) + " : " + texts.name + ", bar " + texts.start + ", "
                      + ZuviChordComponent_Progression::lengthText (progression.slots[(size_t) index].lengthBeats));
}

void ProgressionRow::mouseMove (const juce::MouseEvent& e)
{
    const auto control = controlAt (e.getPosition());

    // controlAt() gives -1 away from the controls, so moving onto a slot or empty space also
    // disarms "Clear".
    if (control != clearControl)
        page.disarmClear();

    setHover (cellAt (e.getPosition()), control);
}

void ProgressionRow::mouseExit (const juce::MouseEvent&)
{
    // No mouseMove() arrives once the pointer is outside, so leaving straight from "Clear" is
    // caught here. The test must come before setHover() resets hoverControl.
    if (hoverControl == clearControl)
        page.disarmClear();

    setHover (-1, -1);
}

void ProgressionRow::mouseDown (const juce::MouseEvent& e)
{
    // The press state is reset before any return, so a press with another button leaves no slot or
    // tempo held for mouseDrag() to act on.
    exportTriedThisPress = false;
    moveTarget = -1;
    pressedCell = -1;
    pressedControl = -1;

    // Focus is taken for any button. JUCE expects a component to be showing when it grabs the
    // focus, hence the second test.
    if (! hasKeyboardFocus (true) && isShowing())
        grabKeyboardFocus();

    if (! e.mods.isLeftButtonDown())
        return;

    if (const auto control = controlAt (e.getPosition()); control >= 0)
    {
        // The tempo is noted at the press because mouseDrag() counts its steps from this value,
        // not from the last drag event.
        pressedControl = control;
        tempoAtPress = page.getTempo();
        pressControl (control);
        return;
    }

    const auto cell = cellAt (e.getPosition());

    if (cell < 0)
        return;

    page.disarmClear();

    // pressedCell stays -1 for the "add" cell, so dragging on from it does not move the newly
    // added slot.
    if (cell == page.getProgression().size())
    {
        // A Ctrl-press starts the drag-out of the row, not an add.
        if (! e.mods.isCtrlDown())
            page.addCurrentChord();

        return;
    }

    // From here a drag can move this slot. The page is told of the press, and mouseUp() tells it
    // of the release.
    pressedCell = cell;
    page.pressSlot (cell, e.source);
}

void ProgressionRow::pressControl (int control)
{
    // "Clear" is left out because pressClear() needs to find the armed state as it was.
    if (control != clearControl)
        page.disarmClear();

    switch (control)
    {
        case undoControl: page.undo(); break;
        case redoControl: page.redo(); break;
        case replaceControl: page.replaceSelected(); break;
        case deleteControl: page.removeSelected(); break;
        case clearControl: page.pressClear(); break;
        case voiceLeadingControl: page.setVoiceLeading (! page.getProgression().voiceLeading); break;
        case playControl: page.pressPlay(); break;
        case syncControl: page.setSync (! page.isSyncOn()); break;
        case captureControl: page.setCapturing (! page.isCapturing()); break;
        default: break;   // the tempo moves with a drag or the wheel
    }

    repaint();
}

void ProgressionRow::mouseDrag (const juce::MouseEvent& e)
{
    if (pressedControl == tempoControl)
    {
        // Up is faster, as the wheel's up is.
        const auto steps = -e.getDistanceFromDragStartY() / pixelsPerTempoStep;
        // The division drops part steps: from 120, 10 pixels up gives 123 and 2 pixels down still
        // 120. Counting from the press means that dragging back to the start restores the tempo.
        page.setTempo (tempoAtPress + steps);
        return;
    }

    // Comes after the tempo test, so Ctrl held on the tempo still changes it, and before the slot
    // test, so an export can start from any other place. While dragProgressionAsFile() answers
    // notStarted, the next drag event tries again.
    if (e.mods.isCtrlDown())
    {
        // One export per press, as a chord button's drag makes.
        if (! exportTriedThisPress
            && page.dragProgressionAsFile (e) != ZuviChordComponent_Progression::DragResult::notStarted)
            exportTriedThisPress = true;

        return;
    }

    // Under 4 pixels the hand may just be shaking during a click, so no move begins.
    if (pressedCell < 0 || e.getDistanceFromDragStart() < 4)
        return;

    const auto cell = cellAt (e.getPosition());
    // Dropping on the "add" cell means the last slot: with 5 slots, cell 5 becomes target 4. Away
    // from the cells the target is -1, so a release there moves nothing.
    const auto target = cell >= page.getProgression().size() ? page.getProgression().size() - 1 : cell;

    if (target != moveTarget)
    {
        moveTarget = target;
        repaint();

        if (target >= 0 && target != pressedCell)
            postNotification (" Move to slot " + juce::String (target + 1));
    }
}

void ProgressionRow::mouseUp (const juce::MouseEvent&)
{
    // Called on each release, whatever was pressed, and before moveSlot() can change which slot an
    // index refers to.
    page.releaseSlot();

    // Copies are taken so that the press state is already cleared when moveSlot() runs, and
    // getMoveTarget() then reports no move under way.
    const auto from = pressedCell, to = moveTarget;
    pressedCell = -1;
    pressedControl = -1;
    moveTarget = -1;

    if (from >= 0 && to >= 0 && from != to)
        page.moveSlot (from, to);

    repaint();
}

void ProgressionRow::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (controlAt (e.getPosition()) == tempoControl)
    {
        // A purely sideways scroll has a deltaY of 0 and changes nothing.
        if (wheel.deltaY != 0.0f)
            page.stepTempo (SelectorSlotLook::wheelStep (wheel, 1));

        return;
    }

    const auto cell = cellAt (e.getPosition());

    // The "add" cell has the index size(), so this range test leaves it out along with -1.
    if (! juce::isPositiveAndBelow (cell, page.getProgression().size()) || wheel.deltaY == 0.0f)
        return;

    page.disarmClear();

    // Only the sign of the wheel counts, so one event is one step however far it turned. A false
    // result is reported as the end of the range, with the length the slot has kept.
    if (! page.stepSlotLength (cell, wheel.deltaY > 0.0f ? 1 : -1))
        postNotification (" Length : " + ZuviChordComponent_Progression::lengthText (page.getProgression().slots[(size_t) cell].lengthBeats)
                          + (wheel.deltaY > 0.0f ? " is the longest" : " is the shortest"));
}

}   // namespace zuvi
