/*
 * Reads and writes small files whole through POSIX calls, reporting failure to the caller by
 * return value, errno or a cause text. Reading checks the size twice, from fstat() and by the
 * bytes that arrive; writing fills a temporary file and renames it over the target only once every
 * earlier step has succeeded.
 */
#include "TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "RegularFile.h"

namespace {

bool writeAll(int fd, const std::string& text) {
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = ::write(fd, text.data() + written, text.size() - written);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        // A count of 0 ends the loop as well, which could otherwise spin without progress.
        if (count <= 0) {
            return false;
        }
        written += static_cast<size_t>(count);
    }
    return true;
}

// Reads errno, so call it before anything else can change it.
std::string because(const char* what) {
    return std::string(what) + " (" + std::strerror(errno) + ")";
}

}  // namespace

bool makeParentFolders(const std::string& file, std::string& problem) {
    // Starts at 1 to pass over a leading slash: /a/b/file makes /a, then /a/b, and never the last
    // component.
    for (size_t slash = file.find('/', 1); slash != std::string::npos;
         slash = file.find('/', slash + 1)) {
        const std::string folder = file.substr(0, slash);
        if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
            problem = std::strerror(errno);
            return false;
        }
    }
    return true;
}

ssize_t readUpTo(int fd, char* buffer, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t count = ::read(fd, buffer + done, size - done);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return -1;
        }
        if (count == 0) {
            break;
        }
        done += static_cast<size_t>(count);
    }
    return static_cast<ssize_t>(done);
}

ReadOutcome readSmallFile(const std::string& path, size_t max_size, std::string& text,
                          std::string& cause) {
    text.clear();
    std::string problem;
    const int fd = tw::openRegularFile(path, O_RDONLY, problem);
    if (fd < 0) {
        // A file where a folder of the path should be leaves nothing there either.
        if (errno == ENOENT || errno == ENOTDIR) {
            return ReadOutcome::MISSING;
        }
        cause = problem;
        return ReadOutcome::REFUSED;
    }
    struct stat status {};
    if (fstat(fd, &status) == 0 && static_cast<unsigned long long>(status.st_size) > max_size) {
        cause = "longer than " + std::to_string(max_size) + " bytes";
    } else {
        // A byte more than allowed tells a file that grew since.
        std::string piece(max_size + 1, '\0');
        const ssize_t size = readUpTo(fd, piece.data(), piece.size());
        if (size < 0) {
            cause = because("cannot read it");
        } else if (static_cast<size_t>(size) > max_size) {
            cause = "longer than " + std::to_string(max_size) + " bytes";
        } else {
            text.assign(piece, 0, static_cast<size_t>(size));
        }
    }
    (void)close(fd);
    // An empty cause stands for success here, so the caller has to pass it in empty.
    if (!cause.empty()) {
        text.clear();
        return ReadOutcome::REFUSED;
    }
    return ReadOutcome::READ;
}

int writeFileAtomically(const std::string& path, const std::string& text) {
    std::string problem;
    if (!makeParentFolders(path, problem)) {
        return -1;
    }
    // In the target's own folder, because rename() cannot cross file systems.
    std::string temporary = path + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        return -1;
    }
    // mkstemp() makes the file readable by its owner only, hence the mode; fsync() comes before
    // the rename so that the new name does not get ahead of its data.
    bool written = fchmod(fd, 0644) == 0 && writeAll(fd, text) && fsync(fd) == 0;
    // close() stands first so that it runs even when writing failed.
    written = close(fd) == 0 && written;
    if (written && std::rename(temporary.c_str(), path.c_str()) == 0) {
        return 0;
    }
    // unlink() may overwrite the errno the caller is to see.
    const int saved = errno;
    (void)unlink(temporary.c_str());
    errno = saved;
    return -1;
}
