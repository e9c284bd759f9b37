#pragma once

namespace tw {

// The game loop's source of time. The default reads the steady clock and really
// sleeps; a test hands the game manager a clock of its own to script frame times.
class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds from some fixed point; the default's never go backwards.
    virtual long long currentMilliseconds();
    // Waits a whole number of milliseconds; 0 or less only yields.
    virtual void sleep(int milliseconds);
};

}  // namespace tw
