#include "engine/platform/DataFolderLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>

namespace engine {

std::unique_ptr<DataFolderLock> DataFolderLock::Take(const std::filesystem::path& directory,
                                                     std::string& problem) {
    const std::filesystem::path path = directory / FileName;
    const std::string folder = "the data directory '" + directory.string() + "'";
    // Not inherited by programs the game starts, and never through a link planted in its place. Read only:
    // copies of the game pass on every file open for writing as theirs to hold back.
    const int file = ::open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (file < 0) {
        problem = folder + " cannot be locked: cannot open '" + path.string() +
                  "': " + std::error_code(errno, std::generic_category()).message();
        return nullptr;
    }
    int locked = 0;
    while ((locked = ::flock(file, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (locked != 0) {
        const int reason = errno;
        ::close(file);
        problem =
            reason == EWOULDBLOCK
                ? folder + " is in use by another game"
                : folder + " cannot be locked: " + std::error_code(reason, std::generic_category()).message();
        return nullptr;
    }
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(file));
}

DataFolderLock::~DataFolderLock() {
    ::close(_file);
}

} // namespace engine
