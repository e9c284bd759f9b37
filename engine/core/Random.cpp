/*
 * Produces a repeatable sequence from a ring of words that the constructor fills from the seed.
 * next() changes one word and steps both indexes, and between() maps such draws onto a range. Each
 * draw, even one that between() throws away, moves the sequence on, so the number and order of
 * calls decide what follows.
 */
#include "Random.h"

#include <utility>

namespace tw {

Random::Random(std::uint32_t seed) {
    // As srand(): seed 0 counts as 1, the ring filled by a Lehmer generator, then the
    // first 310 sums thrown away.
    if (seed == 0) {
        seed = 1;
    }
    auto word = static_cast<std::int32_t>(seed);
    state[0] = static_cast<std::uint32_t>(word);
    for (int i = 1; i < DEGREE; i++) {
        // 16807 * word % 2147483647 without overflow (Schrage's method).
        const std::int32_t high = word / 127773;
        const std::int32_t low = word % 127773;
        // For word 127773, high is 1 and low is 0, giving -2836; adding the modulus below makes it
        // 2147480811.
        word = 16807 * low - 2836 * high;
        if (word < 0) {
            word += 2147483647;
        }
        state[i] = static_cast<std::uint32_t>(word);
    }
    for (int i = 0; i < 10 * DEGREE; i++) {
        (void)next();
    }
}

int Random::next() {
    // The unsigned sum wraps on overflow; dropping its lowest bit leaves 0 to MAX.
    state[front] += state[rear];
    const auto result = static_cast<int>(state[front] >> 1);
    front = (front + 1) % DEGREE;
    rear = (rear + 1) % DEGREE;
    return result;
}

int Random::between(int low, int high) {
    if (low > high) {
        std::swap(low, high);
    }
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1;
    // One draw gives 2^31 equally likely values, two give 2^62.
    const bool wide = span > static_cast<std::uint64_t>(MAX) + 1;
    const std::uint64_t values = wide ? std::uint64_t{1} << 62 : std::uint64_t{1} << 31;
    // For 1 to 6 the span is 6 and 2^31 % 6 is 2, so the two highest draws are repeated; keeping
    // them would favour 1 and 2.
    const std::uint64_t limit = values - values % span;
    std::uint64_t drawn = 0;
    do {
        drawn = static_cast<std::uint64_t>(next());
        if (wide) {
            drawn = drawn << 31 | static_cast<std::uint64_t>(next());
        }
    } while (drawn >= limit);
    return static_cast<int>(static_cast<std::int64_t>(low) +
                            static_cast<std::int64_t>(drawn % span));
}

Random& Random::game() {
    static Random sequence;
    return sequence;
}

}  // namespace tw
