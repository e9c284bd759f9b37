#include "Frame.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "LogManager.h"

namespace tw {

namespace {

// A side below 0 holds no characters, as a sprite file's negative height reads.
bool fills(int width, int height, const std::string& characters) {
    const auto side = [](int length) {
        return static_cast<unsigned long long>(std::max(length, 0));
    };
    return characters.size() == side(width) * side(height);
}

}  // namespace

Frame::Frame(int width, int height, std::string characters) {
    if (!fills(width, height, characters)) {
        // Drawing would read past the characters; the frame draws nothing instead.
        std::printf("ERROR in Frame(): %zu characters are not a frame of %d x %d.\n",
                    characters.size(), width, height);
        LogManager::getInstance().writeLog(
            "ERROR in Frame(): %zu characters are not a frame of %d x %d.", characters.size(),
            width, height);
        return;
    }
    this->width = width;
    this->height = height;
    this->characters = std::move(characters);
}

Frame::Frame(int width, int height, std::string characters, std::string colors)
    : Frame(width, height, std::move(characters)) {
    if (this->width == width && this->height == height) {
        this->colors = std::move(colors);
    }
}

}  // namespace tw
