#pragma once

#include "Vector.h"

namespace tw {

// An axis-aligned rectangle in cells: top-left corner and extents.
class Box {
public:
    Box() = default;
    // A box with its top-left corner and its extents to the right and downwards.
    Box(Vector top_left, float across, float down)
        : corner(top_left), horizontal(across), vertical(down) {}

    // The top-left corner, in cells.
    Vector getCorner() const { return corner; }
    void setCorner(Vector new_corner) { corner = new_corner; }
    // The extent to the right, in cells.
    float getHorizontal() const { return horizontal; }
    void setHorizontal(float extent) { horizontal = extent; }
    // The extent downwards, in cells.
    float getVertical() const { return vertical; }
    void setVertical(float extent) { vertical = extent; }

private:
    Vector corner;
    float horizontal = 0.0f;
    float vertical = 0.0f;
};

namespace detail {
inline bool overlaps(float a, float a_extent, float b, float b_extent) {
    return (b <= a && a <= b + b_extent) || (a <= b && b <= a + a_extent);
}
}  // namespace detail

// Closed intervals: boxes that only touch along an edge or at a corner intersect.
// Any comparison with a NaN is false, so a NaN box meets nothing. Inline: the
// world's collision scan calls it for every pair of mover and object.
inline bool intersects(const Box& a, const Box& b) {
    return detail::overlaps(a.getCorner().x, a.getHorizontal(), b.getCorner().x, b.getHorizontal()) &&
           detail::overlaps(a.getCorner().y, a.getVertical(), b.getCorner().y, b.getVertical());
}

}  // namespace tw
