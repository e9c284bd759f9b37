#include "Snake.h"

#include <tallowick/Constants.h>
#include <tallowick/EventCollision.h>
#include <tallowick/EventKeyboard.h>
#include <tallowick/EventView.h>
#include <tallowick/ResourceManager.h>
#include <tallowick/WorldManager.h>

#include "Food.h"
#include "Game.h"
#include "GameOver.h"

namespace snake {

namespace {

// The sprites are one cell; a box a little smaller keeps neighbouring cells, whose
// boxes would touch, from colliding.
void shrinkBox(tw::Object& object) {
    object.setBox(tw::Box(tw::Vector(-0.25f, -0.25f), 0.5f, 0.5f));
}

}  // namespace

Snake::Snake(tw::Vector start) {
    setType("Snake");
    (void)setSprite("head");
    shrinkBox(*this);
    setPosition(start);
    // Solid but never stopped: it is told of what it runs into and decides itself.
    setSolidness(tw::Solidness::PASSABLE);
}

int Snake::eventHandler(const tw::Event* event) {
    if (event->getType() == tw::EVENT_TYPE_STEP) {
        if (!dead && ++frames % FRAMES_PER_MOVE == 0) {
            move();
        }
        return 1;
    }
    if (event->getType() == tw::EVENT_TYPE_KEYBOARD) {
        const auto* key = static_cast<const tw::EventKeyboard*>(event);
        if (key->getAction() != tw::KeyAction::PRESSED) {
            return 0;
        }
        switch (key->getKey()) {
            case tw::Key::LEFT_ARROW:
                steer(tw::Vector(-1, 0));
                return 1;
            case tw::Key::RIGHT_ARROW:
                steer(tw::Vector(1, 0));
                return 1;
            case tw::Key::UP_ARROW:
                steer(tw::Vector(0, -1));
                return 1;
            case tw::Key::DOWN_ARROW:
                steer(tw::Vector(0, 1));
                return 1;
            default:
                return 0;
        }
    }
    if (event->getType() == tw::EVENT_TYPE_COLLISION) {
        const auto* collision = static_cast<const tw::EventCollision*>(event);
        tw::Object* other = collision->getObject2();
        if (other->getType() == "Food") {
            static_cast<Food*>(other)->moveAway();
            growth++;
            points++;
            tw::Sound* bite = tw::ResourceManager::getInstance().getSound("bite");
            if (bite != nullptr) {
                bite->play(false);
            }
            const tw::EventView score(SCORE_LABEL, 1, true);
            (void)tw::WorldManager::getInstance().onEvent(&score);
        } else {
            die(other->getType() == "Wall" ? "the wall" : "its body");
        }
        return 1;
    }
    return 0;
}

void Snake::steer(tw::Vector new_heading) {
    if (new_heading + moved != tw::Vector(0, 0)) {
        heading = new_heading;
    }
}

void Snake::move() {
    const tw::Vector from = getPosition();
    // The move tells of walls, body and food on the way; a collision may end the game.
    (void)tw::WorldManager::getInstance().tryMove(this, from + heading);
    moved = heading;
    if (dead) {
        return;
    }
    // The body follows: the last segment jumps to where the head was.
    if (growth > 0) {
        auto* segment = new tw::Object;
        segment->setType("Body");
        (void)segment->setSprite("body");
        shrinkBox(*segment);
        segment->setSolidness(tw::Solidness::PASSABLE);
        body.insert(body.begin(), segment);
        growth--;
    } else if (!body.empty()) {
        body.insert(body.begin(), body.back());
        body.pop_back();
    }
    if (!body.empty()) {
        body.front()->setPosition(from);
    }
}

void Snake::die(const char* obstacle) {
    if (dead) {
        return;
    }
    dead = true;
    new GameOver(points, obstacle);
}

}  // namespace snake
