/*
 * Lets the player step through the MIDI input modes and hands the choice to the panel. The
 * entries' handlers go through stepAndApply(), which moves the index, posts the new name and then
 * calls the panel's onMidiInChosen. In the other direction showChoice() sets the index without
 * that callback. Both the names and the label depend on chordTextLanguage, so languageChanged()
 * has to refresh the two together.
 */
#include "editor/_zuviChord_MidiInButton.h"

#include "drawing/FontCache.h"
#include "editor/SelectorSlotLook.h"
#include "harmony/PitchNames.h"
#include "plugin/KeyChordTable.h"

namespace zuvi
{

using MidiInButton = ZuviChordComponent_Base::_zuviChord_MidiInButton;

MidiInButton::_zuviChord_MidiInButton (ZuviChordComponent_Base* owner)
    : RouletteButton (getChoiceNames(), 1, RouletteButton::vertical),
      _zuviChord_ChildComponent_Base (owner)
{
    // A virtual call made while the base constructor runs cannot reach this class's
    // rebuildInfos(), so the entries and slots are dropped and built again here with this class's
    // handlers.
    deleteSlotsAndInfos();
    rebuildInfos();
    rebuildSlots();
    setIndex (0, true, false);
    controlId = midiInId;
    label = getLabelText();
}

juce::StringArray MidiInButton::getChoiceNames()
{
    // Zero selects Japanese, anything else English. The position in the list is the choice handed
    // to the panel, so both lists must keep the same order.
    if (chordTextLanguage.load() != 0)
        return { "Chord", "Triads", "Sevenths", "Thru", "Off", "Progression" };

    return { juce::String (juce::CharPointer_UTF8 ("\xe3\x82\xb3\xe3\x83\xbc\xe3\x83\x89")),   // コード
             juce::String (juce::CharPointer_UTF8 ("\xe4\xb8\x89\xe5\x92\x8c\xe9\x9f\xb3")),   // 三和音
             juce::String (juce::CharPointer_UTF8 ("\xe5\x9b\x9b\xe5\x92\x8c\xe9\x9f\xb3")),   // 四和音
             juce::String (juce::CharPointer_UTF8 ("\xe3\x82\xb9\xe3\x83\xab\xe3\x83\xbc")),   // スルー
             juce::String (juce::CharPointer_UTF8 ("\xe3\x82\xaa\xe3\x83\x95")),   // オフ
             juce::String (juce::CharPointer_UTF8 ("\xe3\x82\xb3\xe3\x83\xbc\xe3\x83\x89\xe9\x80\xb2\xe8\xa1\x8c")) };   // コード進行
}

juce::String MidiInButton::getLabelText()
{
    return chordTextLanguage.load() != 0 ? juce::String ("MIDI In: ")
                                         : juce::String (juce::CharPointer_UTF8 ("MIDI\xe5\x85\xa5\xe5\x8a\x9b: "));   // MIDI入力
}

juce::String MidiInButton::getShortLabelText()
{
    return chordTextLanguage.load() != 0 ? juce::String ("In: ")
                                         : juce::String (juce::CharPointer_UTF8 ("\xe5\x85\xa5\xe5\x8a\x9b: "));   // 入力
}

MidiInButton::ShownText MidiInButton::getShownText (const juce::String& value) const
{
    // The font of the selectors' looks (SelectorSlotLook, reduced): half the shorter side, * 0.9;
    // smaller where the text would not fit on one line, but never below 0.85 of it with the
    // long label.
    const auto fontHeight = (int) ((float) (juce::jmin (getWidth(), getHeight()) / 2) * 0.9f);
    // For a 100 x 40 selector the full font height is 18 and the room 90. Text 100 wide at that
    // height shrinks to 16, which is above 0.85 * 18 = 15.3 and keeps the long label; text 120
    // wide would need 13, so the short label is used.
    const auto room = (float) (getWidth() - 2 * textInset - 6);

    const auto fitting = [&] (const juce::String& text)
    {
        const auto width = getFont (0, fontHeight, 1, 0.0f).getStringWidthFloat (text);
        return width <= room ? fontHeight : (int) ((float) fontHeight * room / width);
    };

    const auto full = label + value;
    const auto fullHeight = fitting (full);

    if ((float) fullHeight >= 0.85f * (float) fontHeight)
        return { full, fullHeight };

    const auto brief = getShortLabelText() + value;
    // The short form has no lower limit: it shrinks as far as the value needs.
    return { brief, fitting (brief) };
}

void MidiInButton::rebuildInfos()
{
    rebuildInfosWith ([this] (One_RouletButton_Info& entry)
                      {
        entry.onPaint = [this, &entry] (juce::Graphics& g)
        {
            const auto shown = getShownText (entry.text);
            keptLooks.paint (g, *this, entry, shown.text, true, textInset, shown.fontHeight);
        };

        entry.setOnMouseWheelMove ([this] (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
        {
            stepAndApply (SelectorSlotLook::wheelStep (wheel, 1));
        });

        entry.setOnMouseDown ([this] (const juce::MouseEvent& e)
        {
            stepAndApply (SelectorSlotLook::leftButtonStep (e, 1));
        });

        entry.setOnMouseEnter ([this, &entry] (const juce::MouseEvent&)
        {
            postNotification (" MIDI In : " + entry.text);
        }); });
}

void MidiInButton::showChoice (int choice)
{
    // Values outside the range are clamped, so -1 shows the first mode.
    setIndex (juce::jlimit (0, numMidiInModes - 1, choice), true, false);
    repaint();
}

int MidiInButton::getChoice() const
{
    return juce::jlimit (0, numMidiInModes - 1, getIndex());
}

void MidiInButton::languageChanged()
{
    // The label is a kept copy that getShownText() reads, so new names alone would leave the old
    // language in front of them.
    label = getLabelText();
    setValues (getChoiceNames(), true);
    repaint();
}

void MidiInButton::stepAndApply (int delta)
{
    // The index moves first, because the notification and getChoice() below both read it.
    stepIndex (delta);
    postNotification (" MIDI In : " + SelectorSlotLook::getCurrentText (*this));
    repaint();

    if (ownerPanel->onMidiInChosen != nullptr)
        ownerPanel->onMidiInChosen (getChoice());
}

}   // namespace zuvi
