#include "BestScore.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "LogManager.h"
#include "PrizeScreen.h"
#include "TextFile.h"

namespace {

const char* const HEADER = "tallowick-best 1";

}  // namespace

BestScore& BestScore::getInstance() {
    static BestScore instance;
    return instance;
}

std::string BestScore::defaultPath() {
    const char* data = std::getenv("XDG_DATA_HOME");
    // Only an absolute path counts, as the base directory rules have it.
    if (data != nullptr && data[0] == '/') {
        return std::string(data) + "/tallowick/best-score";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        return std::string(home) + "/.local/share/tallowick/best-score";
    }
    return "";
}

std::string BestScore::format(int best_points, const std::string& best_prize) {
    return std::string(HEADER) + "\n" + std::to_string(best_points) + " " + best_prize + "\n";
}

int BestScore::parse(const std::string& text, int& best_points, std::string& best_prize,
                     std::string& error) {
    if (text.size() > MAX_SIZE) {
        error = "longer than " + std::to_string(MAX_SIZE) + " bytes";
        return -1;
    }
    const std::string head = std::string(HEADER) + "\n";
    if (text.compare(0, head.size(), head) != 0) {
        error =
            "not a Tallowick best score (the first line must be \"" + std::string(HEADER) + "\")";
        return -1;
    }
    const std::string line = text.substr(head.size());
    const size_t space = line.find(' ');
    if (space == std::string::npos || line.empty() || line.back() != '\n') {
        error = "the second line must be the points and the prize";
        return -1;
    }
    const std::string number = line.substr(0, space);
    const std::string label = line.substr(space + 1, line.size() - space - 2);
    if (number.empty() || number.size() > 10 ||
        number.find_first_not_of("0123456789") != std::string::npos ||
        std::stoll(number) > INT_MAX) {
        error = "the points \"" + number + "\" are not a whole number from 0 to " +
                std::to_string(INT_MAX);
        return -1;
    }
    const int value = static_cast<int>(std::stoll(number));
    if (label != PrizeScreen::prizeFor(value)) {
        error = "\"" + label + "\" is not the prize of " + number + " points";
        return -1;
    }
    best_points = value;
    best_prize = label;
    return 0;
}

void BestScore::warn(const std::string& cause) const {
    tw::LogManager::getInstance().writeLog("WARNING: best score %s: %s.", path.c_str(),
                                           cause.c_str());
}

void BestScore::use(const std::string& file) {
    path = file;
    has_best = false;
    if (path.empty()) {
        return;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (errno != ENOENT) {
            warn(std::string("cannot read it (") + std::strerror(errno) + "); no best score");
        }
        return;
    }
    std::string text;
    char piece[MAX_SIZE + 1];
    in.read(piece, sizeof piece);
    text.assign(piece, static_cast<size_t>(in.gcount()));
    std::string error;
    if (in.bad()) {
        warn("cannot read it; no best score");
    } else if (parse(text, points, prize, error) != 0) {
        warn(error + "; no best score");
    } else {
        has_best = true;
    }
}

bool BestScore::offer(int game_points, const std::string& game_prize) {
    if (!isUsed() || game_points <= 0 || (has_best && game_points <= points)) {
        return false;
    }
    has_best = true;
    points = game_points;
    prize = game_prize;
    if (write() != 0) {
        warn(std::string("cannot write it (") + std::strerror(errno) + "); the game runs on");
    }
    return true;
}

int BestScore::write() const {
    return writeFileAtomically(path, format(points, prize));
}
