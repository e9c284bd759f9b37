#include "ScreenReader.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "CharacterBatch.h"
#include "DisplayManager.h"

namespace tw_test {

namespace {

// Cells of the default window five apart start at the same fraction of a pixel
// (5 x 12.8 = 64); no more phases are read.
constexpr int MAX_PHASES = 5;

constexpr char FIRST_PRINTABLE = '!';
constexpr char LAST_PRINTABLE = '~';

// Template sheet: three glyphs a row band, each drawn at every phase, one cell more
// than the phases apart, bands two rows apart, so no glyph reaches another's pixels.
constexpr int PER_BAND = 3;

// A reading counts as a match when it differs from the glyph by less than this share
// of the glyph's own ink; neighbours' overhangs stay well below it.
constexpr double TOLERANCE = 0.35;

// Intensity of the glyph's ink whatever its colour: the colours are pure channels.
int inkOf(sf::Color color) {
    return std::max({color.r, color.g, color.b});
}

char colorLetter(sf::Color color) {
    const int ink = inkOf(color);
    const int bits =
        (color.r * 2 > ink ? 1 : 0) | (color.g * 2 > ink ? 2 : 0) | (color.b * 2 > ink ? 4 : 0);
    static const char LETTERS[] = ".rgybmcw";
    return LETTERS[bits];
}

Grid displayGrid() {
    const tw::DisplayManager& display = tw::DisplayManager::getInstance();
    return Grid{display.getCellWidth(), display.getCellHeight(), display.getGridLeft(),
                display.getGridTop()};
}

}  // namespace

ScreenReader::ScreenReader(const std::string& font_path, float column_offset)
    : ScreenReader(font_path, displayGrid(), column_offset) {}

ScreenReader::ScreenReader(const std::string& font_path, const Grid& grid, float column_offset)
    : grid(grid), column_offset(column_offset) {
    if (!font.loadFromFile(font_path)) {
        throw std::runtime_error("ScreenReader: cannot load " + font_path);
    }
    const float cell_width = grid.cell_width;
    const float cell_height = grid.cell_height;
    while (phases <= MAX_PHASES && std::floor(cell_width * static_cast<float>(phases)) !=
                                       cell_width * static_cast<float>(phases)) {
        ++phases;
    }
    if (phases > MAX_PHASES) {
        throw std::runtime_error("ScreenReader: cells of " + std::to_string(cell_width) +
                                 " pixels never come back to the same fraction");
    }
    // Every glyph of the face lies within these reaches: at the default window's size 25,
    // from a pixel left of the cell to 13 right of its edge, and from its background's top
    // (a fifth of the cell down) to its bottom; they grow with the cell.
    left_reach = -static_cast<int>(std::ceil(cell_width / 10));
    right_reach = static_cast<int>(std::ceil(cell_width * 65 / 64));
    top_reach = static_cast<int>(std::ceil(cell_height / 5 - 0.5f));
    bottom_reach = static_cast<int>(std::ceil(cell_height)) - 1;

    const int glyph_count = LAST_PRINTABLE - FIRST_PRINTABLE + 1;
    const int sheet_rows = 2 * ((glyph_count + PER_BAND - 1) / PER_BAND);
    // 25 columns or a few more, so that a band starts at phase 0.
    const int band_columns = phases * ((25 + phases - 1) / phases);

    sf::RenderTexture sheet;
    sheet.create(
        static_cast<unsigned int>(
            std::ceil(cell_width * static_cast<float>(PER_BAND * band_columns + 2))),
        static_cast<unsigned int>(std::ceil(cell_height)) * static_cast<unsigned int>(sheet_rows));
    sheet.clear(sf::Color::Black);
    tw::CharacterBatch batch(font, static_cast<unsigned int>(2 * std::min(cell_width, cell_height)),
                             sf::Vector2f(cell_width, cell_height));
    batch.cleared(sheet, true);
    const auto cellOf = [this, band_columns](int index, int phase) {
        return sf::Vector2i(band_columns * (index % PER_BAND) + (phases + 1) * phase,
                            2 * (index / PER_BAND));
    };
    for (int index = 0; index < glyph_count; ++index) {
        for (int phase = 0; phase < phases; ++phase) {
            const sf::Vector2i cell = cellOf(index, phase);
            batch.add(sf::Vector2f(cell_width * (static_cast<float>(cell.x) + column_offset),
                                   cell_height * static_cast<float>(cell.y)),
                      static_cast<char>(FIRST_PRINTABLE + index), sf::Color::White);
        }
    }
    batch.draw(sheet);
    sheet.display();
    const sf::Image picture = sheet.getTexture().copyToImage();
    for (int index = 0; index < glyph_count; ++index) {
        for (int phase = 0; phase < phases; ++phase) {
            const sf::Vector2i cell = cellOf(index, phase);
            templates.push_back(Template{static_cast<char>(FIRST_PRINTABLE + index), phase,
                                         intensities(picture, sf::Vector2i(0, 0), cell.x, cell.y)});
        }
    }
}

int ScreenReader::leftEdge(int column) const {
    return static_cast<int>(
        std::floor(grid.cell_width * (static_cast<float>(column) + column_offset)));
}

int ScreenReader::topEdge(int row) const {
    return static_cast<int>(std::floor(grid.cell_height * static_cast<float>(row)));
}

std::vector<int> ScreenReader::intensities(const sf::Image& picture, sf::Vector2i origin,
                                           int column, int row) const {
    const int left = origin.x + leftEdge(column);
    const int top = origin.y + topEdge(row);
    const sf::Vector2u size = picture.getSize();
    // Left of the cell's own black background, the glyph before it may still show
    // (the background starts a tenth of a cell left of the glyph, not always a whole
    // pixel), and from the next cell's background on, the next glyph: those pixels are
    // not the cell's.
    const float background = static_cast<float>(origin.x) +
                             grid.cell_width * (static_cast<float>(column) + column_offset - 0.1f);
    std::vector<int> ink;
    for (int y = top + top_reach; y <= top + bottom_reach; ++y) {
        for (int x = left + left_reach; x <= left + right_reach; ++x) {
            const float centre = static_cast<float>(x) + 0.5f;
            const bool inside = centre >= background && centre < background + grid.cell_width &&
                                x >= 0 && y >= 0 && x < static_cast<int>(size.x) &&
                                y < static_cast<int>(size.y);
            ink.push_back(inside ? inkOf(picture.getPixel(static_cast<unsigned int>(x),
                                                          static_cast<unsigned int>(y)))
                                 : 0);
        }
    }
    return ink;
}

Screen ScreenReader::read(const sf::Image& picture) const {
    const sf::Vector2i origin(grid.left, grid.top);
    Screen screen;
    for (int row = 0; row < rows; ++row) {
        std::string text(static_cast<std::size_t>(columns), ' ');
        std::string colors(static_cast<std::size_t>(columns), '.');
        for (int column = 0; column < columns; ++column) {
            const std::vector<int> ink = intensities(picture, origin, column, row);
            // An empty cell is the blank candidate: its difference is all the ink there.
            long best = 0;
            for (int value : ink) {
                best += value;
            }
            const Template* match = nullptr;
            for (const Template& candidate : templates) {
                if (candidate.phase != column % phases) {
                    continue;
                }
                long difference = 0;
                for (std::size_t i = 0; i < ink.size() && difference < best; ++i) {
                    difference += std::abs(ink[i] - candidate.intensity[i]);
                }
                if (difference < best) {
                    best = difference;
                    match = &candidate;
                }
            }
            if (match == nullptr) {
                continue;
            }
            // The colour is read where the glyph's ink is strongest in the picture.
            long glyph_ink = 0;
            std::size_t brightest = 0;
            for (std::size_t i = 0; i < ink.size(); ++i) {
                glyph_ink += match->intensity[i];
                if (match->intensity[i] > 0 && ink[i] > ink[brightest]) {
                    brightest = i;
                }
            }
            const auto at = static_cast<std::size_t>(column);
            text[at] = static_cast<double>(best) < TOLERANCE * static_cast<double>(glyph_ink)
                           ? match->ch
                           : '?';
            if (ink[brightest] > 0) {
                const int width = right_reach - left_reach + 1;
                const auto x = static_cast<unsigned int>(origin.x + leftEdge(column) + left_reach +
                                                         static_cast<int>(brightest) % width);
                const auto y = static_cast<unsigned int>(origin.y + topEdge(row) + top_reach +
                                                         static_cast<int>(brightest) / width);
                colors[at] = colorLetter(picture.getPixel(x, y));
            }
        }
        screen.text.push_back(text);
        screen.colors.push_back(colors);
    }
    return screen;
}

}  // namespace tw_test
