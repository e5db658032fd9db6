#pragma once

#include "engine/core/Math.h"
#include "game/core/DataError.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace game {

/// Reads fields of one JSON object of a data file; every failure throws a DataError of the form
/// "<file>: field '<path>' <problem>".
class JsonReader {
public:
    /// Reads and parses a whole file (a leading byte-order mark is skipped).
    static JsonReader Open(const std::filesystem::path& file);
    /// Parses the text of a data file named `file` (a leading byte-order mark is skipped).
    static JsonReader Parse(std::string text, const std::string& file);
    JsonReader(std::shared_ptr<const nlohmann::json> document, const nlohmann::json& value, std::string file,
               std::string path);

    bool Has(const char* key) const;
    int Int(const char* key) const;
    int Int(const char* key, int fallback) const;
    /// An int field that must lie in [min, max].
    int Int(const char* key, int min, int max) const;
    float Float(const char* key) const;
    float Float(const char* key, float fallback) const;
    /// A number field that must lie in [min, max].
    float Float(const char* key, float min, float max) const;
    /// The same, optional: `fallback` when missing.
    float Float(const char* key, float min, float max, float fallback) const;
    bool Bool(const char* key, bool fallback) const;
    std::string String(const char* key) const;
    std::string String(const char* key, const std::string& fallback) const;
    /// [x, y, z]
    engine::Vector3 Vector3(const char* key) const;
    engine::Vector3 Vector3(const char* key, const engine::Vector3& fallback) const;
    /// [x, y, z] with each component in [-limit, limit].
    engine::Vector3 Vector3Within(const char* key, float limit) const;
    /// [x, y, z] with each component in [min, max].
    engine::Vector3 Vector3Within(const char* key, float min, float max) const;
    /// [r, g, b] or [r, g, b, a], components 0..1.
    engine::Color Color(const char* key) const;
    JsonReader Object(const char* key) const;
    /// Elements of an array of objects; a missing optional array is empty.
    std::vector<JsonReader> Objects(const char* key, bool required = true) const;
    /// The same, with at most `max` elements (checked before any is read).
    std::vector<JsonReader> Objects(const char* key, std::size_t max, bool required) const;
    std::vector<int> Ints(const char* key) const;

    /// Throws a DataError about field `key` (or about this object when empty).
    [[noreturn]] void Fail(const std::string& key, const std::string& problem) const;
    const std::string& file() const { return _file; }

private:
    const nlohmann::json& Field(const char* key) const;
    std::string PathOf(const std::string& key) const;

    std::shared_ptr<const nlohmann::json> _document;
    const nlohmann::json* _value;
    std::string _file;
    std::string _path;
};

} // namespace game
