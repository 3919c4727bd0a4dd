/*
 * Draws the stored text on JUCE's paint call; refresh() merely requests that call, so texts
 * arriving close together may share one paint.
 */
#include "drawing/NotificationText_Component.h"

#include "drawing/FontCache.h"
#include "drawing/TextArrangementCache.h"

namespace zuvi
{

void NotificationText_Component::paint (juce::Graphics& g)
{
    if (! g.getClipBounds().intersects (getLocalBounds()))
        return;

    // Restores the caller's colour and font on return.
    const juce::Graphics::ScopedSaveState state (g);

    g.setColour (textColour);
    g.setFont (getFont (2, 16, 0, 0.1f));
    TextArrangementCache::drawFittedText (g, getVisibleText(), getLocalBounds().reduced (2, 2), juce::Justification::centred,
                                          visibleLines, 0.0f);
}

void NotificationText_Component::refresh()
{
    repaint();
}

} // namespace zuvi
