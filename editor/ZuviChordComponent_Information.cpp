/*
 * Lays out and paints a static page of three drawings and a line of version text. resized() stores
 * the result of computeLayout() and scales the drawings to it, and paint() reads the same stored
 * rectangles.
 */
#include "editor/ZuviChordComponent_Information.h"

#include "drawing/FontCache.h"

namespace zuvi
{

ZuviChordComponent_Information::ZuviChordComponent_Information()
{
    // Neither the page nor its children take mouse clicks, so these go to whatever lies behind.
    setInterceptsMouseClicks (false, false);
}

ZuviChordComponent_Information::~ZuviChordComponent_Information() = default;

ZuviChordComponent_Information::Layout ZuviChordComponent_Information::computeLayout (juce::Rectangle<int> area)
{
    // Title over the version in the upper part; the two marks side by side below.
    auto page = area.reduced (area.getWidth() / 10, area.getHeight() / 10);
    // A height of 400 leaves 320 inside the margins and a unit of 40: 120 for the title, 40 for
    // the version, 40 empty and 120 for the marks.
    const auto unit = page.getHeight() / 8;

    Layout result;
    result.title = page.removeFromTop (unit * 3);
    result.version = page.removeFromTop (unit);
    page.removeFromTop (unit);

    auto marks = page.withSizeKeepingCentre (page.getWidth() / 2, page.getHeight());
    result.juceLogo = marks.removeFromLeft (marks.getWidth() / 2).reduced (unit / 4);
    // removeFromLeft() has already cut off the first half, so marks is now the right half.
    result.vst3Logo = marks.reduced (unit / 4);
    return result;
}

void ZuviChordComponent_Information::resized()
{
    layout = computeLayout (getLocalBounds());

    title.setSize (layout.title, true);
    juceLogo.setSize (layout.juceLogo, true);
    vst3Logo.setSize (layout.vst3Logo, true);
}

void ZuviChordComponent_Information::paint (juce::Graphics& g)
{
    if (! g.getClipBounds().intersects (getLocalBounds()))
        return;

    const juce::Graphics::ScopedSaveState state (g);

    g.setColour (juce::Colours::white);
    title.draw (g, layout.title.getX(), layout.title.getY(), true);
    juceLogo.draw (g, layout.juceLogo.getX(), layout.juceLogo.getY(), true);
    vst3Logo.draw (g, layout.vst3Logo.getX(), layout.vst3Logo.getY(), true);

    // At least 1, so that a collapsed page does not ask for a font of height zero.
    g.setFont (getFont (0, juce::jmax (1, (int) ((float) layout.version.getHeight() * 0.8f)), 0, 0.1f));
    g.drawText (juce::String ("Version ") + versionText, layout.version, juce::Justification::centred, false);
}

} // namespace zuvi
