#pragma once

#include "drawing/Figure_Base.h"

#include <cmath>

namespace zuvi
{

/**
    An equilateral triangle around its centre: for rotation 0 the first vertex is straight
    above the centre, and a rising rotation turns it clockwise on screen.
*/
template <typename T>
class Figure_Triangle  : public Figure_Base<T>
{
public:
    void rebuild() override
    {
        const auto cx = this->centre.x;
        const auto cy = this->centre.y;
        const auto d = static_cast<T> ((float) cy - this->radius) - cy;

        this->vertices.clear();

        for (const auto step : { 0.0f, 2.0943952f, 4.1887903f })
        {
            const auto a = this->rotation + step;
            this->vertices.emplace_back (cx + static_cast<T> ((float) -d * std::sin (a)),
                                         cy + static_cast<T> ((float) d * std::cos (a)));
        }
    }

    /** Rebuilds, then returns a closed path through the vertices in order. */
    juce::Path toPath()
    {
        rebuild();
        juce::Path path;

        if (this->vertices.empty())
            return path;

        path.startNewSubPath (this->vertices.front().toFloat());

        for (size_t i = 1; i < this->vertices.size(); ++i)
            path.lineTo (this->vertices[i].toFloat());

        path.closeSubPath();
        return path;
    }

    void stroke (juce::Graphics& g, float thickness)
    {
        g.strokePath (toPath(), juce::PathStrokeType (thickness));
    }
};

} // namespace zuvi
