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

// How the display shows the eight colours. HIGH_CONTRAST keeps each hue but gives every
// colour at least 4.5 : 1 against the black background (the standard blue has 2.44 : 1).
enum class Palette : int {
    STANDARD = 0,
    HIGH_CONTRAST = 1,
};

}  // namespace tw
