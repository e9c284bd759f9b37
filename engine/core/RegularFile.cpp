/*
 * Opens a path without waiting, inspects what was opened, and only then empties it and restores
 * blocking mode. Failures all leave through refuse(), which closes a descriptor that is open and
 * reports the cause in both errno and the problem text.
 */
#include "RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tw {

namespace {

int refuse(int fd, int cause, const char* what, std::string& problem) {
    if (fd >= 0) {
        (void)close(fd);
    }
    problem = what != nullptr ? what : std::strerror(cause);
    // Set last, because close() and strerror() may themselves change errno.
    errno = cause;
    return -1;
}

}  // namespace

int openRegularFile(const std::string& path, int flags, std::string& problem) {
    const bool empty_it = (flags & O_TRUNC) != 0;
    const int fd = open(path.c_str(),
                        (flags & ~O_TRUNC) | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        switch (errno) {
            case ELOOP:
                return refuse(fd, ELOOP, "a symbolic link, not a regular file", problem);
            case EISDIR:
                return refuse(fd, EISDIR, "a folder, not a regular file", problem);
            // A FIFO without a reader, or a device without its driver, opened for writing.
            case ENXIO:
                return refuse(fd, ENXIO, "not a regular file", problem);
            default:
                return refuse(fd, errno, nullptr, problem);
        }
    }
    struct stat status {};
    // Asks the descriptor, not the path, so the file tested is the one opened even if the path is
    // replaced meanwhile.
    if (fstat(fd, &status) != 0) {
        return refuse(fd, errno, nullptr, problem);
    }
    if (S_ISDIR(status.st_mode)) {
        return refuse(fd, EISDIR, "a folder, not a regular file", problem);
    }
    if (!S_ISREG(status.st_mode)) {
        return refuse(fd, EINVAL, "not a regular file", problem);
    }
    // O_NONBLOCK was there for the open alone; the other status flags, such as O_APPEND, are read
    // first so that they survive.
    const int status_flags = fcntl(fd, F_GETFL);
    if (status_flags < 0 || fcntl(fd, F_SETFL, status_flags & ~O_NONBLOCK) != 0 ||
        (empty_it && ftruncate(fd, 0) != 0)) {
        return refuse(fd, errno, nullptr, problem);
    }
    return fd;
}

}  // namespace tw
