/*
 * Lets SFML load a font only after FreeType has opened the same file and found none of the glyphs
 * for its first 256 code points wider or taller than a limit that scales with the character size.
 */
#include "FontFile.h"

#include <ft2build.h>

#include <SFML/Graphics/Font.hpp>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

namespace tw {

bool FontFile::load(sf::Font& font, const std::string& filename, unsigned int character_size) {
    return glyphsFit(filename, character_size) && font.loadFromFile(filename);
}

bool FontFile::glyphsFit(const std::string& filename, unsigned int character_size) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        return false;
    }
    FT_Face face = nullptr;
    // Each call needs the one before it, and && stops at the first failure, which leaves fits
    // false and skips the loop.
    bool fits = FT_New_Face(library, filename.c_str(), 0, &face) == 0 &&
                FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0 &&
                FT_Set_Pixel_Sizes(face, 0, character_size) == 0;
    // In 26.6 fixed point, as FreeType measures.
    const FT_Pos limit = static_cast<FT_Pos>(MAX_GLYPH_SIDE * character_size) * 64;
    for (FT_ULong code_point = 0; fits && code_point < 256; code_point++) {
        // The flags SFML loads glyphs with; a glyph that fails to load SFML leaves blank.
        if (FT_Load_Char(face, code_point, FT_LOAD_TARGET_NORMAL | FT_LOAD_FORCE_AUTOHINT) != 0) {
            continue;
        }
        const FT_GlyphSlot glyph = face->glyph;
        if (glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
            FT_BBox box;
            // The control box also encloses the curves' control points, so it is never smaller
            // than the drawn shape.
            FT_Outline_Get_CBox(&glyph->outline, &box);
            fits = box.xMax - box.xMin <= limit && box.yMax - box.yMin <= limit;
        } else {
            fits = glyph->metrics.width <= limit && glyph->metrics.height <= limit;
        }
    }
    // Null when the file could not be opened; otherwise the face goes before its library.
    if (face != nullptr) {
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return fits;
}

}  // namespace tw
