#include "BlackOut.h"

#include <SFML/Graphics/BlendMode.hpp>
#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/View.hpp>
#include <algorithm>
#include <cstdint>

#include "ChangedBands.h"
#include "TargetFit.h"
#include "TouchedPixels.h"

namespace tw {

// Every pixel that is not black is in the touched bitmap, so blackening its bands, a
// band of rows at a time from the first column inked in it to the last, leaves the target
// as a clear would. Untextured and unblended, these quads cost the GL less than a clear
// of the whole target even where a game has inked most bands; what they cost beyond
// that goes by the pixel. The GL's work goes by the quad too, so a run of inked words
// that goes on the same in the bands below becomes one taller quad, as wide as the
// widest of them. Only the bands looked at are reset: no bit is set in a band whose flag
// is down.
void BlackOut::draw(sf::RenderTarget& target, TouchedPixels& touched, const TargetFit& fit,
                    const sf::View& clip_view, const ChangedBands* only) {
    constexpr int WORD_BITS = TouchedPixels::WORD_BITS;
    const int width = touched.width();
    const int height = touched.height();
    const int words_per_row = touched.wordsPerRow();
    quads.clear();
    // Runs of words inked in the bands so far, each with the row it started on.
    std::vector<Column>& open = open_columns;
    std::vector<Column>& going_on = next_columns;
    open.clear();
    const auto close = [this, &fit, width](const Column& run, int y1) {
        addBlack(PixelBox{run.x0, run.y0, std::min(width, run.x1), y1}, fit);
    };
    const int bands = touched.bands();
    // One band past the last, with nothing inked, closes the runs still open.
    for (int band = 0; band <= bands; ++band) {
        const int y0 = band * TouchedPixels::BAND_ROWS;
        going_on.clear();
        std::size_t next_open = 0;
        int run_start = -1;
        // The run's inked columns: from x0 to the end of the last word inked so far.
        int x0 = 0;
        int x1 = 0;
        for (int word = 0; word <= words_per_row; ++word) {
            const bool looked_at = band < bands && word < words_per_row &&
                                   (only == nullptr || only->marked(band, word));
            const std::uint64_t inked = looked_at ? touched.take(band, word) : 0;
            if (inked != 0) {
                if (run_start < 0) {
                    run_start = word;
                    x0 = word * WORD_BITS + __builtin_ctzll(inked);
                }
                x1 = word * WORD_BITS + WORD_BITS - __builtin_clzll(inked);
            } else if (run_start >= 0) {
                // The runs open from the bands above that end left of this one are done.
                while (next_open < open.size() && open[next_open].first < run_start) {
                    close(open[next_open++], y0);
                }
                if (next_open < open.size() && open[next_open].first == run_start &&
                    open[next_open].end == word) {
                    Column& run = open[next_open++];
                    run.x0 = std::min(run.x0, x0);
                    run.x1 = std::max(run.x1, x1);
                    going_on.push_back(run);
                } else {
                    going_on.push_back(Column{run_start, word, y0, x0, x1});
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

// Drawn with no texture, the texel is that of the font page's solid square all the same.
void BlackOut::addBlack(const PixelBox& area, const TargetFit& fit) {
    const float left = fit.clipOfColumn(area.x0);
    const float right = fit.clipOfColumn(area.x1);
    const float top = fit.clipOfRow(area.y0);
    const float bottom = fit.clipOfRow(area.y1);
    const sf::Vector2f texel(1, 1);
    for (const sf::Vector2f& corner :
         {sf::Vector2f(left, top), sf::Vector2f(right, top), sf::Vector2f(left, bottom),
          sf::Vector2f(left, bottom), sf::Vector2f(right, top), sf::Vector2f(right, bottom)}) {
        quads.emplace_back(corner, sf::Color::Black, texel);
    }
}

}  // namespace tw
