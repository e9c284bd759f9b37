// The least an SFML program does to show the game's first frame: a 1024 x 768 window,
// the font, and each character of the frame as a bold sf::Text in its cell of the 80 x
// 24 grid, over black; then it shows the frame again every 33 ms until it is ended. The
// reference that startup_bench sets the game's start-up beside.
//   bare_sfml FONT CELLS
// CELLS holds 24 rows of characters, then 24 rows of their inks, digits 1 to 7 ('.' for
// a blank).
#include <SFML/Graphics.hpp>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "Usage: bare_sfml FONT CELLS\n");
        return 2;
    }
    std::ifstream file(argv[2]);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    if (lines.size() != 48) {
        std::fprintf(stderr, "bare_sfml: %s does not hold 24 rows and their inks\n", argv[2]);
        return 1;
    }
    sf::RenderWindow window(sf::VideoMode(1024, 768), "Tallowick", sf::Style::Titlebar);
    window.setVerticalSyncEnabled(true);
    sf::Font font;
    if (!font.loadFromFile(argv[1])) {
        return 1;
    }
    const sf::Color inks[] = {sf::Color::Black,  sf::Color::Red,  sf::Color::Green,
                              sf::Color::Yellow, sf::Color::Blue, sf::Color::Magenta,
                              sf::Color::Cyan,   sf::Color::White};
    std::vector<sf::Text> texts;
    for (size_t row = 0; row < 24; ++row) {
        for (size_t column = 0; column < lines[row].size() && column < 80; ++column) {
            const char ch = lines[row][column];
            const char ink = column < lines[row + 24].size() ? lines[row + 24][column] : '.';
            if (ch == ' ' || ink < '1' || ink > '7') {
                continue;
            }
            sf::Text text(std::string(1, ch), font, 25);
            text.setStyle(sf::Text::Bold);
            text.setFillColor(inks[ink - '0']);
            text.setPosition(12.8f * static_cast<float>(column), 32.0f * static_cast<float>(row));
            texts.push_back(text);
        }
    }
    while (window.isOpen()) {
        sf::Event event;
        while (window.pollEvent(event)) {
            if (event.type == sf::Event::Closed) {
                window.close();
            }
        }
        window.clear(sf::Color::Black);
        for (const sf::Text& text : texts) {
            window.draw(text);
        }
        window.display();
        sf::sleep(sf::milliseconds(33));
    }
    return 0;
}
