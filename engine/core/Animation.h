#pragma once

#include "Box.h"

namespace tw {

class Sprite;

// An object's sprite playback: which frame shows and for how many draws it has shown.
class Animation {
public:
    // Freezes the animation on its current frame.
    static constexpr int FROZEN = -1;

    // The sprite shown; null until one is set. The resource manager owns it.
    Sprite* getSprite() const { return sprite; }
    void setSprite(Sprite* new_sprite) { sprite = new_sprite; }
    // The index of the frame the next draw shows.
    int getIndex() const { return index; }
    void setIndex(int new_index) { index = new_index; }
    // Draws the current frame has shown so far; FROZEN holds it.
    int getSlowdownCount() const { return slowdown_count; }
    void setSlowdownCount(int count) { slowdown_count = count; }

    // Centred on the position: the sprite's extent, or just under one cell without a sprite.
    Box getSpriteBox() const;

private:
    Sprite* sprite = nullptr;  // owned by the resource manager
    int index = 0;
    int slowdown_count = 0;
};

}  // namespace tw
