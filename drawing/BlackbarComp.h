#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace zuvi
{

/** A plain strip filled with one colour (black by default). */
class BlackbarComp  : public juce::Component
{
public:
    BlackbarComp() = default;

    void paint (juce::Graphics& g) override;

    juce::Colour getColour() const noexcept     { return colour; }

    juce::Colour colour { 0xFF000000 };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BlackbarComp)
};

} // namespace zuvi
