#pragma once

#include "Color.h"

namespace tw {

// A colour as shown on a screen: red, green and blue, 0 to 255 each.
struct Rgb {
    unsigned char red;
    unsigned char green;
    unsigned char blue;
};

// How every back end that shows true colours (the window, the browser) shows the eight.
// Only the blue falls short of 4.5 : 1 on black, and in high contrast is lightened to
// 6 : 1, still a blue. color is one of the eight.
constexpr Rgb colorRgb(Palette palette, Color color) {
    constexpr Rgb STANDARD[8] = {{0, 0, 0},   {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                                 {0, 0, 255}, {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
    constexpr Rgb HIGH_CONTRAST_BLUE = {80, 130, 255};
    if (palette == Palette::HIGH_CONTRAST && color == Color::BLUE) {
        return HIGH_CONTRAST_BLUE;
    }
    return STANDARD[static_cast<int>(color)];
}

}  // namespace tw
