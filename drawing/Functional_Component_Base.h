/*
 * Turns the virtual callbacks of juce::ComponentListener into assignable function members, one for
 * each event. The members are read when the event arrives, so a handler can be set, replaced or
 * cleared after registration.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace zuvi
{

/**
    A component listener that calls attached functions: register it with
    Component::addComponentListener and set the handlers it should run.
*/
class Functional_Component_Base  : public juce::ComponentListener
{
public:
    using ComponentHandler = std::function<void (juce::Component&)>;
    using MovedOrResizedHandler = std::function<void (juce::Component&, bool wasMoved, bool wasResized)>;

    // Does not unregister: the component holds a plain pointer to its listener, so call
    // removeComponentListener before this object goes if the component lives on.
    ~Functional_Component_Base() override = default;

    void componentMovedOrResized (juce::Component& c, bool wasMoved, bool wasResized) override;
    void componentBroughtToFront (juce::Component& c) override;
    void componentVisibilityChanged (juce::Component& c) override;
    void componentChildrenChanged (juce::Component& c) override;
    void componentParentHierarchyChanged (juce::Component& c) override;
    void componentNameChanged (juce::Component& c) override;
    void componentBeingDeleted (juce::Component& c) override;

    ComponentHandler onChildrenChanged;
    ComponentHandler onParentHierarchyChanged;
    // Runs from the component's destructor, when the parts of its derived classes are already
    // gone.
    ComponentHandler onBeingDeleted;
    ComponentHandler onVisibilityChanged;
    ComponentHandler onNameChanged;
    ComponentHandler onBroughtToFront;
    // One setBounds call that changes both position and size arrives as a single call with both
    // flags true.
    MovedOrResizedHandler onMovedOrResized;
};

} // namespace zuvi
