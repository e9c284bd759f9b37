#pragma once

#include "Color.h"

namespace tw {

// The one-letter names of the colours, in the order of the Color values: the letters
// of a sprite file's colour rows and of a grid read back as text.
inline constexpr char COLOR_LETTERS[] = "krgybmcw";
// In a sprite's colour rows, the cell takes the sprite's own colour; in a grid read
// back, the cell is blank.
inline constexpr char BLANK_COLOR_LETTER = '.';

// The colour's letter; '?' for a value outside the eight.
inline char colorLetter(Color color) {
    const auto index = static_cast<unsigned int>(color);
    return index < 8 ? COLOR_LETTERS[index] : '?';
}

// The colour a letter names, or `otherwise` for a letter that names none.
inline Color colorOfLetter(char letter, Color otherwise) {
    for (int i = 0; i < 8; i++) {
        if (COLOR_LETTERS[i] == letter) {
            return static_cast<Color>(i);
        }
    }
    return otherwise;
}

}  // namespace tw
