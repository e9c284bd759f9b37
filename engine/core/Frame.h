#pragma once

#include <string>

namespace tw {

// One picture of a sprite: rows stored one after another, top row first, so the
// character at column c, row r is at r * width + c. The default frame is empty.
class Frame {
public:
    Frame() = default;
    // A frame of width x height characters, given row by row in one string. Any other
    // number of characters is refused with a message, and the frame is empty.
    Frame(int width, int height, std::string characters);
    // The same with a colour for each character, given as letters in the same order:
    // "krgybmcw" for BLACK to WHITE, '.' (or any other byte) for the sprite's colour.
    Frame(int width, int height, std::string characters, std::string colors);

    // Characters across.
    int getWidth() const { return width; }
    // Rows.
    int getHeight() const { return height; }
    // The characters row by row, width x height of them; empty for the empty frame.
    const std::string& getCharacters() const { return characters; }
    // Each character's colour letter, in the order of the characters; empty when every
    // character takes the sprite's colour.
    const std::string& getColors() const { return colors; }

private:
    int width = 0;
    int height = 0;
    std::string characters;
    std::string colors;
};

}  // namespace tw
