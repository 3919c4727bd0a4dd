#include "drawing/MenuBarLogo.h"

#include "drawing/FontCache.h"
#include "drawing/GradientRows.h"

#include <iterator>

namespace zuvi
{

MenuBarLogo::MenuBarLogo()
{
    notificationText.textColour = juce::Colour (0xFFFFFFFF);

    for (int i = 0; i < numItems; ++i)
        addAndMakeVisible (getItem (i));

    addAndMakeVisible (notificationText);
}

MenuBarLogo::~MenuBarLogo()
{
    clearFontCache();
}

SingleDrawblePathComponent& MenuBarLogo::getItem (int index)
{
    SingleDrawblePathComponent* const items[numItems] = { &boxMarkItem, &mark1Item, &mark2Item,
                                                          &mark3Item, &titleItem, &languageItem,
                                                          &progressionItem };
    jassert (juce::isPositiveAndBelow (index, numItems));
    return *items[juce::jlimit (0, numItems - 1, index)];
}

void MenuBarLogo::resized()
{
    // The slots are sized from the art's own proportions, in path units.
    const auto titleWidth = titleItem.getPathImage().getPath().getBounds().getWidth();
    const auto boxMarkWidth = boxMarkItem.getPathImage().getPath().getBounds().getWidth();

    titleItem.setBounds (getLocalBounds().removeFromRight ((int) (titleWidth * 0.25f))
                                         .reduced (5, 6)
                                         .translated (10, 0));

    SingleDrawblePathComponent* const leftItems[] = { &languageItem, &boxMarkItem, &mark1Item,
                                                      &mark2Item, &mark3Item, &progressionItem };
    constexpr int numLeftItems = (int) std::size (leftItems);

    if ((float) titleItem.getX() > (boxMarkWidth * 0.5f + 5.0f) * 4.0f)
    {
        // Narrow bars give each slot its share of the room left of the title.
        const auto w = juce::jmin ((int) (boxMarkWidth * 0.5f), titleItem.getX() / numLeftItems);
        const auto slot = getLocalBounds().removeFromLeft (w).reduced (0, 5);

        for (int i = 0; i < numLeftItems; ++i)
            leftItems[i]->setBounds (slot.translated (i * w, 0));
    }
    else
    {
        for (auto* item : leftItems)
            item->setBounds ({});

        notificationText.setBounds ({});
    }

    // The title never starts inside the last mode item: it would give up its left edge
    // instead, so that no item lies under it and the notification text is left with no width
    // rather than a negative one.
    const auto textLeft = progressionItem.getRight();

    if (titleItem.getX() < textLeft)
        titleItem.setBounds (titleItem.getBounds().withLeft (textLeft));

    notificationText.setBounds (textLeft, 0, titleItem.getX() - textLeft, getHeight());
}

void MenuBarLogo::paint (juce::Graphics& g)
{
    if (! g.getClipBounds().intersects (getLocalBounds()))
        return;

    const juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (getLocalBounds());

    const auto grey = juce::Colour (0xFF808080);
    const auto centreX = (float) (getWidth() / 2);

    const juce::ColourGradient gradient (grey.darker (0.4f), centreX, 0.0f,
                                         grey.darker (0.4f).darker (0.4f), centreX, (float) getHeight(), false);

    // Unscaled, each row is one solid colour: filled as such, it costs a fraction of the
    // gradient fill, which blends every pixel, for the same pixels.
    if (g.getInternalContext().getPhysicalPixelScaleFactor() == 1.0f)
    {
        const auto clip = g.getClipBounds().getIntersection (getLocalBounds());
        const auto rows = getVerticalGradientRowColours (gradient, clip.getY(), clip.getHeight());

        if (! rows.empty())
        {
            for (int row = 0; row < clip.getHeight(); ++row)
            {
                g.setColour (juce::Colour (rows[(size_t) row]));
                g.fillRect (clip.getX(), clip.getY() + row, clip.getWidth(), 1);
            }

            return;
        }
    }

    g.setGradientFill (gradient);
    g.fillAll();
}

void MenuBarLogo::mouseMove (const juce::MouseEvent&)
{
    repaint();
}

void MenuBarLogo::mouseUp (const juce::MouseEvent&)
{
    repaint();
}

} // namespace zuvi
