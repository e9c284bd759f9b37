#include "CharacterBatch.h"

#include <SFML/Graphics/BlendMode.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/System/String.hpp>
#include <algorithm>

namespace tw {

namespace {

// sf::Text leaves a pixel of the page around each glyph quad so filtering stays smooth.
constexpr float GLYPH_PADDING = 1.0f;

// Every font page starts with an opaque white 2 x 2 square at its origin: sampling its
// middle gives plain white, which the vertex colour turns into the background black.
const sf::FloatRect SOLID_TEXEL(1.0f, 1.0f, 0.0f, 0.0f);

// How far from an edge a pixel centre must be for the GL's rounding to be sure which
// side it is on.
constexpr float EDGE_MARGIN = 1.0f / 64;

constexpr int WORD_BITS = 64;

// Rows of the bitmap summed up by one flag per word column (see band_touched).
constexpr int BAND_ROWS = 8;

// sf::Text draws nothing for these, only moves its pen.
bool isBlank(sf::Uint32 code_point) {
    return code_point == U' ' || code_point == U'\t' || code_point == U'\n' || code_point == U'\r';
}

// ceil(value) pinned to [0, limit] without the library call; NaN goes to 0.
int pinnedCeil(float value, int limit) {
    if (!(value > 0)) {
        return 0;
    }
    if (value >= static_cast<float>(limit)) {
        return limit;
    }
    const int whole = static_cast<int>(value);
    return static_cast<float>(whole) < value ? whole + 1 : whole;
}

// The words of a row that hold the bits [from, to), from < to, with the masks of the
// first and the last of them.
struct WordSpan {
    int first, last;
    std::uint64_t first_mask, last_mask;

