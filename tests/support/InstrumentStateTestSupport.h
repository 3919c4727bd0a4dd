#pragma once

#include "plugin/InstrumentState.h"

#include <ostream>

namespace zuvi
{

/** GoogleTest shows a state as its stored XML, so that a difference can be read. */
inline void PrintTo (const InstrumentState& state, std::ostream* stream)
{
    *stream << state.toXml()->toString (juce::XmlElement::TextFormat().withoutHeader()).toStdString();
}

inline void PrintTo (const InstrumentState::Panel& panel, std::ostream* stream)
{
    InstrumentState state;
    state.panels[0] = panel;
    *stream << state.toXml()->getChildByName ("Panel")->toString (juce::XmlElement::TextFormat().withoutHeader()).toStdString();
}

}   // namespace zuvi
