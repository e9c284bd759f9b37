/*
 * Puts the game's grid on a terminal by pairing a Terminal with a TerminalDisplay that keeps a
 * reference to it. open() creates both, so draw() and present() need a successful open() first.
 * setPalette() may come earlier: the choice is stored and open() applies it.
 */
#include "TerminalBackend.h"

#include <array>
#include <utility>

#include "Terminal.h"
#include "TerminalDisplay.h"

namespace tw {

namespace {

// The terminal's colour numbers, indexed by Palette, then by Color: a bright blue in high
// contrast where the terminal has one.
const std::array<int, 8> TERMINAL_COLORS[] = {
    {0, 1, 2, 3, 4, 5, 6, 7},
    {0, 1, 2, 3, 12, 5, 6, 7},
};

}  // namespace

TerminalBackend::TerminalBackend(std::string title) : title(std::move(title)) {}
TerminalBackend::~TerminalBackend() = default;

int TerminalBackend::open(const LayOut& lay_out) {
    auto opened = std::make_unique<Terminal>();
    if (opened->open() != 0) {
        return -1;
    }
    // Stored only after the terminal has opened, so a failed open() leaves the members as they
    // were.
    device = std::move(opened);
    const GridLayout layout = lay_out(GridShape::DEFAULT_WIDTH, GridShape::DEFAULT_HEIGHT);
    display = std::make_unique<TerminalDisplay>(*device, layout.columns, layout.rows, title);
    display->setColorNumbers(TERMINAL_COLORS[static_cast<int>(palette)]);
    return 0;
}

void TerminalBackend::close() {
    if (device) {
        device->restore();
    }
    // The display refers to the terminal, so it goes first.
    display.reset();
    device.reset();
}

int TerminalBackend::draw(Vector cell, Vector, char ch, Color color) {
    display->draw(cell.x, cell.y, ch, color);
    return 0;
}

void TerminalBackend::setPalette(Palette new_palette) {
    palette = new_palette;
    if (display) {
        display->setColorNumbers(TERMINAL_COLORS[static_cast<int>(palette)]);
    }
}

void TerminalBackend::present() {
    display->present();
}

}  // namespace tw
