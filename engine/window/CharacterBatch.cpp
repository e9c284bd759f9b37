#include "CharacterBatch.h"

#include <SFML/Graphics/RenderTarget.hpp>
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

}  // namespace

CharacterBatch::CharacterBatch(const sf::Font& font, unsigned int character_size,
                               sf::Vector2f cell_size)
    : character_size(character_size),
      cell_size(cell_size),
      ink(font, character_size),
      clip_view(sf::Vector2f(0, 0), sf::Vector2f(2, -2)) {
    // A full screen of characters: two quads each.
    quads.reserve(80 * 24 * 2);
    items.reserve(80 * 24 * 2);
}

void CharacterBatch::add(sf::Vector2f pixel, char ch, sf::Color color) {
    items.push_back(CharacterCell{pixel, color, static_cast<unsigned char>(ch)});
}

void CharacterBatch::draw(sf::RenderTarget& target) {
    ++draws_since_shown;
    // In the order the characters came, as sf::Text would have met them; then the ink of
    // the new ones is read back from the font's page in one go.
    bool unread = false;
    for (const CharacterCell& item : items) {
        unread = ink.meet(item.ch) || unread;
    }
    if (unread) {
        ink.readInk();
    }
    bool partly = false;
    if (black_out.owes(target)) {
        black_out.forget();
        // A target of a new size holds nothing the bitmap knows of; the draw that follows
        // counts every pixel as touched.
        if (target.getSize() == sf::Vector2u(static_cast<unsigned int>(touched.width()),
                                             static_cast<unsigned int>(touched.height()))) {
            fitTo(target);
            ink.followPage();
            // New glyphs may have moved the page's texels under the old ones.
            partly = !unread &&
                     changed.mark(
                         items, fit, ink.page().getSize(), touched.wordsPerRow(), touched.bands(),
                         [this](const CharacterCell& item) { return bandsOf(item); }, drawn);
            black_out.draw(target, touched, fit, clip_view, partly ? &changed : nullptr);
        }
    }
    if (items.empty()) {
        recordDraw(target);
        return;
    }
    // A target that took a new size since its clear holds whatever the GL made of its old
    // content, so every pixel counts as touched: a draw made then is no draw onto a
    // cleared target, to be given again.
    const bool resized = fitTo(target);
    ink.followPage();
    // What was left of a kept picture is still there, under the cells about to be drawn.
    const bool fresh = kept.beginDraw(target, resized || partly);
    const GlyphQuads* repeated =
        fresh && ink.opaquePage().getSize().x > 0 ? kept.repeat(items, fit) : nullptr;
    if (repeated != nullptr) {
        // The bitmap was not followed this time: until the next clear, every pixel
        // counts as touched.
        touched.touchAll();
        recordDraw(target);
        items.clear();
        repeated->draw(target, clip_view, ink.page(), ink.opaquePage());
        return;
    }
    if (!partly) {
        drawn.assign(items.size(), 1);
    }
    for (std::size_t i = 0; i < items.size();) {
        if (drawn[i] == 0) {
            ++i;
            continue;
        }
        const std::size_t end = blankRunEnd(i);
        if (end > i + 1) {
            placeBlanks(i, end);
        } else {
            place(items[i]);
        }
        i = std::max(end, i + 1);
    }
    quads.draw(target, clip_view, ink.page(), ink.opaquePage());
    recordDraw(target);
    if (fresh) {
        kept.keep(items, fit, quads);
    }
    items.clear();
    quads.clear();
}

// Only a target that keeps its pictures is drawn over, so only then are the cells of a
// draw noted; the fit is the target's by then.
void CharacterBatch::recordDraw(const sf::RenderTarget& target) {
    if (keeping) {
        changed.record(items, TargetFit::of(target), ink.page().getSize());
    }
}

BandBox CharacterBatch::bandsOf(const CharacterCell& item) const {
    PixelBox reach = possibly(backgroundOf(item));
    if (!ink.isBlank(item.ch)) {
        const PixelBox glyph = possibly(glyphEdges(item));
        if (!glyph.isEmpty()) {
            reach = reach.isEmpty()
                        ? glyph
                        : PixelBox{std::min(reach.x0, glyph.x0), std::min(reach.y0, glyph.y0),
                                   std::max(reach.x1, glyph.x1), std::max(reach.y1, glyph.y1)};
        }
    }
    constexpr int WORD_BITS = TouchedPixels::WORD_BITS;
    constexpr int BAND_ROWS = TouchedPixels::BAND_ROWS;
    return reach.isEmpty()
               ? BandBox{0, 0, 0, 0}
               : BandBox{reach.x0 / WORD_BITS, reach.y0 / BAND_ROWS, (reach.x1 - 1) / WORD_BITS + 1,
                         (reach.y1 - 1) / BAND_ROWS + 1};
}

