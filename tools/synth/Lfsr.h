#pragma once

#include <cstdint>

namespace synth {

// The noise channel's 15-bit shift register: the same sequence on every machine,
// where the C library's generators are not.
class Lfsr {
public:
    // Shifts once and returns the new output bit as +1 or -1.
    double step();

private:
    std::uint16_t bits = 1;
};

}  // namespace synth
