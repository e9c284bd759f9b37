/*
 * Sets the keyboard type; a key inserted before C or DIGIT0 stops the build.
 */
#include "EventKeyboard.h"

#include "Constants.h"

namespace tw {

EventKeyboard::EventKeyboard() { setType(EVENT_TYPE_KEYBOARD); }

static_assert(static_cast<int>(Key::C) == 33, "letters start at 31");
static_assert(static_cast<int>(Key::DIGIT0) == 66, "DIGIT0 follows DIGIT9");

}  // namespace tw