void CharacterBatch::cleared(const sf::RenderTarget& target, bool characters_only) {
    kept.shown(target, characters_only);
    changed.forget();
    draws_since_shown = 0;
    const sf::Vector2u size = target.getSize();
    touched.resize(static_cast<int>(size.x), static_cast<int>(size.y), false);
    black_out.forget();
}

void CharacterBatch::keeps(const sf::RenderTarget& target) {
    kept.shown(target, true);
    black_out.keeps(target);
    // The picture kept is that of the one draw since the last, if it was noted.
    if (keeping && draws_since_shown == 1) {
        changed.confirm();
    } else {
        changed.forget();
    }
    keeping = true;
    draws_since_shown = 0;
}

bool CharacterBatch::repeatsShown(const sf::RenderTarget& target) const {
    return kept.repeatsShown(target, items);
}

// The view, its viewport and the target's size can change between draws, e.g. when the
// window is resized; the bitmap then takes the new size.
bool CharacterBatch::fitTo(const sf::RenderTarget& target) {
    fit = TargetFit::of(target);
    clip_view.setViewport(target.getView().getViewport());
    if (static_cast<int>(fit.size.x) == touched.width() &&
        static_cast<int>(fit.size.y) == touched.height()) {
        return false;
    }
    touched.resize(static_cast<int>(fit.size.x), static_cast<int>(fit.size.y), true);
    return true;
}

void CharacterBatch::place(const CharacterCell& item) {
    const ClipEdges background = backgroundOf(item);
    if (ink.isBlank(item.ch)) {
        placeBackground(background);
        return;
    }
    const GlyphInk::Glyph& info = ink[item.ch];
    const sf::Glyph& glyph = info.glyph;
    const ClipEdges quad = glyphEdges(item);
    // Clip space spans -1 to 1 over the view, y upwards; a quad wholly outside shows nothing.
    const sf::Vector2f& low = quad.clip_top_left;
    const sf::Vector2f& high = quad.clip_bottom_right;
    if (!(high.x > -1 && low.x < 1 && low.y > -1 && high.y < 1)) {
        placeBackground(background);
        return;
    }
    const PixelBox blackened = surely(background);

    // Replacing is right when the quad reaches nothing touched that the background
    // leaves; then the background is needed only for what the quad does not cover.
    const bool replacing = item.color.a == 255 && ink.opaquePage().getSize().x > 0 &&
                           touched.outside(possibly(quad), blackened).isEmpty();
    addBackground(background, replacing ? touched.outside(possibly(background), surely(quad))
                                        : touched.within(possibly(background)));
    touched.clear(blackened);

    const sf::IntRect& rect = glyph.textureRect;
    const sf::FloatRect texels(static_cast<float>(rect.left) - GLYPH_PADDING,
                               static_cast<float>(rect.top) - GLYPH_PADDING,
                               static_cast<float>(rect.width) + 2 * GLYPH_PADDING,
                               static_cast<float>(rect.height) + 2 * GLYPH_PADDING);
    quads.add(quad.clip_top_left, quad.clip_bottom_right, item.color, texels, replacing);
    markInk(info, quad);
}

// sf::Text's quad for a first glyph, its baseline at the character size, with the same
// order of float operations.
ClipEdges CharacterBatch::glyphEdges(const CharacterCell& item) const {
    const sf::Glyph& glyph = ink[item.ch].glyph;
    const float baseline = static_cast<float>(character_size);
    const sf::Vector2f near(glyph.bounds.left - GLYPH_PADDING,
                            baseline + (glyph.bounds.top - GLYPH_PADDING));
    const sf::Vector2f far(glyph.bounds.left + glyph.bounds.width + GLYPH_PADDING,
                           baseline + (glyph.bounds.top + glyph.bounds.height + GLYPH_PADDING));
    return fit.edges(item.pixel, near, far);
}

