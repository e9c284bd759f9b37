/*
 * Vets a font with FreeType before SFML is allowed to load it. load() turns away paths that are
 * missing or not regular files, then asks glyphProblem() to measure the glyphs, and only when that
 * returns an empty string hands the file to SFML. Each refusal prints its cause and yields false.
 */
#include "FontFile.h"

#include <ft2build.h>

#include <SFML/Graphics/Font.hpp>
#include <cstdio>
#include <filesystem>
#include <string>

#include FT_FREETYPE_H
#include FT_OUTLINE_H

namespace tw {

namespace {

// Returns false so that a caller can report and fail in one return statement.
bool refuse(const std::string& cause) {
    std::printf("ERROR in FontFile.load(): %s.\n", cause.c_str());
    return false;
}

}  // namespace

bool FontFile::load(sf::Font& font, const std::string& filename, unsigned int character_size) {
    // Given an error_code, the filesystem queries answer false instead of throwing, so a path that
    // can't be examined is refused too.
    std::error_code error;
    if (!std::filesystem::exists(filename, error)) {
        return refuse("cannot open " + filename);
    }
    if (!std::filesystem::is_regular_file(filename, error)) {
        return refuse(filename + " is not a regular file");
    }
    const std::string problem = glyphProblem(filename, character_size);
    if (!problem.empty()) {
        return refuse(filename + " " + problem);
    }
    return font.loadFromFile(filename) || refuse(filename + " is not a font SFML reads");
}

std::string FontFile::glyphProblem(const std::string& filename, unsigned int character_size) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        return "cannot be read: FreeType does not start";
    }
    FT_Face face = nullptr;
    std::string problem;
    if (FT_New_Face(library, filename.c_str(), 0, &face) != 0) {
        problem = "is not a font";
    } else if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
        problem = "has no Unicode character map";
    } else if (FT_Set_Pixel_Sizes(face, 0, character_size) != 0) {
        problem = "has no glyphs of " + std::to_string(character_size) + " pixels";
    }
    // A problem found above skips the loop, as the face may then be null or have no size set.
    bool fits = problem.empty();
    // In 26.6 fixed point, as FreeType measures.
    const FT_Pos limit = static_cast<FT_Pos>(MAX_GLYPH_SIDE * character_size) * 64;
    // For a character size of 16 the limit is 4 x 16 x 64 = 4096 units, or 64 pixels a side. The
    // first glyph beyond it ends the loop.
    for (FT_ULong code_point = 0; fits && code_point < 256; code_point++) {
        // The flags SFML loads glyphs with; a glyph that fails to load SFML leaves blank.
        if (FT_Load_Char(face, code_point, FT_LOAD_TARGET_NORMAL | FT_LOAD_FORCE_AUTOHINT) != 0) {
            continue;
        }
        const FT_GlyphSlot glyph = face->glyph;
        if (glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
            FT_BBox box;
            FT_Outline_Get_CBox(&glyph->outline, &box);
            fits = box.xMax - box.xMin <= limit && box.yMax - box.yMin <= limit;
        } else {
            fits = glyph->metrics.width <= limit && glyph->metrics.height <= limit;
        }
    }
    // The face is still null when FT_New_Face failed. It belongs to the library, so it goes first.
    if (face != nullptr) {
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    if (!fits && problem.empty()) {
        problem = "has a glyph larger than " + std::to_string(MAX_GLYPH_SIDE) + " character sizes";
    }
    return problem;
}

}  // namespace tw
