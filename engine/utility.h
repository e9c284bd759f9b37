#pragma once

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

}  // namespace tw
