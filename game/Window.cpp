/*
 * Blackens both sides of a band, row by row, and marks its edges with dots. The band's column is
 * refreshed at construction and before each drawing, and keeps its last value when the game has
 * ended or there is no top.
 */
#include "Window.h"

#include "DisplayManager.h"
#include "GameController.h"

namespace {

constexpr int HALF_BAND = 25;

void followTop(int& column) {
    const GameController& controller = GameController::getInstance();
    if (!controller.isGameEnded() && controller.getTop() != nullptr) {
        column = static_cast<int>(controller.getTop()->getPosition().x);
    }
}

}  // namespace

Window::Window() {
    setType("Window");
    setSolidness(tw::Solidness::GHOST);
    setAltitude(3);
    followTop(column);
}

int Window::draw() {
    followTop(column);
    tw::DisplayManager& display = tw::DisplayManager::getInstance();
    const int columns = display.getColumnCount();
    const int rows = display.getRowCount();
    for (int r = 0; r < rows; r++) {
        const auto row = static_cast<float>(r);
        if (columns > HALF_BAND) {
            // With 80 columns and the band at 40, this side covers columns -40 to 14 and the other
            // 65 to 119.
            for (int c = column - columns; c <= column - HALF_BAND - 1; c++) {
                display.drawCharacter(tw::Vector(static_cast<float>(c), row), ' ',
                                      tw::Color::BLACK);
            }
            for (int c = column + HALF_BAND; c <= column + columns - 1; c++) {
                display.drawCharacter(tw::Vector(static_cast<float>(c), row), ' ',
                                      tw::Color::BLACK);
            }
        }
        // The dots come after the black: in that example the right one lands on column 65, which
        // the loop has just painted.
        display.drawCharacter(tw::Vector(static_cast<float>(column - HALF_BAND), row), '.',
                              tw::Color::WHITE);
        display.drawCharacter(tw::Vector(static_cast<float>(column + HALF_BAND), row), '.',
                              tw::Color::WHITE);
    }
    return 0;
}
