#pragma once

#include <array>
#include <cstdint>

namespace tw {

// The numbers the C library's rand() gives after srand(seed), drawn from a sequence of
// the engine's own. rand() is shared with every library in the process (a sound
// driver's client draws from it while the device opens), so a game that must play the
// same on every machine draws from here instead. Copyable: a copy goes on from the
// same place, and assigning a saved copy back rewinds. A game keeps a sequence of its own
// beside game(), e.g. `tw::Random dice(seed);`, seeded as it likes (from its demo to
// replay the same, from the clock to play differently each run); drawing from it never
// moves game().
class Random {
public:
    // The largest number next() gives, as RAND_MAX.
    static constexpr int MAX = 2147483647;

    // Seed 1 is where an unseeded rand() starts.
    explicit Random(std::uint32_t seed = 1);

    // 0 to MAX.
    int next();
    // A number from low to high, both included, each as likely as the others; the bounds
    // may come in either order. A span of at most MAX + 1 numbers takes one or more
    // draws of next() (a draw past the last whole multiple of the span is thrown away),
    // a wider one two or more.
    int between(int low, int high);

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
