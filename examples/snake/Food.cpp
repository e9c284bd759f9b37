#include "Food.h"

#include <tallowick/WorldManager.h>

namespace snake {

Food::Food(tw::Vector position) : random(16) {
    setType("Food");
    (void)setSprite("food");
    setBox(tw::Box(tw::Vector(-0.25f, -0.25f), 0.5f, 0.5f));
    setSolidness(tw::Solidness::PASSABLE);
    setPosition(position);
}

void Food::moveAway() {
    tw::WorldManager& world = tw::WorldManager::getInstance();
    // Inside the walls: columns 1 to 78, rows 2 to 22. The snake never fills the arena
    // in a game this size, so a free cell comes up soon.
    for (;;) {
        const tw::Vector where(static_cast<float>(1 + random.next() % 78),
                               static_cast<float>(2 + random.next() % 21));
        if (where != getPosition() && world.collisionsAt(this, where).getCount() == 0) {
            setPosition(where);
            return;
        }
    }
}

}  // namespace snake
