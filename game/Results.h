#pragma once

#include <string>
#include <vector>

// The points and the prize of every game finished in this run, in order; what a
// recorded or replayed run prints at its end. The game adds to it, the engine knows
// nothing of it.
class Results {
public:
    static Results& getInstance();

    // Called once per game, when its prize is picked.
    void addGame(int points, const std::string& prize);
    // One line per game: "game 1: 350 points, prize-cool\n".
    std::string summary() const;
    // The summary on standard output.
    void print() const;

private:
    struct Game {
        int points;
        std::string prize;
    };

    Results() = default;

    std::vector<Game> games;
};
