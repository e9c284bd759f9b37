#pragma once

#include <string>

namespace sf {
class Font;
}

namespace tw {

// The display's font file. SFML renders a glyph as large as the font says it is and
// keeps every glyph it renders in one texture, so a damaged font claiming a glyph of
// millions of pixels would take the program's memory. FreeType reads the font here
// first, as SFML will, and a font whose glyphs do not fit is refused.
class FontFile {
public:
    FontFile() = delete;

    // Loads the font into `font` when FreeType opens it as SFML needs it (a face with
    // a Unicode character map) and the glyph of every narrow character, at the
    // character size, fits a square of MAX_GLYPH_SIDE character sizes; false otherwise,
    // after a message naming the file and the cause.
    [[nodiscard]] static bool load(sf::Font& font, const std::string& filename,
                                   unsigned int character_size);

    static constexpr unsigned int MAX_GLYPH_SIDE = 4;

private:
    // What keeps the font out, as "has ...", or empty when it can be loaded.
    static std::string glyphProblem(const std::string& filename, unsigned int character_size);
};

}  // namespace tw
