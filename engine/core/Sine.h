#pragma once

namespace tw {

// The sine of x in radians, computed by the engine itself from plain double arithmetic,
// so that it gives the very same bits on every platform and compiler (the C libraries'
// sin() differ in the last bit now and then): what a game's rules or pictures depend on
// stays the same everywhere, in a demo too. Within 1 ulp of the true sine for |x| below
// about 1.6 million (2^20 times pi/2); beyond that it is the C library's sin().
double sine(double x);

}  // namespace tw
