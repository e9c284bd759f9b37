/*
 * Backs the default clock with the engine's own time and sleep functions.
 */
#include "Clock.h"

#include "utility.h"

namespace tw {

// The tw:: is needed: unqualified, the name would find this method and recurse without end.
long long Clock::currentMilliseconds() { return tw::currentMilliseconds(); }

void Clock::sleep(int milliseconds) { sleepMilliseconds(milliseconds); }

}  // namespace tw
