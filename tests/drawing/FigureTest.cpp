/*
 * Checks the points, hit tests and edge crossings of a triangle with integer coordinates and a
 * ring segment with float ones. The two make functions fill in the fields and call rebuild last,
 * since it derives the vertices, and for the ring also the pie, that the tests query. Angles are
 * in radians, start at the top and run clockwise, with y pointing down.
 */
#include "drawing/Figure_Circle_Double.h"
#include "drawing/Figure_Triangle.h"

#include <gtest/gtest.h>

namespace zuvi
{
namespace
{

using PointI = juce::Point<int>;

Figure_Triangle<int> makeTriangle (PointI centre, float radius, float rotation)
{
    Figure_Triangle<int> t;
    t.centre = centre;
    t.radius = radius;
    t.rotation = rotation;
    t.rebuild();
    return t;
}

// The ring is centred on (100, 100) between the radii 40 and 80, so its expected points can be
// read off as 100 plus or minus a distance.
Figure_Circle_Double<float> makeRing (int segments, float start, float end)
{
    Figure_Circle_Double<float> ring;
    ring.centre = { 100.0f, 100.0f };
    ring.radius = 80.0f;
    ring.innerRadius = 40.0f;
    ring.segments = segments;
    ring.startAngle = start;
    ring.endAngle = end;
    ring.rebuild();
    return ring;
}

TEST (TriangleFigure, VerticesAroundTheCentre)
{
    struct Case { PointI centre; float radius, rotation; std::vector<PointI> expected; };

    const auto quarter = juce::MathConstants<float>::halfPi;

    // The angle steps 2.0943952 and 4.1887903 lie just past 2 pi / 3 and 4 pi / 3, and the
    // offsets are truncated: the third vertex of the first case ends at y 29, not 30.
    for (const auto& c : { Case { { 20, 20 }, 20.0f, 0.0f, { { 20, 0 }, { 37, 30 }, { 3, 29 } } },
                           Case { { 0, 0 }, 10.0f, 0.0f, { { 0, -10 }, { 8, 5 }, { -8, 4 } } },
                           Case { { 50, 50 }, 10.0f, quarter, { { 60, 50 }, { 45, 58 }, { 46, 42 } } } })
    {
        // Second vertex of the first case: the offset (17.32, 10.0) becomes (17, 10), giving (37,
        // 30). Truncation goes towards zero on both sides of the centre: in the last case -8.66
        // becomes -8, so y is 42 and not 41.
        const auto t = makeTriangle (c.centre, c.radius, c.rotation);
        EXPECT_EQ (t.vertices, c.expected) << c.centre.toString() << " r " << c.radius;
    }
}

TEST (TriangleFigure, HitTestsAndTransformedHitTests)
{
    const auto t = makeTriangle ({ 20, 20 }, 20.0f, 0.0f);

    struct Case { PointI p; bool inside; };

    // The points sit close to the outline (20, 0), (37, 30), (3, 29): just below the tip, just
    // inside the lower left corner, just under the base and one pixel right of the lower right
    // corner.
    for (const auto c : { Case { { 20, 20 }, true }, Case { { 20, 1 }, true }, Case { { 5, 29 }, true },
                          Case { { 20, 31 }, false }, Case { { 2, 2 }, false }, Case { { 38, 30 }, false } })
        EXPECT_EQ (t.contains (c.p), c.inside) << c.p.toString();

    // Moved by (100, 0): the old inside point is out, the moved one in.
    const auto shift = juce::AffineTransform::translation (100.0f, 0.0f);
    // The transform moves the triangle and not the point, so (120, 20) hits where (20, 20) did
    // before.
    EXPECT_FALSE (t.contains (20, 20, shift));
    EXPECT_TRUE (t.contains (120, 20, shift));
    EXPECT_TRUE (t.contains (20, 20, juce::AffineTransform()));

    // Without vertices every point is contained.
    Figure_Triangle<int> empty;
    // rebuild has not run here, so a caller that tests hits before building the figure gets true
    // everywhere.
    EXPECT_TRUE (empty.contains (PointI (1000, -1000)));
}

TEST (TriangleFigure, IntersectionsAndContainsAny)
{
    const auto a = makeTriangle ({ 20, 20 }, 20.0f, 0.0f);

    struct Case { PointI centre; bool crosses; };

    // The triangle centred at (20, 45) has its tip at (20, 25), which pokes through the base near
    // y 30. At (20, 80) the tip is at y 60, well clear of it.
    for (const auto c : { Case { { 30, 20 }, true }, Case { { 100, 100 }, false }, Case { { 20, 45 }, true },
                          Case { { 20, 80 }, false } })
        EXPECT_EQ (a.intersects (makeTriangle (c.centre, 20.0f, 0.0f)), c.crosses) << c.centre.toString();

    // A triangle wholly inside another has no crossing edges.
    EXPECT_FALSE (a.intersects (makeTriangle ({ 20, 22 }, 4.0f, 0.0f)));

    EXPECT_TRUE (a.containsAny ({ { 500, 500 }, { 20, 20 } }));
    EXPECT_FALSE (a.containsAny ({ { 500, 500 }, { -1, -1 } }));
    // An empty list gives false, whereas a figure without vertices contains every point.
    EXPECT_FALSE (a.containsAny ({}));
}

TEST (TriangleFigure, ToPathIsClosedThroughTheVertices)
{
    auto t = makeTriangle ({ 20, 20 }, 20.0f, 0.0f);
    const auto path = t.toPath();

    EXPECT_EQ (path.getBounds(), juce::Rectangle<float> (3.0f, 0.0f, 34.0f, 30.0f));
    EXPECT_TRUE (path.contains (20.0f, 20.0f));
    // (4, 2) lies within the bounds but left of the slanted edge, so the path is more than its
    // bounding box.
    EXPECT_FALSE (path.contains (4.0f, 2.0f));
}

TEST (RingSegmentFigure, OneSegmentHasFourOutlinePointsAndAThreePointPie)
{
    // With one segment each arc has only its two end points. The outline runs along the outer arc
    // and returns along the inner one, while the pie starts at the centre and has outer points
    // only.
    const auto ring = makeRing (1, 0.0f, juce::MathConstants<float>::halfPi);

    // Angle 0 points up, a quarter turn points right.
    const std::vector<juce::Point<float>> outline { { 100, 60 }, { 100, 20 }, { 180, 100 }, { 140, 100 } };
    const std::vector<juce::Point<float>> pie { { 100, 100 }, { 100, 20 }, { 180, 100 } };

    // The sizes are asserted first because the loops below index both lists.
    ASSERT_EQ (ring.vertices.size(), outline.size());
    ASSERT_EQ (ring.pie.size(), pie.size());

    for (size_t i = 0; i < outline.size(); ++i)
    {
        EXPECT_NEAR (ring.vertices[i].x, outline[i].x, 1.0e-3f) << i;
        EXPECT_NEAR (ring.vertices[i].y, outline[i].y, 1.0e-3f) << i;
    }

    for (size_t i = 0; i < pie.size(); ++i)
    {
        EXPECT_NEAR (ring.pie[i].x, pie[i].x, 1.0e-3f) << i;
        EXPECT_NEAR (ring.pie[i].y, pie[i].y, 1.0e-3f) << i;
    }
}

TEST (RingSegmentFigure, PointCountsGrowWithTheSegments)
{
    for (const auto n : { 1, 2, 5, 12 })
    {
        const auto ring = makeRing (n, 0.0f, 1.0f);
        // n segments need n + 1 points per arc. The outline has two arcs and the pie has one arc
        // plus the centre, so n = 5 gives 12 and 7 points.
        EXPECT_EQ (ring.vertices.size(), (size_t) (2 * n + 2)) << n;
        EXPECT_EQ (ring.pie.size(), (size_t) (n + 2)) << n;
    }
}

TEST (RingSegmentFigure, HitTestsBetweenTheRadii)
{
    const auto ring = makeRing (4, 0.0f, juce::MathConstants<float>::halfPi);

    // The middle angle of the quarter points up-right: 45 degrees.
    const auto at = [] (float distance)
    {
        const auto a = juce::MathConstants<float>::pi / 4.0f;
        // For a distance of 60 the offset is 42.43 on each axis, which gives (142, 57) after
        // truncation.
        return PointI ((int) (100.0f + distance * std::sin (a)), (int) (100.0f - distance * std::cos (a)));
    };

    struct Case { PointI p; bool inside; };

    for (const auto c : { Case { { 100, 100 }, false },       // the centre lies within the inner radius
                          Case { at (60.0f), true },           // midway between the radii
                          Case { at (30.0f), false },          // within the inner circle
                          Case { at (85.0f), false },          // beyond the outer arc
                          Case { { 60, 60 }, false } })        // another quarter
        EXPECT_EQ (ring.contains (c.p), c.inside) << c.p.toString();

    // Rotated by half a turn about the centre, the hit moves to the opposite quarter.
    const auto halfTurn = juce::AffineTransform::rotation (juce::MathConstants<float>::pi, 100.0f, 100.0f);
    const auto mid = at (60.0f);
    EXPECT_FALSE (ring.contains (mid.x, mid.y, halfTurn));
    // Subtracting from 200 mirrors a point through the centre (100, 100): (142, 57) becomes (58,
    // 143). The centre itself does not move under the rotation and stays in the hole.
    EXPECT_TRUE (ring.contains (200 - mid.x, 200 - mid.y, halfTurn));
    EXPECT_FALSE (ring.contains (100, 100, halfTurn));
}

TEST (RingSegmentFigure, NeighbouringSegmentsTouchAndDistantOnesDoNot)
{
    const auto quarter = juce::MathConstants<float>::halfPi;
    const auto first = makeRing (3, 0.0f, quarter);
    const auto next = makeRing (3, quarter, 2.0f * quarter);
    // This segment runs from 198 to 252 degrees, which leaves a gap of 108 degrees to the first
    // one on either side.
    const auto opposite = makeRing (3, 2.2f * quarter, 2.8f * quarter);

    // The two share the straight edge at a quarter turn, and touching counts as intersecting.
    EXPECT_TRUE (first.intersects (next));
    EXPECT_FALSE (first.intersects (opposite));
}

} // namespace
} // namespace zuvi
