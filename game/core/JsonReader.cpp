/*
 * Turns the JSON text of a data file into typed, checked values, with errors that name the file
 * and the full path of the field. Parsing gives a reader on the root object, and Object and
 * Objects give further readers on objects inside it. They all share ownership of one parsed
 * document and point into it, so a nested reader outlives the one it came from. Getters find the
 * field, check it before converting, and report through Fail. A fallback stands in for a missing
 * field only; a field that is present but wrong still throws.
 */
#include "game/core/JsonReader.h"

#include "engine/core/Utf8.h"
#include "game/core/DataFile.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace game {

namespace {

using nlohmann::json;

// The unsigned case goes first because the library counts unsigned values as integers too, and a
// huge one read as int64_t would wrap. 2147483647 passes and 2147483648 does not; 5.0 is stored as
// a float and is refused as well.
bool IsInt32(const json& value) {
    if (value.is_number_unsigned())
        return value.get<uint64_t>() <= uint64_t(std::numeric_limits<int32_t>::max());
    if (!value.is_number_integer()) return false;
    const int64_t number = value.get<int64_t>();
    return number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max();
}

// A number that a float can hold; larger ones would not convert safely.
bool IsFloat(const json& value) {
    return value.is_number() && std::fabs(value.get<double>()) <= std::numeric_limits<float>::max();
}

/// A number as short as it reads back: 0.05, 1000, -2.5.
std::string NumberText(float value) {
    char text[32];
    // to_chars writes no terminating zero, so the returned end gives the length. The shortest form
    // of a float fits easily into 32 characters.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

/// Walks a text up to the point where it stops parsing and names the field that stands there.
class FailureLocator : public nlohmann::json_sax<json> {
public:
    // Both stay empty until parse_error runs. An empty field after that means the failure stands
    // at the top level, outside any object or list.
    std::string field;
    std::string token;

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Open(false); }
    // The parser reports a key only inside an open object, so there is a frame to hold it.
    bool key(string_t& key) override {
        _frames.back().key = key;
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(true); }
    bool end_array() override { return Close(); }
    // Joins the open frames from the outside in. In {"waves":[{"n":1},{"n":1e400}]} they are key
    // "waves", index 1 and key "n", which gives "waves[1].n". Returning false ends the parse.
    bool parse_error(std::size_t, const std::string& lastToken, const nlohmann::detail::exception&) override {
        for (const Frame& frame : _frames) {
            if (frame.array) {
                field += '[';
                field += std::to_string(frame.index);
                field += ']';
            } else {
                if (!field.empty()) field += '.';
                field += frame.key;
            }
        }
        token = lastToken;
        return false;
    }

private:
    struct Frame {
        bool array = false;
        std::size_t index = 0;
        std::string key;
    };
    // The index moves on when an element is finished, so at a failure it still names the element
    // being read.
    bool Value() {
        if (!_frames.empty() && _frames.back().array) ++_frames.back().index;
        return true;
    }
    bool Open(bool array) {
        _frames.push_back({array, 0, ""});
        return true;
    }
    // The frame is popped before Value is called, because the closed object or list is itself an
    // element of the one around it, and that one's index must advance. After the root closes no
    // frame is left, which Value allows for.
    bool Close() {
        _frames.pop_back();
        return Value();
    }

    std::vector<Frame> _frames;
};

} // namespace

JsonReader JsonReader::Open(const std::filesystem::path& file) {
    std::string problem;
    std::optional<std::string> text = ReadDataFile(file, problem);
    if (!text) throw DataError(file.string() + ": the file " + problem);
    return Parse(std::move(*text), file.string());
}

