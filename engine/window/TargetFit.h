#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

namespace sf {
class RenderTarget;
}  // namespace sf

namespace tw {

// A shape's edges on the target, in pixels (top-down), and in clip coordinates.
struct ClipEdges {
    float left, top, right, bottom;
    sf::Vector2f clip_top_left, clip_bottom_right;
};

// How a target's view maps onto it: the view's projection, as the reference shapes are
// drawn with it, and its viewport on the target, in pixels. The steps from a shape's
// coordinates to clip coordinates are the GL's, rounding for rounding.
struct TargetFit {
    float scale_x = 1, shift_x = 0, scale_y = 1, shift_y = 0;
    sf::FloatRect viewport;
    sf::Vector2u size;

    static TargetFit of(const sf::RenderTarget& target);

    bool operator==(const TargetFit& other) const {
        return scale_x == other.scale_x && shift_x == other.shift_x && scale_y == other.scale_y &&
               shift_y == other.shift_y && viewport == other.viewport && size == other.size;
    }

    // The clip coordinate of a pixel column's left edge, and of a row's top edge.
    float clipOfColumn(int x) const {
        return (static_cast<float>(x) - viewport.left) * 2 / viewport.width - 1;
    }
    float clipOfRow(int y) const {
        return 1 - (static_cast<float>(y) - viewport.top) * 2 / viewport.height;
    }

    // Where the GL puts a point `local` away from a shape translated to `origin`.
    float clipX(float origin, float local) const;
    float clipY(float origin, float local) const;
    ClipEdges edges(sf::Vector2f origin, sf::Vector2f near, sf::Vector2f far) const;
};

}  // namespace tw
