/*
 * Keeps the edges as given, without ordering them, so a width or height is negative when its edges
 * are swapped. set() is virtual because GoldenRatio_Rectangle2D also subdivides there; writing an
 * edge directly does not.
 */
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace zuvi
{

/** A rectangle held by its four edges. */
template <typename T>
class Rectangle_2D
{
public:
    Rectangle_2D() = default;
    // Takes edges, not a size: (10, 10, 30, 20) is 20 wide here but 30 wide through set().
    Rectangle_2D (T l, T t, T r, T b) : left (l), top (t), right (r), bottom (b) {}
    virtual ~Rectangle_2D() = default;

    Rectangle_2D (const Rectangle_2D&) = default;
    Rectangle_2D& operator= (const Rectangle_2D&) = default;

    /** Sets the edges from a position and a size. */
    virtual void set (T x, T y, T w, T h)
    {
        left = x;
        top = y;
        right = x + w;
        bottom = y + h;
    }

    T getWidth() const noexcept     { return right - left; }
    T getHeight() const noexcept    { return bottom - top; }

    juce::Rectangle<T> toRectangle() const
    {
        return juce::Rectangle<T>::leftTopRightBottom (left, top, right, bottom);
    }

    bool hasSameEdgesAs (const Rectangle_2D& other) const noexcept
    {
        return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
    }

    T left {}, top {}, right {}, bottom {};
};

} // namespace zuvi
