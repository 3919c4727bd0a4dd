#pragma once

#include <juce_graphics/juce_graphics.h>

namespace zuvi
{

/**
    Rotation, scale and translation parameters with their combined affine transform, which is
    rebuilt only after a parameter changed.

    A point is rotated about the rotation centre, then scaled about the scale centre, then
    translated. Owners may write the parameters directly, provided they set transformDirty.
*/
class Matrix_Editable_Base
{
public:
    void setRotation (float radians);
    void setScale (float x, float y);
    void setTranslation (float x, float y);
    void setRotationCentre (float x, float y);
    void setScaleCentre (float x, float y);

    /** The combined transform, rebuilt first if a parameter has changed since the last call. */
    juce::AffineTransform getTransform() const;

    mutable bool transformDirty = true;
    mutable juce::AffineTransform cachedTransform;
    float rotationAngle = 0.0f;
    float scaleX = 1.0f, scaleY = 1.0f;
    float translationX = 0.0f, translationY = 0.0f;
    float rotationCentreX = 0.0f, rotationCentreY = 0.0f;
    float scaleCentreX = 0.0f, scaleCentreY = 0.0f;
};

} // namespace zuvi
