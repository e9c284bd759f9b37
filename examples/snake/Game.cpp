#include "Game.h"

#include <tallowick/ObjectList.h>
#include <tallowick/ViewObject.h>
#include <tallowick/WorldManager.h>

#include "Food.h"
#include "Snake.h"

namespace snake {

namespace {

tw::Object* wall(const char* sprite, tw::Vector position) {
    auto* wall = new tw::Object;
    wall->setType("Wall");
    (void)wall->setSprite(sprite);
    wall->setPosition(position);
    return wall;
}

}  // namespace

void startGame() {
    // Row 0 holds the score; the arena is rows 1 to 23 inside a wall.
    wall("wall-across", tw::Vector(40, 1));
    wall("wall-across", tw::Vector(40, 23));
    wall("wall-down", tw::Vector(0, 12));
    wall("wall-down", tw::Vector(79, 12));

    auto* score = new tw::ViewObject;
    score->setLabel(SCORE_LABEL);
    score->setBorder(false);
    score->setLocation(tw::ViewObjectLocation::TopLeft);
    score->setColor(tw::Color::YELLOW);

    new Snake(tw::Vector(40, 12));
    // The first bite is straight ahead; the rest are drawn at random.
    new Food(tw::Vector(46, 12));
}

void clearWorld() {
    tw::WorldManager& world = tw::WorldManager::getInstance();
    const tw::ObjectList objects = world.getObjects();
    for (int i = 0; i < objects.getCount(); i++) {
        world.markForDeletion(objects.at(i));
    }
}

}  // namespace snake
