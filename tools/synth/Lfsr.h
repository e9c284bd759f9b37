#pragma once

#include <cstdint>

namespace synth {

// The noise channel's 15-bit shift register: the same sequence on every machine,
// where the C library's generators are not.
class Lfsr {
public:
    // Shifts once and returns the new output bit as +1 or -1.
    double step();

    // Where the register starts: a state from which the output stays close to as many
    // +1 as -1 over its first hundreds of steps. Started at 1, it gives mostly -1 for
    // hundreds of steps, and a low noise built on it starts far off centre.
    static constexpr std::uint16_t START = 11084;

private:
    std::uint16_t bits = START;
};

}  // namespace synth
