/*
 * Places an object's box around its position: half the sprite's size up and left, then its full
 * size.
 */
#include "Animation.h"

#include "Sprite.h"

namespace tw {

Box Animation::getSpriteBox() const {
    if (sprite == nullptr) {
        // The right edge at 0.49 stops short of a neighbouring cell's box at 0.5, because touching
        // boxes count as intersecting.
        return Box(Vector(-0.5f, -0.5f), 0.99f, 0.99f);
    }
    const float width = static_cast<float>(sprite->getWidth());
    const float height = static_cast<float>(sprite->getHeight());
    return Box(Vector(-width * 0.5f, -height * 0.5f), width, height);
}

}  // namespace tw
