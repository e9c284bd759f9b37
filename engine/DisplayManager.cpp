#include "DisplayManager.h"

// Placeholder until the SFML window lands.
namespace tw {

struct DisplayManager::Impl {};

DisplayManager::DisplayManager() { setType("DisplayManager"); }
DisplayManager::~DisplayManager() = default;

DisplayManager& DisplayManager::getInstance() {
    static DisplayManager instance;
    return instance;
}

int DisplayManager::startUp() { return -1; }
void DisplayManager::shutDown() { Manager::shutDown(); }
int DisplayManager::drawCharacter(Vector, char, Color) { return -1; }
void DisplayManager::present() {}
float DisplayManager::getCellWidth() const { return static_cast<float>(pixel_width) / static_cast<float>(columns); }
float DisplayManager::getCellHeight() const { return static_cast<float>(pixel_height) / static_cast<float>(rows); }
sf::RenderWindow* DisplayManager::getRenderWindow() const { return nullptr; }

}  // namespace tw
