#include "engine/platform/SaveStore.h"

#include "engine/core/Log.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/PersistentFiles.h"
#endif

#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

SaveStore::SaveStore(fs::path directory, Log& log) : _directory(std::move(directory)), _log(log) {}

fs::path SaveStore::PathOf(const std::string& key) const {
    return _directory / key;
}

bool SaveStore::HasKey(const std::string& key) const {
    std::error_code error;
    return fs::is_regular_file(PathOf(key), error);
}

std::optional<nlohmann::json> SaveStore::LoadJson(const std::string& key) {
    const fs::path path = PathOf(key);
    std::error_code missing;
    if (!fs::exists(path, missing)) return std::nullopt;
    std::string problem;
    std::ifstream file(path, std::ios::binary);
    if (file) {
        std::ostringstream contents;
        contents << file.rdbuf();
        std::string text = contents.str();
        const std::string bom = ByteOrderMark;
        if (text.compare(0, bom.size(), bom) == 0) text.erase(0, bom.size());
        try {
            nlohmann::json record = nlohmann::json::parse(text);
            if (record.is_object()) return record;
            problem = "holds no JSON object";
        } catch (const nlohmann::json::parse_error& error) {
            problem = std::string("is not valid JSON: ") + error.what();
        }
    } else {
        problem = "cannot be opened";
    }
    _log.Error("Save entry '" + path.string() + "' " + problem);
    KeepAsideBeforeNextSave(key);
    return std::nullopt;
}

void SaveStore::KeepAsideBeforeNextSave(const std::string& key) {
    _unreadable.insert(key);
}

bool SaveStore::KeepAside(const std::string& key) {
    const fs::path path = PathOf(key);
    std::error_code error;
    if (!fs::exists(path, error)) return true;
    fs::path aside = _directory / (key + ".unreadable");
    for (int n = 2; fs::exists(aside, error); ++n)
        aside = _directory / (key + ".unreadable." + std::to_string(n));
    fs::rename(path, aside, error);
    if (error) {
        _log.Error("Unreadable save entry '" + path.string() +
                   "' couldn't be kept aside: " + error.message());
        return false;
    }
    _log.Warning("Unreadable save entry kept as '" + aside.string() + "'");
    return true;
}

bool SaveStore::SaveText(const std::string& key, const std::string& text) {
    const fs::path path = PathOf(key);
    std::error_code error;
    fs::create_directories(_directory, error);
    if (_unreadable.count(key)) {
        // The player's old record stays on disk under another name rather than being overwritten.
        if (!KeepAside(key)) return false;
        _unreadable.erase(key);
    }
    const fs::path temporary = _directory / (key + ".tmp");
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        _log.Error("Save entry '" + path.string() + "' couldn't be written: cannot create '" +
                   temporary.string() + "'");
        return false;
    }
    const std::string bytes = ByteOrderMark + text;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    ok = std::fflush(file) == 0 && ok;
    ok = ::fsync(fileno(file)) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    if (ok) fs::rename(temporary, path, error);
    if (!ok || error) {
        fs::remove(temporary, error);
        _log.Error("Save entry '" + path.string() + "' couldn't be written");
        return false;
    }
#ifdef __EMSCRIPTEN__
    // In a browser the disk is IndexedDB, reached by copying the persistent folder to it.
    PersistFiles();
#endif
    return true;
}

bool SaveStore::Delete(const std::string& key) {
    std::error_code error;
    fs::remove(PathOf(key), error);
    _unreadable.erase(key);
    if (error) {
        _log.Error("Save entry '" + PathOf(key).string() + "' couldn't be deleted: " + error.message());
        return false;
    }
#ifdef __EMSCRIPTEN__
    PersistFiles();
#endif
    return true;
}

} // namespace engine
