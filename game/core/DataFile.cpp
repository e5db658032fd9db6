/*
 * Reads a whole file into a string once stat has shown it to be a regular file. ReadDataFileText
 * wraps ReadDataFile and drops the reason for a failure.
 */
#include "game/core/DataFile.h"

#include <cerrno>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <system_error>

namespace game {

namespace {

std::string Reason(int error) {
    return std::error_code(error, std::generic_category()).message();
}

} // namespace

std::optional<std::string> ReadDataFile(const std::filesystem::path& file, std::string& problem) {
    // A directory opens as an empty stream and a device may never end: neither is read as a file.
    struct stat status {};
    // stat follows symbolic links, so a link to a regular file passes.
    if (::stat(file.c_str(), &status) != 0) {
        problem = "cannot be read: " + Reason(errno);
        return std::nullopt;
    }
    if (S_ISDIR(status.st_mode)) {
        problem = "is a directory";
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        problem = "is not a regular file";
        return std::nullopt;
    }
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        problem = "cannot be read: " + Reason(errno);
        return std::nullopt;
    }
    std::ostringstream text;
    text << stream.rdbuf();
    // An empty file sets a fail flag on `text` only, not the bad flag on `stream`, so it yields an
    // empty string and no error.
    if (stream.bad()) {
        problem = "cannot be read: " + Reason(errno);
        return std::nullopt;
    }
    return text.str();
}

std::string ReadDataFileText(const std::filesystem::path& file) {
    std::string problem;
    // Unreadable and empty files give the same result here.
    return ReadDataFile(file, problem).value_or(std::string());
}

} // namespace game
