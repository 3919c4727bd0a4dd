/*
 * Turns a ratio kind into the factor by which GoldenRatio_Rectangle2D::subdivide() divides its
 * lengths.
 */
#include "drawing/GoldenRatio_Rectangle2D.h"

#include <cmath>

namespace zuvi
{

namespace
{
    // Computed once at load, in double precision, and used as single-precision factors.
    const float goldenRatio  = (float) ((1.0 + std::sqrt (5.0)) / 2.0);
    const float silverRatio  = (float) (1.0 + std::sqrt (2.0));
    const float squareRoot2  = (float) std::sqrt (2.0);
    const float squareRoot3  = (float) std::sqrt (3.0);
    const float goldenSquare = (float) ((3.0 + std::sqrt (5.0)) / 2.0);
}

float getDivisionRatio (int kind) noexcept
{
    switch (kind)
    {
        case 1:  return goldenRatio;
        case 2:  return silverRatio;
        case 3:  return squareRoot2;
        case 4:  return squareRoot3;
        case 5:  return goldenSquare;
        // A factor of 1 puts the first cut on the far edge: with l = 0 and r = 100, xa = 0 + 100 /
        // 1 = 100.
        default: return 1.0f;
    }
}

} // namespace zuvi
