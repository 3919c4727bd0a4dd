/*
 * Suspends the editor's layout between mouse press and release, then lays it out once at the final
 * size.
 */
#include "editor/CustomResizerComponent.h"

#include "editor/ZuviChord2AudioProcessorEditor.h"

namespace zuvi
{

CustomResizerComponent::CustomResizerComponent (ZuviChord2AudioProcessorEditor& ownerToResize,
                                                juce::ComponentBoundsConstrainer* limits)
    : juce::ResizableCornerComponent (&ownerToResize, limits),
      owner (ownerToResize)
{
}

CustomResizerComponent::~CustomResizerComponent() = default;

void CustomResizerComponent::mouseDown (const juce::MouseEvent& e)
{
    juce::ResizableCornerComponent::mouseDown (e);
    layoutEnabled = false;
}

void CustomResizerComponent::mouseUp (const juce::MouseEvent& e)
{
    juce::ResizableCornerComponent::mouseUp (e);   // ends the constrainer's resize
    // Must be set before the call below, since the editor skips its layout while the flag is
    // false.
    layoutEnabled = true;
    owner.resized();
}

} // namespace zuvi
