#pragma once

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Text.hpp>

#include "Color.h"
#include "Vector.h"

namespace sf {
class Font;
class RenderTarget;
}  // namespace sf

namespace tw_test {

// The display manager's picture drawn the plain way: one shared sf::RectangleShape and
// one shared sf::Text, reconfigured and drawn for every character. The fast batched
// drawing must give the same pixels; the benchmark measures both.
class ReferenceRenderer {
public:
    // The font must outlive the renderer. The cells are the default window's unless given,
    // and the character size is twice their smaller side, truncated, as the display's.
    explicit ReferenceRenderer(const sf::Font& font,
                               sf::Vector2f cell_size = sf::Vector2f(1024.0f / 80.0f,
                                                                     768.0f / 24.0f));

    // As DisplayManager::drawCharacter, with the world manager's view, onto target.
    void drawCharacter(sf::RenderTarget& target, tw::Vector world_pos, char ch, tw::Color color);
    // The same at a point of the target's view, in any colour.
    void drawCharacter(sf::RenderTarget& target, sf::Vector2f pixel, char ch, sf::Color color);

private:
    sf::Vector2f cell;
    sf::RectangleShape background;
    sf::Text text;
};

}  // namespace tw_test
