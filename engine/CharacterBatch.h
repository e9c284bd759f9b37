#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Glyph.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/Vertex.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/System/Vector2.hpp>
#include <array>
#include <cstdint>
#include <vector>

namespace sf {
class Font;
class RenderTarget;
}  // namespace sf

namespace tw {

// Collects character cells (a black cell background, then a bold glyph) and draws them
// in a few draw calls, instead of two per character. The picture is the one a
// per-character sf::Text over an sf::RectangleShape gives with the target's current
// view, pixel for pixel: same glyph quads, same texels, same order, the font's page
// packed the same way, and each vertex on the very clip coordinates the GL computes for
// those two (see clipX()).
//
// Most backgrounds change nothing: black over pixels no ink has reached since the last
// clear. A bitmap of the target's pixels that ink may have reached (from each glyph's
// own ink, read back from the font's page) leaves those out, and cuts the others to the
// inked part at whole pixels. Where a glyph's quad holds everything its background
// would still have to blacken, the glyph is drawn replacing what is under it instead of
// blending: over black the two give the same pixels, and the background is not needed.
// Replacing glyphs come from a copy of the page that holds each texel's coverage as its
// colour, opaque, so the GL writes them without reading the pixels under them.
//
// A still screen sends the same cells frame after frame: a draw onto a just cleared
// target that repeats the previous such draw, cell for cell and with the same view, is
// given the vertices built then; and the caller can ask whether there is anything to
// draw at all (repeatsShown()).
class CharacterBatch {
public:
    // The font must outlive the batch. Until cleared() is called the target's content
    // is unknown, so every background is kept; so too after the target changes size.
    CharacterBatch(const sf::Font& font, unsigned int character_size, sf::Vector2f cell_size);

    // The text goes at pixel, its background at pixel + (-cell width / 10, cell height / 5),
    // in the coordinates of the target's view.
    void add(sf::Vector2f pixel, char ch, sf::Color color);
    // Draws what was added since the last draw, then forgets it.
    void draw(sf::RenderTarget& target);
    // The target has just been cleared to opaque black, after what was drawn on it since
    // the clear before was shown; characters_only when nothing else was drawn there.
    void cleared(const sf::RenderTarget& target, bool characters_only);
    // What was drawn on the target since its last clear was shown, with nothing else, and
    // the target keeps it: the next draw first blackens every pixel it may have inked.
    void keeps(const sf::RenderTarget& target);

    // True when the cells added since the target was cleared, with nothing drawn on it
    // since, are those of the picture last shown, drawn in one go with the same view on
    // a target of the same size: drawing them would make the picture that shows now.
    bool repeatsShown(const sf::RenderTarget& target) const;
    // Forgets what was added since the last draw.
    void discard() { items.clear(); }

private:
    struct Item {
        sf::Vector2f pixel;
        sf::Color color;
        unsigned char ch;

        bool operator==(const Item& other) const {
            return pixel == other.pixel && color == other.color && ch == other.ch;
        }
    };

    // How the target's view maps onto it: the view's projection, as the reference shapes
    // are drawn with it, and its viewport on the target, in pixels.
    struct Fit {
        float scale_x = 1, shift_x = 0, scale_y = 1, shift_y = 0;
        sf::FloatRect viewport;
        sf::Vector2u size;

        bool operator==(const Fit& other) const {
            return scale_x == other.scale_x && shift_x == other.shift_x &&
                   scale_y == other.scale_y && shift_y == other.shift_y &&
                   viewport == other.viewport && size == other.size;
        }
    };

    // Whole target pixels, half-open; empty when x0 >= x1 or y0 >= y1.
    struct Pixels {
        int x0, y0, x1, y1;
        bool isEmpty() const { return x0 >= x1 || y0 >= y1; }
    };

    // A shape's edges on the target, in pixels (top-down), and in clip coordinates.
    struct Edges {
        float left, top, right, bottom;
        sf::Vector2f clip_top_left, clip_bottom_right;
    };

    // Vertices from start on, up to the next run's start, drawn in one call.
    struct Run {
        std::size_t start;
        bool replacing;
        bool crossing;
    };

    // Words first to end (exclusive) of the bitmap's rows, inked from row y0 down.
    struct Column {
        int first, end, y0;
    };

    // The inked texels of one row of a glyph's quad, first to last; none when first > last.
    struct InkRow {
        int first, last;
    };

    struct GlyphInfo {
        sf::Glyph glyph;
        // For each texel row of the quad, the padding included, and one more above and
        // below: the ink of that row and of its two neighbours together.
        std::vector<InkRow> ink;
        bool loaded = false;
        bool ink_known = false;
    };