JsonReader JsonReader::Parse(std::string text, const std::string& file) {
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    // Held on the heap and shared, so the address readers point to stays the same while any of
    // them lives.
    auto document = std::make_shared<json>();
    try {
        *document = json::parse(text);
    } catch (const json::parse_error& error) {
        // parse_error derives from json::exception, so it must be caught first, or syntax errors
        // would be reported as numbers out of range.
        throw DataError(file + ": not valid JSON: " + engine::Excerpt(error.what()));
    } catch (const json::exception&) {
        // Well-formed, but a number lies beyond what can be read (1e400).
        FailureLocator locator;
        // The exception does not say which field was at fault, so the text is walked a second time
        // just to find it.
        json::sax_parse(text, &locator);
        const std::string token = engine::Excerpt(locator.token, 40);
        if (locator.field.empty()) throw DataError(file + ": a number is out of range: " + token);
        throw DataError(file + ": field '" + locator.field + "' is out of range: " + token);
    }
    // Together with the checks in Object and Objects, this means that the readers made here stand
    // on an object, as lookups by key need.
    if (!document->is_object()) throw DataError(file + ": the file must hold one JSON object");
    return JsonReader(document, *document, file, "");
}

// The value must be part of `document`: only its address is kept, and the shared pointer is what
// keeps it alive.
JsonReader::JsonReader(std::shared_ptr<const json> document, const json& value, std::string file,
                       std::string path)
    : _document(std::move(document)), _value(&value), _file(std::move(file)), _path(std::move(path)) {}

// In a reader at "waves[1]", key "hp" gives "waves[1].hp", key "[2]" gives "waves[1][2]" with no
// dot, and an empty key gives the reader's own path.
std::string JsonReader::PathOf(const std::string& key) const {
    if (key.empty()) return _path;
    if (_path.empty()) return key;
    return key[0] == '[' ? _path + key : _path + "." + key;
}

// Callers use the value right after their check, so this must never return. The root object has no
// path, and a problem with it is reported without a field name.
void JsonReader::Fail(const std::string& key, const std::string& problem) const {
    const std::string path = PathOf(key);
    if (path.empty()) throw DataError(_file + ": " + problem);
    throw DataError(_file + ": field '" + path + "' " + problem);
}

// A field set to null counts as present, so it does not get the fallback but fails the type check.
bool JsonReader::Has(const char* key) const {
    return _value->contains(key);
}

const json& JsonReader::Field(const char* key) const {
    const auto found = _value->find(key);
    if (found == _value->end()) Fail(key, "is missing");
    return *found;
}

int JsonReader::Int(const char* key) const {
    const json& value = Field(key);
    if (!IsInt32(value)) Fail(key, "must be a whole number");
    return value.get<int>();
}

int JsonReader::Int(const char* key, int fallback) const {
    return Has(key) ? Int(key) : fallback;
}

int JsonReader::Int(const char* key, int min, int max) const {
    const int value = Int(key);
    if (value < min || value > max)
        Fail(key, "must lie between " + std::to_string(min) + " and " + std::to_string(max) + ", not " +
                      std::to_string(value));
    return value;
}

float JsonReader::Float(const char* key) const {
    const json& value = Field(key);
    // IsFloat is also false for anything but a number, so the type is tested first to give the
    // right message.
    if (!value.is_number()) Fail(key, "must be a number");
    if (!IsFloat(value)) Fail(key, "is too large");
    return value.get<float>();
}

float JsonReader::Float(const char* key, float fallback) const {
    return Has(key) ? Float(key) : fallback;
}

float JsonReader::Float(const char* key, float min, float max) const {
    const float value = Float(key);
    // Both bounds are allowed. The comparison follows the conversion to float, so 0.1 in the file
    // meets a bound of 0.1f exactly.
    if (!(value >= min && value <= max))
        Fail(key, "must lie between " + NumberText(min) + " and " + NumberText(max) + ", not " +
                      NumberText(value));
    return value;
}

float JsonReader::Float(const char* key, float min, float max, float fallback) const {
    // The fallback is not held to the range, so a caller may pass a value outside it to recognise
    // a missing field.
    return Has(key) ? Float(key, min, max) : fallback;
}

bool JsonReader::Bool(const char* key, bool fallback) const {
    if (!Has(key)) return fallback;
    const json& value = Field(key);
    if (!value.is_boolean()) Fail(key, "must be true or false");
    return value.get<bool>();
}

