#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Vertex.hpp>
#include <SFML/System/Vector2.hpp>
#include <cstddef>
#include <vector>

namespace sf {
class RenderTarget;
class Texture;
class View;
}  // namespace sf

namespace tw {

// Quads in clip coordinates, in drawing order, in runs that share a blend mode: blended
// glyphs from the font's page, or replacing ones from its opaque copy. The GL takes the
// vertices of a draw another way once one of them lies outside the view, and its pixels
// then come out a shade different from those of the same quad drawn alone; so quads
// reaching outside are drawn apart from the others too.
class GlyphQuads {
public:
    void reserve(std::size_t quads) { vertices.reserve(6 * quads); }
    // Two triangles in sf::Text's vertex order.
    void add(sf::Vector2f clip_top_left, sf::Vector2f clip_bottom_right, sf::Color color,
             sf::FloatRect texels, bool replacing);
    // Whether the last quad added replaces what is under it; true when there is none.
    bool lastReplaces() const { return runs.empty() || runs.back().replacing; }
    // One draw call a run, through the clip view, which maps clip coordinates to themselves.
    void draw(sf::RenderTarget& target, const sf::View& clip_view, const sf::Texture& page,
              const sf::Texture& opaque_page) const;
    void clear();
    void swap(GlyphQuads& other);

private:
    // Vertices from start on, up to the next run's start, drawn in one call.
    struct Run {
        std::size_t start;
        bool replacing;
        bool crossing;
    };

    std::vector<sf::Vertex> vertices;
    std::vector<Run> runs;
};

}  // namespace tw
