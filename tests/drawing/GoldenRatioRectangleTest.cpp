/*
 * Checks how a rectangle is cut repeatedly by a ratio into a numbered table of fifteen smaller
 * ones. The tests build a rectangle, in some cases change its kind or edges, then ask getSub for
 * entries and compare their edges as integer arrays. The kind selects the ratio and the ratio
 * places the cuts, so a change to either shows up as moved edges.
 */
#include "drawing/GoldenRatio_Rectangle2D.h"

#include <gtest/gtest.h>

namespace zuvi
{
namespace
{

using Edges = std::array<int, 4>;

Edges edgesOf (const Rectangle_2D<int>& r)
{
    return { r.left, r.top, r.right, r.bottom };
}

TEST (GoldenRatioRectangle, TheFifteenEntriesOfAGoldenRectangle)
{
    // 1000 / 1.618 is 618.03 and gives XA 618, while 618 / 1.618 is 381.95 and still gives YA 381:
    // fractions are dropped, not rounded.
    GoldenRatio_Rectangle2D<int> rect (juce::Rectangle<int> (0, 0, 1000, 618));

    // The cuts: XA 618, YA 381, XB 763, YB 472, XC 708, YC 437, XD 729.
    const Edges expected[] = {
        { 0, 0, 1000, 618 },   { 0, 0, 618, 618 },     { 618, 0, 1000, 618 },  { 618, 0, 1000, 381 },
        { 618, 381, 1000, 618 }, { 618, 381, 763, 618 }, { 618, 381, 763, 618 }, { 618, 381, 763, 472 },
        { 618, 472, 763, 618 }, { 618, 381, 708, 472 }, { 708, 381, 763, 472 }, { 708, 381, 763, 437 },
        { 708, 437, 763, 472 }, { 729, 437, 763, 472 }, { 729, 437, 763, 472 }
    };

    for (int i = 1; i <= 15; ++i)
        EXPECT_EQ (edgesOf (rect.getSub (i)), expected[i - 1]) << "entry " << i;

    EXPECT_EQ (rect.getNumSubs(), 15u);
}

TEST (GoldenRatioRectangle, IndicesPastTheEndGiveTheWholeRectangle)
{
    GoldenRatio_Rectangle2D<int> rect (juce::Rectangle<int> (10, 20, 300, 200));

    // The constructor took x, y, width and height, so the right edge is 10 + 300 and the bottom 20
    // + 200. The parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ (edgesOf (rect.getSub (16)), (Edges { 10, 20, 310, 220 }));
    EXPECT_EQ (edgesOf (rect.getSub (100)), edgesOf (rect.getSub (1)));
    EXPECT_EQ (edgesOf (rect.getSub (7)), edgesOf (rect.getSub (6)));
    EXPECT_EQ (edgesOf (rect.getSub (15)), edgesOf (rect.getSub (14)));

    // Entries are copies with lists of their own, not yet subdivided.
    auto sub = rect.getSub (3);
    EXPECT_EQ (sub.getNumSubs(), 0u);
    EXPECT_EQ (sub.getKind(), 1);
    EXPECT_EQ (edgesOf (sub.getSub (2)).at (0), sub.left);
}

TEST (GoldenRatioRectangle, KindZeroCutsOnTheFarEdges)
{
    GoldenRatio_Rectangle2D<int> rect (juce::Rectangle<int> (0, 0, 400, 300));
    rect.setKind (0);

    // Kind 0 has ratio 1, so the first cuts fall at 400 / 1 and 300 / 1: entry 2 is the whole and
    // entries 3 and 5 keep no extent.
    EXPECT_EQ (edgesOf (rect.getSub (2)), (Edges { 0, 0, 400, 300 }));
    EXPECT_EQ (rect.getSub (3).getWidth(), 0);
    EXPECT_EQ (rect.getSub (4).getHeight(), 300);
    EXPECT_EQ (rect.getSub (5).getHeight(), 0);
}

TEST (GoldenRatioRectangle, RatiosByKind)
{
    struct Case { int kind; float ratio; };

    for (const auto c : { Case { 1, 1.618034f }, Case { 2, 2.414214f }, Case { 3, 1.414214f },
                          Case { 4, 1.732051f }, Case { 5, 2.618034f }, Case { 0, 1.0f }, Case { 6, 1.0f } })
        EXPECT_NEAR (getDivisionRatio (c.kind), c.ratio, 1.0e-6f) << c.kind;
}

TEST (GoldenRatioRectangle, SetSubdividesAtOnceAndSwappedEdgesAreOrdered)
{
    GoldenRatio_Rectangle2D<int> rect;
    rect.set (0, 0, 1000, 618);
    EXPECT_EQ (rect.getNumSubs(), 15u);
    EXPECT_EQ (edgesOf (rect.getSub (8)), (Edges { 618, 381, 763, 472 }));

    GoldenRatio_Rectangle2D<int> swapped;
    // Writing the fields bypasses set, so getSub itself has to order the edges and subdivide.
    swapped.left = 1000; swapped.right = 0; swapped.top = 618; swapped.bottom = 0;
    EXPECT_EQ (edgesOf (swapped.getSub (8)), (Edges { 618, 381, 763, 472 }));

    Rectangle_2D<int> plain;
    plain.set (5, 6, 7, 8);
    EXPECT_EQ (edgesOf (plain), (Edges { 5, 6, 12, 14 }));
}

} // namespace
} // namespace zuvi
