#pragma once

#include <string>

namespace tw {

// The local time of day as "hh:mm:ss", in a static buffer valid until the next call.
const char* getTimeString();

// Milliseconds on a steady clock: never goes backwards, whatever the wall clock does.
long long currentMilliseconds();

// Ask for and give back a 1-millisecond timer resolution for the game's run; 0 on
// success. Linux timers already sleep to the millisecond, so both only say yes.
int beginTimerResolution();
// Gives back the resolution asked for with beginTimerResolution(); 0 on success.
int endTimerResolution();

// a + b, held at the largest or smallest int where the sum would pass it: counters
// and displayed values stop at their limit instead of overflowing.
int saturatingAdd(int a, int b);

// Blocks the calling thread for a whole number of milliseconds; 0 or less only yields.
void sleepMilliseconds(int milliseconds);

// The bytes between double quotes and on one line, whatever they hold, for a message
// that shows what a file said: a quote, a backslash, a tab, a newline and a carriage
// return escaped as in C, any other byte outside printable ASCII as a backslash, an x
// and two hex digits.
std::string quoted(const std::string& bytes);

}  // namespace tw
