#pragma once

#include "Event.h"
#include "Vector.h"

namespace tw {

class Object;

// Sent to the moving object (obj1) and then to the object it ran into (obj2).
class EventCollision : public Event {
public:
    // A collision of obj1, moving to position, with obj2.
    EventCollision(Object* obj1, Object* obj2, Vector position);

    // The object that moved.
    Object* getObject1() const { return obj1; }
    // The object it ran into.
    Object* getObject2() const { return obj2; }
    // Where the moving object was about to go.
    Vector getPosition() const { return position; }

private:
    Vector position;
    Object* obj1;
    Object* obj2;
};

}  // namespace tw
