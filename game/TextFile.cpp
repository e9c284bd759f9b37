#include "TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Creates every missing folder of the path down to its last component's parent.
bool makeParents(const std::string& file) {
    for (size_t slash = file.find('/', 1); slash != std::string::npos;
         slash = file.find('/', slash + 1)) {
        const std::string folder = file.substr(0, slash);
        if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
            return false;
        }
    }
    return true;
}

bool writeAll(int fd, const std::string& text) {
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = ::write(fd, text.data() + written, text.size() - written);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return false;
        }
        written += static_cast<size_t>(count);
    }
    return true;
}

std::string because(const char* what) {
    return std::string(what) + " (" + std::strerror(errno) + ")";
}

}  // namespace

ReadOutcome readSmallFile(const std::string& path, size_t max_size, std::string& text,
                          std::string& cause) {
    text.clear();
    // Non-blocking, so that opening a FIFO with no writer returns at once; the type is
    // then checked on what was opened, not on what a name pointed to a moment before.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // A file where a folder of the path should be leaves nothing there either.
        if (errno == ENOENT || errno == ENOTDIR) {
            return ReadOutcome::MISSING;
        }
        cause = because("cannot open it");
        return ReadOutcome::REFUSED;
    }
    struct stat status {};
    if (fstat(fd, &status) != 0) {
        cause = because("cannot read it");
    } else if (!S_ISREG(status.st_mode)) {
        cause = "not a regular file";
    } else if (static_cast<unsigned long long>(status.st_size) > max_size) {
        cause = "longer than " + std::to_string(max_size) + " bytes";
    } else {
        // Read to its end, which may have moved since fstat, and never past the limit.
        char piece[4096];
        for (;;) {
            const ssize_t count = read(fd, piece, sizeof piece);
            if (count < 0 && errno == EINTR) {
                continue;
            }
            if (count < 0) {
                cause = because("cannot read it");
                break;
            }
            if (count == 0) {
                break;
            }
            text.append(piece, static_cast<size_t>(count));
            if (text.size() > max_size) {
                cause = "longer than " + std::to_string(max_size) + " bytes";
                break;
            }
        }
    }
    close(fd);
    if (!cause.empty()) {
        text.clear();
        return ReadOutcome::REFUSED;
    }
    return ReadOutcome::READ;
}

int writeFileAtomically(const std::string& path, const std::string& text) {
    if (!makeParents(path)) {
        return -1;
    }
    std::string temporary = path + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        return -1;
    }
    bool written = fchmod(fd, 0644) == 0 && writeAll(fd, text) && fsync(fd) == 0;
    written = close(fd) == 0 && written;
    if (written && std::rename(temporary.c_str(), path.c_str()) == 0) {
        return 0;
    }
    const int saved = errno;
    (void)unlink(temporary.c_str());
    errno = saved;
    return -1;
}
