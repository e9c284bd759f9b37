#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

// The small text files the game keeps for the player between runs, read and written
// with care: whatever stands at the path, the game neither hangs nor loses the file.

enum class ReadOutcome : int {
    READ = 0,     // the text is the whole file
    MISSING = 1,  // nothing at the path: not an error
    REFUSED = 2,  // the cause says why (not a regular file, too long, unreadable)
};

// Reads a regular file of at most max_size bytes, opened as tw::openRegularFile does: a
// link in its place, a FIFO or a device is refused without being waited on, a folder
// is refused, and so is a longer file.
ReadOutcome readSmallFile(const std::string& path, size_t max_size, std::string& text,
                          std::string& cause);

// Writes the text to a new file beside the path, made readable to all, synced and
// renamed over the path, after creating its missing folders: a run killed halfway
// leaves the old file whole. -1 with errno set when any of it fails.
int writeFileAtomically(const std::string& path, const std::string& text);

// Creates every missing folder of the path down to its last component's parent; false
// with the cause in `problem` when one cannot be made.
bool makeParentFolders(const std::string& file, std::string& problem);

// What read() gives, up to `size` bytes, until the end of the file: the count read, or
// -1 with errno set.
ssize_t readUpTo(int fd, char* buffer, size_t size);