// Blanks side by side on one row, as a game masks part of the screen with: one look at
// the bitmap under all of them usually shows there is nothing to blacken.
std::size_t CharacterBatch::blankRunEnd(std::size_t start) const {
    std::size_t end = start;
    while (end < items.size() && drawn[end] != 0 && ink.isBlank(items[end].ch) &&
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
    const PixelBox first = possibly(backgroundOf(items[start]));
    const PixelBox last = possibly(backgroundOf(items[end - 1]));
    const PixelBox dirty = touched.within(PixelBox{first.x0, first.y0, last.x1, last.y1});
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
        firstNot(start, end, [&dirty](const PixelBox& box) { return box.x1 <= dirty.x0; });
    const std::size_t to =
        firstNot(from, end, [&dirty](const PixelBox& box) { return box.x0 < dirty.x1; });
    if (to - from < end - start) {
        placeBlanks(from, to);
        return;
    }
    const std::size_t middle = start + (end - start) / 2;
    placeBlanks(start, middle);
    placeBlanks(middle, end);
}

ClipEdges CharacterBatch::backgroundOf(const CharacterCell& item) const {
    const sf::Vector2f corner(item.pixel.x - cell_size.x / 10, item.pixel.y + cell_size.y / 5);
    return fit.edges(corner, sf::Vector2f(0, 0), cell_size);
}

// A background alone; with nothing touched under it, it would change nothing, nor is there
// anything to clear.
void CharacterBatch::placeBackground(const ClipEdges& background) {
    const PixelBox dirty = touched.within(possibly(background));
    if (dirty.isEmpty()) {
        return;
    }
    addBackground(background, dirty);
    touched.clear(surely(background));
}

PixelBox CharacterBatch::possibly(const ClipEdges& e) const {
    return touched.centresWithin(e.left, e.top, e.right, e.bottom, EDGE_MARGIN);
}

PixelBox CharacterBatch::surely(const ClipEdges& e) const {
    return touched.centresWithin(e.left, e.top, e.right, e.bottom, -EDGE_MARGIN);
}

// Linear filtering mixes the two texels nearest to where a pixel centre falls, so a
// texel reaches the pixels whose centres fall less than a texel from its own centre.
void CharacterBatch::markInk(const GlyphInk::Glyph& info, const ClipEdges& quad) {
    const PixelBox reach = possibly(quad);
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
    const GlyphInk::Row* spanned = nullptr;
    WordSpan span = WordSpan::none();
    for (int y = reach.y0; y < reach.y1; ++y) {
        // The texel rows mixed into this row of pixels are those whose centres lie less
        // than a row from where the pixel centres fall, v, so within one of v's whole part.
        const float v = (static_cast<float>(y) + 0.5f - quad.top) * rows_per_pixel;
        const int nearest = std::clamp(static_cast<int>(v + 2) - 2, -1, rows);
        const GlyphInk::Row& mixed = info.ink[static_cast<std::size_t>(nearest + 1)];
        if (mixed.first > mixed.last) {
            continue;
        }
        if (spanned == nullptr || mixed.first != spanned->first || mixed.last != spanned->last) {
            spanned = &mixed;
            const int x0 = std::max(
                reach.x0,
                pinnedCeil(quad.left + (static_cast<float>(mixed.first) - 0.5f) * texel_width - low,
                           touched.width()));
            const int x1 = std::min(
                reach.x1,
                pinnedCeil(quad.left + (static_cast<float>(mixed.last) + 1.5f) * texel_width + high,
                           touched.width()));
            span = x0 < x1 ? WordSpan::of(x0, x1) : WordSpan::none();
        }
        touched.mark(y, span);
    }
    // Raised over the whole reach, which holds every bit set here.
    touched.raiseBands(reach);
}

void CharacterBatch::addBackground(const ClipEdges& background, const PixelBox& dirty) {
    if (dirty.isEmpty()) {
        return;
    }
    // Beyond the touched box the background would paint black on black, so it is cut
    // there, at whole pixels, where no pixel centre lies.
    const sf::Vector2f& near = background.clip_top_left;
    const sf::Vector2f& far = background.clip_bottom_right;
    const sf::Vector2f top_left(
        static_cast<float>(dirty.x0) > background.left ? fit.clipOfColumn(dirty.x0) : near.x,
        static_cast<float>(dirty.y0) > background.top ? fit.clipOfRow(dirty.y0) : near.y);
    const sf::Vector2f bottom_right(
        static_cast<float>(dirty.x1) < background.right ? fit.clipOfColumn(dirty.x1) : far.x,
        static_cast<float>(dirty.y1) < background.bottom ? fit.clipOfRow(dirty.y1) : far.y);
    // Opaque black comes out the same either way, so it joins the run it meets.
    quads.add(top_left, bottom_right, sf::Color::Black, SOLID_TEXEL, quads.lastReplaces());
}

}  // namespace tw
