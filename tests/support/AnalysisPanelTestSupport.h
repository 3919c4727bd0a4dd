#pragma once

#include "editor/ZuviChordComponent_Analysis.h"
#include "editor/ZuviChordComponent_AnalysisDouble.h"
#include "editor/_zuviChord_CurrentChordNameButton.h"
#include "editor/_zuviChord_PitchNameAnalysisButton.h"

#include "tests/support/DefaultPanelTestSupport.h"

namespace zuvi::test
{

using AnalysisKeyboard = ZuviChordComponent_Base::_zuviChord_PitchNameAnalysisButton;

/** The notes the keyboard's slots show, left to right. */
inline juce::Array<int> windowNotes (const AnalysisKeyboard& keyboard)
{
    juce::Array<int> notes;

    for (int i = 0; i < keyboard.getNumSlots(); ++i)
        if (auto* entry = keyboard.getSlot (i)->getInfo())
            notes.add (AnalysisKeyboard::getNoteOf (*entry));

    return notes;
}

/** The entry of a note, whether or not it is in the window. */
inline RouletteButton::One_RouletButton_Info& entryOf (const AnalysisKeyboard& keyboard, int note)
{
    return *keyboard.getInfoAt (keyboard.indexOfText (juce::String (note)));
}

/** The slot showing a note (keyboard coordinates), or an empty rectangle. */
inline juce::Rectangle<int> keyBounds (const AnalysisKeyboard& keyboard, int note)
{
    auto* slot = entryOf (keyboard, note).slot;
    return slot != nullptr ? slot->getBounds() : juce::Rectangle<int>();
}

/** The notes of the keys marked with a chord note, ascending. */
inline juce::Array<int> markedNotes (const AnalysisKeyboard& keyboard)
{
    juce::Array<int> notes;

    for (auto* entry : keyboard.getMarkedEntries())
        notes.add (AnalysisKeyboard::getNoteOf (*entry));

    notes.sort();
    return notes;
}

/** What a key looks like at a point of its upper half, below the top sixth: its background
    (white or black key) or the role image over it. */
enum class KeyLook { whiteKey, blackKey, bass, root, other, unknown };

inline const char* toString (KeyLook look)
{
    switch (look)
    {
        case KeyLook::whiteKey: return "white key";
        case KeyLook::blackKey: return "black key";
        case KeyLook::bass:     return "bass";
        case KeyLook::root:     return "root";
        case KeyLook::other:    return "other";
        case KeyLook::unknown:  break;
    }

    return "unknown";
}

inline KeyLook classifyLook (juce::Colour c)
{
    const int r = c.getRed(), g = c.getGreen(), b = c.getBlue();

    if (std::abs (r - g) < 12 && std::abs (g - b) < 12)
        return r > 0xB0 ? KeyLook::whiteKey : (r < 0x90 ? KeyLook::blackKey : KeyLook::unknown);

    if (r > g + 60 && r > b + 60)  return KeyLook::bass;
    if (b > r + 60 && b > g + 60)  return KeyLook::root;
    if (g > r + 60 && g > b + 60)  return KeyLook::other;
    return KeyLook::unknown;
}

/** The look of the key of a note on a snapshot of the keyboard: sampled a quarter of the
    key's width in from its left edge (clear of the brackets' legs) and three tenths down
    (below the role images' clear top sixth, above the name and the third bands). */
inline KeyLook lookOfKey (const juce::Image& snapshot, const AnalysisKeyboard& keyboard, int note)
{
    const auto key = keyBounds (keyboard, note);

    if (key.isEmpty())
        return KeyLook::unknown;

    return classifyLook (snapshot.getPixelAt (key.getX() + key.getWidth() / 4, (int) (key.getHeight() * 0.3)));
}

//==============================================================================
/** An analysis panel at its opening size (647 x 368) on a real MIDI message manager, with a
    notification line; its keyboards are driven through their slots' listener callbacks, which
    run the handlers at once. */
template <typename Panel>
struct AnalysisPanelFixture  : public ::testing::Test
{
    AnalysisPanelFixture()
    {
        panel.setBounds (0, 0, 647, 368);
        panel.setNotificationTarget (&line);
    }

