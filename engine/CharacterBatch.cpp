#include "CharacterBatch.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/System/String.hpp>
#include <algorithm>
#include <cmath>

namespace tw {

namespace {

// sf::Text leaves a pixel of the page around each glyph quad so filtering stays smooth.
constexpr float GLYPH_PADDING = 1.0f;

// Every font page starts with an opaque white 2 x 2 square at its origin: sampling its
// middle gives plain white, which the vertex colour turns into the background black.
const sf::FloatRect SOLID_TEXEL(1.0f, 1.0f, 0.0f, 0.0f);

// How far inside its edges a pixel centre must be to count as surely painted.
constexpr float EDGE_MARGIN = 1.0f / 64;

constexpr int WORD_BITS = 64;

// sf::Text draws nothing for these, only moves its pen.
bool isBlank(sf::Uint32 code_point) {
    return code_point == U' ' || code_point == U'\t' || code_point == U'\n' || code_point == U'\r';
}

// A pixel coordinate pinned to [0, limit]; NaN goes to 0, so a NaN shape is empty.
int pinned(float pixel, int limit) {
    if (!(pixel >= 0)) {
        return 0;
    }
    return pixel >= static_cast<float>(limit) ? limit : static_cast<int>(pixel);
}

// The bits [from, to) of word `word` of a row.
std::uint64_t wordMask(int word, int from, int to) {
    const int low = std::max(from - word * WORD_BITS, 0);
    const int high = std::min(to - word * WORD_BITS, WORD_BITS);
    const std::uint64_t below_high = high == WORD_BITS ? ~0ULL : (1ULL << high) - 1;
    return below_high & ~((1ULL << low) - 1);
}

}  // namespace

CharacterBatch::CharacterBatch(const sf::Font& font, unsigned int character_size,
                               sf::Vector2f cell_size)
    : font(font),
      character_size(character_size),
      cell_size(cell_size),
      clip_view(sf::Vector2f(0, 0), sf::Vector2f(2, -2)) {
    for (std::size_t i = 0; i < code_points.size(); ++i) {
        code_points[i] = sf::String(static_cast<char>(i))[0];
    }
    // A full screen of characters: two quads of six vertices each.
    vertices.reserve(80 * 24 * 12);
    items.reserve(80 * 24);
    // sf::Text looks these two up before its first glyph; taking them first as well
    // packs the font's page the same way, and so the texels around each glyph too.
    (void)glyphFor('x');
    (void)font.getGlyph(U' ', character_size, true);
}

void CharacterBatch::add(sf::Vector2f pixel, char ch, sf::Color color) {
    items.push_back(Item{pixel, color, ch});
}

void CharacterBatch::draw(sf::RenderTarget& target) {
    if (items.empty()) {
        return;
    }
    fitTo(target);
    // In the order the characters came, so glyphs are looked up as sf::Text would.
    for (const Item& item : items) {
        addBackground(
            sf::Vector2f(item.pixel.x - cell_size.x / 10, item.pixel.y + cell_size.y / 5));
        if (!isBlank(code_points[static_cast<unsigned char>(item.ch)])) {
            addGlyph(item.pixel, item.ch, item.color);
        }
    }
    items.clear();
    const sf::View view = target.getView();
    sf::RenderStates states;
    states.texture = &font.getTexture(character_size);
    target.setView(clip_view);
    for (std::size_t run = 0; run < runs.size(); ++run) {
        const std::size_t end = run + 1 < runs.size() ? runs[run + 1].start : vertices.size();
        target.draw(vertices.data() + runs[run].start, end - runs[run].start, sf::Triangles,
                    states);
    }
    target.setView(view);
    vertices.clear();
    runs.clear();
}

void CharacterBatch::cleared(const sf::RenderTarget& target) {
    sizeBitmap(target.getSize(), 0);
}

// A resized window keeps its view, which SFML then stretches over the new size.
void CharacterBatch::fitTo(const sf::RenderTarget& target) {
    const sf::View& view = target.getView();
    const float* projection = view.getTransform().getMatrix();
    scale_x = projection[0];
    shift_x = projection[12];
    scale_y = projection[5];
    shift_y = projection[13];
    clip_view.setViewport(view.getViewport());
    const sf::FloatRect viewport(target.getViewport(view));
    to_pixels = sf::Vector2f(viewport.width / view.getSize().x, viewport.height / view.getSize().y);
    pixel_origin =
        sf::Vector2f(viewport.left - (view.getCenter().x - view.getSize().x / 2) * to_pixels.x,
                     viewport.top - (view.getCenter().y - view.getSize().y / 2) * to_pixels.y);
    const sf::Vector2u size = target.getSize();
    if (static_cast<int>(size.x) != width || static_cast<int>(size.y) != height) {
        sizeBitmap(size, ~0ULL);
    }
}

void CharacterBatch::sizeBitmap(sf::Vector2u size, std::uint64_t fill) {
    width = static_cast<int>(size.x);
    height = static_cast<int>(size.y);
    words_per_row = (width + WORD_BITS - 1) / WORD_BITS;
    touched.assign(static_cast<std::size_t>(words_per_row) * static_cast<std::size_t>(height),
                   fill);
}

float CharacterBatch::viewX(int pixel_x) const {
    return (static_cast<float>(pixel_x) - pixel_origin.x) / to_pixels.x;
}

float CharacterBatch::viewY(int pixel_y) const {
    return (static_cast<float>(pixel_y) - pixel_origin.y) / to_pixels.y;
}

void CharacterBatch::addBackground(sf::Vector2f corner) {
    const float right = corner.x + cell_size.x;
    const float bottom = corner.y + cell_size.y;
    const Pixels dirty = touchedWithin(around(corner.x, corner.y, right, bottom));
    if (dirty.x0 >= dirty.x1) {
        return;
    }
    // Beyond the touched box the background would paint black on black, so it is cut
    // there, at whole pixels, where no pixel centre lies.
    const float left_pixel = pixelX(corner.x);
    const float top_pixel = pixelY(corner.y);
    const float right_pixel = pixelX(right);
    const float bottom_pixel = pixelY(bottom);
    const sf::Vector2f top_left(
        static_cast<float>(dirty.x0) > left_pixel ? clipX(0, viewX(dirty.x0)) : clipX(corner.x, 0),
        static_cast<float>(dirty.y0) > top_pixel ? clipY(0, viewY(dirty.y0)) : clipY(corner.y, 0));
    const sf::Vector2f bottom_right(
        static_cast<float>(dirty.x1) < right_pixel ? clipX(0, viewX(dirty.x1))
                                                   : clipX(corner.x, cell_size.x),
        static_cast<float>(dirty.y1) < bottom_pixel ? clipY(0, viewY(dirty.y1))
                                                    : clipY(corner.y, cell_size.y));
    addQuad(top_left, bottom_right, sf::Color::Black, SOLID_TEXEL);

    // The pixels whose centres lie inside are opaque black again.
    const auto inner = [](float edge) { return static_cast<float>(std::ceil(edge - 0.5f)); };
    setTouched(Pixels{pinned(inner(left_pixel + EDGE_MARGIN), width),
                      pinned(inner(top_pixel + EDGE_MARGIN), height),
                      pinned(inner(right_pixel - EDGE_MARGIN), width),
                      pinned(inner(bottom_pixel - EDGE_MARGIN), height)},
               false);
}

// sf::Text's quad for a first glyph, its baseline at the character size, with the
// same order of float operations.
void CharacterBatch::addGlyph(sf::Vector2f pixel, char ch, sf::Color color) {
    const sf::Glyph& glyph = glyphFor(ch);
    const float baseline = static_cast<float>(character_size);
    const sf::Vector2f near(glyph.bounds.left - GLYPH_PADDING,
                            baseline + (glyph.bounds.top - GLYPH_PADDING));
    const sf::Vector2f far(glyph.bounds.left + glyph.bounds.width + GLYPH_PADDING,
                           baseline + (glyph.bounds.top + glyph.bounds.height + GLYPH_PADDING));
    const sf::IntRect& rect = glyph.textureRect;
    const sf::FloatRect texels(static_cast<float>(rect.left) - GLYPH_PADDING,
                               static_cast<float>(rect.top) - GLYPH_PADDING,
                               static_cast<float>(rect.width) + 2 * GLYPH_PADDING,
                               static_cast<float>(rect.height) + 2 * GLYPH_PADDING);
    const sf::Vector2f top_left(clipX(pixel.x, near.x), clipY(pixel.y, near.y));
    const sf::Vector2f bottom_right(clipX(pixel.x, far.x), clipY(pixel.y, far.y));
    // Clip space spans -1 to 1 over the view, y upwards; a quad wholly outside shows nothing.
    if (!(bottom_right.x > -1 && top_left.x < 1 && top_left.y > -1 && bottom_right.y < 1)) {
        return;
    }
    addQuad(top_left, bottom_right, color, texels);
    setTouched(around(pixel.x + near.x, pixel.y + near.y, pixel.x + far.x, pixel.y + far.y), true);
}

const sf::Glyph& CharacterBatch::glyphFor(char ch) {
    const unsigned char index = static_cast<unsigned char>(ch);
    if (!glyph_loaded[index]) {
        glyphs[index] = font.getGlyph(code_points[index], character_size, true);
        glyph_loaded[index] = true;
    }
    return glyphs[index];
}

// A shape drawn at `origin` gets the model-view translation origin, which the GL folds
// into the projection (projection x origin, then its shift) before it meets the vertex
// (scale x local, plus that sum). Each step rounds to float, so the same steps are
// taken here, one rounding per statement.
float CharacterBatch::clipX(float origin, float local) const {
    const float moved = scale_x * origin;
    const float translation = moved + shift_x;
    const float scaled = scale_x * local;
    return scaled + translation;
}

float CharacterBatch::clipY(float origin, float local) const {
    const float moved = scale_y * origin;
    const float translation = moved + shift_y;
    const float scaled = scale_y * local;
    return scaled + translation;
}

CharacterBatch::Pixels CharacterBatch::around(float left, float top, float right,
                                              float bottom) const {
    return Pixels{
        pinned(std::floor(pixelX(left)) - 1, width), pinned(std::floor(pixelY(top)) - 1, height),
        pinned(std::ceil(pixelX(right)) + 1, width), pinned(std::ceil(pixelY(bottom)) + 1, height)};
}

CharacterBatch::Pixels CharacterBatch::touchedWithin(const Pixels& area) const {
    Pixels box{width, height, 0, 0};
    for (int y = area.y0; y < area.y1; ++y) {
        for (int word = area.x0 / WORD_BITS; word * WORD_BITS < area.x1; ++word) {
            const std::uint64_t bits = touched[static_cast<std::size_t>(y * words_per_row + word)] &
                                       wordMask(word, area.x0, area.x1);
            if (bits == 0) {
                continue;
            }
            box.x0 = std::min(box.x0, word * WORD_BITS + __builtin_ctzll(bits));
            box.x1 = std::max(box.x1, word * WORD_BITS + WORD_BITS - __builtin_clzll(bits));
            box.y0 = std::min(box.y0, y);
            box.y1 = y + 1;
        }
    }
    return box;
}

void CharacterBatch::setTouched(const Pixels& area, bool value) {
    for (int y = area.y0; y < area.y1; ++y) {
        for (int word = area.x0 / WORD_BITS; word * WORD_BITS < area.x1; ++word) {
            std::uint64_t& bits = touched[static_cast<std::size_t>(y * words_per_row + word)];
            const std::uint64_t mask = wordMask(word, area.x0, area.x1);
            bits = value ? bits | mask : bits & ~mask;
        }
    }
}

// Two triangles in sf::Text's vertex order: top-left, top-right, bottom-left, then
// bottom-left, top-right, bottom-right.
void CharacterBatch::addQuad(sf::Vector2f top_left, sf::Vector2f bottom_right, sf::Color color,
                             sf::FloatRect texels) {
    const bool crossing =
        top_left.x < -1 || bottom_right.x > 1 || top_left.y > 1 || bottom_right.y < -1;
    if (runs.empty() || runs.back().crossing != crossing) {
        runs.push_back(Run{vertices.size(), crossing});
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

}  // namespace tw
