#include "DisplaySupport.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <filesystem>

#include "DisplayManager.h"
#include "DisplayWindow.h"
#include "GameManager.h"
#include "InputManager.h"
#include "LogManager.h"
#include "TestSupport.h"
#include "WorldManager.h"

// Xlib's macros (None, Status...) clash with SFML's names, so it comes last.
#include <X11/Xlib.h>

namespace tw_test {

bool displayAvailable() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return false;
    }
    XCloseDisplay(display);
    return true;
}

std::string installFont(const ScratchDir& dir) {
    const std::filesystem::path target = std::filesystem::path(dir.path()) / "tw-font.ttf";
    std::filesystem::copy_file(TEST_FONT, target,
                               std::filesystem::copy_options::overwrite_existing);
    return target.string();
}

sf::Image captureWindow(sf::RenderWindow& window) {
    sf::Texture texture;
    texture.create(window.getSize().x, window.getSize().y);
    texture.update(window);
    return texture.copyToImage();
}

void shutDownEngine() {
    if (tw::DisplayWindow::of(tw::DisplayManager::getInstance()) == nullptr) {
        tw::GameManager::getInstance().shutDown();
        return;
    }
    tw::InputManager::getInstance().shutDown();
    tw::WorldManager::getInstance().shutDown();
    tw::LogManager::getInstance().shutDown();
    tw::GameManager::getInstance().setGameOver();
}

sf::Image captureDisplay() {
    tw::DisplayManager& display = tw::DisplayManager::getInstance();
    display.flush();
    return captureWindow(*tw::DisplayWindow::of(display));
}

}  // namespace tw_test
