#pragma once

#include "engine/core/Log.h"

#include <filesystem>
#include <optional>
#include <set>
#include <string>

namespace engine {

/// The save-game store: one file per key in a data directory, at "{directory}/{key}", no extension. Text is
/// written as UTF-8 with a byte-order mark; reading accepts it with or without one. Main thread only;
/// every operation completes before it returns.
class SaveStore {
public:
    SaveStore(std::filesystem::path directory, Log& log);

    const std::filesystem::path& directory() const { return _directory; }
    std::filesystem::path PathOf(const std::string& key) const;

    bool HasKey(const std::string& key) const;
    /// The entry's text (its byte-order mark skipped) when it holds a JSON object, or nothing when it is
    /// missing or unreadable. A file that cannot be opened or holds no valid JSON object is logged as an
    /// error and remembered as unreadable: the next save keeps it aside.
    std::optional<std::string> LoadRecord(const std::string& key);
    /// Keeps the entry as it is on disk under another name before the next save replaces it, for a record
    /// that was read only in part.
    void KeepAsideBeforeNextSave(const std::string& key);
    /// Replaces the entry with `text` atomically (a temporary file named for this save alone, flush, rename,
    /// flush of the directory), so a crash mid-save leaves either the old or the new record, never a torn
    /// one, and two writers in one folder never take each other's temporary file. An entry found
    /// unreadable is renamed to "<key>.unreadable" (numbered when taken) first. False, with an error
    /// naming the operating system's reason, on failure; the next save tries everything again.
    bool SaveText(const std::string& key, const std::string& text);
    /// Later operations use `directory`, which first receives a copy of every entry this store has read,
    /// written or deleted, with the records it kept aside (each replaced atomically; an entry deleted here
    /// is deleted there). Other files in the folder stay where they are. A copy of the game that may be
    /// thrown away keeps the player's records untouched, and moves back to them once it is kept. False,
    /// with the reasons logged, when an entry was not copied. Messages from then on name `shownAs` in
    /// place of `directory` when given: the folder that `directory` stands in for.
    bool MoveTo(std::filesystem::path directory, std::filesystem::path shownAs = {});
    /// Removes the temporary files that saves interrupted by a crash left in `directory`. Only for the one
    /// game that holds the folder (DataFolderLock): another writer's save may be under way.
    static void RemoveLeftoverTemporaries(const std::filesystem::path& directory);
    /// Removes the entry; a missing entry is not an error.
    bool Delete(const std::string& key);

    /// The UTF-8 byte-order mark written before every entry.
    static constexpr const char* ByteOrderMark = "\xEF\xBB\xBF";

private:
    bool KeepAside(const std::string& key);
    void Report(Log::Level level, std::string message);

    std::filesystem::path _directory;
    std::filesystem::path _shownAs;
    Log& _log;
    std::set<std::string> _unreadable;
    /// Every key read, written or deleted: the entries that MoveTo takes along.
    std::set<std::string> _keys;
};

} // namespace engine
