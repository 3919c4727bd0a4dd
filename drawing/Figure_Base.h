#pragma once

#include <juce_graphics/juce_graphics.h>

#include <utility>
#include <vector>

namespace zuvi
{

/**
    A polygon held as a vertex list, rebuilt by subclasses from a centre, radius and rotation,
    that can be hit-tested and intersected with other figures.

    Owners set the parameters by writing the public members and then call rebuild(). The hit
    test asks whether a point lies on the same side of every edge, which is exact for convex
    figures; a figure without vertices contains every point.
*/
template <typename T>
class Figure_Base
{
public:
    using PointType = juce::Point<T>;
    using Edge = std::pair<PointType, PointType>;

    virtual ~Figure_Base() = default;

    /** Recomputes the vertex list from the parameters. */
    virtual void rebuild() {}

    virtual PointType getCentre() const     { return centre; }

    virtual bool contains (juce::Point<int> p) const
    {
        return isOnSameSideOfAllEdges (vertices, p.toFloat());
    }

    /** True if any edge of this figure crosses any edge of the other. */
    virtual bool intersects (const Figure_Base<T>& other) const
    {
        for (const auto& mine : getEdges())
            for (const auto& theirs : other.getEdges())
                if (segmentsCross (mine, theirs))
                    return true;

        return false;
    }

    /** True if contains() holds for at least one of the points. */
    virtual bool containsAny (const std::vector<PointType>& points) const
    {
        for (const auto& p : points)
            if (contains (p.toInt()))
                return true;

        return false;
    }

    /** Hit test against the figure mapped through t. */
    virtual bool contains (int x, int y, const juce::AffineTransform& t) const
    {
        if (t.isIdentity())
            return contains (juce::Point<int> (x, y));

        return isOnSameSideOfAllEdges (transformed (vertices, t), juce::Point<float> ((float) x, (float) y));
    }

    virtual float getRadius() const         { return radius; }

    virtual void setRadius (float newRadius, bool rebuildNow)
    {
        radius = newRadius;

        if (rebuildNow)
            rebuild();
    }

    /** The edges, from vertex i to vertex (i + 1) mod n. */
    std::vector<Edge> getEdges() const
    {
        std::vector<Edge> edges;
        const auto n = vertices.size();
        edges.reserve (n);

        for (size_t i = 0; i < n; ++i)
            edges.emplace_back (vertices[i], vertices[(i + 1) % n]);

        return edges;
    }

    std::vector<PointType> vertices;
    PointType centre;
    float radius = 10.0f;
    float rotation = 0.0f;

protected:
    /** The points mapped through t, converted back to T (integers are truncated). */
    static std::vector<PointType> transformed (const std::vector<PointType>& points, const juce::AffineTransform& t)
    {
        std::vector<PointType> result;
        result.reserve (points.size());

        for (const auto& p : points)
        {
            const auto mapped = p.toFloat().transformedBy (t);
            result.emplace_back (static_cast<T> (mapped.x), static_cast<T> (mapped.y));
        }

        return result;
    }

    /** The same-side test: p is inside when it lies on the same side of every edge (a point
        on an edge counts with the non-negative side).
    */
    static bool isOnSameSideOfAllEdges (const std::vector<PointType>& polygon, juce::Point<float> p)
    {
        const auto m = (int) polygon.size();
        int count = 0;

        for (int i = 0; i < m; ++i)
        {
            const auto a = polygon[(size_t) i].toFloat();
            const auto b = polygon[(size_t) ((i + 1) % m)].toFloat();
            const auto c = (p.y - a.y) * (b.x - a.x) - (b.y - a.y) * (p.x - a.x);
            count += (c < 0.0f) ? 1 : -1;
        }

        return count == m || count == -m;
    }

    static bool segmentsCross (const Edge& first, const Edge& second)
    {
        const auto x1 = (double) first.first.x,  y1 = (double) first.first.y;
        const auto x2 = (double) first.second.x, y2 = (double) first.second.y;
        const auto x3 = (double) second.first.x,  y3 = (double) second.first.y;
        const auto x4 = (double) second.second.x, y4 = (double) second.second.y;

        const auto d = (x2 - x1) * (y4 - y3) - (y2 - y1) * (x4 - x3);
        const auto u = (y1 - y3) * (x4 - x3) - (x1 - x3) * (y4 - y3);
        const auto v = (y1 - y3) * (x2 - x1) - (x1 - x3) * (y2 - y1);

        JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wfloat-equal")
        if (d == 0.0)
            return u == 0.0 && v == 0.0;
        JUCE_END_IGNORE_WARNINGS_GCC_LIKE

        const auto s = u / d, r = v / d;
        return s >= 0.0 && s <= 1.0 && r >= 0.0 && r <= 1.0;
    }
};

} // namespace zuvi
