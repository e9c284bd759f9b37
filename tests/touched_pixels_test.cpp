/*
 * Checks tw::TouchedPixels, a record of touched pixels kept as rows of 64-bit words with a flag
 * for each band of eight rows, against boxes worked out by hand. Each test fills a record, clears
 * or takes parts of it, and compares the box that within() or outside() gives back. Boxes are
 * half-open: x1 and y1 lie one past the last pixel.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "TouchedPixels.h"

namespace {

// 200 x 40 pixels: four words a row, the last one partly used, and five bands.
constexpr int WIDTH = 200;
constexpr int HEIGHT = 40;
constexpr tw::PixelBox WHOLE{0, 0, WIDTH, HEIGHT};
constexpr tw::PixelBox NONE{0, 0, 0, 0};
// Across the first word boundary and the first band boundary.
constexpr tw::PixelBox STRADDLING{60, 6, 70, 10};

// The word span depends only on the columns, so it is worked out once and used for each row; the
// bands are raised for the whole box after its rows are marked.
void touch(tw::TouchedPixels& pixels, const tw::PixelBox& box) {
    const tw::WordSpan span = tw::WordSpan::of(box.x0, box.x1);
    for (int y = box.y0; y < box.y1; ++y) {
        pixels.mark(y, span);
    }
    pixels.raiseBands(box);
}

tw::TouchedPixels touched(const tw::PixelBox& box) {
    tw::TouchedPixels pixels;
    pixels.resize(WIDTH, HEIGHT, false);
    touch(pixels, box);
    return pixels;
}

// Two empty boxes are equal whatever their corners, so a test need not know which corners an empty
// result carries.
bool same(const tw::PixelBox& a, const tw::PixelBox& b) {
    if (a.isEmpty() || b.isEmpty()) {
        return a.isEmpty() == b.isEmpty();
    }
    return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
}

struct BoxCase {
    const char* name;
    tw::PixelBox marked, area, hole, expected;
};

std::ostream& operator<<(std::ostream& out, const BoxCase& c) {
    return out << c.name;
}

// STRADDLING covers columns 60 to 69 and rows 6 to 9, so it lies in words 0 and 1 and in bands 0
// and 1. A hole ending at column 65 cuts inside word 1 and leaves 65 to 69.
const BoxCase BOX_CASES[] = {
    {"Whole", STRADDLING, WHOLE, NONE, STRADDLING},
    {"FirstWordAndBand", STRADDLING, {0, 0, 64, 8}, NONE, {60, 6, 64, 8}},
    {"BeyondTheInk", STRADDLING, {70, 0, WIDTH, HEIGHT}, NONE, NONE},
    {"HoleOverAll", STRADDLING, WHOLE, STRADDLING, NONE},
    {"HoleOverTheLeft", STRADDLING, WHOLE, {60, 6, 65, 10}, {65, 6, 70, 10}},
    {"HoleOverTheBottom", STRADDLING, WHOLE, {60, 8, 70, 10}, {60, 6, 70, 8}},
    {"HoleBesideTheArea", STRADDLING, {0, 0, 64, 40}, {64, 0, WIDTH, HEIGHT}, {60, 6, 64, 10}},
    {"LastPixel", {199, 39, 200, 40}, WHOLE, NONE, {199, 39, 200, 40}},
};

class TouchedBoxTest : public testing::TestWithParam<BoxCase> {};

TEST_P(TouchedBoxTest, BoundsTheTouchedPixelsOutsideTheHole) {
    const BoxCase& c = GetParam();
    const tw::TouchedPixels pixels = touched(c.marked);
    const tw::PixelBox box = pixels.outside(c.area, c.hole);
    EXPECT_TRUE(same(box, c.expected))
        << box.x0 << "," << box.y0 << " to " << box.x1 << "," << box.y1;
    // With no hole, within() must agree with outside().
    if (c.hole.isEmpty()) {
        EXPECT_TRUE(same(pixels.within(c.area), c.expected));
    }
}

INSTANTIATE_TEST_SUITE_P(Boxes, TouchedBoxTest, testing::ValuesIn(BOX_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TouchedPixelsTest, ClearedPixelsAreNoLongerTouched) {
    tw::TouchedPixels pixels = touched(STRADDLING);
    pixels.clear({0, 0, 64, HEIGHT});
    EXPECT_TRUE(same(pixels.within(WHOLE), {64, 6, 70, 10}));
    // Rows 6 to 8 stay, so y1 comes out as 9, inside a band.
    pixels.clear({64, 9, WIDTH, HEIGHT});
    EXPECT_TRUE(same(pixels.within(WHOLE), {64, 6, 70, 9}));
}

// A band's flag stays up after its bits are cleared: taking it says nothing was set.
TEST(TouchedPixelsTest, TakingABandClearsItAndTellsWhetherItHeldInk) {
    tw::TouchedPixels pixels = touched(STRADDLING);
    pixels.clear({0, 0, 64, HEIGHT});
    EXPECT_FALSE(pixels.take(0, 0));
    EXPECT_TRUE(pixels.take(0, 1));
    EXPECT_FALSE(pixels.take(0, 1));
    // Taking word 1 of band 0 removed rows 6 and 7; rows 8 and 9 belong to band 1.
    EXPECT_TRUE(same(pixels.within(WHOLE), {64, 8, 70, 10}));
    EXPECT_TRUE(pixels.take(1, 1));
    EXPECT_TRUE(pixels.within(WHOLE).isEmpty());
    for (int band = 0; band < pixels.bands(); ++band) {
        for (int word = 0; word < pixels.wordsPerRow(); ++word) {
            EXPECT_FALSE(pixels.take(band, word)) << band << " " << word;
        }
    }
}

TEST(TouchedPixelsTest, ANewSizeCanStartAllTouched) {
    tw::TouchedPixels pixels;
    pixels.resize(WIDTH, HEIGHT, true);
    EXPECT_TRUE(same(pixels.within({10, 10, 20, 20}), {10, 10, 20, 20}));
    EXPECT_TRUE(pixels.take(pixels.bands() - 1, pixels.wordsPerRow() - 1));
    // Asking for the same size again must still drop the marks.
    pixels.resize(WIDTH, HEIGHT, false);
    EXPECT_TRUE(pixels.within(WHOLE).isEmpty());
    pixels.touchAll();
    // Four words have room for 256 columns, yet the box ends at 200.
    EXPECT_TRUE(same(pixels.within(WHOLE), WHOLE));
}

}  // namespace
