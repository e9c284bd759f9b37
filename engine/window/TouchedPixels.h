#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace tw {

// Whole target pixels, half-open; empty when x0 >= x1 or y0 >= y1.
struct PixelBox {
    int x0, y0, x1, y1;
    bool isEmpty() const { return x0 >= x1 || y0 >= y1; }
};

// ceil(value) pinned to [0, limit] without the library call; NaN goes to 0.
inline int pinnedCeil(float value, int limit) {
    if (!(value > 0)) {
        return 0;
    }
    if (value >= static_cast<float>(limit)) {
        return limit;
    }
    const int whole = static_cast<int>(value);
    return static_cast<float>(whole) < value ? whole + 1 : whole;
}

// The words of a bitmap row that hold the bits [from, to), from < to, with the masks of
// the first and the last of them; none when first > last.
struct WordSpan {
    static constexpr int WORD_BITS = 64;

    int first, last;
    std::uint64_t first_mask, last_mask;

    static WordSpan of(int from, int to) {
        const int last_bit = to - 1;
        WordSpan span{from / WORD_BITS, last_bit / WORD_BITS, ~0ULL << (from % WORD_BITS),
                      ~0ULL >> (WORD_BITS - 1 - last_bit % WORD_BITS)};
        if (span.first == span.last) {
            span.first_mask &= span.last_mask;
        }
        return span;
    }
    static WordSpan none() { return WordSpan{1, 0, 0, 0}; }

    // The span's bits in one of its words.
    std::uint64_t mask(int word) const {
        if (word == first) {
            return first_mask;
        }
        return word == last ? last_mask : ~0ULL;
    }
};

// One bit per target pixel, row by row: something other than clear black may be there.
// For each band of rows and word column a flag says whether any of its bits may be set:
// most looks at the bitmap are over bands nothing has touched, and pass them over. A
// flag raised over a band with no bit set costs a look at its rows, never a wrong answer.
class TouchedPixels {
public:
    static constexpr int WORD_BITS = WordSpan::WORD_BITS;
    static constexpr int BAND_ROWS = 8;

    // Every pixel touched, or none.
    void resize(int width, int height, bool touched);
    void touchAll();

    int width() const { return width_; }
    int height() const { return height_; }
    int wordsPerRow() const { return words_per_row; }
    int bands() const { return (height_ + BAND_ROWS - 1) / BAND_ROWS; }

    // The pixels whose centres lie within the edges, `margin` pixels wider on every side
    // (narrower for a negative margin), clipped to the bitmap.
    PixelBox centresWithin(float left, float top, float right, float bottom, float margin) const;

    // The smallest box holding every touched pixel of the area; empty when none is.
    PixelBox within(const PixelBox& area) const;
    // The same for the pixels of area that are not in hole.
    PixelBox outside(const PixelBox& area, const PixelBox& hole) const;
    void clear(const PixelBox& area);

    // Sets the span's bits on row y; raiseBands() over a box holding them must follow.
    void mark(int y, const WordSpan& span) {
        std::uint64_t* row = bits.data() + static_cast<std::ptrdiff_t>(y) * words_per_row;
        for (int word = span.first; word <= span.last; ++word) {
            row[word] |= span.mask(word);
        }
    }
    void raiseBands(const PixelBox& box);

    // Clears a band's word column, and gives the columns of it that had a bit set, as
    // the bits of one word.
    std::uint64_t take(int band, int word) {
        std::uint8_t& flag = band_flags[static_cast<std::size_t>(band * words_per_row + word)];
        if (flag == 0) {
            return 0;
        }
        flag = 0;
        std::uint64_t set = 0;
        const int y1 = std::min(height_, (band + 1) * BAND_ROWS);
        for (int y = band * BAND_ROWS; y < y1; ++y) {
            std::uint64_t& word_bits = bits[static_cast<std::size_t>(y * words_per_row + word)];
            set |= word_bits;
            word_bits = 0;
        }
        return set;
    }

private:
    int width_ = 0;
    int height_ = 0;
    int words_per_row = 0;
    std::vector<std::uint64_t> bits;
    std::vector<std::uint8_t> band_flags;
};

}  // namespace tw
