#pragma once

#include "drawing/Rectangle_2D.h"

#include <vector>

namespace zuvi
{

/** The division ratio of a ratio kind: 1 golden, 2 silver, 3 sqrt 2, 4 sqrt 3,
    5 golden squared; any other kind 1.
*/
float getDivisionRatio (int kind) noexcept;

/**
    A rectangle that divides itself by a fixed ratio into fifteen nested sub-rectangles, from
    which panels take their layout areas by number (getSub (1) is the whole rectangle).

    Only the integer form is used: GoldenRatio_Rectangle2D<int>.
*/
template <typename T>
class GoldenRatio_Rectangle2D  : public Rectangle_2D<T>
{
public:
    GoldenRatio_Rectangle2D() = default;

    /** Takes the edges of r, kind 1, not yet subdivided. */
    explicit GoldenRatio_Rectangle2D (juce::Rectangle<T> r)
        : Rectangle_2D<T> (r.getX(), r.getY(), r.getRight(), r.getBottom())
    {
    }

    /** Sets the edges and subdivides at once. */
    void set (T x, T y, T w, T h) override
    {
        Rectangle_2D<T>::set (x, y, w, h);
        subdivide();
    }

    /** Rebuilds the list of sub-rectangles from the current edges and kind. */
    void subdivide()
    {
        const auto ratio = getDivisionRatio (kind);

        const auto l = juce::jmin (this->left, this->right),  r = juce::jmax (this->left, this->right);
        const auto t = juce::jmin (this->top,  this->bottom), b = juce::jmax (this->top,  this->bottom);

        const auto xa = (float) l + (float) (r - l) / ratio;
        const auto ya = (float) t + (float) (b - t) / ratio;
        const auto xb = (float) r - ((float) r - xa) / ratio;
        const auto yb = (float) b - ((float) b - ya) / ratio;
        const auto xc = xa + (xb - xa) / ratio;
        const auto yc = ya + (yb - ya) / ratio;
        const auto xd = xb - (xb - xc) / ratio;

        const auto XA = (T) xa, YA = (T) ya, XB = (T) xb, YB = (T) yb;
        const auto XC = (T) xc, YC = (T) yc, XD = (T) xd;

        subs.clear();

        for (const auto& e : { Rectangle_2D<T> (l,  t,  r,  b),
                               Rectangle_2D<T> (l,  t,  XA, b),
                               Rectangle_2D<T> (XA, t,  r,  b),
                               Rectangle_2D<T> (XA, t,  r,  YA),
                               Rectangle_2D<T> (XA, YA, r,  b),
                               Rectangle_2D<T> (XA, YA, XB, b),
                               Rectangle_2D<T> (XA, YA, XB, b),
                               Rectangle_2D<T> (XA, YA, XB, YB),
                               Rectangle_2D<T> (XA, YB, XB, b),
                               Rectangle_2D<T> (XA, YA, XC, YB),
                               Rectangle_2D<T> (XC, YA, XB, YB),
                               Rectangle_2D<T> (XC, YA, XB, YC),
                               Rectangle_2D<T> (XC, YC, XB, YB),
                               Rectangle_2D<T> (XD, YC, XB, YB),
                               Rectangle_2D<T> (XD, YC, XB, YB) })
        {
            GoldenRatio_Rectangle2D sub;
            static_cast<Rectangle_2D<T>&> (sub) = e;
            subs.push_back (sub);
        }
    }

    /** A copy of the i-th sub-rectangle, counting from 1, subdividing first if needed; an index
        past the end (or below 1) gives the first entry, the whole rectangle.
    */
    GoldenRatio_Rectangle2D getSub (int i)
    {
        if (subs.empty())
            subdivide();

        if (i < 1 || (size_t) i > subs.size())
            return subs.front();

        return subs[(size_t) (i - 1)];
    }

    int getKind() const noexcept                { return kind; }
    void setKind (int newKind) noexcept         { kind = newKind; }
    size_t getNumSubs() const noexcept          { return subs.size(); }

private:
    int kind = 1;
    std::vector<GoldenRatio_Rectangle2D> subs;
};

} // namespace zuvi
