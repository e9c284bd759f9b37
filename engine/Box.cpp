/*
 * Tests two boxes for contact by requiring their spans to overlap on both axes.
 */
#include "Box.h"

namespace tw {

namespace {

bool overlaps(float a, float a_extent, float b, float b_extent) {
    // The later start must lie within the other span: a = 3 meets b = 1 with extent 2.
    return (b <= a && a <= b + b_extent) || (a <= b && b <= a + a_extent);
}

}  // namespace

bool intersects(const Box& a, const Box& b) {
    return overlaps(a.getCorner().x, a.getHorizontal(), b.getCorner().x, b.getHorizontal()) &&
           overlaps(a.getCorner().y, a.getVertical(), b.getCorner().y, b.getVertical());
}

}  // namespace tw
