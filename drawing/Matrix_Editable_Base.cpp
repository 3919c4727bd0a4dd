/*
 * Setters mark the transform dirty only when a value differs, and getTransform() does the matrix
 * work on the next read, so several changes in a row cost one rebuild. That const read writes the
 * mutable cache, so calls from several threads need a lock outside.
 */
#include "drawing/Matrix_Editable_Base.h"

namespace zuvi
{

namespace
{
    // A NaN never equals anything, so it always counts as a change.
    bool differs (float oldValue, float newValue) noexcept
    {
        JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wfloat-equal")
        return ! (oldValue == newValue);
        JUCE_END_IGNORE_WARNINGS_GCC_LIKE
    }

    // Stores both values if either differs, and returns whether it did so that the caller can set
    // transformDirty.
    bool storePair (float& a, float& b, float newA, float newB) noexcept
    {
        if (! differs (a, newA) && ! differs (b, newB))
            return false;

        a = newA;
        b = newB;
        return true;
    }
}

void Matrix_Editable_Base::setRotation (float radians)
{
    if (differs (rotationAngle, radians))
    {
        rotationAngle = radians;
        transformDirty = true;
    }
}

void Matrix_Editable_Base::setScale (float x, float y)
{
    if (storePair (scaleX, scaleY, x, y))
        transformDirty = true;
}

void Matrix_Editable_Base::setTranslation (float x, float y)
{
    if (storePair (translationX, translationY, x, y))
        transformDirty = true;
}

void Matrix_Editable_Base::setRotationCentre (float x, float y)
{
    if (storePair (rotationCentreX, rotationCentreY, x, y))
        transformDirty = true;
}

void Matrix_Editable_Base::setScaleCentre (float x, float y)
{
    if (storePair (scaleCentreX, scaleCentreY, x, y))
        transformDirty = true;
}

juce::AffineTransform Matrix_Editable_Base::getTransform() const
{
    if (transformDirty)
    {
        // The order matters: with both centres at the origin, a quarter turn takes (1, 0) to (0,
        // 1), scaling by (2, 3) gives (0, 3) and moving by (5, 0) gives (5, 3). Scaling first
        // would end at (5, 2).
        cachedTransform = juce::AffineTransform()
                              .rotated (rotationAngle, rotationCentreX, rotationCentreY)
                              .scaled (scaleX, scaleY, scaleCentreX, scaleCentreY)
                              .translated (translationX, translationY);
        transformDirty = false;
    }

    return cachedTransform;
}

} // namespace zuvi
