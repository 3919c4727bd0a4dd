/*
 * Adds a second, inner text to each entry and swaps in two-band segments, while indexing, painting
 * and mouse handling stay with the base class.
 */
#include "editor/RoulletCircleButton_Double.h"

namespace zuvi
{

RoulletCircleButton_Double::RoulletCircleButton_Double (juce::StringArray labelsToShow,
                                                        juce::StringArray innerLabelsToShow, int numSegments)
    : RoulletCircleButton (std::move (labelsToShow), numSegments),
      innerLabels (std::move (innerLabelsToShow))
{
    // The base constructor could not reach these overrides, so its plain entries and segments are
    // replaced here, once innerLabels has been set.
    rebuildEntries();
    rebuildSegments();
}

void RoulletCircleButton_Double::rebuildSegments()
{
    rebuildSegmentsWith ([] { return new One_CircleButton_Double(); });
}

void RoulletCircleButton_Double::rebuildEntries()
{
    RoulletCircleButton::rebuildEntries();
    assignInnerTexts();
}

void RoulletCircleButton_Double::assignInnerTexts()
{
    const auto numInnerLabels = innerLabels.size();

    if (numInnerLabels == 0)
        return;

    // Inner labels repeat independently of the outer ones: with 5 of them, entry 7 gets number 2.
    for (int i = 0; i < entries.size(); ++i)
        entries.getUnchecked (i)->innerText = innerLabels[i % numInnerLabels];
}

void RoulletCircleButton_Double::setSplitFactor (float newSplitFactor)
{
    for (int i = 0; i < segments.size(); ++i)
        if (auto* segment = getDoubleSegment (i))
            segment->splitFactor = newSplitFactor;

    // The new split reaches the segments' geometry through a fresh layout.
    layoutSegments();
}

One_CircleButton_Double* RoulletCircleButton_Double::getDoubleSegment (int i) const noexcept
{
    return dynamic_cast<One_CircleButton_Double*> (segments[i]);
}

} // namespace zuvi
