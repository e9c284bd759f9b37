#include "ResourceManager.h"

#include "Sprite.h"

// Placeholder until the sprite reader lands.
namespace tw {

ResourceManager::ResourceManager() { setType("ResourceManager"); }
ResourceManager::~ResourceManager() { shutDown(); }

ResourceManager& ResourceManager::getInstance() {
    static ResourceManager instance;
    return instance;
}

int ResourceManager::startUp() {
    sprite_count = 0;
    return Manager::startUp();
}

void ResourceManager::shutDown() {
    for (int i = 0; i < sprite_count; i++) {
        delete sprites[i];
    }
    sprite_count = 0;
    Manager::shutDown();
}

int ResourceManager::loadSprite(std::string, std::string) { return -1; }
Sprite* ResourceManager::getSprite(std::string) const { return nullptr; }
int ResourceManager::loadSound(std::string, std::string) { return -1; }
Sound* ResourceManager::getSound(std::string) { return nullptr; }
int ResourceManager::loadMusic(std::string, std::string) { return -1; }
Music* ResourceManager::getMusic(std::string) { return nullptr; }

}  // namespace tw
