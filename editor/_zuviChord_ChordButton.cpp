/*
 * Runs a column of chord slots, from mouse and wheel input to sound, file export and painting.
 * Each slot's handlers are installed on its entry and pass events to methods that change the owner
 * panel's chord state, then tell the panel what changed. The panel holds the current chord, root,
 * key and inversion, so the slots read these back rather than keeping their own. Painting goes
 * through a stored look per slot, which is compared with the panel's present state to find the
 * slots that need drawing again. A timer backs up the normal release, so that held notes end even
 * if no slot hears the button go up.
 */
#include "editor/_zuviChord_ChordButton.h"

#include "drawing/FontCache.h"
#include "drawing/KeptSubtreeImage.h"
#include "drawing/TextArrangementCache.h"
#include "editor/PanelColours.h"
#include "editor/_zuviChord_ChordInvertTypeButton.h"
#include "editor/_zuviChord_CurrentChordNameButton.h"
#include "editor/_zuviChord_CurrentChordRootButton.h"
#include "harmony/ChordNames.h"
#include "harmony/PitchNames.h"

namespace zuvi
{

using ChordButton = ZuviChordComponent_Base::_zuviChord_ChordButton;

ChordButton::_zuviChord_ChordButton (ZuviChordComponent_Base* owner, juce::StringArray chordTypes, int numVisibleSlots)
    : RouletteButton (std::move (chordTypes), numVisibleSlots, RouletteButton::vertical),
      _zuviChord_ChildComponent_Base (owner)
{
    // A virtual call made while the base class is being constructed cannot reach this class's
    // rebuildInfos(), so the entries are built again here, where installHandlers() can give them
    // their handlers.
    deleteSlotsAndInfos();
    rebuildInfos();
    rebuildSlots();
    setIndex (0, true, false);

    controlId = chordButtonId;

    selectionImage.setDrawFunction ([this] (juce::Graphics& g, DrawableImage_FunctionalImage* image)
    {
        drawSelectionFrameWithMark (g, *image, PanelColours::PanelGrey88);
    });

    // Differs from selectionImage only in its darker base colour; paintSlotLook() picks this one
    // for a chord outside the key.
    selectionImageDark.setDrawFunction ([this] (juce::Graphics& g, DrawableImage_FunctionalImage* image)
    {
        drawSelectionFrameWithMark (g, *image, PanelColours::PanelGrey88.darker (0.25f));
    });

    // The callback returns the areas whose look has changed, so a change of key or root reaches
    // the kept image without each slot being told to repaint.
    KeptSubtreeImage::install (*this, [this]
                               { return findStaleSlots(); });
}

ChordButton::~_zuviChord_ChordButton() = default;

juce::String ChordButton::exportFailedText()
{
    return " Chord File Could Not Be Written. ";
}

juce::String ChordButton::outsideMidiRangeText()
{
    return " No Chord File: Notes Outside MIDI 0-127. ";
}

//==============================================================================
void ChordButton::rebuildInfos()
{
    rebuildInfosWith ([this] (One_RouletButton_Info& entry) { installHandlers (entry); });
}

// The paint and enter handlers hold a reference to the entry, so it must stay at the same address
// for as long as they can be called. The other handlers need only the event and the panel's state.
void ChordButton::installHandlers (One_RouletButton_Info& entry)
{
    entry.onPaint = [this, &entry] (juce::Graphics& g) { paintSlot (g, entry); };

    entry.setOnMouseEnter ([this, &entry] (const juce::MouseEvent& e) { mouseEnteredSlot (entry, e); });
    entry.setOnMouseDown ([this] (const juce::MouseEvent& e) { mousePressedSlot (e); });
    entry.setOnMouseUp ([this] (const juce::MouseEvent&) { panel().sendChordNoteOff(); });
    entry.setOnMouseDrag ([this] (const juce::MouseEvent& e) { mouseDraggedSlot (e); });
    entry.setOnMouseWheelMove ([this] (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
    {
        wheelMovedOverSlot (e, wheel);
    });
}

//==============================================================================
void ChordButton::makeCurrentChordType (const juce::String& chordType)
{
    // The panel takes the chord type first, so that it already holds the new one when the selector
    // moves and when chordNameChanged() announces it.
    auto& owner = panel();
    owner.setChordType (chordType);

    if (auto* chordNameSelector = owner.getChordNameSelector())
        chordNameSelector->selectText (chordType, true, true);

    owner.chordNameChanged (this);
}

void ChordButton::mouseEnteredSlot (const One_RouletButton_Info& entry, const juce::MouseEvent& e)
{
    // A drag across the column keeps the chord it started with.
    if (e.mods.isLeftButtonDown())
        return;

    makeCurrentChordType (entry.text);
}

void ChordButton::mousePressedSlot (const juce::MouseEvent& e)
{
    // Cleared on every press, before the Alt branch can return, so that each press may export
    // once.
    exportTriedThisPress = false;

    // An Alt press ends here: it changes the list but starts no notes and no release watch.
    if (e.mods.isAltDown())
    {
        chordListSelector.cycle (*this, e.mods.isLeftButtonDown() ? 1 : -1);
        return;
    }

    auto& owner = panel();

    // The snapshot is an extra step, not an alternative: a right press goes on to play the chord
    // as well.
    if (e.mods.isRightButtonDown())
    {
        owner.keepSnapshot();
        owner.chordNameChanged (this);
    }

    owner.chordButtonPressed (e);
    owner.sendChordNoteOn();
    releaseWatch.watch (e.source);
}

// Pressing again replaces the remembered source and restarts the 50 ms interval, so one timer
// serves successive presses.
void ChordButton::ReleaseWatch::watch (const juce::MouseInputSource& source)
{
    pressSource.emplace (source);
    startTimer (50);
}

void ChordButton::ReleaseWatch::timerCallback()
{
    auto& owner = column.panel();

    // The normal release has already emptied the held notes, so there is nothing left to stop and
    // the polling ends.
    if (owner.getNumHeldNotes() == 0)
    {
        stopTimer();
        return;
    }

    // Both the press's own source and the global modifier state must show the button as up; if
    // either still shows it down, the chord goes on sounding until a later tick. A release missed
    // 10 ms after a tick is thus noticed about 40 ms later.
    const auto buttonUp = pressSource.has_value() && ! pressSource->isDragging()
        && ! juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown();

    if (buttonUp)
    {
        stopTimer();
        owner.sendChordNoteOff();
    }
}

void ChordButton::mouseDraggedSlot (const juce::MouseEvent& e)
{
    // One export per press: where the file drag runs on after the call returns (X11), later
    // moves of the same drag must not rewrite the file being dropped, nor repeat a failure.
    if (exportTriedThisPress)
        return;

    const auto result = panel().dragChordAsFile (e);

    // The flag stays clear here, so the next move of the same press asks again until the drag
    // really starts.
    if (result == PitchChordManager::DragResult::notStarted)
        return;

    exportTriedThisPress = true;

    if (result == PitchChordManager::DragResult::exportFailed)
        postNotification (exportFailedText());
    else if (result == PitchChordManager::DragResult::outsideMidiRange)
        postNotification (outsideMidiRangeText());
}

void ChordButton::wheelMovedOverSlot (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // A positive deltaY steps towards lower indices, in the root and inversion selectors as in the
    // column itself.
    const auto step = wheel.deltaY > 0.0f ? -1 : 1;
    const auto& mods = e.mods;
    auto& owner = panel();

    // Ctrl is tested before Shift, so both together step the root. With the left button held
    // neither branch is taken, and the wheel just scrolls the column.
    if (mods.isCtrlDown() && ! mods.isLeftButtonDown())
    {
        if (auto* rootSelector = owner.getChordRootSelector())
        {
            rootSelector->stepIndex (step);

            // The root is read back from the selector after the step, so panel and selector agree
            // however the selector treats the ends of its list.
            if (auto* root = rootSelector->getCurrentInfo())
                owner.chordRoot = parsePitchName (root->text);
        }

        // Runs after the panel has its new root, because the list selector reads the root through
        // getChordRoot().
        chordListSelector.refresh (*this);
        repaint();
        owner.chordRootChanged (this);
        return;
    }

    if (mods.isShiftDown() && ! mods.isCtrlDown() && ! mods.isLeftButtonDown())
    {
        if (auto* inversionSelector = owner.getInversionSelector())
        {
            inversionSelector->stepIndex (step);

            if (auto* inversion = inversionSelector->getCurrentInfo())
                owner.setInversionName (inversion->text);
        }

        owner.inversionChanged (this);
        return;
    }

    stepIndex (step);
    repaint();

    // While the left button is down the chord stays as it is, as it does when dragging across
    // slots.
    if (mods.isLeftButtonDown())
    {
        owner.settingsChanged();   // the scroll position
        return;
    }

    // The step counts from the panel's current chord type, not from the slot under the mouse: from
    // index 4, a step of 1 asks for entry 5. If there is no such entry the chord stays, and only
    // the scroll is reported.
    if (auto* next = getInfoAt (indexOfText (owner.getChordType()) + step))
        makeCurrentChordType (next->text);
    else
        owner.settingsChanged();
}

void ChordButton::refreshChordList()
{
    chordListSelector.refresh (*this);
}

//==============================================================================
void ChordButton::setChordNames (const juce::StringArray& chordTypes)
{
    setValues (chordTypes, true);
    setIndex (0, true, true);
    repaint();
    followSlotUnderMouse();
    panel().settingsChanged();
}

void ChordButton::followSlotUnderMouse()
{
    // The slots are kept when their values change, so no mouse-enter comes for the new chord.
    // Whatever button is held: an Alt-click changes the list under its own press.
    for (auto* slot : slots)
    {
        if (slot->isMouseOver (false))
        {
            // The comparison keeps an unchanged chord from being set and announced a second time.
            if (const auto* entry = slot->getInfo(); entry != nullptr && entry->text != panel().getChordType())
                makeCurrentChordType (entry->text);

            return;
        }
    }
}

void ChordButton::postNotification (const juce::String& text)
{
    // The qualified name calls the child-component base; an unqualified call would come back to
    // this override and recurse without end.
    _zuviChord_ChildComponent_Base::postNotification (text);
}

int ChordButton::getMainKey() const      { return ownerPanel->mainKey; }
int ChordButton::getChordRoot() const    { return ownerPanel->chordRoot; }

//==============================================================================
void ChordButton::drawSelectionFrameWithMark (juce::Graphics& g, DrawableImage_FunctionalImage& image, juce::Colour base)
{
    const auto frame = image.getBounds().toFloat();
    drawSelectionFrame (g, frame, base, image.getImage());

    // The panel's mark, 5 pixels from the left edge and centred vertically.
    auto& logo = panel().getLogoImage();
    logo.setColour (juce::Colours::black, true);

    const auto logoBounds = logo.getBounds().toFloat();
    // Subtracting the logo's own Y offset centres its visible part. With a frame 27 high at Y 0
    // and a logo 15 high at Y 0, top is 13.5 - 7.5 = 6.
    const auto top = frame.getHeight() / 2.0f - (logoBounds.getHeight() / 2.0f + logoBounds.getY()) + frame.getY();
    logo.draw (g, 5, juce::roundToInt (top), false);
}

void ChordButton::paintSlot (juce::Graphics& g, const One_RouletButton_Info& entry)
{
    auto* slot = entry.slot;

    if (slot == nullptr)
        return;

    const auto area = slot->getLocalBounds();

    if (! g.clipRegionIntersects (area))
        return;

    const auto slotIndex = slots.indexOf (slot);

    if (slotIndex < 0)
        return;

    // Storing the look while painting also means that findStaleSlots() won't report this slot
    // again for the same state.
    updateSlotLook (slotIndex);
    const auto& look = slotLooks[(size_t) slotIndex];
    paintSlotLook (g, look.chordType, area.getWidth(), area.getHeight(), look.inKey, look.hasNotes, look.mouseOver,
                   look.buttonDown, look.held);
}

bool ChordButton::updateSlotLook (int slotIndex)
{
    // A change in the number of slots discards every look. Fresh ones have root, key and inversion
    // at -1, which makes the notes and key test be worked out anew.
    if (slotLooks.size() != (size_t) slots.size())
        slotLooks.assign ((size_t) slots.size(), {});

    const auto* slot = slots[slotIndex];
    const auto* entry = slot != nullptr ? slot->getInfo() : nullptr;
    auto& look = slotLooks[(size_t) slotIndex];

    if (entry == nullptr)
        return false;

    const auto& owner = panel();
    const int root = owner.chordRoot;
    const int key = owner.mainKey;
    const auto inversion = owner.getInversionIndex();
    auto changed = false;

    if (look.chordType != entry->text || look.root != root || look.key != key || look.inversion != inversion)
    {
        const auto notes = owner.getNotesFor (root, entry->text, owner.getInversionName(), false);
        const auto inKey = isChordInKey (root, key, entry->text, notes);
        const auto hasNotes = ! notes.isEmpty();

        // Only visible results count as a change: a new root that leaves inKey and hasNotes as
        // they were updates the stored values but causes no repaint.
        changed = look.chordType != entry->text || look.inKey != inKey || look.hasNotes != hasNotes;
        look.chordType = entry->text;
        look.root = root;
        look.key = key;
        look.inversion = inversion;
        look.inKey = inKey;
        look.hasNotes = hasNotes;
    }

    const auto mouseOver = slot->isMouseOver (false);
    const auto buttonDown = mouseOver && slot->isMouseButtonDown();
    // A slot whose chord type a held key plays looks pressed, as a press of it would.
    const auto held = owner.isShowingHeldChord() && owner.getShownChord().getChordType() == entry->text;
    changed = changed || look.mouseOver != mouseOver || look.buttonDown != buttonDown || look.held != held;
    look.mouseOver = mouseOver;
    look.buttonDown = buttonDown;
    look.held = held;
    return changed;
}

// Checking a slot also stores its new look, so each change is reported once. The caller must paint
// the returned areas, since a second call straight after would leave them out.
juce::RectangleList<int> ChordButton::findStaleSlots()
{
    juce::RectangleList<int> stale;

    for (int i = 0; i < slots.size(); ++i)
        if (updateSlotLook (i))
            stale.add (slots.getUnchecked (i)->getBounds());

    return stale;
}

void ChordButton::paintSlotLook (juce::Graphics& g, const juce::String& chordType, int w, int h,
                                 bool inKey, bool hasNotes, bool mouseOver, bool buttonDown, bool held)
{
    const juce::Rectangle<int> area (0, 0, w, h);
    const juce::Graphics::ScopedSaveState saveState (g);

    (inKey ? selectionImage : selectionImageDark).drawAtSize (g, 0, 0, w, h, false);

    const auto pressedLook = (mouseOver && buttonDown) || held;

    if (mouseOver || held)
    {
        // A pressed or held slot gets a thin dark veil that lets the frame show through, while
        // plain hovering covers it in solid black.
        g.setColour (pressedLook ? juce::Colours::black.withAlpha (0.2f) : juce::Colours::black);
        g.fillRoundedRectangle (area.toFloat(), 2.0f);
    }

    // The halving is done in integers: a slot of 161 x 27 gives 13, then 12.09, so the font height
    // is 12.
    const auto fontHeight = (int) ((float) (juce::jmin (w, h) / 2) * 0.93f);
    const auto font = getFont (0, fontHeight, 1, 0.1f);
    const auto textColour = mouseOver || held ? juce::Colour (0xFFFF0000) : juce::Colours::black;

    g.setFont (font);
    g.setColour (textColour);

    // Leaves room for the logo, the 5 pixels before it and 5 more after it.
    const auto textArea = area.withTrimmedLeft (ownerPanel->getLogoImage().getWidth() + 10);
    TextArrangementCache::drawText (g, chordType, textArea, juce::Justification::centred, true);

    // A chord type that has no notes here is struck through.
    if (! hasNotes)
    {
        // The line runs 5 pixels past the text on both sides. For text 40.3 wide, rounded up to 41
        // and halved to 20, around a centre of 95, it goes from 70 to 120.
        const auto halfTextWidth = (int) std::ceil (font.getStringWidthFloat (chordType)) / 2;
        const auto centreX = textArea.getX() + textArea.getWidth() / 2;
        const auto centreY = (float) (textArea.getY() + textArea.getHeight() / 2);

        g.drawLine ((float) (centreX - halfTextWidth - 5), centreY,
                    (float) (centreX + halfTextWidth + 5), centreY, 1.5f);
    }
}

} // namespace zuvi
