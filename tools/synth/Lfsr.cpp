/*
 * Shifts right, feeding the exclusive or of the two lowest bits in at bit 14.
 */
#include "Lfsr.h"

namespace synth {

double Lfsr::step() {
    const std::uint16_t feedback = (bits ^ (bits >> 1)) & 1u;
    bits = static_cast<std::uint16_t>((bits >> 1) | (feedback << 14));
    return (bits & 1u) != 0 ? 1.0 : -1.0;
}

}  // namespace synth
