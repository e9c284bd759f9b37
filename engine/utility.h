#pragma once

namespace tw {

// The local time of day as "hh:mm:ss", in a static buffer valid until the next call.
const char* getTimeString();

// Milliseconds on a steady clock: never goes backwards, whatever the wall clock does.
long long currentMilliseconds();

// Blocks the calling thread for a whole number of milliseconds; 0 or less only yields.
void sleepMilliseconds(int milliseconds);

}  // namespace tw
