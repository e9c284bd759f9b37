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

// The compared pixels of a cell: every glyph of the face at size 25 lies within these
// offsets from the cell's left edge (rounded down) and top.
constexpr int LEFT = -1;
constexpr int RIGHT = 13;
constexpr int TOP = 6;
constexpr int BOTTOM = 31;

// Cells five apart start at the same fraction of a pixel (5 x 12.8 = 64).
constexpr int PHASES = 5;

constexpr char FIRST_PRINTABLE = '!';
constexpr char LAST_PRINTABLE = '~';

// Template sheet: three glyphs a row band, each drawn at the five phases six
// cells apart, bands two rows apart, so no glyph reaches another's pixels.
constexpr int PER_BAND = 3;
constexpr int BAND_COLUMNS = 25;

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

}  // namespace

ScreenReader::ScreenReader(const std::string& font_path, float column_offset)
    : column_offset(column_offset) {
    const tw::DisplayManager& display = tw::DisplayManager::getInstance();
    columns = display.getColumnCount();
    rows = display.getRowCount();
    if (!font.loadFromFile(font_path)) {
        throw std::runtime_error("ScreenReader: cannot load " + font_path);
    }
    const float cell_width = display.getCellWidth();
    const float cell_height = display.getCellHeight();
    const int glyph_count = LAST_PRINTABLE - FIRST_PRINTABLE + 1;
    const int sheet_rows = 2 * ((glyph_count + PER_BAND - 1) / PER_BAND);

    sf::RenderTexture sheet;
    sheet.create(static_cast<unsigned int>(display.getPixelWidth()),
                 static_cast<unsigned int>(cell_height) * static_cast<unsigned int>(sheet_rows));
    sheet.clear(sf::Color::Black);
    tw::CharacterBatch batch(font, static_cast<unsigned int>(display.getCharacterSize()),
                             sf::Vector2f(cell_width, cell_height));
    batch.cleared(sheet, true);
    const auto cellOf = [](int index, int phase) {
        return sf::Vector2i(BAND_COLUMNS * (index % PER_BAND) + 6 * phase, 2 * (index / PER_BAND));
    };
    for (int index = 0; index < glyph_count; ++index) {
        for (int phase = 0; phase < PHASES; ++phase) {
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
        for (int phase = 0; phase < PHASES; ++phase) {
            const sf::Vector2i cell = cellOf(index, phase);
            templates.push_back(Template{static_cast<char>(FIRST_PRINTABLE + index), phase,
                                         intensities(picture, cell.x, cell.y)});
        }
    }
}

int ScreenReader::leftEdge(int column) const {
    const float cell_width = tw::DisplayManager::getInstance().getCellWidth();
    return static_cast<int>(std::floor(cell_width * (static_cast<float>(column) + column_offset)));
}

std::vector<int> ScreenReader::intensities(const sf::Image& picture, int column, int row) const {
    const tw::DisplayManager& display = tw::DisplayManager::getInstance();
    const int left = leftEdge(column);
    const int top = static_cast<int>(display.getCellHeight()) * row;
    const sf::Vector2u size = picture.getSize();
    // Left of the cell's own black background, the glyph before it may still show
    // (the background starts a tenth of a cell left of the glyph, not always a whole
    // pixel): those pixels are not the cell's.
    const float background =
        display.getCellWidth() * (static_cast<float>(column) + column_offset - 0.1f);
    std::vector<int> ink;
    for (int y = top + TOP; y <= top + BOTTOM; ++y) {
        for (int x = left + LEFT; x <= left + RIGHT; ++x) {
            const bool inside = static_cast<float>(x) + 0.5f >= background && x >= 0 && y >= 0 &&
                                x < static_cast<int>(size.x) && y < static_cast<int>(size.y);
            ink.push_back(inside ? inkOf(picture.getPixel(static_cast<unsigned int>(x),
                                                          static_cast<unsigned int>(y)))
                                 : 0);
        }
    }
    return ink;
}

Screen ScreenReader::read(const sf::Image& picture) const {
    const tw::DisplayManager& display = tw::DisplayManager::getInstance();
    Screen screen;
    for (int row = 0; row < rows; ++row) {
        std::string text(static_cast<std::size_t>(columns), ' ');
        std::string colors(static_cast<std::size_t>(columns), '.');
        for (int column = 0; column < columns; ++column) {
            const std::vector<int> ink = intensities(picture, column, row);
            // An empty cell is the blank candidate: its difference is all the ink there.
            long best = 0;
            for (int value : ink) {
                best += value;
            }
            const Template* match = nullptr;
            for (const Template& candidate : templates) {
                if (candidate.phase != column % PHASES) {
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
                const int width = RIGHT - LEFT + 1;
                const int left = leftEdge(column);
                const auto x =
                    static_cast<unsigned int>(left + LEFT + static_cast<int>(brightest) % width);
                const auto y =
                    static_cast<unsigned int>(static_cast<int>(display.getCellHeight()) * row +
                                              TOP + static_cast<int>(brightest) / width);
                colors[at] = colorLetter(picture.getPixel(x, y));
            }
        }
        screen.text.push_back(text);
        screen.colors.push_back(colors);
    }
    return screen;
}

}  // namespace tw_test
