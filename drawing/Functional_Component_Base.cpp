/*
 * Passes each JUCE component callback on, arguments unchanged, to the std::function member for
 * that event, and does nothing when that member is empty.
 */
#include "drawing/Functional_Component_Base.h"

namespace zuvi
{

namespace
{
    void callIfSet (const Functional_Component_Base::ComponentHandler& handler, juce::Component& c)
    {
        // Calling an empty std::function throws std::bad_function_call, so this test is what lets
        // a user set only some of the handlers.
        if (handler)
            handler (c);
    }
}

void Functional_Component_Base::componentMovedOrResized (juce::Component& c, bool wasMoved, bool wasResized)
{
    // Has its own test because callIfSet takes only handlers whose sole argument is the component.
    if (onMovedOrResized)
        onMovedOrResized (c, wasMoved, wasResized);
}

void Functional_Component_Base::componentBroughtToFront (juce::Component& c)         { callIfSet (onBroughtToFront, c); }
void Functional_Component_Base::componentVisibilityChanged (juce::Component& c)      { callIfSet (onVisibilityChanged, c); }
void Functional_Component_Base::componentChildrenChanged (juce::Component& c)        { callIfSet (onChildrenChanged, c); }
void Functional_Component_Base::componentParentHierarchyChanged (juce::Component& c) { callIfSet (onParentHierarchyChanged, c); }
void Functional_Component_Base::componentNameChanged (juce::Component& c)            { callIfSet (onNameChanged, c); }
void Functional_Component_Base::componentBeingDeleted (juce::Component& c)           { callIfSet (onBeingDeleted, c); }

} // namespace zuvi
