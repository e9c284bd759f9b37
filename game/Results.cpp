#include "Results.h"

#include <cstdio>

Results& Results::getInstance() {
    static Results instance;
    return instance;
}

void Results::addGame(int points, const std::string& prize) {
    games.push_back({points, prize});
}

void Results::print() const {
    for (size_t i = 0; i < games.size(); i++) {
        std::printf("game %zu: %d points, %s\n", i + 1, games[i].points, games[i].prize.c_str());
    }
}
