#include "Frame.h"

#include <utility>

namespace tw {

Frame::Frame(int width, int height, std::string characters)
    : width(width), height(height), characters(std::move(characters)) {}

}  // namespace tw
