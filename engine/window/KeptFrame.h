#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>
#include <vector>

#include "GlyphQuads.h"
#include "TargetFit.h"

namespace sf {
class RenderTarget;
}  // namespace sf

namespace tw {

// A character and its colour, its text at pixel in the coordinates of the target's view.
struct CharacterCell {
    sf::Vector2f pixel;
    sf::Color color;
    unsigned char ch;

    bool operator==(const CharacterCell& other) const {
        return pixel == other.pixel && color == other.color && ch == other.ch;
    }
};

// A still screen sends the same cells frame after frame. This keeps the last draw onto a
// just cleared target (its cells, its fit and its quads), to be given again for a draw
// that repeats it, and follows the draws between clears: when the picture shown was that
// draw and nothing else, the caller can ask whether there is anything to draw at all.
class KeptFrame {
public:
    // A draw onto the target begins; true when the target was just cleared, or blackened
    // all over, and holds nothing else now, so the draw may be kept.
    bool beginDraw(const sf::RenderTarget& target, bool holds_more);
    // The quads kept for these cells on a target of this fit; null when there are none.
    const GlyphQuads* repeat(const std::vector<CharacterCell>& cells, const TargetFit& fit) const;
    // Keeps the draw, taking its cells and quads; it gives back the old ones' storage.
    void keep(std::vector<CharacterCell>& cells, const TargetFit& fit, GlyphQuads& quads);
    // What was drawn on the target since its last clear was shown, and it is cleared or
    // kept: characters_only when nothing else was drawn there.
    void shown(const sf::RenderTarget& target, bool characters_only);
    // The cells added since the target was cleared, with nothing drawn on it since, are
    // those of the picture shown, with the same fit.
    bool repeatsShown(const sf::RenderTarget& target,
                      const std::vector<CharacterCell>& cells) const;

private:
    // The target cleared since the last draw; null when there was none.
    const sf::RenderTarget* cleared_target = nullptr;
    bool valid = false;
    std::vector<CharacterCell> cells;
    TargetFit fit;
    GlyphQuads quads;
    // Draws since the last clear, and whether one of them was the kept one.
    int draws = 0;
    bool drew_kept = false;
    // The picture shown is the kept draw, and nothing else.
    bool kept_shown = false;
};

}  // namespace tw
