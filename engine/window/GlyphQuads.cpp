/*
 * Collects glyph quads as triangles and draws them in batches. add() appends six vertices and
 * opens a new run whenever the blend mode, or whether the quad crosses the view's edge, differs
 * from the last quad's; draw() then issues the runs in the order they were added, so overlapping
 * quads keep their stacking.
 */
#include "GlyphQuads.h"

#include <SFML/Graphics/BlendMode.hpp>
#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/View.hpp>

namespace tw {

// Top-left, top-right, bottom-left, then bottom-left, top-right, bottom-right.
void GlyphQuads::add(sf::Vector2f top_left, sf::Vector2f bottom_right, sf::Color color,
                     sf::FloatRect texels, bool replacing) {
    // Clip coordinates run from -1 to 1 with y upwards, so the top edge leaves the view above 1
    // and the bottom edge below -1. An edge exactly on the border counts as inside.
    const bool crossing =
        top_left.x < -1 || bottom_right.x > 1 || top_left.y > 1 || bottom_right.y < -1;
    // The start is taken before the quad's vertices are appended. Two blended quads followed by a
    // replacing one, all inside, give runs starting at 0 and 12.
    if (runs.empty() || runs.back().replacing != replacing || runs.back().crossing != crossing) {
        runs.push_back(Run{vertices.size(), replacing, crossing});
    }
    const float u1 = texels.left;
    const float v1 = texels.top;
    const float u2 = texels.left + texels.width;
    const float v2 = texels.top + texels.height;
    const float left = top_left.x;
    const float top = top_left.y;
    const float right = bottom_right.x;
    const float bottom = bottom_right.y;
    vertices.emplace_back(sf::Vector2f(left, top), color, sf::Vector2f(u1, v1));
    vertices.emplace_back(sf::Vector2f(right, top), color, sf::Vector2f(u2, v1));
    vertices.emplace_back(sf::Vector2f(left, bottom), color, sf::Vector2f(u1, v2));
    vertices.emplace_back(sf::Vector2f(left, bottom), color, sf::Vector2f(u1, v2));
    vertices.emplace_back(sf::Vector2f(right, top), color, sf::Vector2f(u2, v1));
    vertices.emplace_back(sf::Vector2f(right, bottom), color, sf::Vector2f(u2, v2));
}

void GlyphQuads::draw(sf::RenderTarget& target, const sf::View& clip_view, const sf::Texture& page,
                      const sf::Texture& opaque_page) const {
    // A copy, not a reference: setView() overwrites the target's own view, and this one has to be
    // put back afterwards.
    const sf::View view = target.getView();
    sf::RenderStates states;
    target.setView(clip_view);
    for (std::size_t run = 0; run < runs.size(); ++run) {
        // A run stores no length; the last one ends with the vertices.
        const std::size_t end = run + 1 < runs.size() ? runs[run + 1].start : vertices.size();
        states.texture = runs[run].replacing ? &opaque_page : &page;
        // Without blending the texel's colour overwrites the target, which is why it needs the
        // opaque page.
        states.blendMode = runs[run].replacing ? sf::BlendNone : sf::BlendAlpha;
        target.draw(vertices.data() + runs[run].start, end - runs[run].start, sf::Triangles,
                    states);
    }
    target.setView(view);
}

void GlyphQuads::clear() {
    vertices.clear();
    runs.clear();
}

void GlyphQuads::swap(GlyphQuads& other) {
    vertices.swap(other.vertices);
    runs.swap(other.runs);
}

}  // namespace tw
