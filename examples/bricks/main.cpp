// Bricks on the Tallowick engine: hold the arrow keys to move the paddle, keep the ball
// up and break every brick. The engine's runner gives it the standard options.
#include <tallowick/Runner.h>

#include "Rules.h"

int main(int argc, char* argv[]) {
    tw::GameInfo game;
    game.name = "bricks";
    game.title = "Bricks";
    game.description = "Keep the ball up with the paddle and break every brick.";
    game.keys = "Keys: hold the left and right arrows to move; Space serves; Escape quits.";
    game.load = bricks::loadSprites;
    game.start = [](bool) { new bricks::Table; };
    return tw::runGame(argc, argv, game);
}
