/*
 * Works out from the justification which column the first character takes, then draws the string
 * one character per cell to the right.
 */
#include "Text.h"

#include "DisplayManager.h"

namespace tw {

int drawString(Vector world_pos, const std::string& text, Justification justification,
               Color color) {
    float first = world_pos.x;
    if (justification == Justification::CENTER) {
        // The integer division rounds down: four and five characters both start two cells to the
        // left.
        first -= static_cast<float>(text.size() / 2);
    } else if (justification == Justification::RIGHT && !text.empty()) {
        // An empty string is kept out because size() - 1 would wrap to a huge unsigned number.
        first -= static_cast<float>(text.size() - 1);
    }
    DisplayManager& display = DisplayManager::getInstance();
    int result = 0;
    for (size_t i = 0; i < text.size(); i++) {
        result = display.drawCharacter(Vector(first + static_cast<float>(i), world_pos.y), text[i],
                                       color);
    }
    return result;
}

}  // namespace tw
