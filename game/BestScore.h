#pragma once

#include <string>

// The best points ever reached, with the prize they won, kept between runs in a small
// text file:
//   tallowick-best 1
//   450 prize-cool
// Nothing is read or written until use() names the file: replays and headless runs
// never do, so they neither see nor change the player's best.
class BestScore {
public:
    static BestScore& getInstance();

    // $XDG_DATA_HOME/tallowick/best-score, or ~/.local/share/tallowick/best-score
    // without it; empty when neither variable says where.
    static std::string defaultPath();

    // Reads the file and keeps to it. A missing file is no best score yet; a damaged
    // or unreadable one, or anything but a regular file (a link, a FIFO), is a warning
    // in the log and counts as none.
    void use(const std::string& path);
    bool isUsed() const { return !path.empty(); }

    // A finished game: true when its points beat the best, the higher of this run's and
    // the file's as it is now, since another run of the same player may have written it
    // meanwhile. The file is read again and then written (a new file renamed over the
    // old) under a lock on "best-score.lock" beside it, which every run takes. A file
    // that cannot be written is a warning in the log; the best is kept for the rest of
    // the run all the same.
    bool offer(int points, const std::string& prize);

    bool hasBest() const { return has_best; }
    int getPoints() const { return points; }
    const std::string& getPrize() const { return prize; }

    // The file's text, and back: -1 with the cause in `error` when the text is damaged,
    // which includes a prize other than the one the points win.
    static std::string format(int points, const std::string& prize);
    static int parse(const std::string& text, int& points, std::string& prize, std::string& error);

    // The longest file read; a longer one is damaged.
    static constexpr size_t MAX_SIZE = 256;

private:
    BestScore() = default;

    void warn(const std::string& cause) const;
    // The file's best, false when there is none: missing, or damaged with a warning.
    bool read(int& file_points, std::string& file_prize) const;
    // Takes the file's best when it is higher than this run's.
    void catchUp();
    int write() const;

    std::string path;
    bool has_best = false;
    int points = 0;
    std::string prize;
};
