#pragma once

#include <juce_graphics/juce_graphics.h>

namespace zuvi::PanelColours
{

/** The colours that the chord panels' controls share for their frames and marks. */
inline const juce::Colour PanelGrey88 { 0xFFE0E0E0 };
inline const juce::Colour PanelGrey75 { 0xFFBFBFBF };
inline const juce::Colour PanelGrey40 { 0xFF666666 };
inline const juce::Colour PanelGrey25 { 0xFF404040 };
inline const juce::Colour PanelBlue   { 0xFF4C4CFF };
inline const juce::Colour PanelRed    { 0xFFFF4C4C };
inline const juce::Colour PanelGreen  { 0xFF39BF65 };

} // namespace zuvi::PanelColours
