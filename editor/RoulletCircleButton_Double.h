#pragma once

#include "editor/One_CircleButton_Double.h"
#include "editor/RoulletCircleButton.h"

namespace zuvi
{

/**
    A circular roulette whose segments have two bands: the outer band shows each entry's
    label, the inner band its inner label (innerLabels, entry by entry, repeating when
    shorter).
*/
class RoulletCircleButton_Double  : public RoulletCircleButton
{
public:
    RoulletCircleButton_Double (juce::StringArray labelsToShow, juce::StringArray innerLabelsToShow, int numSegments);
    ~RoulletCircleButton_Double() override = default;

    /** Creates segmentCount two-band segments. */
    void rebuildSegments() override;

    /** The entries of the single ring, each with its inner label as well. */
    void rebuildEntries() override;

    /** Sets the split of every two-band segment, then lays the segments out again. */
    void setSplitFactor (float newSplitFactor);

    /** The segment as a two-band segment (all of ours are), or nullptr. */
    One_CircleButton_Double* getDoubleSegment (int i) const noexcept;

    juce::StringArray innerLabels;

protected:
    /** Gives every entry its inner label. */
    void assignInnerTexts();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RoulletCircleButton_Double)
};

} // namespace zuvi
