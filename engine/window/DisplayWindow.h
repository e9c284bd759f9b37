#pragma once

namespace sf {
class RenderWindow;
}

namespace tw {

class DisplayManager;
class WindowBackend;

// The display manager's SFML window, for the engine's input and for the tests and tools
// that read the picture back. It lives apart from DisplayManager.h, and is not
// installed, so that a game built on the engine sees no SFML type.
struct DisplayWindow {
    // Null before startUp(), when headless or when no display could be opened.
    static sf::RenderWindow* of(const DisplayManager& display);
    // Whether a changed frame is shown by a copy of the back buffer drawn over the last
    // one, rather than by a swap with vertical sync.
    static bool copiesFrames(const DisplayManager& display);

private:
    // Null unless the display shows its grid in the window.
    static WindowBackend* backendOf(const DisplayManager& display);
};

}  // namespace tw