    ~AnalysisPanelFixture() override
    {
        juce::ModifierKeys::currentModifiers = {};
    }

    AnalysisKeyboard& keyboard()          { return panel.getAnalysisKeyboard(); }

    /** One wheel notch over the key in the given slot of a keyboard. Each action (wheel, press,
        onChordButton, showChord) marks the notification line first (see NotificationRecorder). */
    void wheel (AnalysisKeyboard& board, int slot, float deltaY)
    {
        auto& comp = *board.getSlot (slot);
        auto* entry = comp.getInfo();
        ASSERT_NE (entry, nullptr);

        line.mark();
        const auto centre = comp.getLocalBounds().getCentre().toFloat();
        entry->mouseWheelMove (makeMouseEvent (comp, centre, noModifiers, centre),
                               juce::MouseWheelDetails { 0.0f, deltaY, false, false, false });
    }

    /** Wheels a keyboard until its window starts at the note (up for lower notes). */
    void scrollTo (AnalysisKeyboard& board, int firstNote)
    {
        for (int guard = 0; guard < 100 && windowNotes (board)[0] != firstNote; ++guard)
            wheel (board, 0, windowNotes (board)[0] > firstNote ? 1.0f : -1.0f);

        ASSERT_EQ (windowNotes (board)[0], firstNote);
    }

    /** Presses and releases the key of a note with a mouse button. */
    void press (AnalysisKeyboard& board, int note, juce::ModifierKeys button)
    {
        auto* slot = entryOf (board, note).slot;
        ASSERT_NE (slot, nullptr) << "note " << note << " is not in the window";

        auto* entry = slot->getInfo();
        const auto centre = slot->getLocalBounds().getCentre().toFloat();
        line.mark();
        juce::ModifierKeys::currentModifiers = button;
        entry->mouseDown (makeMouseEvent (*slot, centre, button, centre));
        entry->mouseUp (makeMouseEvent (*slot, centre, button, centre));
        juce::ModifierKeys::currentModifiers = {};
    }

    /** What the mouse does on a chord button's slot. */
    enum class ChordGesture { hover, rightPress };

    /** Moves onto a chord button's slot (making its chord the panel's chord) and, for a right
        press, presses and releases the right button there. */
    void onChordButton (RouletteButton& column, int slot, ChordGesture gesture)
    {
        auto& comp = *column.getSlot (slot);
        auto* entry = comp.getInfo();
        ASSERT_NE (entry, nullptr);
        const auto centre = comp.getLocalBounds().getCentre().toFloat();

        line.mark();
        juce::ModifierKeys::currentModifiers = {};
        entry->mouseEnter (makeMouseEvent (comp, centre, noModifiers, centre));

        if (gesture == ChordGesture::rightPress)
        {
            juce::ModifierKeys::currentModifiers = rightButton;
            entry->mouseDown (makeMouseEvent (comp, centre, rightButton, centre));
            entry->mouseUp (makeMouseEvent (comp, centre, rightButton, centre));
            juce::ModifierKeys::currentModifiers = {};
        }
    }

    /** Makes the chord the panel's chord and tells the panel, as the chord-name selector does. */
    void showChord (int root, const juce::String& chordType, const juce::String& inversion)
    {
        line.mark();
        panel.chordRoot = root;
        panel.setChordType (chordType);
        panel.setInversionName (inversion);
        panel.chordNameChanged (panel.getChordNameSelector());
    }

    juce::Image snapshotOf (AnalysisKeyboard& board)
    {
        return board.createComponentSnapshot (board.getLocalBounds(), true, 1.0f);
    }

    MidiMessageManager midi;
    NotificationRecorder line;
    Panel panel { &midi };
};

/** "Analysis Mode 1" built as the top component builds it. */
struct AnalysisMode1Panel  : public ZuviChordComponent_Analysis
{
    explicit AnalysisMode1Panel (MidiMessageManager* manager)
        : ZuviChordComponent_Analysis (manager, ZuviChordComponent_Analysis::numRows) {}
};

} // namespace zuvi::test
