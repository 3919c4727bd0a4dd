#pragma once

#include "drawing/Figure_Triangle.h"

namespace zuvi
{

/** Adds the segment count and the start and end angles (radians; 0 points straight up) of a
    circular figure.
*/
template <typename T>
class Figure_Circle  : public Figure_Triangle<T>
{
public:
    int segments = 1;
    float startAngle = 0.0f;
    float endAngle = 6.2831855f;
};

} // namespace zuvi
