#include "BestScore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "LogManager.h"
#include "PrizeScreen.h"
#include "RegularFile.h"
#include "TextFile.h"
#include "utility.h"

namespace {

const char* const HEADER = "tallowick-best 1";

// How long a run waits for another to finish writing the file: far longer than a write
// takes, short enough that a lock held for ever stalls the prize screen only briefly.
constexpr long long LOCK_WAIT_MS = 3000;

// The file is replaced, never rewritten, so runs lock a file of their own beside it,
// which stays. Opened for reading only, so that one made by another user (root playing
// with the user's data folder) still serves. Closing the descriptor lets the lock go.
class FileLock {
public:
    FileLock() = default;
    ~FileLock() {
        if (fd >= 0) {
            (void)close(fd);
        }
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool take(const std::string& lock_path, std::string& problem) {
        fd = tw::openRegularFile(lock_path, O_RDONLY | O_CREAT, problem);
        if (fd < 0) {
            return false;
        }
        const long long give_up = tw::currentMilliseconds() + LOCK_WAIT_MS;
        while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR) {
                problem = std::strerror(errno);
                return false;
            }
            if (tw::currentMilliseconds() > give_up) {
                problem = "another run held it for " + std::to_string(LOCK_WAIT_MS) + " ms";
                return false;
            }
            tw::sleepMilliseconds(10);
        }
        return true;
    }

private:
    int fd = -1;
};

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
        error = "the points " + tw::quoted(number) + " are not a whole number from 0 to " +
                std::to_string(INT_MAX);
        return -1;
    }
    const int value = static_cast<int>(std::stoll(number));
    if (label != PrizeScreen::prizeFor(value)) {
        error = tw::quoted(label) + " is not the prize of " + number + " points";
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
    has_best = !path.empty() && read(points, prize);
}

bool BestScore::read(int& file_points, std::string& file_prize) const {
    std::string problem;
    const int fd = tw::openRegularFile(path, O_RDONLY, problem);
    if (fd < 0) {
        if (errno != ENOENT) {
            warn("cannot read it (" + problem + "); no best score");
        }
        return false;
    }
    // A byte more than the longest file tells a longer one.
    char piece[MAX_SIZE + 1];
    const ssize_t size = readUpTo(fd, piece, sizeof piece);
    const int cause = errno;
    (void)close(fd);
    std::string error;
    if (size < 0) {
        warn(std::string("cannot read it (") + std::strerror(cause) + "); no best score");
    } else if (parse(std::string(piece, static_cast<size_t>(size)), file_points, file_prize,
                     error) != 0) {
        warn(error + "; no best score");
    } else {
        return true;
    }
    return false;
}

void BestScore::catchUp() {
    int file_points = 0;
    std::string file_prize;
    if (read(file_points, file_prize) && (!has_best || file_points > points)) {
        has_best = true;
        points = file_points;
        prize = file_prize;
    }
}

bool BestScore::offer(int game_points, const std::string& game_prize) {
    if (!isUsed()) {
        return false;
    }
    // Another run of the same player may have written a higher best since this one read
    // the file: it is read again, under the lock every run holds while it writes.
    if (game_points <= 0) {
        catchUp();
        return false;
    }
    std::string problem;
    FileLock lock;
    if (!makeParentFolders(path, problem) || !lock.take(path + ".lock", problem)) {
        warn("cannot lock it (" + problem + "); it is read and written all the same");
    }
    catchUp();
    if (has_best && game_points <= points) {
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
