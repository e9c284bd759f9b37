/*
 * Reaches the SFML window behind a display manager by a checked cast of its backend to
 * WindowBackend; with another backend, or none, callers get null or false.
 */
#include "DisplayWindow.h"

#include "DisplayManager.h"
#include "WindowBackend.h"

namespace tw {

WindowBackend* DisplayWindow::backendOf(const DisplayManager& display) {
    return dynamic_cast<WindowBackend*>(display.backend());
}

sf::RenderWindow* DisplayWindow::of(const DisplayManager& display) {
    WindowBackend* window = backendOf(display);
    return window != nullptr ? window->window() : nullptr;
}

bool DisplayWindow::copiesFrames(const DisplayManager& display) {
    WindowBackend* window = backendOf(display);
    return window != nullptr && window->copiesFrames();
}

}  // namespace tw
