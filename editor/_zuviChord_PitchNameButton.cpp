/*
 * Draws a row of pitch cells showing how their pitches relate to the main key and the shown chord,
 * and turns presses and wheel turns into a new chord root. State flows from the panel through
 * describePanel() into prepareCells(), which gives a cell a new version number when its look
 * changes. findStaleCells() and repaintChangedCells() compare those versions with what was
 * recorded per slot, so that unchanged slots can keep their pixels. The input handlers store the
 * root before asking for a repaint, because preparation reads the panel's state at that moment.
 */
#include "editor/_zuviChord_PitchNameButton.h"

#include "drawing/FontCache.h"
#include "drawing/KeptSubtreeImage.h"
#include "drawing/TextArrangementCache.h"
#include "editor/PanelColours.h"
#include "editor/_zuviChord_CurrentChordRootButton.h"
#include "harmony/ChordAnalysis.h"
#include "harmony/ChordNames.h"
#include "harmony/PitchNames.h"

namespace zuvi
{

namespace
{
    // The second modulo keeps negative notes in 0 to 11, since % in C++ keeps the sign: -1 gives
    // -1, then 11, while 14 gives 2, then 14, then 2.
    int pitchClassOf (int note) noexcept        { return ((note % 12) + 12) % 12; }

    // The colour is captured by value, so the returned function stays valid after this call has
    // ended.
    DrawableImage_FunctionalImage::DrawFunction wholeFrame (juce::Colour colour)
    {
        return [colour] (juce::Graphics& g, DrawableImage_FunctionalImage* image)
        {
            RouletteButton::drawSelectionFrame (g, image->getBounds().toFloat(), colour, image->getImage());
        };
    }
}

ZuviChordComponent_Base::_zuviChord_PitchNameButton::_zuviChord_PitchNameButton (ZuviChordComponent_Base* owner,
                                                                                 juce::StringArray cellValues,
                                                                                 int numVisibleSlots)
    : RouletteButton (std::move (cellValues), numVisibleSlots, RouletteButton::horizontal),
      _zuviChord_ChildComponent_Base (owner)
{
    selectionImage.setDrawFunction (wholeFrame (PanelColours::PanelGrey88));
    selectionImageDark.setDrawFunction (wholeFrame (PanelColours::PanelGrey40));
    rootImage.setDrawFunction (wholeFrame (PanelColours::PanelBlue));
    bassImage.setDrawFunction (wholeFrame (PanelColours::PanelRed));
    otherImage.setDrawFunction (wholeFrame (PanelColours::PanelGreen));

    // A role frame is opaque: copied onto a cell, not blended.
    for (auto* image : { &rootImage, &bassImage, &otherImage })
        image->setPixelFormat (juce::Image::RGB);

    // Virtual calls made here run this class's versions, because a derived object does not exist
    // yet. A subclass that overrides rebuildInfos() or getEntryText() has to rebuild its entries
    // in its own constructor.
    deleteSlotsAndInfos();
    rebuildInfos();
    rebuildSlots();
    setIndex (0, true, false);
    controlId = pitchNameStripId;

    // The callback captures this and runs findStaleCells(), which also records the cells it
    // reports as up to date. It must therefore be called just when its result is going to be
    // painted.
    KeptSubtreeImage::install (*this, [this]
                               { return findStaleCells(); });
}

void ZuviChordComponent_Base::_zuviChord_PitchNameButton::rebuildInfos()
{
    // Makes the next describePanel() differ from preparedFor even when the new entries are equal
    // in number, so no prepared cell or version of the old entries is carried over by index.
    ++entriesGeneration;

    rebuildInfosWith ([this] (One_RouletButton_Info& entry)
    {
        // The handlers hold the entry by reference, so they may run only while that entry exists
        // at the same address.
        entry.onPaint = [this, &entry] (juce::Graphics& g) { paintCell (g, entry); };

        entry.setOnMouseDown ([this, &entry] (const juce::MouseEvent&) { pressCell (entry); });

        entry.setOnMouseWheelMove ([this] (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
        {
            turnRoot (wheel);
        });

        entry.onMovedOrResized = [this] (juce::Component&, bool, bool wasResized)
        {
            // A pure move leaves the frame size as it was, so the role images need no work.
            if (! wasResized)
                return;

            const auto area = getSelectionBounds();
            // Takes the size from the same roleFrameArea() that drawRoleFrame() draws with; the
            // two must agree for the images to be kept at the size they are drawn at.
            const auto frame = roleFrameArea (area.getWidth(), area.getHeight());

            for (auto* image : { &rootImage, &bassImage, &otherImage })
                image->setSize (frame.getWidth(), frame.getHeight(), true);
        };
    });
}

//==============================================================================
juce::String ZuviChordComponent_Base::_zuviChord_PitchNameButton::getEntryText (const One_RouletButton_Info& e) const
{
    return e.text;
}

bool ZuviChordComponent_Base::_zuviChord_PitchNameButton::isInScale (const One_RouletButton_Info& e) const
{
    // Membership goes by spelling, not by pitch class: an entry matches only if its text is
    // written as in the scale's name list.
    return getMajorScaleNames (ownerPanel->mainKey.load()).contains (getEntryText (e));
}

int ZuviChordComponent_Base::_zuviChord_PitchNameButton::getPitchClassOf (const One_RouletButton_Info& e) const
{
    // The octave used for parsing has no effect on the result, as the reduction to a pitch class
    // removes it.
    return pitchClassOf (parseNameInOctave3 (getEntryText (e)));
}

bool ZuviChordComponent_Base::_zuviChord_PitchNameButton::isTonic (const One_RouletButton_Info& e) const
{
    return pitchClassOf (ownerPanel->mainKey.load()) == getPitchClassOf (e);
}

bool ZuviChordComponent_Base::_zuviChord_PitchNameButton::isSubdominant (const One_RouletButton_Info& e) const
{
    // The fourth degree lies 5 semitones above the key. The sum may pass 11 and is wrapped: key 7
    // gives 12, hence pitch class 0.
    return pitchClassOf (ownerPanel->mainKey.load() + 5) == getPitchClassOf (e);
}

bool ZuviChordComponent_Base::_zuviChord_PitchNameButton::isDominant (const One_RouletButton_Info& e) const
{
    return pitchClassOf (ownerPanel->mainKey.load() + 7) == getPitchClassOf (e);
}

bool ZuviChordComponent_Base::_zuviChord_PitchNameButton::isLeadingTone (const One_RouletButton_Info& e) const
{
    // The seventh major degree lies 11 semitones above the key: key 2 gives 13, wrapped to 1.
    return pitchClassOf (ownerPanel->mainKey.load() + 11) == getPitchClassOf (e);
}

juce::String ZuviChordComponent_Base::_zuviChord_PitchNameButton::getDisplayedName (const One_RouletButton_Info& e) const
{
    const auto name = getEntryText (e);
    return keyUsesFlats (ownerPanel->getMainKeyName()) ? respellWithFlats (name, false) : name;
}

//==============================================================================
bool ZuviChordComponent_Base::_zuviChord_PitchNameButton::PreparedFor::operator== (const PreparedFor& other) const noexcept
{
    return entriesGeneration == other.entriesGeneration && mainKey == other.mainKey && chordRoot == other.chordRoot
        && octaveOffset == other.octaveOffset && inversion == other.inversion && languages == other.languages
        && chordType == other.chordType;
}

ZuviChordComponent_Base::_zuviChord_PitchNameButton::PreparedFor ZuviChordComponent_Base::_zuviChord_PitchNameButton::describePanel() const
{
    PreparedFor p;
    p.entriesGeneration = entriesGeneration;
    // The chord marks follow the chord the panel shows: its own, or a held key's.
    const auto& chord = ownerPanel->getShownChord();
    p.mainKey = ownerPanel->mainKey.load();
    p.chordRoot = chord.chordRoot.load();
    p.octaveOffset = chord.octaveOffset.load();
    p.inversion = chord.getInversionIndex();
    // Packs both language settings into one number to compare. The values stay distinct as long as
    // chordTextLanguage is 0 or 1: (0, 1) gives 1 and (1, 0) gives 2.
    p.languages = pitchTextLanguage.load() * 2 + chordTextLanguage.load();
    p.chordType = chord.getChordType();
    return p;
}

bool ZuviChordComponent_Base::_zuviChord_PitchNameButton::PreparedCell::showsTheSameAs (const PreparedCell& other) const
{
    // The version is left out on purpose: prepareCells() uses this result to decide whether the
    // version may stay. A new visible field has to be added here, or its change would not cause a
    // repaint.
    return inScale == other.inScale && harmonicFunctionName == other.harmonicFunctionName
        && displayedName == other.displayedName && mark.marked == other.mark.marked
        && mark.role == other.mark.role && mark.intervalName == other.mark.intervalName
        && mark.positionText == other.mark.positionText && mark.tag == other.mark.tag;
}

const ZuviChordComponent_Base::_zuviChord_PitchNameButton::PreparedCell&
ZuviChordComponent_Base::_zuviChord_PitchNameButton::getPreparedCell (const One_RouletButton_Info& e)
{
    // May replace the whole vector, so a reference returned earlier must not be kept across
    // another call.
    prepareCells();

    const auto entryIndex = infos.indexOf (&e);
    // Stands in for an entry that is not in infos: unmarked, without texts and with version 0.
    static const PreparedCell none;
    return entryIndex >= 0 ? preparedCells[(size_t) entryIndex] : none;
}

void ZuviChordComponent_Base::_zuviChord_PitchNameButton::prepareCells()
{
    const auto now = describePanel();

    // The first call always gets past this test, because preparedFor starts at generation 0 and
    // entriesGeneration at 1.
    if (now == preparedFor && preparedCells.size() == (size_t) infos.size())
        return;

    std::vector<PreparedCell> cells ((size_t) infos.size());
    const auto key = now.mainKey;
    // The old cells may be read by index only when this holds; both the copying and the version
    // comparison below depend on it.
    const auto sameEntries = now.entriesGeneration == preparedFor.entriesGeneration
        && preparedCells.size() == cells.size();
    // What a cell shows of the key (scale, spelling, function) stays while only the chord
    // changes, as it does on every hover over a chord column.
    const auto sameKey = sameEntries && now.mainKey == preparedFor.mainKey && now.languages == preparedFor.languages;
    // The key's name is looked up only when the spelling has to be worked out again; with sameKey
    // the value is not used.
    const auto flats = ! sameKey && keyUsesFlats (ownerPanel->getMainKeyName());
    const auto chord = getChordNamesForMarks (ownerPanel->getShownChord());

    for (int i = 0; i < infos.size(); ++i)
    {
        const auto& entry = *infos.getUnchecked (i);
        auto& cell = cells[(size_t) i];
        const auto name = getEntryText (entry);

        if (sameKey)
        {
            const auto& before = preparedCells[(size_t) i];
            cell.inScale = before.inScale;
            cell.displayedName = before.displayedName;
            cell.harmonicFunctionName = before.harmonicFunctionName;
        }
        else
        {
            cell.inScale = isInScale (entry);
            cell.displayedName = flats ? respellWithFlats (name, false) : name;

            // The other degrees keep an empty function name, which makes paintCellLook() leave out
            // the label.
            if (isTonic (entry) || isSubdominant (entry) || isDominant (entry) || isLeadingTone (entry))
                cell.harmonicFunctionName = getHarmonicFunctionName (key, name);
        }

        cell.mark = getPitchClassMark (chord, name);

        // A cell that shows what it showed keeps its version, and so its pixels in the kept image.
        const auto unchanged = sameEntries && cell.showsTheSameAs (preparedCells[(size_t) i]);
        // New versions come from one counter shared by the cells, so a number is not given out
        // twice. If twelve cells hold 1 to 12 and one changes, it gets 13 and the rest keep
        // theirs. Counting starts at 1, so 0 stays free for "nothing prepared".
        cell.version = unchanged ? preparedCells[(size_t) i].version : ++lastCellVersion;
    }

    // Replaced only after the loop, which still reads the previous cells.
    preparedCells = std::move (cells);
    preparedFor = now;
}

void ZuviChordComponent_Base::_zuviChord_PitchNameButton::paintCell (juce::Graphics& g, const One_RouletButton_Info& e)
{
    const auto* slot = e.slot;

    // An entry without a slot is not in the window and has no area to paint.
    if (slot == nullptr)
        return;

    const auto cell = slot->getLocalBounds();

    // Skipping cells outside the clip lets a repaint of one slot avoid the text and image work of
    // its neighbours.
    if (! g.clipRegionIntersects (cell))
        return;

    const auto w = cell.getWidth();
    const auto h = cell.getHeight();
    const auto& prepared = getPreparedCell (e);
    const auto mouseOver = slot->isMouseOver (false);

    paintCellLook (g, prepared, w, h, mouseOver);
}

juce::RectangleList<int> ZuviChordComponent_Base::_zuviChord_PitchNameButton::findStaleCells()
{
    const juce::ScopedLock sl (lock);

    juce::RectangleList<int> stale;
    // Slots added here start with entry index -1, so a slot that shows a known entry is reported
    // as stale on its first pass.
    keptBySlot.resize ((size_t) slots.size());

    for (int i = 0; i < slots.size(); ++i)
    {
        auto* slot = slots.getUnchecked (i);
        KeptCell now;

        if (const auto* entry = slot->getInfo())
        {
            now.entryIndex = infos.indexOf (entry);

            if (now.entryIndex >= 0)
                now.version = getPreparedCell (*entry).version;
        }

        now.mouseOver = slot->isMouseOver (false);

        // Comparing and recording go together: a second call with nothing changed returns an empty
        // list.
        if (keptBySlot[(size_t) i] != now)
        {
            stale.add (slot->getBounds());
            keptBySlot[(size_t) i] = now;
        }
    }

    return stale;
}

void ZuviChordComponent_Base::_zuviChord_PitchNameButton::repaintChangedCells()
{
    const juce::ScopedLock sl (lock);

    // What the window shows of the strip is what its kept image holds.
    if (keptBySlot.size() != (size_t) slots.size())
    {
        repaint();
        return;
    }

    // Done once before the loop, so that preparedCells can be indexed directly below.
    prepareCells();

    for (int i = 0; i < slots.size(); ++i)
    {
        auto* slot = slots.getUnchecked (i);
        const auto* entry = slot->getInfo();
        const auto& painted = keptBySlot[(size_t) i];
        const auto entryIndex = entry != nullptr ? infos.indexOf (entry) : -1;

        // The index test comes first and guards the vector access after it. The record in
        // keptBySlot is not updated here; findStaleCells() does that when the image is brought up
        // to date.
        if (entryIndex < 0 || entryIndex != painted.entryIndex
            || preparedCells[(size_t) entryIndex].version != painted.version)
            slot->repaint();
    }
}

void ZuviChordComponent_Base::_zuviChord_PitchNameButton::paintCellLook (juce::Graphics& g, const PreparedCell& prepared,
                                                                         int w, int h, bool mouseOver)
{
    const juce::Rectangle<int> cell (0, 0, w, h);

    (prepared.inScale ? selectionImage : selectionImageDark).drawAtSize (g, 0, 0, w, h, false);

    // Drawn after the background, which would cover the marks, and before the label and name,
    // which must stay on top.
    paintChordMarks (g, prepared.mark, cell);

    if (prepared.harmonicFunctionName.isNotEmpty())
    {
        // A cell 98 high gives a strip of 16, which the margin of 2 on each side reduces to 12;
        // that is also the font height.
        const auto labelArea = cell.withHeight ((int) (h / 6.0)).reduced (2);
        g.setFont (getFont (0, labelArea.getHeight(), 1, 0.0f));
        g.setColour (juce::Colour (0xFF000000));
        TextArrangementCache::drawFittedText (g, prepared.harmonicFunctionName,
                                              labelArea, juce::Justification::centred, 1, 0.0f);
    }

    // The hover box covers the background, marks and label, so the name has to follow it, in red
    // instead of black.
    if (mouseOver)
    {
        g.setColour (juce::Colour (0xFF000000));
        g.fillRoundedRectangle (cell.toFloat(), 2.0f);
    }

    g.setFont (getFont (0, juce::jmin (w, h) / 2, 1, 0.0f));
    g.setColour (juce::Colour (mouseOver ? 0xFFFF0000 : 0xFF000000));
    TextArrangementCache::drawFittedText (g, prepared.displayedName, cell, juce::Justification::centred, 3, 0.0f);
}

juce::Rectangle<int> ZuviChordComponent_Base::_zuviChord_PitchNameButton::roleFrameArea (int w, int h) noexcept
{
    // Taking the height as h - top leaves no gap from rounding: for h = 98 the top is 16 and the
    // frame 82 high.
    const auto top = (int) (h / 6.0);
    return { 0, top, w, h - top };
}

void ZuviChordComponent_Base::_zuviChord_PitchNameButton::drawRoleFrame (juce::Graphics& g, ChordNoteRole role, int w, int h)
{
    // A role other than Bass or Root falls through to the green frame.
    auto& image = role == ChordNoteRole::Bass ? bassImage
        : role == ChordNoteRole::Root         ? rootImage
                                              : otherImage;
    const auto area = roleFrameArea (w, h);
    image.drawAtSize (g, area.getX(), area.getY(), area.getWidth(), area.getHeight(), false);
}

void ZuviChordComponent_Base::_zuviChord_PitchNameButton::paintChordMarks (juce::Graphics& g,
                                                                           const PitchClassMark& mark,
                                                                           juce::Rectangle<int> cell)
{
    if (! mark.marked)
        return;

    const auto w = cell.getWidth();
    const auto h = cell.getHeight();

    drawRoleFrame (g, mark.role, w, h);

    // The mark square is not drawn: the position stands just above it and the tag just below.
    const auto side = (double) juce::jmin (w, h) / 1.5;
    // For a cell of 53 x 98, side is about 35.3, squareX 8 and squareY 31. The position text then
    // ends at y = 31 and the tag starts at 31 + 35 = 66.
    const auto squareX = (int) (w / 2 - side / 2);
    const auto squareY = (int) (h / 2 - side / 2);

    // The interval takes the bottom fifth: with h = 98 that is 19 rows, or 15 after the margin,
    // and the small font below is asked for at 12.
    const auto intervalArea = cell.withTrimmedTop (h - (int) ((float) h / 5.0f)).reduced (2);
    g.setColour (juce::Colour (0xFF000000));
    g.setFont (getFont (0, intervalArea.getHeight(), 1, 0.0f));
    TextArrangementCache::drawFittedText (g, mark.intervalName, intervalArea, juce::Justification::centred, 2, 0.0f);

    const auto& smallFont = getFont (0, (int) (intervalArea.getHeight() * 0.8), 0, 0.0f);
    const auto fontHeight = (int) smallFont.getHeight();
    g.setFont (smallFont);
    TextArrangementCache::drawFittedText (g, mark.positionText, { squareX, squareY - fontHeight, (int) side, fontHeight },
                                          juce::Justification::centred, 2, 0.0f);
    TextArrangementCache::drawText (g, mark.tag, juce::Rectangle<int> (squareX, squareY + (int) side, (int) side, fontHeight),
                                    juce::Justification::centred, true);
}

//==============================================================================
void ZuviChordComponent_Base::_zuviChord_PitchNameButton::pressCell (const One_RouletButton_Info& e)
{
    // Stored before the repaint request, since prepareCells() compares the panel's present root
    // with the one it last used. This also makes a press work on a panel without a root selector.
    ownerPanel->chordRoot = parsePitchName (e.text);

    if (auto* rootSelector = ownerPanel->getChordRootSelector())
        rootSelector->selectText (e.text, true, true);

    repaintChangedCells();
    ownerPanel->chordRootChanged (this);
}

void ZuviChordComponent_Base::_zuviChord_PitchNameButton::turnRoot (const juce::MouseWheelDetails& wheel)
{
    auto* rootSelector = ownerPanel->getChordRootSelector();

    // The new root is read back from the selector, so without one there is nothing to step and the
    // panel is not notified.
    if (rootSelector == nullptr)
        return;

    // A positive deltaY steps back by one; zero or a negative value steps forward.
    rootSelector->stepIndex (wheel.deltaY > 0.0f ? -1 : 1);

    // With no current entry the root stays as it was, but the repaint request and the notification
    // still follow.
    if (const auto* current = rootSelector->getCurrentInfo())
        ownerPanel->chordRoot = parsePitchName (current->text);

    repaintChangedCells();
    ownerPanel->chordRootChanged (this);
}

} // namespace zuvi
