#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Glyph.hpp>
#include <SFML/Graphics/Vertex.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/System/Vector2.hpp>
#include <array>
#include <cstdint>
#include <vector>

namespace sf {
class Font;
class RenderTarget;
}  // namespace sf

namespace tw {

// Collects character cells (a black cell background, then a bold glyph) into one
// vertex array drawn with a single draw call, instead of two draws per character. The
// picture is the one a per-character sf::Text over an sf::RectangleShape gives, pixel
// for pixel: same quads, same texels, same order, the font's page packed the same way,
// and each vertex on the very clip coordinates the GL computes for those two (see
// clipX()). Backgrounds are only drawn over pixels that something has touched since
// the last clear (elsewhere black over black changes nothing), and only over the part
// of the cell where such pixels are.
class CharacterBatch {
public:
    // The font must outlive the batch; the target is drawn with its default view.
    // Until cleared() is called the target's content is unknown, so every background is kept.
    CharacterBatch(const sf::Font& font, unsigned int character_size, sf::Vector2f cell_size,
                   sf::Vector2u target_size);

    // The text goes at pixel, its background at pixel + (-cell width / 10, cell height / 5).
    void add(sf::Vector2f pixel, char ch, sf::Color color);
    // Draws what was added since the last draw, then forgets it.
    void draw(sf::RenderTarget& target);
    // The target has just been cleared to opaque black.
    void cleared();

private:
    // Whole pixels, half-open, within the target; empty when x0 >= x1 or y0 >= y1.
    struct Pixels {
        int x0, y0, x1, y1;
    };

    void addBackground(sf::Vector2f corner);
    void addGlyph(sf::Vector2f pixel, char ch, sf::Color color);
    const sf::Glyph& glyphFor(char ch);

    // Where the GL puts a point `local` away from a shape translated to `origin`.
    float clipX(float origin, float local) const;
    float clipY(float origin, float local) const;

    // The pixels a shape might reach, a pixel wider on every side.
    Pixels around(float left, float top, float right, float bottom) const;
    // The smallest box holding every touched pixel of the area; empty when none is.
    Pixels touchedWithin(const Pixels& area) const;
    void setTouched(const Pixels& area, bool touched);

    void addQuad(sf::Vector2f top_left, sf::Vector2f bottom_right, sf::Color color,
                 sf::FloatRect texels);

    const sf::Font& font;
    unsigned int character_size;
    sf::Vector2f cell_size;
    int width;
    int height;
    // The default view's projection, as the reference shapes are drawn with it.
    float scale_x, shift_x, scale_y, shift_y;
    // Maps clip coordinates to themselves, so vertices can be given in clip space.
    sf::View clip_view;
    // One bit per pixel, row by row: something other than clear black may be there.
    int words_per_row;
    std::vector<std::uint64_t> touched;
    std::vector<sf::Vertex> vertices;
    // Code points of the 256 narrow characters, widened as sf::String does it.
    std::array<sf::Uint32, 256> code_points;
    std::array<sf::Glyph, 256> glyphs;
    std::array<bool, 256> glyph_loaded{};
};

}  // namespace tw
