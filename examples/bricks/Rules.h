#pragma once

#include <tallowick/Object.h>
#include <tallowick/Random.h>

#include <string>

// Bricks on the Tallowick engine: hold the arrow keys to move the paddle, keep the
// ball up, break every brick. Rows 0 (the score) and 1 (the ceiling) hold no play.
namespace bricks {

inline constexpr int COLUMNS = 80;
inline constexpr int PADDLE_ROW = 22;
inline constexpr int BALLS = 3;
inline constexpr int BRICK_POINTS = 10;

// Loads the game's sprites from the data folder; -1 when one does not load.
int loadSprites();

class Table;

// One brick; a hit breaks it.
class Brick : public tw::Object {
public:
    Brick(const char* sprite, tw::Vector at);
};

// The paddle moves a cell a frame while an arrow key is held.
class Paddle : public tw::Object {
public:
    Paddle();
    int eventHandler(const tw::Event* event) override;
};

// The ball moves a cell across and a cell down (or up) every other frame, and bounces
// off the sides, the ceiling, the paddle and the bricks it breaks.
class Ball : public tw::Object {
public:
    explicit Ball(Table& table);
    int eventHandler(const tw::Event* event) override;
    // Back on the paddle, waiting to be served.
    void rest(const Paddle& paddle);
    // Off the paddle, up and to a side the table's dice choose.
    void serve(int across);
    bool isResting() const { return resting; }

private:
    void step();

    Table& table;
    int across = 1;
    int down = -1;
    bool resting = true;
    int frames = 0;
};

// The game: the bricks, the paddle, the ball, the score and the balls left, and the
// text over them. Space serves and, once the game is over, starts another; Escape
// quits.
class Table : public tw::Object {
public:
    // The dice are the game's own sequence, seeded by the game.
    explicit Table(unsigned int seed = 1);
    int eventHandler(const tw::Event* event) override;
    int draw() override;

    void brickBroken();
    void ballLost();
    int getScore() const { return score; }
    int getBalls() const { return balls; }

private:
    void newGame();

    tw::Random dice;
    Paddle* paddle = nullptr;
    Ball* ball = nullptr;
    int score = 0;
    int balls = BALLS;
    int bricks = 0;
    std::string message;
};

}  // namespace bricks
