#pragma once

namespace tw {

// The eight character colours; the values are also the order of the sprite files' colour words.
enum class Color : int {
    BLACK = 0,
    RED = 1,
    GREEN = 2,
    YELLOW = 3,
    BLUE = 4,
    MAGENTA = 5,
    CYAN = 6,
    WHITE = 7,
};

}  // namespace tw
