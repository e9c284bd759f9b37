#pragma once

#include <SFML/Config.hpp>
#include <SFML/Graphics/Glyph.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <array>
#include <vector>

namespace sf {
class Font;
class Image;
}  // namespace sf

namespace tw {

// The bold glyphs of the 256 narrow characters at one size, looked up in the order they
// are first met, as sf::Text meets them, so the font's page is packed as it packs it;
// and for each, where its quad holds ink, read back from the page. Beside the page, a
// copy that holds each texel's coverage as its colour, opaque: unblended, a glyph from
// it gives what blending gives over opaque black.
class GlyphInk {
public:
    // The inked texels of one row of a glyph's quad, first to last; none when first > last.
    struct Row {
        int first, last;
    };

    struct Glyph {
        sf::Glyph glyph;
        // For each texel row of the quad, the padding included, and one more above and
        // below: the ink of that row and of its two neighbours together.
        std::vector<Row> ink;
        bool loaded = false;
        bool ink_known = false;
    };

    // The font must outlive this.
    GlyphInk(const sf::Font& font, unsigned int character_size);

    // sf::Text draws nothing for these, only moves its pen.
    bool isBlank(unsigned char ch) const {
        const sf::Uint32 code_point = code_points[ch];
        return code_point == U' ' || code_point == U'\t' || code_point == U'\n' ||
               code_point == U'\r';
    }

    // Looks the glyph up the first time it is met; true when its ink is still to be read.
    bool meet(unsigned char ch);
    // Reads the ink of every glyph looked up since, in one go.
    void readInk();
    const Glyph& operator[](unsigned char ch) const { return glyphs[ch]; }

    // Makes the opaque copy anew when the page has grown.
    void followPage();
    const sf::Texture& page() const;
    // Empty when no copy could be made: then no glyph is drawn from it.
    const sf::Texture& opaquePage() const { return opaque_page; }

private:
    void copyPage(const sf::Image& page);

    const sf::Font& font;
    unsigned int character_size;
    std::array<Glyph, 256> glyphs;
    // Code points of the 256 narrow characters, widened as sf::String does it.
    std::array<sf::Uint32, 256> code_points;
    sf::Texture opaque_page;
};

}  // namespace tw