    // The span's bits in one of its words.
    std::uint64_t mask(int word) const {
        if (word == first) {
            return first_mask;
        }
        return word == last ? last_mask : ~0ULL;
    }
};

WordSpan wordSpan(int from, int to) {
    const int last_bit = to - 1;
    WordSpan span{from / WORD_BITS, last_bit / WORD_BITS, ~0ULL << (from % WORD_BITS),
                  ~0ULL >> (WORD_BITS - 1 - last_bit % WORD_BITS)};
    if (span.first == span.last) {
        span.first_mask &= span.last_mask;
    }
    return span;
}

}  // namespace

CharacterBatch::CharacterBatch(const sf::Font& font, unsigned int character_size,
                               sf::Vector2f cell_size)
    : font(font),
      character_size(character_size),
      cell_size(cell_size),
      clip_view(sf::Vector2f(0, 0), sf::Vector2f(2, -2)) {
    for (std::size_t i = 0; i < code_points.size(); ++i) {
        code_points[i] = sf::String(static_cast<char>(i))[0];
    }
    // A full screen of characters: two quads of six vertices each.
    vertices.reserve(80 * 24 * 12);
    items.reserve(80 * 24 * 2);
    // sf::Text looks these two up before its first glyph; taking them first as well
    // packs the font's page the same way, and so the texels around each glyph too.
    GlyphInfo& x = glyphs[static_cast<unsigned char>('x')];
    x.glyph = font.getGlyph(code_points[static_cast<unsigned char>('x')], character_size, true);
    x.loaded = true;
    (void)font.getGlyph(U' ', character_size, true);
}

void CharacterBatch::add(sf::Vector2f pixel, char ch, sf::Color color) {
    items.push_back(Item{pixel, color, static_cast<unsigned char>(ch)});
}

void CharacterBatch::draw(sf::RenderTarget& target) {
    if (shown_target == &target) {
        blackOut(target);
    }
    if (items.empty()) {
        return;
    }
    // A target that took a new size since its clear holds whatever the GL made of its old
    // content, so every pixel counts as touched: a draw made then is no draw onto a
    // cleared target, to be given again.
    const bool resized = fitTo(target);
    const sf::Texture& page = font.getTexture(character_size);
    if (opaque_page.getSize() != page.getSize()) {
        copyPage(page.copyToImage());
    }
    const bool fresh = cleared_target == &target && !resized;
    cleared_target = nullptr;
    ++draws;
    drew_kept = fresh;
    if (fresh && kept_valid && fit == kept_fit && opaque_page.getSize().x > 0 &&
        items == kept_items) {
        // The bitmap was not followed this time: until the next clear, every pixel
        // counts as touched.
        std::fill(touched.begin(), touched.end(), ~0ULL);
        std::fill(band_touched.begin(), band_touched.end(), 1);
        items.clear();
        drawRuns(target, kept_vertices, kept_runs);
        return;
    }
    loadGlyphs();
    for (std::size_t i = 0; i < items.size();) {
        const std::size_t end = blankRunEnd(i);
        if (end > i + 1) {
            placeBlanks(i, end);
        } else {
            place(items[i]);
        }
        i = std::max(end, i + 1);
    }
    drawRuns(target, vertices, runs);
    if (fresh) {
        kept_valid = true;
        kept_fit = fit;
        kept_items.swap(items);
        kept_vertices.swap(vertices);
        kept_runs.swap(runs);
    }
    items.clear();
    vertices.clear();
    runs.clear();
}

void CharacterBatch::cleared(const sf::RenderTarget& target, bool characters_only) {
    endFrame(target, characters_only);
    sizeBitmap(target.getSize(), 0);
    shown_target = nullptr;
}

void CharacterBatch::keeps(const sf::RenderTarget& target) {
    endFrame(target, true);
    shown_target = &target;
}

void CharacterBatch::endFrame(const sf::RenderTarget& target, bool characters_only) {
    kept_shown = characters_only && draws == 1 && drew_kept && kept_fit.size == target.getSize();
    draws = 0;
    drew_kept = false;
    cleared_target = &target;
}

// Every pixel that is not black is in the touched bitmap, so blackening its bands, a
// band of rows and a word of columns at a time, leaves the target as a clear would.
// Untextured and unblended, these quads cost the GL less than a clear of the whole
// target even where a game has inked most bands. The GL's work goes by the quad, so a
// run of inked words that goes on the same in the bands below becomes one taller quad.
// Only the bands looked at are reset: no bit is set in a band whose flag is down.
void CharacterBatch::blackOut(sf::RenderTarget& target) {
    shown_target = nullptr;
    // A target of a new size holds nothing the bitmap knows of; the draw that follows
    // counts every pixel as touched.
    if (target.getSize() !=
        sf::Vector2u(static_cast<unsigned int>(width), static_cast<unsigned int>(height))) {
        return;
    }
    fitTo(target);
    std::vector<sf::Vertex>& quads = blackout_vertices;
    quads.clear();
    // Runs of words inked in the bands so far, each with the row it started on.
    std::vector<Column>& open = open_columns;
    std::vector<Column>& going_on = next_columns;
    open.clear();
    const auto close = [this, &quads](const Column& run, int y1) {
        addBlack(quads,
                 Pixels{run.first * WORD_BITS, run.y0, std::min(width, run.end * WORD_BITS), y1});
    };
    const int bands = (height + BAND_ROWS - 1) / BAND_ROWS;
    // One band past the last, with nothing inked, closes the runs still open.
    for (int band = 0; band <= bands; ++band) {
        const int y0 = band * BAND_ROWS;
        const int y1 = std::min(height, y0 + BAND_ROWS);
        going_on.clear();
        std::size_t next_open = 0;
        int run_start = -1;
        for (int word = 0; word <= words_per_row; ++word) {
            bool inked = false;
            if (band < bands && word < words_per_row) {
                std::uint8_t& flag =
                    band_touched[static_cast<std::size_t>(band * words_per_row + word)];
                if (flag != 0) {
                    flag = 0;
                    for (int y = y0; y < y1; ++y) {
                        std::uint64_t& bits =
                            touched[static_cast<std::size_t>(y * words_per_row + word)];
                        inked = inked || bits != 0;
                        bits = 0;
                    }
                }
            }
            if (inked && run_start < 0) {
                run_start = word;
            } else if (!inked && run_start >= 0) {
                // The runs open from the bands above that end left of this one are done.
                while (next_open < open.size() && open[next_open].first < run_start) {
                    close(open[next_open++], y0);
                }
                if (next_open < open.size() && open[next_open].first == run_start &&
                    open[next_open].end == word) {
                    going_on.push_back(open[next_open++]);
                } else {
                    going_on.push_back(Column{run_start, word, y0});
                }
                run_start = -1;
            }
        }
        for (; next_open < open.size(); ++next_open) {
            close(open[next_open], std::min(height, y0));
        }
        open.swap(going_on);
    }
    if (quads.empty()) {
        return;
    }
    const sf::View view = target.getView();
    target.setView(clip_view);
    sf::RenderStates states;
    states.blendMode = sf::BlendNone;
    target.draw(quads.data(), quads.size(), sf::Triangles, states);
    target.setView(view);
}

void CharacterBatch::addBlack(std::vector<sf::Vertex>& quads, const Pixels& area) const {
    const float left = clipOfColumn(area.x0);
    const float right = clipOfColumn(area.x1);
    const float top = clipOfRow(area.y0);
    const float bottom = clipOfRow(area.y1);
    const sf::Vector2f texel(SOLID_TEXEL.left, SOLID_TEXEL.top);
    for (const sf::Vector2f& corner :
         {sf::Vector2f(left, top), sf::Vector2f(right, top), sf::Vector2f(left, bottom),
          sf::Vector2f(left, bottom), sf::Vector2f(right, top), sf::Vector2f(right, bottom)}) {
        quads.emplace_back(corner, sf::Color::Black, texel);
    }
}

bool CharacterBatch::repeatsShown(const sf::RenderTarget& target) const {
    if (!kept_shown || cleared_target != &target || items != kept_items) {
        return false;
    }
    return fitOf(target) == kept_fit;
}

void CharacterBatch::drawRuns(sf::RenderTarget& target, const std::vector<sf::Vertex>& quads,
                              const std::vector<Run>& order) const {
    const sf::View view = target.getView();
    sf::RenderStates states;
    target.setView(clip_view);
    for (std::size_t run = 0; run < order.size(); ++run) {
        const std::size_t end = run + 1 < order.size() ? order[run + 1].start : quads.size();
        states.texture = order[run].replacing ? &opaque_page : &font.getTexture(character_size);
        states.blendMode = order[run].replacing ? sf::BlendNone : sf::BlendAlpha;
        target.draw(quads.data() + order[run].start, end - order[run].start, sf::Triangles, states);
    }
    target.setView(view);
}

void CharacterBatch::sizeBitmap(sf::Vector2u size, std::uint64_t fill) {
    width = static_cast<int>(size.x);
    height = static_cast<int>(size.y);
    words_per_row = (width + WORD_BITS - 1) / WORD_BITS;
    touched.assign(static_cast<std::size_t>(words_per_row) * static_cast<std::size_t>(height),
                   fill);
    const int bands = (height + BAND_ROWS - 1) / BAND_ROWS;
    band_touched.assign(static_cast<std::size_t>(words_per_row) * static_cast<std::size_t>(bands),
                        fill != 0 ? 1 : 0);
}

// The view, its viewport and the target's size can change between draws, e.g. when the
// window is resized; the projection is then the view's, and the bitmap the new size's.
CharacterBatch::Fit CharacterBatch::fitOf(const sf::RenderTarget& target) {
    const sf::View& view = target.getView();
    const float* projection = view.getTransform().getMatrix();
    Fit of;
    of.scale_x = projection[0];
    of.shift_x = projection[12];
    of.scale_y = projection[5];
    of.shift_y = projection[13];
    of.viewport = sf::FloatRect(target.getViewport(view));
    of.size = target.getSize();
    return of;
}

bool CharacterBatch::fitTo(const sf::RenderTarget& target) {
    fit = fitOf(target);
    clip_view.setViewport(target.getView().getViewport());
    if (static_cast<int>(fit.size.x) == width && static_cast<int>(fit.size.y) == height) {
        return false;
    }
    sizeBitmap(fit.size, ~0ULL);
    return true;
}

// In the order the characters came, as sf::Text would have met them; then the ink of
// the new ones is read back from the font's page in one go.
void CharacterBatch::loadGlyphs() {
    bool unread = false;
    for (const Item& item : items) {
        GlyphInfo& info = glyphs[item.ch];
        if (!info.loaded && !isBlank(code_points[item.ch])) {
            info.glyph = font.getGlyph(code_points[item.ch], character_size, true);
            info.loaded = true;
        }
        unread = unread || (info.loaded && !info.ink_known);
    }
    if (!unread) {
        return;
    }
    const sf::Image page = font.getTexture(character_size).copyToImage();
    copyPage(page);
    const sf::Vector2u size = page.getSize();
    for (GlyphInfo& info : glyphs) {
        if (!info.loaded || info.ink_known) {
            continue;
        }
        info.ink_known = true;
        const sf::IntRect& rect = info.glyph.textureRect;
        const int rows = rect.height + 2;
        const int columns = rect.width + 2;
        std::vector<InkRow> own(static_cast<std::size_t>(rows), InkRow{1, 0});
        // With no page to read, the whole quad counts as ink.
        const auto inked = [&page, size](int x, int y) {
            if (size.x == 0 || size.y == 0) {
                return true;
            }
            // Texels beyond the page read as its edge, as the GL clamps them.
            return page.getPixel(static_cast<unsigned int>(
                                     std::clamp(x, 0, static_cast<int>(size.x) - 1)),
                                 static_cast<unsigned int>(
                                     std::clamp(y, 0, static_cast<int>(size.y) - 1)))
                       .a != 0;
        };
        for (int row = 0; row < rows; ++row) {
            InkRow& ink = own[static_cast<std::size_t>(row)];
            for (int column = 0; column < columns; ++column) {
                if (!inked(rect.left - 1 + column, rect.top - 1 + row)) {
                    continue;
                }
                if (ink.first > ink.last) {
                    ink.first = column;
                }
                ink.last = column;
            }
        }
        info.ink.assign(static_cast<std::size_t>(rows + 2), InkRow{columns, -1});
        for (int row = -1; row <= rows; ++row) {
            InkRow& together = info.ink[static_cast<std::size_t>(row + 1)];
            for (int near = std::max(row - 1, 0); near <= std::min(row + 1, rows - 1); ++near) {
                const InkRow& ink = own[static_cast<std::size_t>(near)];
                if (ink.first <= ink.last) {
                    together.first = std::min(together.first, ink.first);
                    together.last = std::max(together.last, ink.last);
                }
            }
        }
    }
}

// A copy that failed leaves none, and then no glyph is drawn replacing.
void CharacterBatch::copyPage(const sf::Image& page) {
    const sf::Vector2u size = page.getSize();
    if (size.x == 0 || size.y == 0 || !opaque_page.create(size.x, size.y)) {
        opaque_page = sf::Texture();
        return;
    }
    const std::size_t texels = static_cast<std::size_t>(size.x) * size.y;
    std::vector<sf::Uint8> opaque(4 * texels);
    const sf::Uint8* from = page.getPixelsPtr();
    for (std::size_t i = 0; i < texels; ++i) {
        const sf::Uint8 coverage = from[4 * i + 3];
        opaque[4 * i] = coverage;
        opaque[4 * i + 1] = coverage;
        opaque[4 * i + 2] = coverage;
        opaque[4 * i + 3] = 255;
    }
    opaque_page.update(opaque.data());
    opaque_page.setSmooth(font.getTexture(character_size).isSmooth());
}

void CharacterBatch::place(const Item& item) {
    const Edges background = backgroundOf(item);
    if (isBlank(code_points[item.ch])) {
        placeBackground(background);
        return;
    }
    // sf::Text's quad for a first glyph, its baseline at the character size, with the
    // same order of float operations.
    const GlyphInfo& info = glyphs[item.ch];
    const sf::Glyph& glyph = info.glyph;
    const float baseline = static_cast<float>(character_size);
    const sf::Vector2f near(glyph.bounds.left - GLYPH_PADDING,
                            baseline + (glyph.bounds.top - GLYPH_PADDING));
    const sf::Vector2f far(glyph.bounds.left + glyph.bounds.width + GLYPH_PADDING,
                           baseline + (glyph.bounds.top + glyph.bounds.height + GLYPH_PADDING));
    const Edges quad = edges(item.pixel, near, far);
    // Clip space spans -1 to 1 over the view, y upwards; a quad wholly outside shows nothing.
    const sf::Vector2f& low = quad.clip_top_left;
    const sf::Vector2f& high = quad.clip_bottom_right;
    if (!(high.x > -1 && low.x < 1 && low.y > -1 && high.y < 1)) {
        placeBackground(background);
        return;
    }
    const Pixels blackened = surely(background);

    // Replacing is right when the quad reaches nothing touched that the background
    // leaves; then the background is needed only for what the quad does not cover.
    const bool replacing = item.color.a == 255 && opaque_page.getSize().x > 0 &&
                           touchedOutside(possibly(quad), blackened).isEmpty();
    addBackground(background, replacing ? touchedOutside(possibly(background), surely(quad))
                                        : touchedWithin(possibly(background)));
    clearTouched(blackened);

    const sf::IntRect& rect = glyph.textureRect;
    const sf::FloatRect texels(static_cast<float>(rect.left) - GLYPH_PADDING,
                               static_cast<float>(rect.top) - GLYPH_PADDING,
                               static_cast<float>(rect.width) + 2 * GLYPH_PADDING,
                               static_cast<float>(rect.height) + 2 * GLYPH_PADDING);
    addQuad(quad.clip_top_left, quad.clip_bottom_right, item.color, texels, replacing);
    markInk(info, quad);
}

// Blanks side by side on one row, as a game masks part of the screen with: one look at
// the bitmap under all of them usually shows there is nothing to blacken.
std::size_t CharacterBatch::blankRunEnd(std::size_t start) const {
    std::size_t end = start;
    while (end < items.size() && isBlank(code_points[items[end].ch]) &&
           items[end].pixel.y == items[start].pixel.y &&
           (end == start || (items[end].pixel.x > items[end - 1].pixel.x &&
                             items[end].pixel.x - items[end - 1].pixel.x <= 1.5f * cell_size.x))) {
        ++end;
    }
    return end;
}

// The blanks' backgrounds lie on one row, left to right, so the first and the last bound
// all of them. Only those that meet the box of what is touched there can blacken
// anything; where they are many, they are halved. Blanks only ever clear bits, so those
// passed over stay untouched while the others are placed.
void CharacterBatch::placeBlanks(std::size_t start, std::size_t end) {
    if (end - start <= 2) {
        for (std::size_t i = start; i < end; ++i) {
            place(items[i]);
        }
        return;
    }
    const Pixels first = possibly(backgroundOf(items[start]));
    const Pixels last = possibly(backgroundOf(items[end - 1]));
    const Pixels dirty = touchedWithin(Pixels{first.x0, first.y0, last.x1, last.y1});
    if (dirty.isEmpty()) {
        return;
    }
    // The first blank from low on, before high, for which `before` is false; the boxes'
    // edges grow with the blanks' positions, so it is searched for by halves.
    const auto firstNot = [this](std::size_t low, std::size_t high, auto before) {
        while (low < high) {
            const std::size_t middle = low + (high - low) / 2;
            if (before(possibly(backgroundOf(items[middle])))) {
                low = middle + 1;
            } else {
                high = middle;
            }
        }
        return low;
    };
    const std::size_t from =
        firstNot(start, end, [&dirty](const Pixels& box) { return box.x1 <= dirty.x0; });
    const std::size_t to =
        firstNot(from, end, [&dirty](const Pixels& box) { return box.x0 < dirty.x1; });
    if (to - from < end - start) {
        placeBlanks(from, to);
        return;
    }
    const std::size_t middle = start + (end - start) / 2;
    placeBlanks(start, middle);
    placeBlanks(middle, end);
}

CharacterBatch::Edges CharacterBatch::backgroundOf(const Item& item) const {
    const sf::Vector2f corner(item.pixel.x - cell_size.x / 10, item.pixel.y + cell_size.y / 5);
    return edges(corner, sf::Vector2f(0, 0), cell_size);
}

// A background alone; with nothing touched under it, it would change nothing, nor is there
// anything to clear.
void CharacterBatch::placeBackground(const Edges& background) {
    const Pixels dirty = touchedWithin(possibly(background));
    if (dirty.isEmpty()) {
        return;
    }
    addBackground(background, dirty);
    clearTouched(surely(background));
}

// A shape drawn at `origin` gets the model-view translation origin, which the GL folds
// into the projection (projection x origin, then its shift) before it meets the vertex
// (scale x local, plus that sum). Each step rounds to float, so the same steps are
// taken here, one rounding per statement.
float CharacterBatch::clipX(float origin, float local) const {
    const float moved = fit.scale_x * origin;
    const float translation = moved + fit.shift_x;
    const float scaled = fit.scale_x * local;
    return scaled + translation;
}

float CharacterBatch::clipY(float origin, float local) const {
    const float moved = fit.scale_y * origin;
    const float translation = moved + fit.shift_y;
    const float scaled = fit.scale_y * local;
    return scaled + translation;
}

float CharacterBatch::clipOfColumn(int x) const {
    return (static_cast<float>(x) - fit.viewport.left) * 2 / fit.viewport.width - 1;
}

float CharacterBatch::clipOfRow(int y) const {
    return 1 - (static_cast<float>(y) - fit.viewport.top) * 2 / fit.viewport.height;
}

CharacterBatch::Edges CharacterBatch::edges(sf::Vector2f origin, sf::Vector2f near,
                                            sf::Vector2f far) const {
    Edges e;
    e.clip_top_left = sf::Vector2f(clipX(origin.x, near.x), clipY(origin.y, near.y));
    e.clip_bottom_right = sf::Vector2f(clipX(origin.x, far.x), clipY(origin.y, far.y));
    const float x0 = (e.clip_top_left.x + 1) * fit.viewport.width / 2 + fit.viewport.left;
    const float x1 = (e.clip_bottom_right.x + 1) * fit.viewport.width / 2 + fit.viewport.left;
    const float y0 = (1 - e.clip_top_left.y) * fit.viewport.height / 2 + fit.viewport.top;
    const float y1 = (1 - e.clip_bottom_right.y) * fit.viewport.height / 2 + fit.viewport.top;
    e.left = std::min(x0, x1);
    e.right = std::max(x0, x1);
    e.top = std::min(y0, y1);
    e.bottom = std::max(y0, y1);
    return e;
}

CharacterBatch::Pixels CharacterBatch::centresWithin(float left, float top, float right,
                                                     float bottom, float margin) const {
    // Pixel x has its centre at x + 0.5.
    const float low = margin + 0.5f;
    const float high = margin - 0.5f;
    return Pixels{pinnedCeil(left - low, width), pinnedCeil(top - low, height),
                  pinnedCeil(right + high, width), pinnedCeil(bottom + high, height)};
}

CharacterBatch::Pixels CharacterBatch::possibly(const Edges& e) const {
    return centresWithin(e.left, e.top, e.right, e.bottom, EDGE_MARGIN);
}

CharacterBatch::Pixels CharacterBatch::surely(const Edges& e) const {
    return centresWithin(e.left, e.top, e.right, e.bottom, -EDGE_MARGIN);
}

CharacterBatch::Pixels CharacterBatch::touchedWithin(const Pixels& area) const {
    return touchedOutside(area, Pixels{0, 0, 0, 0});
}

CharacterBatch::Pixels CharacterBatch::touchedOutside(const Pixels& area,
                                                      const Pixels& hole) const {
    Pixels box{width, height, 0, 0};
    if (area.isEmpty()) {
        return box;
    }
    const WordSpan span = wordSpan(area.x0, area.x1);
    const bool holed = !hole.isEmpty();
    const WordSpan gap = holed ? wordSpan(hole.x0, hole.x1) : WordSpan{1, 0, 0, 0};
    // The rows beside the hole, within the area's.
    const int hole_y0 = holed ? std::clamp(hole.y0, area.y0, area.y1) : area.y1;
    const int hole_y1 = holed ? std::clamp(hole.y1, hole_y0, area.y1) : area.y1;
    // Column by column of words, as a word's mask is the same all the way down but for
    // the rows beside the hole.
    for (int word = span.first; word <= span.last; ++word) {
        const std::uint64_t mask = span.mask(word);
        const bool in_gap = holed && word >= gap.first && word <= gap.last;
        const std::uint64_t beside_mask = in_gap ? mask & ~gap.mask(word) : mask;
        const std::uint64_t* column = touched.data() + word;
        const std::uint8_t* bands = band_touched.data() + word;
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
                if (bands[static_cast<std::ptrdiff_t>(band) * words_per_row] == 0) {
                    y = band_end;
                    continue;
                }
                for (; y < band_end; ++y) {
                    const std::uint64_t bits =
                        column[static_cast<std::ptrdiff_t>(y) * words_per_row] & bits_mask;
                    if (bits != 0) {
                        seen |= bits;
                        first_row = std::min(first_row, y);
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
        box.x0 = std::min(box.x0, word * WORD_BITS + __builtin_ctzll(seen));
        box.x1 = word * WORD_BITS + WORD_BITS - __builtin_clzll(seen);
        box.y0 = std::min(box.y0, first_row);
        box.y1 = std::max(box.y1, last_row + 1);
    }
    return box;
}

// A band whose flag is down has no bit set, and is passed over.
void CharacterBatch::clearTouched(const Pixels& area) {
    if (area.isEmpty()) {
        return;
    }
    const WordSpan span = wordSpan(area.x0, area.x1);
    for (int word = span.first; word <= span.last; ++word) {
        const std::uint64_t keep = ~span.mask(word);
        std::uint64_t* column = touched.data() + word;
        const std::uint8_t* bands = band_touched.data() + word;
        for (int y = area.y0; y < area.y1;) {
            const int band = y / BAND_ROWS;
            const int band_end = std::min(area.y1, (band + 1) * BAND_ROWS);
            if (bands[static_cast<std::ptrdiff_t>(band) * words_per_row] == 0) {
                y = band_end;
                continue;
            }
            for (; y < band_end; ++y) {
                column[static_cast<std::ptrdiff_t>(y) * words_per_row] &= keep;
            }
        }
    }
}

// Linear filtering mixes the two texels nearest to where a pixel centre falls, so a
// texel reaches the pixels whose centres fall less than a texel from its own centre.
void CharacterBatch::markInk(const GlyphInfo& info, const Edges& quad) {
    const Pixels reach = possibly(quad);
    if (reach.isEmpty()) {
        return;
    }
    const int columns = info.glyph.textureRect.width + 2;
    const int rows = info.glyph.textureRect.height + 2;
    const float texel_width = (quad.right - quad.left) / static_cast<float>(columns);
    // A rounding of v changes its whole part only next to a whole number, where the
    // neighbouring rows still hold what is mixed in.
    const float rows_per_pixel = static_cast<float>(rows) / (quad.bottom - quad.top);
    const float low = EDGE_MARGIN + 0.5f;
    const float high = EDGE_MARGIN - 0.5f;
    // Neighbouring rows mostly mix the same ink: its span is worked out once for them.
    const InkRow* spanned = nullptr;
    WordSpan span{1, 0, 0, 0};
    for (int y = reach.y0; y < reach.y1; ++y) {
        // The texel rows mixed into this row of pixels are those whose centres lie less
        // than a row from where the pixel centres fall, v, so within one of v's whole part.
        const float v = (static_cast<float>(y) + 0.5f - quad.top) * rows_per_pixel;
        const int nearest = std::clamp(static_cast<int>(v + 2) - 2, -1, rows);
        const InkRow& ink = info.ink[static_cast<std::size_t>(nearest + 1)];
        if (ink.first > ink.last) {
            continue;
        }
        if (spanned == nullptr || ink.first != spanned->first || ink.last != spanned->last) {
            spanned = &ink;
            const int x0 = std::max(
                reach.x0,
                pinnedCeil(quad.left + (static_cast<float>(ink.first) - 0.5f) * texel_width - low,
                           width));
            const int x1 = std::min(
                reach.x1,
                pinnedCeil(quad.left + (static_cast<float>(ink.last) + 1.5f) * texel_width + high,
                           width));
            span = x0 < x1 ? wordSpan(x0, x1) : WordSpan{1, 0, 0, 0};
        }
        std::uint64_t* row = touched.data() + static_cast<std::ptrdiff_t>(y) * words_per_row;
        for (int word = span.first; word <= span.last; ++word) {
            row[word] |= span.mask(word);
        }
    }
    // Raised over the whole reach, which holds every bit set here. A band's flag is only
    // ever raised here: one raised over a band since cleared costs a look at its rows,
    // never a wrong answer.
    const WordSpan reached = wordSpan(reach.x0, reach.x1);
    for (int band = reach.y0 / BAND_ROWS; band <= (reach.y1 - 1) / BAND_ROWS; ++band) {
        std::uint8_t* flags =
            band_touched.data() + static_cast<std::ptrdiff_t>(band) * words_per_row;
        std::fill(flags + reached.first, flags + reached.last + 1, std::uint8_t{1});
    }
}

void CharacterBatch::addBackground(const Edges& background, const Pixels& dirty) {
    if (dirty.isEmpty()) {
        return;
    }
    // Beyond the touched box the background would paint black on black, so it is cut
    // there, at whole pixels, where no pixel centre lies.
    const sf::Vector2f& near = background.clip_top_left;
    const sf::Vector2f& far = background.clip_bottom_right;
    const sf::Vector2f top_left(
        static_cast<float>(dirty.x0) > background.left ? clipOfColumn(dirty.x0) : near.x,
        static_cast<float>(dirty.y0) > background.top ? clipOfRow(dirty.y0) : near.y);
    const sf::Vector2f bottom_right(
        static_cast<float>(dirty.x1) < background.right ? clipOfColumn(dirty.x1) : far.x,
        static_cast<float>(dirty.y1) < background.bottom ? clipOfRow(dirty.y1) : far.y);
    // Opaque black comes out the same either way, so it joins the run it meets.
    addQuad(top_left, bottom_right, sf::Color::Black, SOLID_TEXEL,
            runs.empty() || runs.back().replacing);
}

// Two triangles in sf::Text's vertex order: top-left, top-right, bottom-left, then
// bottom-left, top-right, bottom-right.
void CharacterBatch::addQuad(sf::Vector2f top_left, sf::Vector2f bottom_right, sf::Color color,
                             sf::FloatRect texels, bool replacing) {
    const bool crossing =
        top_left.x < -1 || bottom_right.x > 1 || top_left.y > 1 || bottom_right.y < -1;
    if (runs.empty() || runs.back().replacing != replacing || runs.back().crossing != crossing) {
        runs.push_back(Run{vertices.size(), replacing, crossing});
    }
    const float u1 = texels.left;
    const float v1 = texels.top;
    const float u2 = texels.left + texels.width;
    const float v2 = texels.top + texels.height;
    const float left = top_left.x;
    const float top = top_left.y;
    const float right = bottom_right.x;
    const float bottom = bottom_right.y;
    vertices.emplace_back(sf::Vector2f(left, top), color, sf::Vector2f(u1, v1));
    vertices.emplace_back(sf::Vector2f(right, top), color, sf::Vector2f(u2, v1));
    vertices.emplace_back(sf::Vector2f(left, bottom), color, sf::Vector2f(u1, v2));
    vertices.emplace_back(sf::Vector2f(left, bottom), color, sf::Vector2f(u1, v2));
    vertices.emplace_back(sf::Vector2f(right, top), color, sf::Vector2f(u2, v1));
    vertices.emplace_back(sf::Vector2f(right, bottom), color, sf::Vector2f(u2, v2));
}

}  // namespace tw
