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

    // Characters across.
    int getWidth() const { return width; }
    // Rows.
    int getHeight() const { return height; }
    // The characters row by row, width x height of them; empty for the empty frame.
    const std::string& getCharacters() const { return characters; }

private:
    int width = 0;
    int height = 0;
    std::string characters;
};

}  // namespace tw
