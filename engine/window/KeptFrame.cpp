/*
 * Recognises a draw that repeats the kept one by comparing cells and fit exactly. Between clears,
 * beginDraw() counts the draws, and shown() decides from that count whether the picture was the
 * kept draw alone.
 */
#include "KeptFrame.h"

#include <SFML/Graphics/RenderTarget.hpp>

namespace tw {

bool KeptFrame::beginDraw(const sf::RenderTarget& target, bool holds_more) {
    const bool fresh = cleared_target == &target && !holds_more;
    // Any draw uses up the clear, so a second one before shown() is not fresh.
    cleared_target = nullptr;
    ++draws;
    drew_kept = fresh;
    return fresh;
}

const GlyphQuads* KeptFrame::repeat(const std::vector<CharacterCell>& drawn,
                                    const TargetFit& drawn_fit) const {
    return valid && drawn_fit == fit && drawn == cells ? &quads : nullptr;
}

void KeptFrame::keep(std::vector<CharacterCell>& drawn, const TargetFit& drawn_fit,
                     GlyphQuads& drawn_quads) {
    valid = true;
    fit = drawn_fit;
    // Swapped rather than copied: the caller's vectors now hold the previous draw's contents.
    cells.swap(drawn);
    quads.swap(drawn_quads);
}

void KeptFrame::shown(const sf::RenderTarget& target, bool characters_only) {
    kept_shown = characters_only && draws == 1 && drew_kept && fit.size == target.getSize();
    draws = 0;
    drew_kept = false;
    cleared_target = &target;
}

bool KeptFrame::repeatsShown(const sf::RenderTarget& target,
                             const std::vector<CharacterCell>& added) const {
    if (!kept_shown || cleared_target != &target || added != cells) {
        return false;
    }
    return TargetFit::of(target) == fit;
}

}  // namespace tw
