/*
 * Collects finished games in one instance, made on first use and kept for the whole run, and
 * builds the text when asked.
 */
#include "Results.h"

#include <cstdio>

Results& Results::getInstance() {
    static Results instance;
    return instance;
}

void Results::addGame(int points, const std::string& prize) {
    games.push_back({points, prize});
}

std::string Results::summary() const {
    std::string text;
    for (size_t i = 0; i < games.size(); i++) {
        // The list counts from 0, the printed games from 1.
        text += "game " + std::to_string(i + 1) + ": " + std::to_string(games[i].points) +
                " points, " + games[i].prize + "\n";
    }
    return text;
}

void Results::print() const {
    std::fputs(summary().c_str(), stdout);
}
