#include "ChangedBands.h"

#include <algorithm>

namespace tw {

namespace {

constexpr int MAX_PASSES = 4;
constexpr int REST = 8;

// More than three quarters of the cells: as good as all of them.
bool most(std::size_t part, std::size_t whole) {
    return 4 * part > 3 * whole;
}

}  // namespace

void ChangedBands::record(const std::vector<CharacterCell>& drawn, const TargetFit& drawn_fit,
                          sf::Vector2u drawn_page_size) {
    recorded = true;
    valid = false;
    cells = drawn;
    fit = drawn_fit;
    page_size = drawn_page_size;
}

bool ChangedBands::mark(const std::vector<CharacterCell>& next, const TargetFit& next_fit,
                        sf::Vector2u next_page_size, int word_count, int band_count,
                        const Reach& reach, std::vector<std::uint8_t>& drawn) {
    // Cells are matched by their place in the list, which keeps their order; a list of
    // another length, a new fit or a page grown since tell nothing. Each cell's bands
    // are the same with the same fit, the old cells' as the new.
    if (!valid || next.size() != cells.size() || !(next_fit == fit) ||
        next_page_size != page_size) {
        return false;
    }
    if (resting > 0) {
        --resting;
        return false;
    }
    drawn.assign(next.size(), 0);
    std::size_t changed = 0;
    for (std::size_t i = 0; i < next.size(); ++i) {
        drawn[i] = next[i] == cells[i] ? 0 : 1;
        changed += drawn[i];
    }
    // The bands are not worked out where most cells changed: growing them takes in more.
    if (most(changed, next.size())) {
        resting = REST;
        return false;
    }
    words = word_count;
    marks.assign(static_cast<std::size_t>(word_count) * static_cast<std::size_t>(band_count), 0);
    boxes.resize(next.size());
    for (std::size_t i = 0; i < next.size(); ++i) {
        boxes[i] = reach(next[i]);
        if (drawn[i] != 0) {
            markBox(reach(cells[i]));
            markBox(boxes[i]);
        }
    }
    if (!follow(drawn)) {
        resting = REST;
        return false;
    }
    return true;
}

// Each pass takes in the cells that reach the bands marked so far, until none is left;
// the passes go up and down the list in turn, so that a run of cells side by side is
// taken in by one pass whichever end it was reached at. False when the changes spread
// further than a few passes, or over most cells: then they are as good as everywhere.
bool ChangedBands::follow(std::vector<std::uint8_t>& drawn) {
    std::size_t taken = static_cast<std::size_t>(std::count(drawn.begin(), drawn.end(), 1));
    bool grown = taken > 0;
    for (int pass = 0; grown; ++pass) {
        if (pass == MAX_PASSES || most(taken, drawn.size())) {
            return false;
        }
        grown = false;
        const bool down = pass % 2 == 0;
        for (std::size_t k = 0; k < drawn.size(); ++k) {
            const std::size_t i = down ? k : drawn.size() - 1 - k;
            if (drawn[i] == 0 && reaches(boxes[i])) {
                markBox(boxes[i]);
                drawn[i] = 1;
                ++taken;
                grown = true;
            }
        }
    }
    return !most(taken, drawn.size());
}

bool ChangedBands::reaches(const BandBox& box) const {
    for (int band = box.band0; band < box.band1; ++band) {
        const std::uint8_t* row = marks.data() + static_cast<std::ptrdiff_t>(band) * words;
        if (std::any_of(row + box.word0, row + box.word1, [](std::uint8_t m) { return m != 0; })) {
            return true;
        }
    }
    return false;
}

void ChangedBands::markBox(const BandBox& box) {
    for (int band = box.band0; band < box.band1; ++band) {
        std::uint8_t* row = marks.data() + static_cast<std::ptrdiff_t>(band) * words;
        std::fill(row + box.word0, row + box.word1, std::uint8_t{1});
    }
}

}  // namespace tw
