#pragma once

#include "editor/RouletteButton.h"
#include "editor/SelectorSlotLook.h"
#include "editor/ZuviChordComponent_Base.h"

namespace zuvi
{

/**
    The "MIDI In" selector: what the keys of the MIDI input play (Chord, Triads, Sevenths, Thru,
    Off, Progression, in the current language), shown after its label. Wheel and clicks step the choice; the
    new one goes to the panel's onMidiInChosen. The choice belongs to the instance, not to the
    panel: the window shows it on every panel that has this selector (showChoice()).

    Its handlers run on the entries' handler threads under the message-manager lock.
*/
class ZuviChordComponent_Base::_zuviChord_MidiInButton : public RouletteButton,
                                                         public ZuviChordComponent_Base::_zuviChord_ChildComponent_Base
{
public:
    explicit _zuviChord_MidiInButton (ZuviChordComponent_Base* owner);

    void rebuildInfos() override;

    /** The names of the six choices in the current language, in MidiInMode order. */
    static juce::StringArray getChoiceNames();

    /** The label in front of the value, in the current language. */
    static juce::String getLabelText();

    /** The shorter label shown where the label and the value do not fit side by side. */
    static juce::String getShortLabelText();

    /** What the selector shows for a value at its present size, on one line: the label and the
        value, or the short label and the value where those would need a much smaller font; and
        the font height that fits it. */
    struct ShownText
    {
        juce::String text;
        int fontHeight = 0;
    };

    ShownText getShownText (const juce::String& value) const;

    /** Shows the choice (0 .. 5, MidiInMode) without telling anyone. */
    void showChoice (int choice);

    /** The choice shown (0 .. 5). */
    int getChoice() const;

    /** After the display language changed: the names and the label of the new language. */
    void languageChanged();

private:
    /** Steps the choice and hands the new one to the panel. */
    void stepAndApply (int delta);

    static constexpr int textInset = 2;

    SelectorSlotLook::KeptLooks keptLooks;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (_zuviChord_MidiInButton)
};

}   // namespace zuvi
