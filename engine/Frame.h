#pragma once

#include <string>

namespace tw {

// One picture of a sprite: rows stored one after another, top row first, so the
// character at column c, row r is at r * width + c. The default frame is empty.
class Frame {
public:
    Frame() = default;
    Frame(int width, int height, std::string characters);

    int getWidth() const { return width; }
    int getHeight() const { return height; }
    const std::string& getCharacters() const { return characters; }

private:
    int width = 0;
    int height = 0;
    std::string characters;
};

}  // namespace tw
