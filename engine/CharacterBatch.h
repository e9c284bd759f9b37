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
// clipX()), with the target's current view. Backgrounds are only drawn over the target's
// pixels that something has touched since the last clear (elsewhere black over black
// changes nothing), and only over the part of the cell where such pixels are. Those are
// the target's own pixels: a view stretched over a window of another size puts a cell
// on other pixels than its view coordinates.
class CharacterBatch {
public:
    // The font must outlive the batch. Until cleared() is called the target's content is
    // unknown, so every background is kept; so too after the target changes size.
    CharacterBatch(const sf::Font& font, unsigned int character_size, sf::Vector2f cell_size);

    // The text goes at pixel, its background at pixel + (-cell width / 10, cell height / 5),
    // in the coordinates of the target's view.
    void add(sf::Vector2f pixel, char ch, sf::Color color);
    // Draws what was added since the last draw, then forgets it.
    void draw(sf::RenderTarget& target);
    // The target has just been cleared to opaque black.
    void cleared(const sf::RenderTarget& target);

private:
    struct Item {
        sf::Vector2f pixel;
        sf::Color color;
        char ch;
    };

    // Whole pixels, half-open, within the target; empty when x0 >= x1 or y0 >= y1.
    struct Pixels {
        int x0, y0, x1, y1;
    };

    // Takes the target's view, viewport and size for the items to come.
    void fitTo(const sf::RenderTarget& target);
    void sizeBitmap(sf::Vector2u size, std::uint64_t fill);
    void addBackground(sf::Vector2f corner);
    void addGlyph(sf::Vector2f pixel, char ch, sf::Color color);
    const sf::Glyph& glyphFor(char ch);

    // From view coordinates to the target's pixels, and back.
    float pixelX(float view_x) const { return view_x * to_pixels.x + pixel_origin.x; }
    float pixelY(float view_y) const { return view_y * to_pixels.y + pixel_origin.y; }
    float viewX(int pixel_x) const;
    float viewY(int pixel_y) const;

    // Where the GL puts a point `local` away from a shape translated to `origin`.
    float clipX(float origin, float local) const;
    float clipY(float origin, float local) const;

    // The pixels a shape (in view coordinates) might reach, a pixel wider on every side.
    Pixels around(float left, float top, float right, float bottom) const;
    // The smallest box holding every touched pixel of the area; empty when none is.
    Pixels touchedWithin(const Pixels& area) const;
    void setTouched(const Pixels& area, bool touched);

    void addQuad(sf::Vector2f top_left, sf::Vector2f bottom_right, sf::Color color,
                 sf::FloatRect texels);

    const sf::Font& font;
    unsigned int character_size;
    sf::Vector2f cell_size;
    std::vector<Item> items;
    // The target's view's projection, as the reference shapes are drawn with it.
    float scale_x = 1, shift_x = 0, scale_y = 1, shift_y = 0;
    // The view's place on the target: pixel = view coordinate x to_pixels + pixel_origin.
    sf::Vector2f to_pixels{1, 1};
    sf::Vector2f pixel_origin;
    // Maps clip coordinates to themselves, so vertices can be given in clip space.
    sf::View clip_view;
    // One bit per target pixel, row by row: something other than clear black may be there.
    int width = 0;
    int height = 0;
    int words_per_row = 0;
    std::vector<std::uint64_t> touched;
    std::vector<sf::Vertex> vertices;
    // The GL takes the vertices of a draw another way once one of them lies outside the
    // view, and its pixels then come out a shade different from those of the same quad
    // drawn alone; so quads reaching outside are drawn apart from the others.
    struct Run {
        std::size_t start;
        bool crossing;
    };
    std::vector<Run> runs;
    // Code points of the 256 narrow characters, widened as sf::String does it.
    std::array<sf::Uint32, 256> code_points;
    std::array<sf::Glyph, 256> glyphs;
    std::array<bool, 256> glyph_loaded{};
};

}  // namespace tw
