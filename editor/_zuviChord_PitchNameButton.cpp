#include "editor/_zuviChord_PitchNameButton.h"

#include "drawing/FontCache.h"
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
    int pitchClassOf (int note) noexcept        { return ((note % 12) + 12) % 12; }

    /** A selection frame over the image without its top sixth, which stays clear for the
        harmonic label. */
    DrawableImage_FunctionalImage::DrawFunction roleFrame (juce::Colour colour)
    {
        return [colour] (juce::Graphics& g, DrawableImage_FunctionalImage* image)
        {
            auto area = image->getBounds();
            area.removeFromTop ((int) (area.getHeight() / 6.0));
            RouletteButton::drawSelectionFrame (g, area.toFloat(), colour);
        };
    }

    DrawableImage_FunctionalImage::DrawFunction wholeFrame (juce::Colour colour)
    {
        return [colour] (juce::Graphics& g, DrawableImage_FunctionalImage* image)
        {
            RouletteButton::drawSelectionFrame (g, image->getBounds().toFloat(), colour);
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
    rootImage.setDrawFunction (roleFrame (PanelColours::PanelBlue));
    bassImage.setDrawFunction (roleFrame (PanelColours::PanelRed));
    otherImage.setDrawFunction (roleFrame (PanelColours::PanelGreen));

    deleteSlotsAndInfos();
    rebuildInfos();
    rebuildSlots();
    setIndex (0, true, false);
    controlId = pitchNameStripId;
}

void ZuviChordComponent_Base::_zuviChord_PitchNameButton::rebuildInfos()
{
    rebuildInfosWith ([this] (One_RouletButton_Info& entry)
    {
        entry.onPaint = [this, &entry] (juce::Graphics& g) { paintCell (g, entry); };

        entry.setOnMouseDown ([this, &entry] (const juce::MouseEvent&) { pressCell (entry); });

        entry.setOnMouseWheelMove ([this] (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
        {
            turnRoot (wheel);
        });

        entry.onMovedOrResized = [this] (juce::Component&, bool, bool wasResized)
        {
            if (! wasResized)
                return;

            const auto area = getSelectionBounds();

            for (auto* image : { &rootImage, &bassImage, &otherImage })
                image->setSize (area, true);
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
    return getMajorScaleNames (ownerPanel->mainKey.load()).contains (getEntryText (e));
}

int ZuviChordComponent_Base::_zuviChord_PitchNameButton::getPitchClassOf (const One_RouletButton_Info& e) const
{
    return pitchClassOf (parseNameInOctave3 (getEntryText (e)));
}

bool ZuviChordComponent_Base::_zuviChord_PitchNameButton::isTonic (const One_RouletButton_Info& e) const
{
    return pitchClassOf (ownerPanel->mainKey.load()) == getPitchClassOf (e);
}

bool ZuviChordComponent_Base::_zuviChord_PitchNameButton::isSubdominant (const One_RouletButton_Info& e) const
{
    return pitchClassOf (ownerPanel->mainKey.load() + 5) == getPitchClassOf (e);
}

bool ZuviChordComponent_Base::_zuviChord_PitchNameButton::isDominant (const One_RouletButton_Info& e) const
{
    return pitchClassOf (ownerPanel->mainKey.load() + 7) == getPitchClassOf (e);
}

bool ZuviChordComponent_Base::_zuviChord_PitchNameButton::isLeadingTone (const One_RouletButton_Info& e) const
{
    return pitchClassOf (ownerPanel->mainKey.load() + 11) == getPitchClassOf (e);
}

juce::String ZuviChordComponent_Base::_zuviChord_PitchNameButton::getDisplayedName (const One_RouletButton_Info& e) const
{
    const auto name = getEntryText (e);
    return keyUsesFlats (ownerPanel->getMainKeyName()) ? respellWithFlats (name, false) : name;
}

//==============================================================================
void ZuviChordComponent_Base::_zuviChord_PitchNameButton::paintCell (juce::Graphics& g, const One_RouletButton_Info& e)
{
    const auto* slot = e.slot;

    if (slot == nullptr)
        return;

    const auto cell = slot->getLocalBounds();

    if (! g.clipRegionIntersects (cell))
        return;

    const auto w = cell.getWidth();
    const auto h = cell.getHeight();

    (isInScale (e) ? selectionImage : selectionImageDark).drawAtSize (g, 0, 0, w, h, false);

    paintChordMarks (g, e, cell);

    if (isTonic (e) || isSubdominant (e) || isDominant (e) || isLeadingTone (e))
    {
        const auto labelArea = cell.withHeight ((int) (h / 6.0)).reduced (2);
        g.setFont (getFont (0, labelArea.getHeight(), 1, 0.0f));
        g.setColour (juce::Colour (0xFF000000));
        TextArrangementCache::drawFittedText (g, getHarmonicFunctionName (ownerPanel->mainKey.load(), getEntryText (e)),
                                              labelArea, juce::Justification::centred, 1, 0.0f);
    }

    const auto mouseOver = slot->isMouseOver (false);

    if (mouseOver)
    {
        g.setColour (juce::Colour (0xFF000000));
        g.fillRoundedRectangle (cell.toFloat(), 2.0f);
    }

    g.setFont (getFont (0, juce::jmin (w, h) / 2, 1, 0.0f));
    g.setColour (juce::Colour (mouseOver ? 0xFFFF0000 : 0xFF000000));
    TextArrangementCache::drawFittedText (g, getDisplayedName (e), cell, juce::Justification::centred, 3, 0.0f);
}

void ZuviChordComponent_Base::_zuviChord_PitchNameButton::paintChordMarks (juce::Graphics& g,
                                                                          const One_RouletButton_Info& e,
                                                                          juce::Rectangle<int> cell)
{
    const auto mark = getPitchClassMark (*ownerPanel, getEntryText (e));

    if (! mark.marked)
        return;

    const auto w = cell.getWidth();
    const auto h = cell.getHeight();

    auto& roleImage = mark.role == ChordNoteRole::Bass ? bassImage
                    : mark.role == ChordNoteRole::Root ? rootImage
                                                       : otherImage;
    roleImage.drawAtSize (g, 0, 0, w, h, false);

    // The mark square is not drawn: the position stands just above it and the tag just below.
    const auto side = (double) juce::jmin (w, h) / 1.5;
    const auto squareX = (int) (w / 2 - side / 2);
    const auto squareY = (int) (h / 2 - side / 2);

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
    ownerPanel->chordRoot = parsePitchName (e.text);

    if (auto* rootSelector = ownerPanel->getChordRootSelector())
        rootSelector->selectText (e.text, true, true);

    repaint();
    ownerPanel->chordRootChanged (this);
}

void ZuviChordComponent_Base::_zuviChord_PitchNameButton::turnRoot (const juce::MouseWheelDetails& wheel)
{
    auto* rootSelector = ownerPanel->getChordRootSelector();

    if (rootSelector == nullptr)
        return;

    rootSelector->stepIndex (wheel.deltaY > 0.0f ? -1 : 1);

    if (const auto* current = rootSelector->getCurrentInfo())
        ownerPanel->chordRoot = parsePitchName (current->text);

    repaint();
    ownerPanel->chordRootChanged (this);
}

} // namespace zuvi
