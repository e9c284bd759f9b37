/*
 * Keeps one bit per pixel, packed in words row by row, with a flag for each word column of each
 * band of rows. A raised flag means the band may hold set bits; a lowered one lets outside() and
 * clear() skip it, so a flag must be raised wherever bits are set. Searches walk down one word
 * column at a time and gather the smallest box around the set bits.
 */
#include "TouchedPixels.h"

#include <algorithm>

namespace tw {

void TouchedPixels::resize(int width, int height, bool touched) {
    width_ = width;
    height_ = height;
    // Rounded up to whole words: with 64 bits to a word, a width of 100 takes 2 words and leaves
    // 28 spare bits, which are filled like the rest.
    words_per_row = (width + WORD_BITS - 1) / WORD_BITS;
    bits.assign(static_cast<std::size_t>(words_per_row) * static_cast<std::size_t>(height),
                touched ? ~0ULL : 0);
    band_flags.assign(static_cast<std::size_t>(words_per_row) * static_cast<std::size_t>(bands()),
                      touched ? 1 : 0);
}

void TouchedPixels::touchAll() {
    std::fill(bits.begin(), bits.end(), ~0ULL);
    std::fill(band_flags.begin(), band_flags.end(), 1);
}

PixelBox TouchedPixels::centresWithin(float left, float top, float right, float bottom,
                                      float margin) const {
    // Pixel x has its centre at x + 0.5.
    const float low = margin + 0.5f;
    // Low ends are included and high ends are not. With margin 0, left 2.3 and right 5.7 give the
    // ceilings of 1.8 and 5.2, so columns 2 to 5, whose centres are 2.5 to 5.5.
    const float high = margin - 0.5f;
    return PixelBox{pinnedCeil(left - low, width_), pinnedCeil(top - low, height_),
                    pinnedCeil(right + high, width_), pinnedCeil(bottom + high, height_)};
}

PixelBox TouchedPixels::within(const PixelBox& area) const {
    return outside(area, PixelBox{0, 0, 0, 0});
}

PixelBox TouchedPixels::outside(const PixelBox& area, const PixelBox& hole) const {
    // Starts inside out so that min and max can grow it, and is returned like this when no bit is
    // found.
    PixelBox box{width_, height_, 0, 0};
    if (area.isEmpty()) {
        return box;
    }
    const WordSpan span = WordSpan::of(area.x0, area.x1);
    const bool holed = !hole.isEmpty();
    const WordSpan gap = holed ? WordSpan::of(hole.x0, hole.x1) : WordSpan::none();
    // The rows beside the hole, within the area's.
    const int hole_y0 = holed ? std::clamp(hole.y0, area.y0, area.y1) : area.y1;
    // Clamped from hole_y0 on, so the three scans below cover the area's rows once each, in order.
    // Area rows 0 to 100 with a hole at 40 to 60 split into 0-40, 40-60 and 60-100. Without a
    // hole, the first scan takes them all.
    const int hole_y1 = holed ? std::clamp(hole.y1, hole_y0, area.y1) : area.y1;
    // Column by column of words, as a word's mask is the same all the way down but for
    // the rows beside the hole.
    for (int word = span.first; word <= span.last; ++word) {
        const std::uint64_t mask = span.mask(word);
        const bool in_gap = holed && word >= gap.first && word <= gap.last;
        // In the hole's rows, its columns are masked out; a word wholly inside it is left with no
        // mask, and scan() returns at once.
        const std::uint64_t beside_mask = in_gap ? mask & ~gap.mask(word) : mask;
        const std::uint64_t* column = bits.data() + word;
        const std::uint8_t* flags = band_flags.data() + word;
        std::uint64_t seen = 0;
        int first_row = area.y1;
        int last_row = -1;
        const auto scan = [&](int from, int to, std::uint64_t bits_mask) {
            if (bits_mask == 0) {
                return;
            }
            for (int y = from; y < to;) {
                const int band = y / BAND_ROWS;
                const int band_end = std::min(to, (band + 1) * BAND_ROWS);
                if (flags[static_cast<std::ptrdiff_t>(band) * words_per_row] == 0) {
                    y = band_end;
                    continue;
                }
                for (; y < band_end; ++y) {
                    const std::uint64_t set =
                        column[static_cast<std::ptrdiff_t>(y) * words_per_row] & bits_mask;
                    if (set != 0) {
                        seen |= set;
                        first_row = std::min(first_row, y);
                        // Rows are visited downwards across all three scans, so the latest hit is
                        // the lowest.
                        last_row = y;
                    }
                }
            }
        };
        scan(area.y0, hole_y0, mask);
        scan(hole_y0, hole_y1, beside_mask);
        scan(hole_y1, area.y1, mask);
        if (seen == 0) {
            continue;
        }
        // The lowest bit is the leftmost column. With 64-bit words, bits 3 and 10 of word 1 give
        // x0 = 64 + 3 = 67 and x1 = 128 - 53 = 75, one past column 74. Neither builtin is defined
        // for zero, hence the check above.
        box.x0 = std::min(box.x0, word * WORD_BITS + __builtin_ctzll(seen));
        // No max is needed, as words are visited from left to right.
        box.x1 = word * WORD_BITS + WORD_BITS - __builtin_clzll(seen);
        box.y0 = std::min(box.y0, first_row);
        box.y1 = std::max(box.y1, last_row + 1);
    }
    return box;
}

// A band whose flag is down has no bit set, and is passed over.
void TouchedPixels::clear(const PixelBox& area) {
    if (area.isEmpty()) {
        return;
    }
    const WordSpan span = WordSpan::of(area.x0, area.x1);
    for (int word = span.first; word <= span.last; ++word) {
        // Bits outside the area survive in the words it only partly covers. Flags stay up, since
        // the rest of the band may still be touched; a stale flag costs a scan, not a wrong
        // answer.
        const std::uint64_t keep = ~span.mask(word);
        std::uint64_t* column = bits.data() + word;
        const std::uint8_t* flags = band_flags.data() + word;
        for (int y = area.y0; y < area.y1;) {
            const int band = y / BAND_ROWS;
            const int band_end = std::min(area.y1, (band + 1) * BAND_ROWS);
            if (flags[static_cast<std::ptrdiff_t>(band) * words_per_row] == 0) {
                y = band_end;
                continue;
            }
            for (; y < band_end; ++y) {
                column[static_cast<std::ptrdiff_t>(y) * words_per_row] &= keep;
            }
        }
    }
}

// A band's flag is only ever raised here.
void TouchedPixels::raiseBands(const PixelBox& box) {
    const WordSpan reached = WordSpan::of(box.x0, box.x1);
    // y1 is one past the box, so the last band is that of row y1 - 1. With bands of 8 rows, say,
    // y0 = 6 and y1 = 18 raise bands 0 to 2.
    for (int band = box.y0 / BAND_ROWS; band <= (box.y1 - 1) / BAND_ROWS; ++band) {
        std::uint8_t* flags = band_flags.data() + static_cast<std::ptrdiff_t>(band) * words_per_row;
        std::fill(flags + reached.first, flags + reached.last + 1, std::uint8_t{1});
    }
}

}  // namespace tw
