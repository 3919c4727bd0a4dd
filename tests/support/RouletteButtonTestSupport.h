#pragma once

#include "editor/RouletteButton.h"

#include <initializer_list>

namespace zuvi::test
{

/** A StringArray of the given texts. */
inline juce::StringArray texts (std::initializer_list<const char*> items)
{
    juce::StringArray result;

    for (auto* item : items)
        result.add (item);

    return result;
}

/** The texts the slots of a button show, in slot order ("-" for a slot without entry). */
inline juce::StringArray slotTexts (const RouletteButton& button)
{
    juce::StringArray result;

    for (int i = 0; i < button.getNumSlots(); ++i)
    {
        auto* info = button.getSlot (i)->getInfo();
        result.add (info != nullptr ? info->text : juce::String ("-"));
    }

    return result;
}

} // namespace zuvi::test
