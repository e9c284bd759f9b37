#pragma once

#include <string>

#include "Color.h"
#include "Vector.h"

namespace tw {

// Where a string drawn with drawString() lies against its position.
enum class Justification : int {
    LEFT = 0,    // the first character in the position's cell
    CENTER = 1,  // half the string's length (rounded down) to the left of the position
    RIGHT = 2,   // the last character in the position's cell
};

// Draws a string on one row of cells, each character as DisplayManager::drawCharacter
// draws it (over its black cell background, in the colour given), from a world
// position in cells; view objects draw their text with it, centred. Nothing wraps: the
// characters past the grid's edges are cut off. -1 when there is no window (nothing is
// drawn headless), else 0; an empty string draws nothing and gives 0.
int drawString(Vector world_pos, const std::string& text, Justification justification, Color color);

}  // namespace tw
