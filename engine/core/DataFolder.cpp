/*
 * Picks a game's data folder by trying candidates in order, the first match winning. Apart from a
 * given folder, which is taken unchecked, a candidate counts only if the marker exists in it.
 */
#include "DataFolder.h"

#include <filesystem>
#include <system_error>

namespace tw {

namespace {

bool holds(const std::string& folder, const std::string& marker) {
    std::error_code error;
    // With an error code, a path that cannot be examined counts as not holding the marker instead
    // of throwing.
    return !folder.empty() && std::filesystem::exists(std::filesystem::path(folder) / marker, error);
}

}  // namespace

std::string executableFolder() {
    std::error_code error;
    // On Linux this link names the running program's file, whatever the working directory is.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.parent_path().string();
}

std::string findDataFolder(const std::string& given, const std::string& installed,
                           const std::string& marker) {
    if (!given.empty()) {
        return given;
    }
    const std::string beside = executableFolder();
    if (holds(beside, marker)) {
        return beside;
    }
    const std::filesystem::path installed_path(installed);
    // From /usr/lib/mygame, "../../share/mygame" becomes /usr/share/mygame. An absolute path, or
    // any path when the program's folder is unknown, is tried as it stands.
    const std::string from_program =
        installed_path.is_relative() && !installed.empty() && !beside.empty()
            ? (std::filesystem::path(beside) / installed_path).lexically_normal().string()
            : installed;
    if (holds(from_program, marker)) {
        return from_program;
    }
    return "";
}

}  // namespace tw