    static Fit fitOf(const sf::RenderTarget& target);
    // True when the target has a new size.
    bool fitTo(const sf::RenderTarget& target);
    void endFrame(const sf::RenderTarget& target, bool characters_only);
    void blackOut(sf::RenderTarget& target);
    void addBlack(std::vector<sf::Vertex>& quads, const Pixels& area) const;
    void drawRuns(sf::RenderTarget& target, const std::vector<sf::Vertex>& quads,
                  const std::vector<Run>& order) const;
    void sizeBitmap(sf::Vector2u size, std::uint64_t fill);
    void loadGlyphs();
    void copyPage(const sf::Image& page);
    void place(const Item& item);
    // The end of the run of blanks side by side on one row from items[start] on.
    std::size_t blankRunEnd(std::size_t start) const;
    void placeBlanks(std::size_t start, std::size_t end);
    Edges backgroundOf(const Item& item) const;
    void placeBackground(const Edges& background);

    // The clip coordinate of a pixel column's left edge, and of a row's top edge.
    float clipOfColumn(int x) const;
    float clipOfRow(int y) const;
    // Where the GL puts a point `local` away from a shape translated to `origin`.
    float clipX(float origin, float local) const;
    float clipY(float origin, float local) const;
    Edges edges(sf::Vector2f origin, sf::Vector2f near, sf::Vector2f far) const;

    // The pixels whose centres lie within the edges, `margin` pixels wider on every side
    // (narrower for a negative margin), clipped to the target.
    Pixels centresWithin(float left, float top, float right, float bottom, float margin) const;
    Pixels possibly(const Edges& e) const;
    Pixels surely(const Edges& e) const;

    // The smallest box holding every touched pixel of the area; empty when none is.
    Pixels touchedWithin(const Pixels& area) const;
    // The same for the pixels of area that are not in hole.
    Pixels touchedOutside(const Pixels& area, const Pixels& hole) const;
    void clearTouched(const Pixels& area);
    void markInk(const GlyphInfo& info, const Edges& quad);

    // Paints opaque black over the touched box within the background's edges.
    void addBackground(const Edges& background, const Pixels& dirty);
    void addQuad(sf::Vector2f clip_top_left, sf::Vector2f clip_bottom_right, sf::Color color,
                 sf::FloatRect texels, bool replacing);

    const sf::Font& font;
    unsigned int character_size;
    sf::Vector2f cell_size;
    std::vector<Item> items;
    std::array<GlyphInfo, 256> glyphs;
    // Code points of the 256 narrow characters, widened as sf::String does it.
    std::array<sf::Uint32, 256> code_points;

    // The font's page with each texel's alpha as its colour and full alpha: unblended, a
    // glyph from it gives what blending gives over opaque black.
    sf::Texture opaque_page;

    Fit fit;
    // Maps clip coordinates to themselves, so vertices can be given in clip space.
    sf::View clip_view;

    // One bit per target pixel, row by row: something other than clear black may be there.
    int width = 0;
    int height = 0;
    int words_per_row = 0;
    std::vector<std::uint64_t> touched;
    // For each band of rows and word column, whether any of its bits may be set: most
    // of a frame's backgrounds lie over bands nothing has touched.
    std::vector<std::uint8_t> band_touched;

    // The vertices in drawing order, in runs that share a blend mode. The GL takes the
    // vertices of a draw another way once one of them lies outside the view, and its
    // pixels then come out a shade different from those of the same quad drawn alone; so
    // quads reaching outside are drawn apart from the others too.
    std::vector<sf::Vertex> vertices;
    std::vector<Run> runs;

    // The target cleared since the last draw; null when there was none.
    const sf::RenderTarget* cleared_target = nullptr;
    // The last draw onto a just cleared target: its cells, its fit and what it drew.
    bool kept_valid = false;
    std::vector<Item> kept_items;
    Fit kept_fit;
    std::vector<sf::Vertex> kept_vertices;
    std::vector<Run> kept_runs;
    // Draws since the last clear, and whether one of them was the kept one.
    int draws = 0;
    bool drew_kept = false;
    // The picture shown is the kept draw, and nothing else.
    bool kept_shown = false;
    // The target that still holds the picture shown, to be blackened before the next draw.
    const sf::RenderTarget* shown_target = nullptr;
    std::vector<sf::Vertex> blackout_vertices;
    std::vector<Column> open_columns;
    std::vector<Column> next_columns;
};

}  // namespace tw
