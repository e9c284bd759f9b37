#include "ReferenceRenderer.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <algorithm>
#include <iterator>

#include "WorldManager.h"

namespace tw_test {

namespace {

// The fixed window: 1024 x 768 pixels in 80 x 24 cells.
const float CELL_WIDTH = 1024.0f / 80.0f;
const float CELL_HEIGHT = 768.0f / 24.0f;

const sf::Color COLORS[] = {
    sf::Color(0, 0, 0),   sf::Color(255, 0, 0),   sf::Color(0, 255, 0),   sf::Color(255, 255, 0),
    sf::Color(0, 0, 255), sf::Color(255, 0, 255), sf::Color(0, 255, 255), sf::Color(255, 255, 255),
};

}  // namespace

ReferenceRenderer::ReferenceRenderer(const sf::Font& font)
    : background(sf::Vector2f(0, 0)), text("", font, 30) {}

void ReferenceRenderer::drawCharacter(sf::RenderTarget& target, tw::Vector world_pos, char ch,
                                      tw::Color color) {
    const tw::Vector corner = tw::WorldManager::getInstance().getView().getCorner();
    const auto index = static_cast<unsigned int>(color);
    drawCharacter(
        target,
        sf::Vector2f(CELL_WIDTH * (world_pos.x - corner.x), CELL_HEIGHT * (world_pos.y - corner.y)),
        ch, index < std::size(COLORS) ? COLORS[index] : text.getFillColor());
}

void ReferenceRenderer::drawCharacter(sf::RenderTarget& target, sf::Vector2f pixel, char ch,
                                      sf::Color color) {
    background.setSize(sf::Vector2f(CELL_WIDTH, CELL_HEIGHT));
    background.setFillColor(sf::Color::Black);
    background.setPosition(pixel.x - CELL_WIDTH / 10, pixel.y + CELL_HEIGHT / 5);
    target.draw(background);

    text.setString(sf::String(ch));
    text.setStyle(sf::Text::Bold);
    text.setCharacterSize(static_cast<unsigned int>(2 * std::min(CELL_WIDTH, CELL_HEIGHT)));
    text.setFillColor(color);
    text.setPosition(pixel);
    target.draw(text);
}

}  // namespace tw_test
