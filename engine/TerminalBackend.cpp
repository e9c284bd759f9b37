/*
 * Ties one Terminal to one TerminalDisplay: open() makes both, draw() and present() go straight to
 * the display and so need an open() that returned 0, and close() gives the terminal back.
 */
#include "TerminalBackend.h"

#include <utility>

#include "Terminal.h"
#include "TerminalDisplay.h"

namespace tw {

TerminalBackend::TerminalBackend(std::string title) : title(std::move(title)) {}
TerminalBackend::~TerminalBackend() = default;

int TerminalBackend::open(const LayOut& lay_out) {
    auto opened = std::make_unique<Terminal>();
    if (opened->open() != 0) {
        return -1;
    }
    device = std::move(opened);
    const GridLayout layout = lay_out(GridShape::DEFAULT_WIDTH, GridShape::DEFAULT_HEIGHT);
    display = std::make_unique<TerminalDisplay>(*device, layout.columns, layout.rows, title);
    return 0;
}

void TerminalBackend::close() {
    if (device) {
        device->restore();
    }
    // The display holds a reference to the device, so it must be destroyed first.
    display.reset();
    device.reset();
}

int TerminalBackend::draw(Vector cell, Vector, char ch, Color color) {
    display->draw(cell.x, cell.y, ch, color);
    return 0;
}

void TerminalBackend::present() {
    display->present();
}

}  // namespace tw
