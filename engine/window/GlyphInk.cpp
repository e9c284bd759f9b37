/*
 * Looks up bold glyphs in an SFML font and works out where each has ink. meet() loads a glyph and
 * reports whether its ink is unread; readInk() then fetches the page once for all such glyphs,
 * since copying a texture back is slow, and renews the opaque copy from the same image.
 * followPage() renews that copy when the page's size has changed without it.
 */
#include "GlyphInk.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/System/String.hpp>
#include <algorithm>

namespace tw {

GlyphInk::GlyphInk(const sf::Font& font, unsigned int character_size)
    : font(font), character_size(character_size) {
    for (std::size_t i = 0; i < code_points.size(); ++i) {
        code_points[i] = sf::String(static_cast<char>(i))[0];
    }
    // sf::Text looks these two up before its first glyph; taking them first as well
    // packs the font's page the same way, and so the texels around each glyph too.
    Glyph& x = glyphs[static_cast<unsigned char>('x')];
    // Marked as loaded but not as read, so the first readInk() covers it even if the character has
    // not been met.
    x.glyph = font.getGlyph(code_points[static_cast<unsigned char>('x')], character_size, true);
    x.loaded = true;
    (void)font.getGlyph(U' ', character_size, true);
}

const sf::Texture& GlyphInk::page() const {
    return font.getTexture(character_size);
}

bool GlyphInk::meet(unsigned char ch) {
    Glyph& info = glyphs[ch];
    // Blanks are never loaded, so they never ask for a read. Other characters give true on each
    // call until readInk() has run.
    if (!info.loaded && !isBlank(ch)) {
        info.glyph = font.getGlyph(code_points[ch], character_size, true);
        info.loaded = true;
    }
    return info.loaded && !info.ink_known;
}

void GlyphInk::followPage() {
    // Only sizes are compared: glyphs added without growth reach the copy through readInk(), which
    // renews it whatever the size. After a failed copy the sizes still differ, so the next call
    // tries again.
    if (opaque_page.getSize() != page().getSize()) {
        copyPage(page().copyToImage());
    }
}

void GlyphInk::readInk() {
    const sf::Image page = font.getTexture(character_size).copyToImage();
    copyPage(page);
    const sf::Vector2u size = page.getSize();
    for (Glyph& info : glyphs) {
        if (!info.loaded || info.ink_known) {
            continue;
        }
        info.ink_known = true;
        const sf::IntRect& rect = info.glyph.textureRect;
        // One texel of padding on each side of the glyph's rectangle; row 0 and column 0 therefore
        // lie at rect.top - 1 and rect.left - 1.
        const int rows = rect.height + 2;
        const int columns = rect.width + 2;
        // Row{1, 0} has first > last, which marks a row without ink.
        std::vector<Row> own(static_cast<std::size_t>(rows), Row{1, 0});
        // With no page to read, the whole quad counts as ink.
        const auto inked = [&page, size](int x, int y) {
            if (size.x == 0 || size.y == 0) {
                return true;
            }
            // Texels beyond the page read as its edge, as the GL clamps them.
            return page.getPixel(static_cast<unsigned int>(
                                     std::clamp(x, 0, static_cast<int>(size.x) - 1)),
                                 static_cast<unsigned int>(
                                     std::clamp(y, 0, static_cast<int>(size.y) - 1)))
                       .a != 0;
        };
        for (int row = 0; row < rows; ++row) {
            Row& ink = own[static_cast<std::size_t>(row)];
            for (int column = 0; column < columns; ++column) {
                if (!inked(rect.left - 1 + column, rect.top - 1 + row)) {
                    continue;
                }
                // The first inked texel sets both ends and later ones move only last, so gaps
                // inside a row count as ink.
                if (ink.first > ink.last) {
                    ink.first = column;
                }
                ink.last = column;
            }
        }
        // Starts from first = columns and last = -1, which any inked row replaces through min and
        // max. A rectangle 5 texels high has 7 padded rows and 9 entries here: entry 0 draws on
        // row 0 alone, entry 1 on rows 0 and 1, entry 8 on row 6 alone.
        info.ink.assign(static_cast<std::size_t>(rows + 2), Row{columns, -1});
        for (int row = -1; row <= rows; ++row) {
            Row& together = info.ink[static_cast<std::size_t>(row + 1)];
            for (int near = std::max(row - 1, 0); near <= std::min(row + 1, rows - 1); ++near) {
                const Row& ink = own[static_cast<std::size_t>(near)];
                if (ink.first <= ink.last) {
                    together.first = std::min(together.first, ink.first);
                    together.last = std::max(together.last, ink.last);
                }
            }
        }
    }
}

// A copy that failed leaves none, and then no glyph is drawn replacing.
void GlyphInk::copyPage(const sf::Image& page) {
    const sf::Vector2u size = page.getSize();
    if (size.x == 0 || size.y == 0 || !opaque_page.create(size.x, size.y)) {
        opaque_page = sf::Texture();
        return;
    }
    const std::size_t texels = static_cast<std::size_t>(size.x) * size.y;
    std::vector<sf::Uint8> opaque(4 * texels);
    const sf::Uint8* from = page.getPixelsPtr();
    for (std::size_t i = 0; i < texels; ++i) {
        // Coverage is the page's alpha: a texel of alpha 128 becomes (128, 128, 128, 255).
        const sf::Uint8 coverage = from[4 * i + 3];
        opaque[4 * i] = coverage;
        opaque[4 * i + 1] = coverage;
        opaque[4 * i + 2] = coverage;
        opaque[4 * i + 3] = 255;
    }
    opaque_page.update(opaque.data());
    // Filtered like the page, so that sampling between texels behaves alike in both.
    opaque_page.setSmooth(font.getTexture(character_size).isSmooth());
}

}  // namespace tw
