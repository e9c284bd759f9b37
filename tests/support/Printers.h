#pragma once

#include <ostream>

#include "Vector.h"

// Readable failure messages for the engine's value types.
namespace tw {

inline void PrintTo(const Vector& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }

}  // namespace tw
