/*
 * Forwards each roulette notification to its attached std::function, testing it first because
 * calling an empty one throws std::bad_function_call.
 */
#include "editor/RouletteButton_Listener.h"

namespace zuvi
{

void RouletteButton_ListenerFunctional::rouletteIndexChanged (RouletteButton& button)
{
    if (onIndexChanged)
        onIndexChanged (button);
}

void RouletteButton_ListenerFunctional::rouletteValuesChanged (RouletteButton& button)
{
    if (onValuesChanged)
        onValuesChanged (button);
}

} // namespace zuvi