std::string JsonReader::String(const char* key) const {
    const json& value = Field(key);
    // The type is tested before the text is fetched, since the library would otherwise throw its
    // own exception instead of a DataError.
    if (!value.is_string() || value.get<std::string>().empty()) Fail(key, "must be a non-empty text");
    return value.get<std::string>();
}

std::string JsonReader::String(const char* key, const std::string& fallback) const {
    return Has(key) ? String(key) : fallback;
}

engine::Vector3 JsonReader::Vector3(const char* key) const {
    const json& value = Field(key);
    // Type and length come before the elements: indexing a constant list past its end is
    // undefined.
    if (!value.is_array() || value.size() != 3 || !IsFloat(value[0]) || !IsFloat(value[1]) ||
        !IsFloat(value[2]))
        Fail(key, "must be three numbers [x, y, z]");
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

engine::Vector3 JsonReader::Vector3(const char* key, const engine::Vector3& fallback) const {
    return Has(key) ? Vector3(key) : fallback;
}

engine::Color JsonReader::Color(const char* key) const {
    const json& value = Field(key);
    bool ok = value.is_array() && (value.size() == 3 || value.size() == 4);
    // Stops at the first bad component. Components on a 0 to 255 scale are refused, as in [255, 0,
    // 0].
    for (std::size_t i = 0; ok && i < value.size(); ++i)
        ok = value[i].is_number() && value[i].get<double>() >= 0 && value[i].get<double>() <= 1;
    if (!ok) Fail(key, "must be a colour [r, g, b] or [r, g, b, a] with components from 0 to 1");
    // Three components give an opaque colour: [1, 0.5, 0] gets alpha 1.
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
            value.size() == 4 ? value[3].get<float>() : 1.0f};
}

engine::Vector3 JsonReader::Vector3Within(const char* key, float limit) const {
    return Vector3Within(key, -limit, limit);
}

engine::Vector3 JsonReader::Vector3Within(const char* key, float min, float max) const {
    const engine::Vector3 value = Vector3(key);
    // The first axis out of range is the one reported: [0, 12, 40] within -10 to 10 names 12 in y.
    for (int axis = 0; axis < 3; ++axis)
        if (!(value[axis] >= min && value[axis] <= max))
            Fail(key, "must lie between " + NumberText(min) + " and " + NumberText(max) +
                          " in x, y and z, not " + NumberText(value[axis]) + " in " +
                          std::string(1, "xyz"[axis]));
    return value;
}

JsonReader JsonReader::Object(const char* key) const {
    const json& value = Field(key);
    if (!value.is_object()) Fail(key, "must be an object");
    return JsonReader(_document, value, _file, PathOf(key));
}

std::vector<JsonReader> JsonReader::Objects(const char* key, bool required) const {
    return Objects(key, std::numeric_limits<std::size_t>::max(), required);
}

std::vector<JsonReader> JsonReader::Objects(const char* key, std::size_t max, bool required) const {
    std::vector<JsonReader> found;
    // A missing required list goes on to Field, which throws.
    if (!required && !Has(key)) return found;
    const json& value = Field(key);
    if (!value.is_array()) Fail(key, "must be a list");
    if (value.size() > max)
        Fail(key, "must list at most " + std::to_string(max) + ", not " + std::to_string(value.size()));
    for (std::size_t i = 0; i < value.size(); ++i) {
        const std::string element = PathOf(key) + "[" + std::to_string(i) + "]";
        // Thrown directly, because `element` already holds the full path and Fail would put this
        // reader's path in front again.
        if (!value[i].is_object()) throw DataError(_file + ": field '" + element + "' must be an object");
        found.emplace_back(_document, value[i], _file, element);
    }
    return found;
}

std::vector<int> JsonReader::Ints(const char* key) const {
    const json& value = Field(key);
    if (!value.is_array()) Fail(key, "must be a list of whole numbers");
    std::vector<int> found;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // Here the key is relative, such as "sizes[2]", and Fail adds the reader's path.
        if (!IsInt32(value[i]))
            Fail(std::string(key) + "[" + std::to_string(i) + "]", "must be a whole number");
        found.push_back(value[i].get<int>());
    }
    return found;
}

} // namespace game
