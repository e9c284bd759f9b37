/*
 * Writes text one character per cell around a centre, and wraps that in a view object that draws
 * its line again from its own position each time.
 */
#include "Banner.h"

#include <utility>

#include "DisplayManager.h"
#include "WorldManager.h"

void drawText(const std::string& text, tw::Vector centre, tw::Color color) {
    tw::DisplayManager& display = tw::DisplayManager::getInstance();
    // Half the length rounds down: "DEMO" at centre 40 starts at 38, with its M on 40.
    const float first = centre.x - static_cast<float>(text.size() / 2);
    for (size_t i = 0; i < text.size(); i++) {
        display.drawCharacter(tw::Vector(first + static_cast<float>(i), centre.y), text[i], color);
    }
}

Banner::Banner(std::string shown, float row, tw::Color color) : text(std::move(shown)) {
    setType("Banner");
    setColor(color);
    const tw::Box view = tw::WorldManager::getInstance().getView();
    setPosition(tw::Vector(static_cast<float>(static_cast<int>(view.getHorizontal()) / 2), row));
}

int Banner::draw() {
    drawText(text, getPosition(), getColor());
    return 0;
}
