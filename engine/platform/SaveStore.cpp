#include "engine/platform/SaveStore.h"

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/PersistentFiles.h"
#endif

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

/// The operating system's reason for the failure of the call just made.
std::string Reason() {
    return std::error_code(errno, std::generic_category()).message();
}

bool WriteAll(int file, const std::string& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(file, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

/// Flushes a directory, so that a rename inside it survives a power loss. Empty, or the reason.
std::string SyncDirectory(const fs::path& directory) {
    const int handle = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0) return "cannot open the directory '" + directory.string() + "': " + Reason();
    std::string problem;
    if (::fsync(handle) != 0)
        problem = "cannot flush the directory '" + directory.string() + "': " + Reason();
    ::close(handle);
#ifdef __EMSCRIPTEN__
    // In a browser the disk is IndexedDB, reached by copying the persistent folder to it.
    if (problem.empty()) PersistFiles();
#endif
    return problem;
}

/// Marks the temporary files of saves: "<name>.tmp-" and six random characters.
constexpr const char* TemporaryMark = ".tmp-";
constexpr std::size_t TemporaryRandomLength = 6;

/// Replaces `directory/name` with `bytes` through a temporary file, flushed and renamed over it, then
/// flushes the directory. Empty, or the reason.
std::string ReplaceAtomically(const fs::path& directory, const std::string& name, const std::string& bytes) {
    // A fresh name for every save, so two writers in one folder never rename each other's file; made with
    // O_EXCL, so nothing planted in the folder is followed.
    std::string temporary =
        (directory / (name + TemporaryMark)).string() + std::string(TemporaryRandomLength, 'X');
    const fs::path path = directory / name;
    const int file = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (file < 0) return "cannot create a temporary file in '" + directory.string() + "': " + Reason();
    std::string problem;
    if (::fchmod(file, 0644) != 0)
        problem = "cannot set the permissions of '" + temporary + "': " + Reason();
    else if (!WriteAll(file, bytes))
        problem = "cannot write '" + temporary + "': " + Reason();
    else if (::fsync(file) != 0)
        problem = "cannot flush '" + temporary + "': " + Reason();
    if (::close(file) != 0 && problem.empty()) problem = "cannot close '" + temporary + "': " + Reason();
    if (problem.empty() && ::rename(temporary.c_str(), path.c_str()) != 0)
        problem = "cannot rename '" + temporary + "' over it: " + Reason();
    if (!problem.empty()) {
        ::unlink(temporary.c_str());
        return problem;
    }
    // The rename reaches the disk with the directory.
    return SyncDirectory(directory);
}

/// The bytes of a plain file, or nothing with the reason in `problem`. A link is never followed: a save or
/// a kept-aside record planted as a link would read (and copy, and quote) any file the game can read.
std::optional<std::string> ReadFile(const fs::path& path, std::string& problem) {
    const int file = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (file < 0) {
        problem = errno == ELOOP ? "is a link to another file, which is not followed"
                                 : "cannot be opened: " + Reason();
        return std::nullopt;
    }
    struct stat status {};
    std::string bytes;
    if (::fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
        problem = "is not a regular file";
        ::close(file);
        return std::nullopt;
    }
    char buffer[1 << 14];
    ssize_t n = 0;
    while ((n = ::read(file, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0) bytes.append(buffer, static_cast<std::size_t>(n));
    if (n < 0) problem = "cannot be read: " + Reason();
    ::close(file);
    if (n < 0) return std::nullopt;
    return bytes;
}

std::optional<std::string> ReadFile(const fs::path& path) {
    std::string ignored;
    return ReadFile(path, ignored);
}

/// Whether `text` holds a JSON object; if not, `problem` says why.
bool HoldsRecord(const std::string& text, std::string& problem) {
    try {
        if (nlohmann::json::parse(text).is_object()) return true;
        problem = "holds no JSON object";
    } catch (const nlohmann::json::parse_error& error) {
        problem = "is not valid JSON: " + Excerpt(error.what());
    } catch (const nlohmann::json::exception& error) {
        // Well-formed text with a number that cannot be held (1e400).
        problem = "holds a number out of range: " + Excerpt(error.what());
    }
    return false;
}

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

} // namespace

SaveStore::SaveStore(fs::path directory, Log& log)
    : _directory(std::move(directory)), _shownAs(_directory), _log(log) {}

void SaveStore::Report(Log::Level level, std::string message) {
    // A stand-in folder is named as the folder it stands for, so the player reads of their own files.
    if (_shownAs != _directory) {
        const std::string from = _directory.string();
        const std::string to = _shownAs.string();
        for (std::size_t at = message.find(from); at != std::string::npos;
             at = message.find(from, at + to.size()))
            message.replace(at, from.size(), to);
    }
    if (level == Log::Level::Error)
        _log.Error(message);
    else
        _log.Warning(message);
}

fs::path SaveStore::PathOf(const std::string& key) const {
    return _directory / key;
}

bool SaveStore::HasKey(const std::string& key) const {
    std::error_code error;
    return fs::is_regular_file(PathOf(key), error);
}

std::optional<std::string> SaveStore::LoadRecord(const std::string& key) {
    _keys.insert(key);
    const fs::path path = PathOf(key);
    std::error_code missing;
    if (!fs::exists(path, missing)) return std::nullopt;
    std::string problem;
    if (std::optional<std::string> text = ReadFile(path, problem)) {
        const std::string bom = ByteOrderMark;
        if (text->compare(0, bom.size(), bom) == 0) text->erase(0, bom.size());
        if (HoldsRecord(*text, problem)) return text;
    }
    Report(Log::Level::Error, "Save entry '" + path.string() + "' " + problem);
    KeepAsideBeforeNextSave(key);
    return std::nullopt;
}

void SaveStore::KeepAsideBeforeNextSave(const std::string& key) {
    _unreadable.insert(key);
}

bool SaveStore::KeepAside(const std::string& key) {
    const fs::path path = PathOf(key);
    if (!Exists(path)) return true;
    fs::path aside = _directory / (key + ".unreadable");
    for (int n = 2; Exists(aside); ++n)
        aside = _directory / (key + ".unreadable." + std::to_string(n));
    std::string problem;
    if (::rename(path.c_str(), aside.c_str()) != 0)
        problem = "cannot rename it to '" + aside.string() + "': " + Reason();
    else
        problem = SyncDirectory(_directory);
    if (!problem.empty()) {
        Report(Log::Level::Error,
               "Unreadable save entry '" + path.string() + "' couldn't be kept aside: " + problem);
        return false;
    }
    Report(Log::Level::Warning, "Unreadable save entry kept as '" + aside.string() + "'");
    return true;
}

bool SaveStore::SaveText(const std::string& key, const std::string& text) {
    _keys.insert(key);
    const fs::path path = PathOf(key);
    auto fail = [&](const std::string& problem) {
        Report(Log::Level::Error, "Save entry '" + path.string() + "' couldn't be written: " + problem);
        return false;
    };
    std::error_code error;
    fs::create_directories(_directory, error);
    if (error) return fail("cannot create the directory '" + _directory.string() + "': " + error.message());
    if (_unreadable.count(key)) {
        // The player's old record stays on disk under another name rather than being overwritten.
        if (!KeepAside(key)) return false;
        _unreadable.erase(key);
    }
    const std::string problem = ReplaceAtomically(_directory, key, ByteOrderMark + text);
    return problem.empty() || fail(problem);
}

bool SaveStore::MoveTo(fs::path directory, fs::path shownAs) {
    std::error_code error;
    fs::create_directories(directory, error);
    bool moved = !error;
    if (error)
        Report(Log::Level::Error,
               "Save entries couldn't be moved to '" + directory.string() + "': " + error.message());
    // Only this store's own entries, and the records it kept aside: other files may share the folder.
    auto ours = [&](const std::string& name) {
        for (const std::string& key : _keys)
            if (name == key || name.rfind(key + ".unreadable", 0) == 0) return true;
        return false;
    };
    for (const fs::directory_entry& entry : fs::directory_iterator(_directory, error)) {
        const std::string name = entry.path().filename().string();
        // A link in the folder is not ours to copy: its target may be any file.
        if (entry.is_symlink(error) || !entry.is_regular_file(error) || !ours(name)) continue;
        const std::optional<std::string> bytes = ReadFile(entry.path());
        // An entry that is already there as it is here is not written again.
        if (bytes && bytes == ReadFile(directory / name)) continue;
        const std::string problem = bytes ? ReplaceAtomically(directory, name, *bytes) : "cannot read it";
        if (!problem.empty()) {
            Report(Log::Level::Error,
                   "Save entry '" + entry.path().string() + "' couldn't be copied: " + problem);
            moved = false;
        }
    }
    // An entry deleted here is deleted there too.
    for (const std::string& key : _keys) {
        if (Exists(_directory / key)) continue;
        std::error_code missing;
        fs::remove(directory / key, missing);
    }
    _directory = std::move(directory);
    _shownAs = shownAs.empty() ? _directory : std::move(shownAs);
    return moved;
}

void SaveStore::RemoveLeftoverTemporaries(const fs::path& directory) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory, error)) {
        const std::string name = entry.path().filename().string();
        const std::size_t mark = name.rfind(TemporaryMark);
        if (mark == std::string::npos || mark == 0 ||
            name.size() != mark + std::string(TemporaryMark).size() + TemporaryRandomLength)
            continue;
        if (entry.is_regular_file(error) && !entry.is_symlink(error)) fs::remove(entry.path(), error);
    }
}

bool SaveStore::Delete(const std::string& key) {
    _keys.insert(key);
    std::error_code error;
    fs::remove(PathOf(key), error);
    _unreadable.erase(key);
    if (error) {
        Report(Log::Level::Error,
               "Save entry '" + PathOf(key).string() + "' couldn't be deleted: " + error.message());
        return false;
    }
#ifdef __EMSCRIPTEN__
    PersistFiles();
#endif
    return true;
}

} // namespace engine
