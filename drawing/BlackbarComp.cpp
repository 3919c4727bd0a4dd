/*
 * Fills the whole strip with its public colour whenever the clip touches it.
 */
#include "drawing/BlackbarComp.h"

namespace zuvi
{

void BlackbarComp::paint (juce::Graphics& g)
{
    if (g.getClipBounds().intersects (getLocalBounds()))
        g.fillAll (colour);
}

} // namespace zuvi
