/*
 * Draws one character cell at a time: a black box, then a bold glyph over it. The world overload
 * turns a position and a palette colour into a pixel and an sf::Color, then hands over to the
 * pixel overload, which sets up the shared shapes anew on each call.
 */
#include "ReferenceRenderer.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <algorithm>
#include <iterator>

#include "WorldManager.h"

namespace tw_test {

namespace {

// Indexed by the numeric value of tw::Color, so the order matters.
const sf::Color COLORS[] = {
    sf::Color(0, 0, 0),   sf::Color(255, 0, 0),   sf::Color(0, 255, 0),   sf::Color(255, 255, 0),
    sf::Color(0, 0, 255), sf::Color(255, 0, 255), sf::Color(0, 255, 255), sf::Color(255, 255, 255),
};

}  // namespace

ReferenceRenderer::ReferenceRenderer(const sf::Font& font, sf::Vector2f cell_size)
    : cell(cell_size), background(sf::Vector2f(0, 0)), text("", font, 30) {}

void ReferenceRenderer::drawCharacter(sf::RenderTarget& target, tw::Vector world_pos, char ch,
                                      tw::Color color) {
    const tw::Vector corner = tw::WorldManager::getInstance().getView().getCorner();
    const auto index = static_cast<unsigned int>(color);
    // With default cells of 12.8 x 32 and the view's corner at (0, 0), world (10, 5) lands at
    // pixel (128, 160). A colour beyond the table keeps the fill of the character drawn before.
    drawCharacter(
        target, sf::Vector2f(cell.x * (world_pos.x - corner.x), cell.y * (world_pos.y - corner.y)),
        ch, index < std::size(COLORS) ? COLORS[index] : text.getFillColor());
}

void ReferenceRenderer::drawCharacter(sf::RenderTarget& target, sf::Vector2f pixel, char ch,
                                      sf::Color color) {
    background.setSize(cell);
    background.setFillColor(sf::Color::Black);
    // For default cells the box sits 1.28 pixels left of the glyph's position and 6.4 below it. It
    // covers whatever was drawn there earlier, so the order of calls shows where neighbours
    // overlap.
    background.setPosition(pixel.x - cell.x / 10, pixel.y + cell.y / 5);
    target.draw(background);

    text.setString(sf::String(ch));
    text.setStyle(sf::Text::Bold);
    text.setCharacterSize(static_cast<unsigned int>(2 * std::min(cell.x, cell.y)));
    text.setFillColor(color);
    text.setPosition(pixel);
    target.draw(text);
}

}  // namespace tw_test
