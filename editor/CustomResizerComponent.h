#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class ZuviChord2AudioProcessorEditor;

namespace zuvi
{

/**
    The editor's resize corner. While it is dragged the editor changes size but its contents
    are not laid out (layoutEnabled is false); on release the editor lays itself out once.
*/
class CustomResizerComponent  : public juce::ResizableCornerComponent
{
public:
    /** A corner that resizes `owner` within `limits` (both must outlive it). */
    CustomResizerComponent (ZuviChord2AudioProcessorEditor& owner, juce::ComponentBoundsConstrainer* limits);
    ~CustomResizerComponent() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

    /** False while the corner is held: the editor then skips its layout. */
    bool layoutEnabled = true;

private:
    ZuviChord2AudioProcessorEditor& owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomResizerComponent)
};

} // namespace zuvi
