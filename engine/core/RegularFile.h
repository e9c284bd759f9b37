#pragma once

#include <string>

namespace tw {

// Opens a regular file with open(2)'s `flags` (O_RDONLY, O_WRONLY | O_CREAT, ...) the
// way a file in a folder that others may write to must be opened: a symbolic link in
// its place is not followed, a FIFO or a device is neither waited on nor used, and
// O_TRUNC empties only what turned out to be a regular file. A file it creates gets
// 0666 less the umask, as with fopen().
// Returns the descriptor, blocking as usual from then on and closed across exec; or -1
// with errno set and `problem` saying why, e.g. "a symbolic link, not a regular file"
// or "No such file or directory".
int openRegularFile(const std::string& path, int flags, std::string& problem);

}  // namespace tw
