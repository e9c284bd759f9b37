/*
 * Stores a frame's size and takes over its strings by move, so a caller's temporary is not copied.
 */
#include "Frame.h"

#include <utility>

namespace tw {

Frame::Frame(int width, int height, std::string characters)
    : width(width), height(height), characters(std::move(characters)) {}

Frame::Frame(int width, int height, std::string characters, std::string colors)
    : width(width), height(height), characters(std::move(characters)), colors(std::move(colors)) {}

}  // namespace tw
