// native_screen FRAMES: the start screen of the native game in a real window, read back
// cell by cell after each of its first FRAMES frames, for the browser tests to compare the
// page's canvas with. Each different picture is printed once: 24 rows of characters, then
// 24 rows of colours, then an empty line. Needs an X display.

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "DisplaySupport.h"
#include "GameDriver.h"
#include "ScreenReader.h"

int main(int argc, char** argv) {
    const int frames = argc == 2 ? std::atoi(argv[1]) : 0;
    if (frames < 1) {
        std::fprintf(stderr, "usage: native_screen FRAMES\n");
        return 2;
    }
    tw_test::GameDriver game{tw_test::GameDriver::Screen::WINDOW};
    if (!game.isReady()) {
        std::fprintf(stderr, "native_screen: the game did not start (no X display?)\n");
        return 1;
    }
    // Whole cells, then the thirds of a cell the counters stand on.
    std::vector<tw_test::ScreenReader> readers;
    for (const float offset : {0.0f, 1.0f / 3.0f, 2.0f / 3.0f}) {
        readers.emplace_back(tw_test::TEST_FONT, offset);
    }
    std::set<std::string> printed;
    for (int frame = 0; frame < frames; ++frame) {
        game.frame();
        const sf::Image picture = tw_test::captureShown();
        std::vector<tw_test::Screen> screens;
        for (const tw_test::ScreenReader& reader : readers) {
            screens.push_back(reader.read(picture));
        }
        // A cell is the glyph it matches on its own fraction of a cell; blank when it is
        // blank on any, unreadable ('?') when it is neither.
        tw_test::Screen cells = screens.front();
        for (std::size_t row = 0; row < cells.text.size(); ++row) {
            for (std::size_t column = 0; column < cells.text[row].size(); ++column) {
                char& cell = cells.text[row][column];
                char& color = cells.colors[row][column];
                for (const tw_test::Screen& screen : screens) {
                    const char read = screen.text[row][column];
                    if (read != ' ' && read != '?') {
                        cell = read;
                        color = screen.colors[row][column];
                        break;
                    }
                    if (read == ' ') {
                        cell = ' ';
                        color = '.';
                    }
                }
            }
        }
        std::string block;
        for (const std::string& row : cells.text) {
            block += row + "\n";
        }
        for (const std::string& row : cells.colors) {
            block += row + "\n";
        }
        if (printed.insert(block).second) {
            std::printf("%s\n", block.c_str());
        }
    }
    game.shutDown();
    return 0;
}
