/*
 * Loads the sprites, then the bite sound, under labels such as "head" that the game's objects ask
 * for, stopping at the first sprite that fails.
 */
#include "Assets.h"

#include <tallowick/ResourceManager.h>

#include <string>

namespace snake {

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

}  // namespace snake
