// Snake on the Tallowick engine: steer with the arrow keys, eat the stars, keep off the
// walls and your own tail. The engine's runner gives it the standard options: e.g.
// `snake --play FILE --headless --fast` plays a recorded demo without a window.
#include <tallowick/Runner.h>

#include "Assets.h"
#include "TitleScreen.h"

int main(int argc, char* argv[]) {
    tw::GameInfo game;
    game.name = "snake";
    game.title = "Snake";
    game.description = "Steer the snake to the stars and keep off the walls and its tail.";
    game.keys = "Keys: the arrow keys steer; Space starts a game; Escape quits.";
    game.load = snake::loadAssets;
    game.start = [](bool) { new snake::TitleScreen; };
    return tw::runGame(argc, argv, game);
}
