#pragma once

#include "editor/ZuviChordComponent_Progression.h"

namespace zuvi
{

/**
    The lower part of the progression page: the controls in a strip on top, and below them
    the slots in two rows of eight, in the order they play, then the "add" slot while the row
    has room. The controls are the edits ("Undo", "Redo", "Replace", "Delete", "Clear" and the
    voice-leading switch) and the playing in time: "Play" / "Stop" (the own clock), its tempo
    ("120 BPM": the wheel steps it by one, a drag up or down moves it, within 40 .. 240), the
    "Sync" switch (the host's transport plays the progression) and the "Capture" switch (chords
    played are added at the end). Where the strip is too narrow for all of them in one line at
    a legible size, they take two lines: the playing controls above the edits.

    A slot shows its chord's name, where it starts (bar.beat) and its length in beats. The
    selected slot is framed in red, a playing one (pressed, or sounding as the progression
    plays in time) is green, the one under the mouse black with red text, as the selectors are.

    Mouse: a press on a slot plays it until the release and selects it; dragging it to another
    slot moves it there; the wheel over it steps its length; a press on the "add" slot adds the
    panel's chord; a Ctrl-drag by more than 10 pixels from anywhere on the row drags the whole
    progression out as one file. A press anywhere takes the keyboard focus for the page's
    Ctrl+Z / Ctrl+Shift+Z. Message thread.
*/
class ZuviChordComponent_Progression::_zuviChord_ProgressionRow : public juce::Component,
                                                                  public ZuviChordComponent_Base::_zuviChord_ChildComponent_Base
{
public:
    static constexpr int controlIdValue = 14;
    static constexpr int columns = 8;
    static constexpr int rows = 2;

    explicit _zuviChord_ProgressionRow (ZuviChordComponent_Progression& page);
    ~_zuviChord_ProgressionRow() override;

    /** The edit controls, left to right. */
    enum Control
    {
        undoControl,
        redoControl,
        replaceControl,
        deleteControl,
        clearControl,
        voiceLeadingControl,
        playControl,
        tempoControl,
        syncControl,
        captureControl,
        numControls
    };

    /** Where everything lies, for a row of the given size. */
    struct Layout
    {
        juce::Rectangle<int> controls[numControls];
        juce::Rectangle<int> cells[Progression::maxSlots];   // cell i shows slot i, or the "add" slot
        int controlLines = 1;   // 1, or 2 where the strip is narrow
    };

    static Layout computeLayout (juce::Rectangle<int> bounds);
    const Layout& getLayout() const noexcept { return layout; }

    /** The label a control shows now. */
    juce::String getControlText (Control control) const;

    /** Every label a control may show. */
    static juce::StringArray getControlTexts (Control control);

    /** The font a control's label is drawn in: its height for the control's area, squeezed to
        fit the text into the area where it must (to no less than half). */
    static juce::Font fitControlText (juce::Rectangle<int> area, const juce::String& text);

    /** The pixels of a vertical drag on the tempo that make one BPM. */
    static constexpr int pixelsPerTempoStep = 3;

    /** A slot's texts as drawn: its name, start and length. */
    struct SlotTexts
    {
        juce::String name, start, length;
    };

    SlotTexts getSlotTexts (int index) const;

    /** The font heights a cell's name and its second line are drawn at, and the horizontal
        scale the name needs to fit (1 for none). */
    struct CellFonts
    {
        float nameHeight = 0.0f, nameScale = 1.0f, detailHeight = 0.0f;
        juce::Rectangle<int> nameArea, detailArea;
    };

    static CellFonts fitCell (juce::Rectangle<int> cell, const SlotTexts& texts);

    /** The slot index whose cell lies under the point, the "add" slot's index (the row's size)
        for that cell, or -1. */
    int cellAt (juce::Point<int> point) const;

    /** The control under the point, or -1. */
    int controlAt (juce::Point<int> point) const;

    /** Repaints only the cell of slot i (nothing for an index outside the cells), or only a
        control. */
    void repaintCell (int index);
    void repaintControl (Control control);

    /** The slot a drag started on would move to, or -1 while no slot is being moved. */
    int getMoveTarget() const noexcept { return moveTarget; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

private:
    void pressControl (int control);
    void postSlotHint (int index);
    juce::String getControlHint (int control) const;
    void setHover (int cell, int control);
    void paintCell (juce::Graphics& g, int index, juce::Rectangle<int> cell);
    void paintControl (juce::Graphics& g, int control);

    ZuviChordComponent_Progression& page;
    Layout layout;
    int hoverCell = -1, hoverControl = -1;
    int pressedCell = -1, moveTarget = -1;
    int pressedControl = -1, tempoAtPress = 0;
    bool exportTriedThisPress = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (_zuviChord_ProgressionRow)
};

}   // namespace zuvi
