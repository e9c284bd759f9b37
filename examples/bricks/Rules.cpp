/*
 * Runs a brick-breaking game on step and keyboard events. Table builds the bricks, paddle and ball
 * and keeps the score, the balls left and the message. Ball tests its next cell for collisions and
 * reports broken bricks and losses to Table, which rests the ball again or ends the game by
 * setting its ball pointer to null. Sprites must be loaded first, as the constructors ignore a
 * failed setSprite.
 */
#include "Rules.h"

#include <tallowick/Constants.h>
#include <tallowick/EventKeyboard.h>
#include <tallowick/EventStep.h>
#include <tallowick/GameManager.h>
#include <tallowick/InputManager.h>
#include <tallowick/ObjectList.h>
#include <tallowick/ResourceManager.h>
#include <tallowick/Text.h>
#include <tallowick/WorldManager.h>

#include <string>

namespace bricks {

namespace {

// Top row first; newGame's row loop and brick count must match the number of names.
const char* const BRICK_ROWS[] = {"brick-red", "brick-yellow", "brick-green", "brick-cyan"};
constexpr int FIRST_BRICK_ROW = 3;
constexpr int BRICKS_PER_ROW = 12;
constexpr int BRICK_WIDTH = 6;
constexpr int PADDLE_HALF_WIDTH = 4;

// A box over the cells the sprite of that width covers, a quarter cell in from their
// edges, so that objects in neighbouring cells do not meet.
void shrinkBox(tw::Object& object, int width) {
    // The integer division suits odd and even widths: a brick of 6 spans -3.25 to 2.25 around its
    // position, the paddle of 9 spans -4.25 to 4.25.
    object.setBox(tw::Box(tw::Vector(-static_cast<float>(width / 2) - 0.25f, -0.25f),
                          static_cast<float>(width) - 0.5f, 0.5f));
}

bool isStep(const tw::Event* event) {
    return event->getType() == tw::EVENT_TYPE_STEP;
}

// The key released, or NO_KEY for any other event.
tw::Key releasedKey(const tw::Event* event) {
    if (event->getType() != tw::EVENT_TYPE_KEYBOARD) {
        return tw::Key::NO_KEY;
    }
    const auto* key = static_cast<const tw::EventKeyboard*>(event);
    return key->getAction() == tw::KeyAction::RELEASED ? key->getKey() : tw::Key::NO_KEY;
}

}  // namespace

int loadSprites() {
    tw::ResourceManager& resources = tw::ResourceManager::getInstance();
    for (const char* sprite :
         {"brick-red", "brick-yellow", "brick-green", "brick-cyan", "paddle", "ball"}) {
        if (resources.loadSprite(std::string("sprites/") + sprite + "-spr.txt", sprite) != 0) {
            return -1;
        }
    }
    return 0;
}

Brick::Brick(const char* sprite, tw::Vector at) {
    // Ball::step tells bricks from the paddle by these type strings, so both places must agree.
    setType("Brick");
    (void)setSprite(sprite);
    shrinkBox(*this, BRICK_WIDTH);
    setSolidness(tw::Solidness::PASSABLE);
    setPosition(at);
}

Paddle::Paddle() {
    setType("Paddle");
    (void)setSprite("paddle");
    shrinkBox(*this, 2 * PADDLE_HALF_WIDTH + 1);
    setSolidness(tw::Solidness::PASSABLE);
    setPosition(tw::Vector(COLUMNS / 2, PADDLE_ROW));
}

int Paddle::eventHandler(const tw::Event* event) {
    if (!isStep(event)) {
        return 0;
    }
    const tw::InputManager& input = tw::InputManager::getInstance();
    tw::Vector at = getPosition();
    // The limits keep the whole paddle on screen: its centre stops at column 4, the left end in 0,
    // and at 75, the right end in 79.
    if (input.isKeyDown(tw::Key::LEFT_ARROW) && at.x > PADDLE_HALF_WIDTH) {
        at.x -= 1;
    }
    if (input.isKeyDown(tw::Key::RIGHT_ARROW) && at.x < COLUMNS - 1 - PADDLE_HALF_WIDTH) {
        at.x += 1;
    }
    setPosition(at);
    return 1;
}

Ball::Ball(Table& owner) : table(owner) {
    setType("Ball");
    (void)setSprite("ball");
    shrinkBox(*this, 1);
    setSolidness(tw::Solidness::PASSABLE);
    // Drawn after the paddle, which it rests on.
    setAltitude(3);
}

void Ball::rest(const Paddle& paddle) {
    resting = true;
    const tw::Vector at = paddle.getPosition();
    setPosition(tw::Vector(at.x, at.y - 1));
}

void Ball::serve(int side) {
    resting = false;
    across = side;
    // A lost ball was falling, so it has to be turned upward again.
    down = -1;
    frames = 0;
}

int Ball::eventHandler(const tw::Event* event) {
    if (!isStep(event) || resting) {
        return 0;
    }
    // A cell every other frame.
    if (frames++ % 2 == 0) {
        step();
    }
    return 1;
}

void Ball::step() {
    const tw::Vector at = getPosition();
    tw::Vector next(at.x + static_cast<float>(across), at.y + static_cast<float>(down));
    // From column 0 heading left, next.x would be -1; the ball turns and aims for column 1 in the
    // same step. The ceiling works alike, from row 2 to row 3.
    if (next.x < 0 || next.x >= COLUMNS) {
        across = -across;
        next.x = at.x + static_cast<float>(across);
    }
    if (next.y < 2) {
        down = -down;
        next.y = at.y + static_cast<float>(down);
    }
    // Row 23, under the paddle, is still in play; heading for row 24 loses the ball. Without the
    // return, setPosition below would undo the rest that ballLost may have given it.
    if (next.y > PADDLE_ROW + 1) {
        table.ballLost();
        return;
    }
    tw::WorldManager& world = tw::WorldManager::getInstance();
    const tw::ObjectList hits = world.collisionsAt(this, next);
    bool bounced = false;
    for (int i = 0; i < hits.getCount(); i++) {
        tw::Object* hit = hits.at(i);
        // A brick already marked is passed over, so it cannot score or be counted off twice.
        if (hit->getType() == "Brick" && !world.isMarkedForDeletion(hit)) {
            world.markForDeletion(hit);
            table.brickBroken();
            bounced = true;
        } else if (hit->getType() == "Paddle") {
            // The paddle's ends send the ball back the way it came.
            const float offset = next.x - hit->getPosition().x;
            // Offsets -4 and -3 send the ball left, 3 and 4 right; the five cells between keep its
            // sideways direction.
            if (offset <= -PADDLE_HALF_WIDTH + 1) {
                across = -1;
            } else if (offset >= PADDLE_HALF_WIDTH - 1) {
                across = 1;
            }
            bounced = true;
        }
    }
    // After a hit the ball only turns and stays in its cell until its next step.
    if (bounced) {
        down = -down;
        return;
    }
    setPosition(next);
}

Table::Table(unsigned int seed) : dice(seed) {
    setType("Table");
    setSolidness(tw::Solidness::GHOST);
    setAltitude(tw::MAX_ALTITUDE_LEVEL);
    newGame();
}

void Table::newGame() {
    for (int row = 0; row < 4; row++) {
        for (int i = 0; i < BRICKS_PER_ROW; i++) {
            // Centres run from 7 to 73, so a row covers columns 4 to 75, with four free at each
            // wall.
            new Brick(BRICK_ROWS[row], tw::Vector(static_cast<float>(7 + BRICK_WIDTH * i),
                                                  static_cast<float>(FIRST_BRICK_ROW + row)));
        }
    }
    bricks = 4 * BRICKS_PER_ROW;
    paddle = new Paddle;
    ball = new Ball(*this);
    ball->rest(*paddle);
    score = 0;
    balls = BALLS;
    message = "Space serves the ball";
}

int Table::eventHandler(const tw::Event* event) {
    if (isStep(event)) {
        // Repeated at each step, this makes an unserved ball follow the paddle.
        if (ball != nullptr && ball->isResting()) {
            ball->rest(*paddle);
        }
        return 0;
    }
    const tw::Key key = releasedKey(event);
    if (key == tw::Key::ESCAPE) {
        tw::GameManager::getInstance().setGameOver();
        return 1;
    }
    if (key != tw::Key::SPACE) {
        return 0;
    }
    if (ball == nullptr) {
        // The game is over: the next one on a table of its own, the dice going on.
        tw::WorldManager::getInstance().clear();
        auto* next = new Table;
        // Building a table draws no dice, so copying them in afterwards still continues the old
        // sequence.
        next->dice = dice;
        return 1;
    }
    if (ball->isResting()) {
        ball->serve(dice.between(0, 1) == 0 ? -1 : 1);
        message.clear();
    }
    return 1;
}

void Table::brickBroken() {
    score += BRICK_POINTS;
    // The count starts at 48, so a cleared table scores 480. The null ball makes the next Space
    // start a new game.
    if (--bricks == 0) {
        message = "Cleared! Space plays again";
        tw::WorldManager::getInstance().markForDeletion(ball);
        ball = nullptr;
    }
}

void Table::ballLost() {
    if (--balls > 0) {
        ball->rest(*paddle);
        message = "Space serves the ball";
        return;
    }
    message = "Game over - Space plays again";
    tw::WorldManager::getInstance().markForDeletion(ball);
    ball = nullptr;
}

int Table::draw() {
    (void)tw::drawString(tw::Vector(0, 0), "Score " + std::to_string(score),
                         tw::Justification::LEFT, tw::Color::WHITE);
    (void)tw::drawString(tw::Vector(COLUMNS - 1, 0), "Balls " + std::to_string(balls),
                         tw::Justification::RIGHT, tw::Color::WHITE);
    (void)tw::drawString(tw::Vector(0, 1), std::string(COLUMNS, '-'), tw::Justification::LEFT,
                         tw::Color::BLUE);
    if (!message.empty()) {
        (void)tw::drawString(tw::Vector(COLUMNS / 2, 12), message, tw::Justification::CENTER,
                             tw::Color::GREEN);
    }
    return 0;
}

}  // namespace bricks
