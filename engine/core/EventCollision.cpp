/*
 * Fills in both objects and the position; the class has no setters for them.
 */
#include "EventCollision.h"

#include "Constants.h"

namespace tw {

EventCollision::EventCollision(Object* obj1, Object* obj2, Vector position)
    : position(position), obj1(obj1), obj2(obj2) {
    setType(EVENT_TYPE_COLLISION);
}

}  // namespace tw
