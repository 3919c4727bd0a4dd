/*
 * Draws a scrollable keyboard with the notes of a chord marked on it and their intervals drawn
 * across the keys. A chord comes either from the panel's chord state through setChord() or from
 * played keys through readPlayedNotes() and setPlayedChord(); both clear the old chord and then
 * lay out marks and note pairs under the lock. paintKey() draws each key from those marks, and
 * paintOverChildren() adds the brackets, bands and name box that span several keys. The marks and
 * pairs point at entries, so they must be dropped whenever the entries are rebuilt. Clicks and the
 * wheel go back to the panel, which is told of the new root or asked to update the notes.
 */
#include "editor/_zuviChord_PitchNameAnalysisButton.h"

#include "drawing/FontCache.h"
#include "drawing/TextArrangementCache.h"
#include "editor/_zuviChord_CurrentChordRootButton.h"
#include "editor/_zuviChord_CurrentOctaveButton.h"
#include "harmony/PitchNames.h"

#include <cmath>

namespace zuvi
{

namespace
{
    /** The flat grey of the third bands and the chord-name box. */
    const juce::Colour bandGrey { 0xFFBFBFBF };

    const juce::Colour black { 0xFF000000 };
    const juce::Colour red   { 0xFFFF0000 };

    // The path stays open: a leg, the bar and the other leg, with no line joining the two ends.
    juce::Path pathOf (const ZuviChordComponent_Base::_zuviChord_PitchNameAnalysisButton::Bracket& b)
    {
        juce::Path path;
        path.startNewSubPath (b.lowerEnd.toFloat());
        path.lineTo (b.lowerCorner.toFloat());
        path.lineTo (b.upperCorner.toFloat());
        path.lineTo (b.upperEnd.toFloat());
        return path;
    }
}

using AnalysisKeyboard = ZuviChordComponent_Base::_zuviChord_PitchNameAnalysisButton;

//==============================================================================
AnalysisKeyboard::_zuviChord_PitchNameAnalysisButton (ZuviChordComponent_Base* owner)
    : _zuviChord_PitchNameButton (owner, getNoteNumberRange ("C0", "G7"), numVisibleKeys)
{
    // The base constructor cannot reach this class's rebuildInfos() by a virtual call, so the
    // entries are built again here. They must exist before the index is looked up: their texts are
    // note numbers, and "57" is the key selected at the start.
    deleteSlotsAndInfos();
    rebuildInfos();
    rebuildSlots();
    setIndex (indexOfText ("57"), true, true);
    controlId = analysisKeyboardId;

    // The keyboard keeps its keys' looks itself (its overlay spans them): no kept strip image.
    setCachedComponentImage (nullptr);
}

AnalysisKeyboard::~_zuviChord_PitchNameAnalysisButton() = default;

void AnalysisKeyboard::rebuildInfos()
{
    // The strip's entries already size the role images with their slots; the keys bring their
    // own look and mouse handlers.
    _zuviChord_PitchNameButton::rebuildInfos();

    const juce::ScopedLock sl (lock);

    // The entries the marks and pairs referred to are gone.
    markedEntries.clear();
    fifthPairs.clear();
    minorThirdPairs.clear();
    majorThirdPairs.clear();
    octavePairs.clear();

    // Runs after the base has built the entries, so that the keys end up with the handlers of this
    // class.
    for (auto* entry : infos)
        installKeyHandlers (*entry);
}

void AnalysisKeyboard::installKeyHandlers (One_RouletButton_Info& entry)
{
    // The handlers are stored in the entry they refer to, which is why they may hold it by
    // reference.
    entry.onPaint = [this, &entry] (juce::Graphics& g) { paintKey (g, entry); };

    entry.setOnMouseDown ([this, &entry] (const juce::MouseEvent&) { pressKey (entry); });

    entry.setOnMouseWheelMove ([this] (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
    {
        scrollKeys (wheel);
    });
}

//==============================================================================
juce::String AnalysisKeyboard::getEntryText (const One_RouletButton_Info& e) const
{
    return getPitchName (getNoteOf (e), false);
}

bool AnalysisKeyboard::isInScale (const One_RouletButton_Info& e) const
{
    // The scale here is C major whatever the panel's main key is: it separates white keys from
    // black ones and so picks the key's background. The list is built once and holds names without
    // octaves, so it serves every octave.
    static const auto whiteKeys = getMajorScaleNames (60);
    return whiteKeys.contains (getEntryText (e));
}

juce::String AnalysisKeyboard::getCellName (const One_RouletButton_Info& e) const
{
    auto name = getEntryText (e);
    const auto keyName = ownerPanel->getMainKeyName();

    // Wider than the strip's rule: F＃ spells its black keys with flats here.
    if (keyName.contains (juce::CharPointer_UTF8 ("\xe2\x99\xad")) || keyName.contains ("F"))
        name = respellWithFlats (name, false);

    // Only the C keys carry an octave number: note 24 gives 24 / 12 - 2 = 0 and note 60 gives 3.
    if (getPitchClassOfName (name) == 0)
        name << juce::String (getNoteOf (e) / 12 - 2);

    return name;
}

bool AnalysisKeyboard::isMarked (const One_RouletButton_Info& e) const
{
    // Compares the texts, which are note numbers, so an entry matches by its note and not by its
    // address.
    for (const auto* marked : markedEntries)
        if (marked->text == e.text)
            return true;

    return false;
}

juce::String AnalysisKeyboard::getIntervalText (const One_RouletButton_Info& e) const
{
    // An empty result also tells paintKey() that the key is not part of the chord, so it gets
    // neither a role frame nor an interval.
    if ((chordState == nullptr && ! showingPlayed) || ! isMarked (e))
        return {};

    const auto base = showingPlayed ? played.getIntervalBase() : chordState->chordRoot.load();
    return getIntervalName (getIntervalAboveRoot (base, getNoteOf (e)));
}

ChordNoteRole AnalysisKeyboard::getRoleOf (int note) const
{
    if (! showingPlayed)
        return chordState != nullptr ? getNoteRole (*chordState, note) : ChordNoteRole::Other;

    // The bass is tested before the root, so a chord in root position shows its lowest key as the
    // bass.
    if (note == played.bassNote)
        return ChordNoteRole::Bass;

    return note == played.rootNote ? ChordNoteRole::Root : ChordNoteRole::Other;
}

//==============================================================================
AnalysisKeyboard::PlayedChord AnalysisKeyboard::readPlayedNotes (const juce::Array<int>& notes, int key)
{
    PlayedChord result;

    // Numbers outside 0 to 127 and repeated notes are dropped: 64, 60, 67, 60 becomes 60, 64, 67
    // after the sort.
    for (const auto note : notes)
        if (juce::isPositiveAndBelow (note, 128))
            result.notes.addIfNotAlreadyThere (note);

    result.notes.sort();

    // Sorting came first, so the cut keeps the lowest notes and drops the highest.
    if (result.notes.size() > ChordDetector::maxNotes)
        result.notes.removeRange (ChordDetector::maxNotes, result.notes.size() - ChordDetector::maxNotes);

    result.reading = ChordDetector::detect (result.notes);
    result.name = ChordDetector::getDisplayName (result.reading, key);

    // With no notes the reading and name are still filled in, while the bass and root keep their
    // defaults; there is no first note to take.
    if (result.notes.isEmpty())
        return result;

    result.bassNote = result.notes.getFirst();

    if (result.reading.kind == ChordDetector::Kind::note)
    {
        result.rootNote = result.bassNote;
    }
    else if (result.reading.isChord())
    {
        juce::Array<int> rootKeys;

        // The notes are in ascending order, so rootKeys is too, and index 0 is the lowest key that
        // sounds the root.
        for (const auto note : result.notes)
            if (note % 12 == result.reading.root)
                rootKeys.add (note);

        // With the root at 60 and 72, a third inversion marks 72 and the other inversions mark 60.
        // If no note has the root's pitch class, juce::Array returns 0 for the missing element,
        // which is below the lowest key, 24.
        const auto doubledBelow = result.reading.inversion == 3 && rootKeys.size() > 1;
        result.rootNote = rootKeys[doubledBelow ? 1 : 0];
    }

    return result;
}

//==============================================================================
void AnalysisKeyboard::setChord (const PitchChordManager* state, juce::Array<int> notes)
{
    const juce::ScopedLock sl (lock);

    // Has to come before the new values are stored, since it resets those same members.
    clearChord();
    chordNotes = std::move (notes);
    // Only the pointer is kept, and it is read again at each paint, so the state must live until
    // another chord replaces it or clearChord() runs.
    chordState = state;
    layOutNotes();
}

void AnalysisKeyboard::setPlayedChord (PlayedChord playedChord)
{
    const juce::ScopedLock sl (lock);

    clearChord();
    played = std::move (playedChord);
    // Switches the interval base, the roles and the name over to the played chord; chordState is
    // null from here on.
    showingPlayed = true;
    chordNotes = played.notes;
    layOutNotes();
}

void AnalysisKeyboard::layOutNotes()
{
    for (const auto note : chordNotes)
    {
        // Only keys that have a slot now are marked, so the notes must be laid out again after a
        // scroll. Both callers hold the lock.
        for (auto* slot : slots)
        {
            auto* entry = slot->getInfo();

            if (entry != nullptr && getNoteOf (*entry) == note)
            {
                markedEntries.add (entry);
                break;
            }
        }
    }

    // Pairs are sought by distance in semitones. In 60, 64, 67 the distance 7 lies between 60 and
    // 67, 4 between 60 and 64, 3 between 64 and 67, and 12 does not occur.
    fifthPairs      = cellPairsOf (findNotePairs (chordNotes, 7));
    majorThirdPairs = cellPairsOf (findNotePairs (chordNotes, 4));
    minorThirdPairs = cellPairsOf (findNotePairs (chordNotes, 3));
    octavePairs     = cellPairsOf (findNotePairs (chordNotes, 12));
}

std::vector<AnalysisKeyboard::CellPair> AnalysisKeyboard::cellPairsOf (const juce::Array<NotePair>& pairs) const
{
    // A note without a key (outside 24 to 115) falls on the first entry, "24".
    const auto entryOf = [this] (int note) { return getInfoAt (indexOfText (juce::String (note))); };

    std::vector<CellPair> result;
    result.reserve ((size_t) pairs.size());

    // The entries are looked up in the whole strip and not only among the slots, so a pair keeps
    // both ends when one key is scrolled out; computeOverlay() then runs that side to the window's
    // edge.
    for (const auto& pair : pairs)
        result.push_back ({ entryOf (pair.notes[pair.lowerIndex]), entryOf (pair.notes[pair.upperIndex]), pair });

    return result;
}

void AnalysisKeyboard::clearChord()
{
    // Resets both sources of a chord, so that after either setter at most one of chordState and
    // showingPlayed is in force. The callers hold the lock.
    markedEntries.clear();
    chordNotes.clear();
    fifthPairs.clear();
    minorThirdPairs.clear();
    majorThirdPairs.clear();
    octavePairs.clear();
    chordState = nullptr;
    played = {};
    showingPlayed = false;
}

//==============================================================================
bool AnalysisKeyboard::KeyContent::operator== (const KeyContent& other) const noexcept
{
    // Decides whether a kept key image may be used again. Anything new that paintKeyLook() draws
    // from the content must be compared here too, or the old image would stay on screen.
    return inScale == other.inScale && mouseOver == other.mouseOver && role == other.role
        && intervalText == other.intervalText && name == other.name;
}

void AnalysisKeyboard::paintKey (juce::Graphics& g, const One_RouletButton_Info& e)
{
    const auto* slot = e.slot;

    // An entry has no slot while its key is outside the visible part of the keyboard.
    if (slot == nullptr)
        return;

    const auto cell = slot->getLocalBounds();

    if (! g.clipRegionIntersects (cell))
        return;

    const auto w = cell.getWidth();
    const auto h = cell.getHeight();

    KeyContent content;
    content.inScale = isInScale (e);
    content.intervalText = getIntervalText (e);
    // The role is -1 for a key outside the chord, so a change of role there does not cause a
    // redraw.
    content.role = content.intervalText.isNotEmpty() ? (int) getRoleOf (getNoteOf (e)) : -1;
    content.name = getCellName (e);
    content.mouseOver = slot->isMouseOver (false);

    const auto& background = content.inScale ? selectionImage : selectionImageDark;
    const auto slotIndex = slots.indexOf (slot);

    // The kept image is opaque: without the background's pixels yet, paint straight through.
    if (slotIndex < 0 || background.getImage() == nullptr || background.getPixelFormat() != juce::Image::RGB)
    {
        paintKeyLook (g, w, h, content);
        return;
    }

    // Kept by slot: a scroll gives a slot another key, whose name differs, and the image is
    // drawn again; what it shows says which key it is.
    if (keyImages.size() != (size_t) slots.size())
        keyImages.assign ((size_t) slots.size(), {});

    auto& kept = keyImages[(size_t) slotIndex];
    // The comparison must come before the next line, which overwrites the content it compares
    // with.
    const auto outOfDate = ! (kept.drawn == content);
    kept.drawn = content;

    kept.look.draw (g, w, h, juce::Image::RGB, outOfDate, [&] (juce::Graphics& keyGraphics)
                    { paintKeyLook (keyGraphics, w, h, content); });
}

// Takes the content instead of the entry, because the result may be kept and the content is what
// decides when it is drawn again. It draws from the origin, so the same code serves the kept image
// and direct painting.
void AnalysisKeyboard::paintKeyLook (juce::Graphics& g, int w, int h, const KeyContent& content)
{
    const juce::Rectangle<int> cell (0, 0, w, h);

    (content.inScale ? selectionImage : selectionImageDark).drawAtSize (g, 0, 0, w, h, false);

    if (content.intervalText.isNotEmpty())
    {
        drawRoleFrame (g, (ChordNoteRole) content.role, w, h);

        // The interval takes the bottom fifth of the key: at a height of 100 that is 20, less 2 on
        // each side, leaving a strip and a font 16 high.
        const auto intervalArea = cell.withTrimmedTop (h - (int) ((float) h / 5.0f)).reduced (2);
        g.setColour (black);
        g.setFont (getFont (0, intervalArea.getHeight(), 1, 0.0f));
        TextArrangementCache::drawFittedText (g, content.intervalText, intervalArea, juce::Justification::centred, 2, 0.0f);
    }

    if (content.mouseOver)
    {
        g.setColour (black);
        // Covers the background, the frame and the interval, so a key under the mouse shows just
        // its name, drawn in red afterwards.
        g.fillRoundedRectangle (cell.toFloat(), 2.0f);
    }

    g.setFont (getFont (0, (int) ((float) (juce::jmin (w, h) / 2) * 1.2f), 1, 0.0f));
    g.setColour (content.mouseOver ? red : black);
    TextArrangementCache::drawFittedText (g, content.name, cell, juce::Justification::centred, 3, 0.0f);
}

//==============================================================================
AnalysisKeyboard::Overlay AnalysisKeyboard::computeOverlay() const
{
    // Holds the setters off while the pairs and the chord's source are read. The result holds
    // plain geometry and text, so the painting can go on without the lock.
    const juce::ScopedLock sl (lock);

    Overlay overlay;

    const auto W = getWidth();
    const auto H = getHeight();

    /** Where an entry's key lies: its centre x and half height c, if it is in the window. */
    struct KeyPlace
    {
        bool shown = false;
        juce::Rectangle<int> bounds;
        int x = 0, c = 0;
    };

    const auto placeOf = [] (const One_RouletButton_Info* entry)
    {
        KeyPlace place;

        if (entry != nullptr && entry->slot != nullptr)
        {
            place.shown = true;
            place.bounds = entry->slot->getBounds();
            place.x = place.bounds.getX() + place.bounds.getWidth() / 2;
            place.c = place.bounds.getY() + place.bounds.getHeight() / 2;
        }

        return place;
    };

    for (size_t k = 0; k < fifthPairs.size(); ++k)
    {
        const auto lower = placeOf (fifthPairs[k].lowerEntry);
        const auto upper = placeOf (fifthPairs[k].upperEntry);

        // With both keys out of view there is no end to draw from, even if the pair spans the
        // window.
        if (! lower.shown && ! upper.shown)
            continue;

        // Each further fifth sits lower so that the bars do not cover each other: at a height of
        // 120 they lie at 10, 20 and 30. k also counts the skipped pairs, so a bracket keeps its
        // height while others scroll out.
        const auto dy = ((int) k * H) / 12 + 10;
        // A visible key gets a leg down from the bar. A hidden one ends at the window's edge with
        // y 0, so its end and corner coincide and only the bar reaches the edge.
        const juce::Point<int> lowerEnd = lower.shown ? juce::Point<int> (lower.x, lower.c / 6) : juce::Point<int> (0, 0);
        const juce::Point<int> upperEnd = upper.shown ? juce::Point<int> (upper.x, upper.c / 6) : juce::Point<int> (W, 0);

        overlay.fifthBrackets.push_back ({ lowerEnd.translated (0, dy),
                                           juce::Point<int> (lowerEnd.x, dy),
                                           juce::Point<int> (upperEnd.x, dy),
                                           upperEnd.translated (0, dy) });
    }

    // Centres the band vertically: at a height of 120 it starts at 45 and is 30 high, so its
    // middle is at 60.
    const auto bandTop = (int) (1.5 * (H / 4));

    for (const auto* pairs : { &majorThirdPairs, &minorThirdPairs })
    {
        for (const auto& cellPair : *pairs)
        {
            const auto lower = placeOf (cellPair.lowerEntry);
            const auto upper = placeOf (cellPair.upperEntry);

            if (! lower.shown && ! upper.shown)
                continue;

            const auto x1 = upper.shown ? upper.bounds.getX() : W;
            // The band fills the gap between the two keys. The limit to x1 keeps its width from
            // going negative when the keys' bounds overlap.
            const auto x0 = lower.shown ? juce::jmin (lower.bounds.getRight(), x1) : 0;

            overlay.thirdBands.push_back ({ { x0, bandTop, x1 - x0, H / 4 },
                                            getIntervalName (cellPair.pair.distance) });
        }
    }

    // The level of the bar at a hidden end. At a height of 120 this is 80, and 90 once dy is
    // added; a visible key centred at 60 has its bar at 60 + 20 + 10 = 90 as well, so the bar
    // stays level.
    const auto outsideY = H / 2 + 2 * ((H / 2) / 6);

    for (const auto& cellPair : octavePairs)
    {
        const auto lower = placeOf (cellPair.lowerEntry);
        const auto upper = placeOf (cellPair.upperEntry);

        if (! lower.shown && ! upper.shown)
            continue;

        const auto dy = H / 12;
        const auto hang = [outsideY, dy] (const KeyPlace& place, int edgeX, int& x, int& y1, int& y2)
        {
            // The legs point up here, as y1 is above y2: 80 and 90 in the same example. At a
            // hidden end the two are equal and the leg vanishes.
            x  = place.shown ? place.x : edgeX;
            y1 = (place.shown ? place.c + place.c / 6 : outsideY) + dy;
            y2 = (place.shown ? place.c + 2 * (place.c / 6) : outsideY) + dy;
        };

        int xl, y1l, y2l, xu, y1u, y2u;
        hang (lower, 0, xl, y1l, y2l);
        hang (upper, W, xu, y1u, y2u);

        overlay.octaveBrackets.push_back ({ { xl, y1l }, { xl, y2l }, { xu, y2u }, { xu, y1u } });
    }

    if (chordState != nullptr || showingPlayed)
    {
        const auto& font = getFont (0, 14, 0, 0.0f);
        overlay.hasNameBox = true;
        overlay.chordName = showingPlayed ? played.name : chordState->getCurrentChordName();

        // Rounded up so that the text area is never narrower than the measured name.
        // paintOverChildren() must draw with this same font for the box to fit.
        const auto tw = (int) std::ceil (font.getStringWidthFloat (overlay.chordName));
        const auto fh = (int) font.getHeight();
        overlay.nameBox  = { 2, 2, tw + 4, fh + 4 };
        overlay.nameArea = { 4, 4, tw, fh };
    }

    return overlay;
}

void AnalysisKeyboard::paintOverChildren (juce::Graphics& g)
{
    // JUCE calls this after the keys have painted, so the overlay lies on top of them. It is
    // computed afresh each time and so follows the scrolled slots.
    const auto overlay = computeOverlay();
    const auto H = getHeight();
    const juce::PathStrokeType bracketStroke (2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);

    g.setColour (black);

    for (const auto& bracket : overlay.fifthBrackets)
        g.strokePath (pathOf (bracket), bracketStroke);

    const auto& bandFont = getFont (0, H / 4, 0, 0.0f);

    for (const auto& band : overlay.thirdBands)
    {
        const auto area = band.area.toFloat();
        g.setGradientFill (juce::ColourGradient (bandGrey.brighter (0.1f), area.getTopLeft(),
                                                 bandGrey.darker (0.12f), area.getBottomLeft(), false));
        g.fillRect (band.area);

        // The gradient replaced the current colour, so black has to be set again for the text.
        g.setColour (black);
        g.setFont (bandFont);
        TextArrangementCache::drawText (g, band.text, band.area, juce::Justification::centred, true);
    }

    g.setColour (black);

    for (const auto& bracket : overlay.octaveBrackets)
        g.strokePath (pathOf (bracket), bracketStroke);

    if (overlay.hasNameBox)
    {
        // Drawn last, so the name stays readable where brackets or bands pass beneath it.
        g.setColour (bandGrey);
        g.fillRect (overlay.nameBox);

        g.setColour (black);
        g.setFont (getFont (0, 14, 0, 0.0f));
        TextArrangementCache::drawFittedText (g, overlay.chordName, overlay.nameArea, juce::Justification::centred, 1, 0.0f);
    }
}

//==============================================================================
void AnalysisKeyboard::pressKey (const One_RouletButton_Info& e)
{
    // The root takes the full note number and the offset goes to 0, so pressing key 64 sets the
    // root to 64 itself, while the root selector is given only its pitch name. Both values are set
    // before the panel is told of the change.
    ownerPanel->chordRoot = getNoteOf (e);
    ownerPanel->octaveOffset = 0;

    // A panel may lack either selector; the root is still set and announced.
    if (auto* rootSelector = ownerPanel->getChordRootSelector())
        rootSelector->selectText (getEntryText (e), true, true);

    if (auto* octaveSelector = ownerPanel->getOctaveSelector())
    {
        octaveSelector->selectText ("0", true, true);
        octaveSelector->repaint();
    }

    ownerPanel->chordRootChanged (this);
    repaint();
}

void AnalysisKeyboard::scrollKeys (const juce::MouseWheelDetails& wheel)
{
    // A positive deltaY moves one key down the strip; anything else, 0 included, moves one key up.
    stepIndex (wheel.deltaY > 0.0f ? -1 : 1);
    repaint();
    // Must follow the step: the slots now hold other keys, and layOutNotes() marks only keys that
    // have a slot when it runs.
    ownerPanel->updateNotesDisplay();
}

} // namespace zuvi
