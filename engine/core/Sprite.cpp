/*
 * Keeps a sprite's frames in an array sized once at construction; frame_count marks where the
 * filled part ends and bounds each read.
 */
#include "Sprite.h"

#include <utility>

namespace tw {

// The array is sized from the member, declared before it and already clamped: -3 gives room for 0
// frames.
Sprite::Sprite(int max_frame_count)
    : max_frame_count(max_frame_count > 0 ? max_frame_count : 0),
      frames(std::make_unique<Frame[]>(static_cast<size_t>(this->max_frame_count))) {}

void Sprite::setLabel(std::string new_label) { label = std::move(new_label); }

int Sprite::addFrame(Frame frame) {
    if (frame_count >= max_frame_count) {
        return -1;
    }
    frames[frame_count++] = std::move(frame);
    return 0;
}

Frame Sprite::getFrame(int index) const {
    const Frame* frame = frameAt(index);
    return frame != nullptr ? *frame : Frame();
}

const Frame* Sprite::frameAt(int index) const {
    if (index < 0 || index >= frame_count) {
        return nullptr;
    }
    return &frames[index];
}

}  // namespace tw
