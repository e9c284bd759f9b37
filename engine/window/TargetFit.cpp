#include "TargetFit.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/View.hpp>
#include <algorithm>

namespace tw {

// The view, its viewport and the target's size can change between draws, e.g. when the
// window is resized; the projection is then the view's.
TargetFit TargetFit::of(const sf::RenderTarget& target) {
    const sf::View& view = target.getView();
    const float* projection = view.getTransform().getMatrix();
    TargetFit fit;
    fit.scale_x = projection[0];
    fit.shift_x = projection[12];
    fit.scale_y = projection[5];
    fit.shift_y = projection[13];
    fit.viewport = sf::FloatRect(target.getViewport(view));
    fit.size = target.getSize();
    return fit;
}

// A shape drawn at `origin` gets the model-view translation origin, which the GL folds
// into the projection (projection x origin, then its shift) before it meets the vertex
// (scale x local, plus that sum). Each step rounds to float, so the same steps are
// taken here, one rounding per statement.
float TargetFit::clipX(float origin, float local) const {
    const float moved = scale_x * origin;
    const float translation = moved + shift_x;
    const float scaled = scale_x * local;
    return scaled + translation;
}

float TargetFit::clipY(float origin, float local) const {
    const float moved = scale_y * origin;
    const float translation = moved + shift_y;
    const float scaled = scale_y * local;
    return scaled + translation;
}

ClipEdges TargetFit::edges(sf::Vector2f origin, sf::Vector2f near, sf::Vector2f far) const {
    ClipEdges e;
    e.clip_top_left = sf::Vector2f(clipX(origin.x, near.x), clipY(origin.y, near.y));
    e.clip_bottom_right = sf::Vector2f(clipX(origin.x, far.x), clipY(origin.y, far.y));
    const float x0 = (e.clip_top_left.x + 1) * viewport.width / 2 + viewport.left;
    const float x1 = (e.clip_bottom_right.x + 1) * viewport.width / 2 + viewport.left;
    const float y0 = (1 - e.clip_top_left.y) * viewport.height / 2 + viewport.top;
    const float y1 = (1 - e.clip_bottom_right.y) * viewport.height / 2 + viewport.top;
    e.left = std::min(x0, x1);
    e.right = std::max(x0, x1);
    e.top = std::min(y0, y1);
    e.bottom = std::max(y0, y1);
    return e;
}

}  // namespace tw
