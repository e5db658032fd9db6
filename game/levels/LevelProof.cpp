/*
 * Turns a level's proof into a small JSON file and back, and makes the hash that ties the proof to
 * the level text and the strength it was played at. Load refuses a proof without drags on either
 * side, and Text fixes the order and rounding of what Save writes.
 */
#include "game/levels/LevelProof.h"

#include "game/core/JsonReader.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <fstream>

namespace game {

namespace {

// 12.346 becomes 12.35, so a loaded proof holds the rounded play time and margin.
double Hundredths(double value) {
    return std::round(value * 100) / 100;
}

} // namespace

std::filesystem::path LevelProof::File(const std::filesystem::path& content, const std::string& name) {
    return content / "proofs" / (name + ".json");
}

LevelProof LevelProof::Load(const std::filesystem::path& file) {
    const JsonReader reader = JsonReader::Open(file);
    LevelProof proof;
    proof.level = reader.String("level");
    proof.hash = reader.String("hash");
    proof.strengthLevel = reader.Int("strengthLevel", 1, 1000000);
    proof.win = reader.Ints("win");
    proof.loss = reader.Ints("loss");
    if (proof.win.empty()) reader.Fail("win", "holds no drag");
    if (proof.loss.empty()) reader.Fail("loss", "holds no drag");
    proof.coins = reader.Int("coins", 0, 100000000);
    proof.playTime = reader.Float("playTime", 0);
    proof.margin = reader.Float("margin", 0);
    return proof;
}

std::string LevelProof::Text() const {
    // One line per member and the drags on one line each, so a changed proof reads well in a diff.
    nlohmann::ordered_json json;
    json["level"] = level;
    json["hash"] = hash;
    json["strengthLevel"] = strengthLevel;
    json["win"] = win;
    json["loss"] = loss;
    json["coins"] = coins;
    json["playTime"] = Hundredths(playTime);
    json["margin"] = Hundredths(margin);
    std::string text = "{\n";
    for (auto member = json.begin(); member != json.end(); ++member)
        text += "  \"" + member.key() + "\": " + member.value().dump() +
                (std::next(member) == json.end() ? "\n" : ",\n");
    return text + "}\n";
}

bool LevelProof::Save(const std::filesystem::path& file) const {
    std::error_code ignored;
    // An error here needs no handling of its own: without the folder the stream fails to open, and
    // the result below reports it.
    std::filesystem::create_directories(file.parent_path(), ignored);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << Text();
    // Flushed before the stream is tested, so that a failed write of buffered text counts too.
    out.flush();
    return static_cast<bool>(out);
}

std::string LevelProof::ContentHash(const std::string& levelText, int strength) {
    uint64_t hash = 0xcbf29ce484222325ull;
    auto mix = [&hash](const std::string& bytes) {
        // The bytes are taken as unsigned because a negative char would be sign-extended and
        // change the upper bits of the hash.
        for (const unsigned char byte : bytes) {
            hash ^= byte;
            hash *= 0x100000001b3ull;
        }
    };
    mix(levelText);
    // With the strength mixed in, a changed economy changes the hash even where the level file
    // stays the same.
    mix("\nstrength " + std::to_string(strength));
    // Sixteen digits and the terminator; the zero padding keeps each hash at the same length.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

} // namespace game
