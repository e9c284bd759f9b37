#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/System/Vector2.hpp>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "BlackOut.h"
#include "ChangedBands.h"
#include "GlyphInk.h"
#include "GlyphQuads.h"
#include "KeptFrame.h"
#include "TargetFit.h"
#include "TouchedPixels.h"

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
// those two (see TargetFit).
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
// Over a picture the target kept, the cells drawn as before at their places in the list
// are left as they are where no changed cell reaches them: only the bands the changed
// ones reach are blackened and drawn again (see ChangedBands).
//
// A draw onto a just cleared target that repeats the previous such draw, cell for cell
// and with the same view, is given the quads built then; and the caller can ask whether
// there is anything to draw at all (repeatsShown()).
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
    // the target keeps it: the next draw first blackens every pixel it may have inked, in
    // the bands it changes.
    void keeps(const sf::RenderTarget& target);

    // True when the cells added since the target was cleared, with nothing drawn on it
    // since, are those of the picture last shown, drawn in one go with the same view on
    // a target of the same size: drawing them would make the picture that shows now.
    bool repeatsShown(const sf::RenderTarget& target) const;
    // Forgets what was added since the last draw.
    void discard() { items.clear(); }

private:
    // True when the target has a new size.
    bool fitTo(const sf::RenderTarget& target);
    void place(const CharacterCell& item);
    // The end of the run of blanks side by side on one row from items[start] on.
    std::size_t blankRunEnd(std::size_t start) const;
    void placeBlanks(std::size_t start, std::size_t end);
    ClipEdges backgroundOf(const CharacterCell& item) const;
    ClipEdges glyphEdges(const CharacterCell& item) const;
    // The bands of the target's bitmap the item may reach.
    BandBox bandsOf(const CharacterCell& item) const;
    void recordDraw(const sf::RenderTarget& target);
    void placeBackground(const ClipEdges& background);

    PixelBox possibly(const ClipEdges& e) const;
    PixelBox surely(const ClipEdges& e) const;
    void markInk(const GlyphInk::Glyph& info, const ClipEdges& quad);

    // Paints opaque black over the touched box within the background's edges.
    void addBackground(const ClipEdges& background, const PixelBox& dirty);

    unsigned int character_size;
    sf::Vector2f cell_size;
    std::vector<CharacterCell> items;
    GlyphInk ink;

    TargetFit fit;
    // Maps clip coordinates to themselves, so vertices can be given in clip space.
    sf::View clip_view;
    TouchedPixels touched;
    GlyphQuads quads;
    KeptFrame kept;
    BlackOut black_out;
    ChangedBands changed;
    // Whether each item is drawn: over a kept picture, those left as they were are not.
    std::vector<std::uint8_t> drawn;
    // The target has kept a picture before, so draws are noted for the next to go over.
    bool keeping = false;
    int draws_since_shown = 0;
};

}  // namespace tw
