#pragma once

#include <array>
#include <cstdint>

namespace tw {

// The numbers the C library's rand() gives after srand(seed), drawn from a sequence of
// the engine's own. rand() is shared with every library in the process (a sound
// driver's client draws from it while the device opens), so a game that must play the
// same on every machine draws from here instead. Copyable: a copy goes on from the
// same place, and assigning a saved copy back rewinds.
class Random {
public:
    // The largest number next() gives, as RAND_MAX.
    static constexpr int MAX = 2147483647;

    // Seed 1 is where an unseeded rand() starts.
    explicit Random(std::uint32_t seed = 1);

    // 0 to MAX.
    int next();

    // The sequence the game draws from: unseeded, so every run draws the same numbers.
    static Random& game();

private:
    // glibc's additive feedback generator: each value the sum of the ones 3 and 31
    // places back, kept in a ring of 31.
    static constexpr int DEGREE = 31;
    static constexpr int SEPARATION = 3;

    std::array<std::uint32_t, DEGREE> state{};
    int front = SEPARATION;
    int rear = 0;
};

}  // namespace tw
