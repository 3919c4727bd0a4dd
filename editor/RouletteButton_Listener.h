#pragma once

#include <functional>

namespace zuvi
{

class RouletteButton;

/**
    Receives the changes of a RouletteButton: a new current index, or a new value list.

    Register with RouletteButton::addListener; a listener is never removed, so it must live
    as long as the button (owners keep their listeners as members). Callbacks run on the
    thread that made the change: the message thread.
*/
class RouletteButton_Listener
{
public:
    virtual ~RouletteButton_Listener() = default;

    /** The current index changed (by a step, setIndex or selectText with notification). */
    virtual void rouletteIndexChanged (RouletteButton& button) = 0;

    /** The value list was replaced (setValues with notification). */
    virtual void rouletteValuesChanged (RouletteButton& button) = 0;
};

//==============================================================================
/**
    A RouletteButton_Listener that calls attached functions; a callback whose function is
    empty does nothing.
*/
class RouletteButton_ListenerFunctional  : public RouletteButton_Listener
{
public:
    using Callback = std::function<void (RouletteButton&)>;

    void rouletteIndexChanged (RouletteButton& button) override;
    void rouletteValuesChanged (RouletteButton& button) override;

    Callback onIndexChanged;
    Callback onValuesChanged;
};

} // namespace zuvi
