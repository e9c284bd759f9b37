#pragma once

#include <SFML/System/Vector2.hpp>
#include <cstdint>
#include <functional>
#include <vector>

#include "KeptFrame.h"
#include "TargetFit.h"

namespace tw {

// The bands of a bitmap's word columns that a cell's drawing may change: words word0 to
// word1 and bands band0 to band1, exclusive; empty when it reaches no pixel.
struct BandBox {
    int word0, band0, word1, band1;
    bool isEmpty() const { return word0 >= word1 || band0 >= band1; }
};

// A target that kept its picture, cells drawn in one go, is drawn over with the next
// cells. A pixel changes only where the cells that may reach it are not the same as
// before, in the same order; so each cell kept at its place in the list leaves its pixels
// as they are unless a changed cell reaches them. The bands to be drawn again are those
// of the changed cells, old and new, grown until every cell that reaches one of them
// lies wholly within them: blackened and drawn again in full, in order, they come out
// as the whole picture drawn afresh would, and no cell drawn again reaches beyond them.
class ChangedBands {
public:
    using Reach = std::function<BandBox(const CharacterCell&)>;

    // These cells were drawn in one go with this fit from a font page of this size;
    // confirm() tells that the target now holds them, and nothing else.
    void record(const std::vector<CharacterCell>& drawn, const TargetFit& fit,
                sf::Vector2u page_size);
    void confirm() { valid = recorded; }
    void forget() { valid = recorded = false; }

    // Marks the bands of a bitmap of this many word columns and bands that drawing the
    // cells over the kept picture changes, and tells for each cell whether it is to be
    // drawn again; false when that is not known or not worth knowing, and all of them
    // are to be drawn. The reach gives a cell's bands with the fit given.
    bool mark(const std::vector<CharacterCell>& cells, const TargetFit& fit, sf::Vector2u page_size,
              int words, int bands, const Reach& reach, std::vector<std::uint8_t>& drawn);
    // A band's word column marked, and so to be blackened and drawn again.
    bool marked(int band, int word) const {
        return marks[static_cast<std::size_t>(band * words + word)] != 0;
    }

private:
    bool reaches(const BandBox& box) const;
    void markBox(const BandBox& box);
    bool follow(std::vector<std::uint8_t>& drawn);

    bool recorded = false;
    bool valid = false;
    std::vector<CharacterCell> cells;
    TargetFit fit;
    sf::Vector2u page_size;
    int words = 0;
    std::vector<std::uint8_t> marks;
    std::vector<BandBox> boxes;
    // Draws left before the next look: where most cells change, as while everything
    // scrolls, looking costs more than it saves.
    int resting = 0;
};

}  // namespace tw
