// Snake on the Tallowick engine: steer with the arrow keys, eat the stars, keep off the
// walls and your own tail. `snake --play FILE [--headless]` plays a recorded demo (the
// engine's demo format) instead of the keyboard, as fast as it can, and then exits.
#include <tallowick/Demo.h>
#include <tallowick/DemoInputSource.h>
#include <tallowick/DisplayManager.h>
#include <tallowick/GameManager.h>
#include <tallowick/InputManager.h>
#include <tallowick/LogManager.h>
#include <tallowick/ResourceManager.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "TitleScreen.h"

namespace {

int loadAssets() {
    tw::ResourceManager& resources = tw::ResourceManager::getInstance();
    for (const char* sprite :
         {"head", "body", "food", "wall-across", "wall-down", "title", "game-over"}) {
        if (resources.loadSprite(std::string("sprites/") + sprite + "-spr.txt", sprite) != 0) {
            return -1;
        }
    }
    return resources.loadSound("sounds/bite.wav", "bite");
}

int usage() {
    std::printf("usage: snake [--play FILE [--headless]]\n");
    return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    const char* demo_file = nullptr;
    bool headless = false;
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--play") == 0 && i + 1 < argc) {
            demo_file = argv[++i];
        } else if (std::strcmp(argv[i], "--headless") == 0) {
            headless = true;
        } else {
            return usage();
        }
    }
    if (headless && demo_file == nullptr) {
        return usage();
    }
    tw::Demo demo;
    if (demo_file != nullptr && demo.read(demo_file) != 0) {
        return 2;
    }

    // Everything the engine names after itself by default gets the game's own name.
    tw::LogManager::getInstance().setLogFile("snake.log");
    tw::DisplayManager& display = tw::DisplayManager::getInstance();
    display.setWindowTitle("Snake");
    display.setHeadless(headless);

    tw::GameManager& game = tw::GameManager::getInstance();
    // The display manager has said why when it did not start (no display, no font).
    if (game.startUp() != 0) {
        game.shutDown();
        return -1;
    }
    if (loadAssets() != 0) {
        std::printf("Error loading resources.\n");
        game.shutDown();
        return -1;
    }
    new snake::TitleScreen;

    if (demo_file != nullptr) {
        // The player can still close the window or quit with Escape.
        tw::InputManager& input = tw::InputManager::getInstance();
        tw::DemoInputSource replay(demo, input.getPlayerSource());
        input.setSource(&replay);
        while (!game.getGameOver()) {
            game.runFrame();
        }
    } else {
        game.run();
    }
    game.shutDown();
    return 0;
}
