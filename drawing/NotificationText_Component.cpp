#include "drawing/NotificationText_Component.h"

#include "drawing/FontCache.h"

namespace zuvi
{

void NotificationText_Component::paint (juce::Graphics& g)
{
    if (! g.getClipBounds().intersects (getLocalBounds()))
        return;

    const juce::Graphics::ScopedSaveState state (g);

    g.setColour (textColour);
    g.setFont (getFont (2, 16, 0, 0.1f));
    g.drawFittedText (getVisibleText(), getLocalBounds().reduced (2, 2), juce::Justification::centred,
                      visibleLines, 0.0f);
}

void NotificationText_Component::refresh()
{
    repaint();
}

} // namespace zuvi
