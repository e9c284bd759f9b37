#include "ChangedBands.h"

#include <algorithm>

namespace tw {

void ChangedBands::record(const std::vector<CharacterCell>& drawn, std::vector<BandBox>& boxes,
                          const TargetFit& drawn_fit, sf::Vector2u drawn_page_size) {
    recorded = true;
    valid = false;
    cells = drawn;
    cell_boxes.swap(boxes);
    fit = drawn_fit;
    page_size = drawn_page_size;
}

bool ChangedBands::mark(const std::vector<CharacterCell>& next,
                        const std::vector<BandBox>& next_boxes, const TargetFit& next_fit,
                        sf::Vector2u next_page_size, int word_count, int band_count,
                        std::vector<std::uint8_t>& drawn) {
    // Cells are matched by their place in the list, which keeps their order; a list of
    // another length, a new fit or a page grown since tell nothing.
    if (!valid || next.size() != cells.size() || !(next_fit == fit) ||
        next_page_size != page_size) {
        return false;
    }
    words = word_count;
    marks.assign(static_cast<std::size_t>(word_count) * static_cast<std::size_t>(band_count), 0);
    drawn.assign(next.size(), 0);
    bool grown = false;
    for (std::size_t i = 0; i < next.size(); ++i) {
        if (!(next[i] == cells[i])) {
            markBox(cell_boxes[i]);
            markBox(next_boxes[i]);
            drawn[i] = 1;
            grown = true;
        }
    }
    // Each pass takes in the cells that reach the bands marked so far, until none is left.
    while (grown) {
        grown = false;
        for (std::size_t i = 0; i < next.size(); ++i) {
            if (drawn[i] == 0 && reaches(next_boxes[i])) {
                markBox(next_boxes[i]);
                drawn[i] = 1;
                grown = true;
            }
        }
    }
    return true;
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
