#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

/// Holds a data folder for one game at a time, as desktop programs hold a profile: an exclusive lock on a
/// file in the folder, taken at start and kept for the game's life. The system lets go of it when the
/// process ends, however it ends, so a crash never leaves the folder held. Copies of the process made by
/// fork share the lock with it. In the browser every tab shares one folder (IndexedDB), and the page lets
/// one tab at a time start the game.
class DataFolderLock {
public:
    /// The name of the lock file inside the folder.
    static constexpr const char* FileName = ".bendrun-lock";

    /// Takes the lock of `directory`, which must exist. Nothing when another game holds the folder or the
    /// lock cannot be taken, with `problem` naming the folder and the reason.
    static std::unique_ptr<DataFolderLock> Take(const std::filesystem::path& directory, std::string& problem);

    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int file) : _file(file) {}

    int _file;
};

} // namespace engine
