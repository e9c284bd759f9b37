#pragma once

#include <SFML/Graphics/Vertex.hpp>
#include <vector>

namespace sf {
class RenderTarget;
class View;
}  // namespace sf

namespace tw {

class ChangedBands;
class TouchedPixels;
struct PixelBox;
struct TargetFit;

// Blackens every touched pixel of a target that kept the picture it showed, leaving it
// as a clear would, and the bitmap with nothing touched.
class BlackOut {
public:
    // The target keeps what it shows; it is to be blackened before the next draw onto it.
    void keeps(const sf::RenderTarget& target) { kept_target = &target; }
    void forget() { kept_target = nullptr; }
    bool owes(const sf::RenderTarget& target) const { return kept_target == &target; }

    // Draws through the clip view, which maps clip coordinates to themselves; the bitmap
    // is the target's size and the fit the target's. Only the marked bands are blackened
    // when some are given, and the others keep their touched pixels.
    void draw(sf::RenderTarget& target, TouchedPixels& touched, const TargetFit& fit,
              const sf::View& clip_view, const ChangedBands* only = nullptr);

private:
    // Words first to end (exclusive) of the bitmap's rows, inked from row y0 down, in
    // the pixel columns x0 to x1 (exclusive).
    struct Column {
        int first, end, y0, x0, x1;
    };

    void addBlack(const PixelBox& area, const TargetFit& fit);

    const sf::RenderTarget* kept_target = nullptr;
    std::vector<sf::Vertex> quads;
    std::vector<Column> open_columns;
    std::vector<Column> next_columns;
};

}  // namespace tw
