#pragma once

#include "drawing/Figure_Circle.h"

#include <cmath>

namespace zuvi
{

/**
    A ring segment between innerRadius and the outer radius, from startAngle to endAngle,
    with its arcs made of `segments` straight pieces.

    Besides the outline (the vertex list) it keeps the pie: the centre and the outer arc, the
    convex shape against which hits are tested once they lie beyond the inner radius.
*/
template <typename T>
class Figure_Circle_Double  : public Figure_Circle<T>
{
public:
    void rebuild() override
    {
        this->vertices.clear();
        pie.clear();

        const auto n = this->segments;
        const auto step = (this->endAngle - this->startAngle) / (float) n;

        const auto pointAt = [&] (float rho, int i)
        {
            const auto angle = (float) i * step - 1.5707964f + this->rotation + this->startAngle;
            return juce::Point<T> (static_cast<T> (std::cos (angle) * rho + (float) this->centre.x),
                                   static_cast<T> (std::sin (angle) * rho + (float) this->centre.y));
        };

        this->vertices.push_back (pointAt (innerRadius, 0));
        pie.push_back (this->centre);

        for (int i = 0; i <= n; ++i)
        {
            const auto outer = pointAt (this->radius, i);
            this->vertices.push_back (outer);
            pie.push_back (outer);
        }

        for (int i = n; i >= 1; --i)
            this->vertices.push_back (pointAt (innerRadius, i));
    }

    bool contains (juce::Point<int> p) const override
    {
        if (isInsideInnerCircle (p))
            return false;

        return Figure_Base<T>::isOnSameSideOfAllEdges (pie, p.toFloat());
    }

    bool contains (int x, int y, const juce::AffineTransform& t) const override
    {
        const juce::Point<int> p (x, y);

        if (t.isIdentity())
            return contains (p);

        if (isInsideInnerCircle (p))
            return false;

        return Figure_Base<T>::isOnSameSideOfAllEdges (Figure_Base<T>::transformed (pie, t), p.toFloat());
    }

    float innerRadius = 50.0f;
    std::vector<juce::Point<T>> pie;

private:
    bool isInsideInnerCircle (juce::Point<int> p) const
    {
        return this->centre.toFloat().getDistanceFrom (p.toFloat()) < innerRadius;
    }
};

} // namespace zuvi
