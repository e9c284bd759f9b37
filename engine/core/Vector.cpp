/*
 * Keeps the square root, and with it <cmath>, out of the header.
 */
#include "Vector.h"

#include <cmath>

namespace tw {

float Vector::length() const { return std::sqrt(x * x + y * y); }

}  // namespace tw
