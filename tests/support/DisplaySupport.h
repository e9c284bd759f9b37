#pragma once

#include <SFML/Graphics/Image.hpp>
#include <string>

struct _XDisplay;

namespace sf {
class RenderWindow;
}

namespace tw_test {

class ScratchDir;

// The face the display tests use as "tw-font.ttf" (Debian's fonts-inconsolata).
inline constexpr const char* TEST_FONT = "/usr/share/fonts/truetype/inconsolata/Inconsolata.otf";

// True when DISPLAY names an X server; window tests skip themselves otherwise.
bool displayAvailable();

// Copies TEST_FONT into the directory as "tw-font.ttf" and returns its path.
std::string installFont(const ScratchDir& dir);

// Stops the input and the display, and gives the display the settings a game starts
// with, for the next case of the process.
void stopDisplay();

// What is on the window's back buffer now, i.e. before display() swaps it away.
sf::Image captureWindow(sf::RenderWindow& window);

// The display manager's frame so far: its pending characters are flushed first.
sf::Image captureDisplay();

// What an X window shows now, read from the server, from row top on: rows of them, or all
// when rows is 0; false when it cannot be read.
bool readWindow(_XDisplay* display, unsigned long window, sf::Image& image, int top = 0,
                int rows = 0);
// What the display manager's window shows now, i.e. its last frame as the server has it.
sf::Image captureShown();

}  // namespace tw_test
