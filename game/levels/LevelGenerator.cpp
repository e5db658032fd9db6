#include "game/levels/LevelGenerator.h"

#include "engine/core/Random.h"
#include "game/core/DataError.h"
#include "game/core/DataFile.h"
#include "game/core/GameData.h"
#include "game/entity/EntityStrength.h"
#include "game/levels/ContentCheck.h"
#include "game/levels/LevelCurve.h"
#include "game/levels/LevelMechanics.h"
#include "game/levels/LevelProof.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <set>

namespace game {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

/// Levels between two new mechanics.
constexpr int LevelsPerMechanic = 2;
/// The most a strength pickup adds: the crowd's strength would otherwise double stage after stage.
constexpr double MostStrengthAdded = 60;
/// The longest line that stays on the screen from side to side at 1.5 units apart (StageFramingTest).
constexpr int MostLongLineEnemies = 11;
/// Distance between stages along the run, and the path every stage draws.
constexpr double StageLength = 30;

bool WriteText(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    return static_cast<bool>(out);
}

/// Halves only, so the files read as an author writes them.
double Half(double value) {
    return std::round(value * 2) / 2;
}

/// What one level is made of.
struct Plan {
    int place = 0;
    int stages = 2;
    std::set<std::string> known;
    /// The mechanic this level introduces; empty for none.
    std::string introduce;
    /// 0 (easy) to 1 (hard): how narrow the way through each stage is.
    double hardness = 0;
    int strength = 5;
};

class Builder {
public:
    Builder(engine::Random& random, const Plan& plan) : _random(random), _plan(plan) {}

    Json Level() {
        Json stages = Json::array();
        // The introduced mechanic comes in one stage, the later ones draw from all that are known.
        const int featured = _random.Range(0, _plan.stages);
        double crowd = _plan.strength;
        for (int k = 0; k < _plan.stages; ++k)
            stages.push_back(Stage(k, k == featured, crowd));
        return Json{{"stages", stages}};
    }

private:
    bool Allowed(const char* mechanic) const { return _plan.known.count(mechanic) > 0; }
    bool Chance(double p) { return _random.value() < p; }
    double Pick(std::initializer_list<double> values) {
        return *(values.begin() + _random.Range(0, static_cast<int>(values.size())));
    }
    /// Whether a stage uses `mechanic`: always where it is introduced, sometimes where it is known.
    bool Uses(const char* mechanic, bool featured, double p) {
        if (featured && _plan.introduce == mechanic) return true;
        return Allowed(mechanic) && Chance(p);
    }

    static Json Mover(double dist, double duration, double pause) {
        Json mover{{"moveDist", dist}, {"moveDuration", duration}};
        if (pause > 0) mover["movePause"] = pause;
        return mover;
    }

    Json Stage(int index, bool featured, double& crowd) {
        const bool hook = Uses(LevelMechanics::HookedPath, featured, 0.15);
        const bool bigOnly = !hook && Uses(LevelMechanics::BigOnlyStage, featured, 0.12);
        const bool big = bigOnly || Uses(LevelMechanics::BigPickup, featured, 0.15);
        const bool strengthPickup = !bigOnly && Uses(LevelMechanics::StrengthPickup, featured, 0.6);
        const bool unitPickup = !bigOnly && Uses(LevelMechanics::UnitPickup, featured, 0.4);
        const bool obstacle = hook || Uses(LevelMechanics::Obstacle, featured, 0.5);
        const bool movingObstacle = obstacle && !hook && Uses(LevelMechanics::MovingObstacle, featured, 0.3);
        const bool marching = Uses(LevelMechanics::MarchingLine, featured, 0.15);
        const bool movingLine = !marching && Uses(LevelMechanics::MovingLine, featured, 0.25);
        const bool movingPickup = Uses(LevelMechanics::MovingPickup, featured, 0.25);
        // A long line fills the road from side to side: a sideways mover would carry its ends off the
        // screen, so it stands or marches.
        const bool longLine = !movingLine && Uses(LevelMechanics::LongLine, featured, 0.3);

        Json stage;
        stage["position"] = {0, 0, index == 0 ? 0.0 : -StageLength * index};
        stage["path"] = Json{{"resolution", 20},          {"midSpeed", 24}, {"midRangeX", hook ? 2.5 : 5},
                             {"midDistance", 15},         {"endSpeed", 60}, {"endRangeX", hook ? 6 : 5},
                             {"endDistance", StageLength}};
        Json pickups = Json::array();
        bool movingPickupPlaced = false;
        auto pickup = [&](const char* type, int add, double x, double z) {
            Json item{{"type", type}};
            if (add > 0) item["add"] = add;
            item["position"] = {x, 0, z};
            if (movingPickup && !movingPickupPlaced) {
                item["position"] = {x - 1.5, 0, z};
                item["mover"] = Mover(3, 1, 0);
                movingPickupPlaced = true;
            }
            pickups.push_back(item);
        };
        double gain = 0;
        if (strengthPickup) {
            // The crowd plays at the strength's maximum at most: a pickup adds only what is left below it,
            // and one that would add next to nothing is left out.
            const double room = EntityStrength::MostStrength - crowd;
            gain = std::min(
                std::clamp(std::round(crowd * (0.5 + 0.5 * _random.value())), 3.0, MostStrengthAdded), room);
            if (gain >= 3)
                pickup("Strength", static_cast<int>(gain), Pick({-3, -1.5, 0, 1.5, 3}),
                       Pick({-6, -7, -8, -9}));
            else
                gain = 0;
        }
        int units = 1;
        if (unitPickup) {
            units += _random.Range(2, 5);
            pickup("Player", units - 1, Pick({-3, -1.5, 0, 1.5, 3}), Pick({-12, -14, -16}));
        }
        if (big) pickup("BigChungus", 0, Pick({-3, -1.5, 0, 1.5, 3}), Pick({-5, -6, -7}));

        const int count =
            longLine ? _random.Range(LevelMechanics::LongLineEnemies, MostLongLineEnemies + 1) : 7;
        const double z = marching ? -26 : -20;
        std::vector<int> strengths(static_cast<std::size_t>(count));
        const double h = _plan.hardness;
        // The strong enemies outlast every unit the crowd has; the weak spot gives way to the crowd as it
        // enters, or, on a hard stage with a strength pickup, only once the pickup is taken.
        const double needPickup = strengthPickup && Chance(h) ? gain * (0.3 + 0.5 * _random.value()) : 0;
        const int weak = std::max(
            1, static_cast<int>(std::round((crowd + needPickup) * (0.45 + 0.5 * h * _random.value()))));
        const int strong = static_cast<int>(std::round((crowd + gain) * units * (1.4 + 1.2 * h))) + 2;
        const int weakAt = hook ? (Chance(0.5) ? 0 : count - 1) : _random.Range(0, count);
        const int spots = h < 0.3 || count > 9 ? 2 : 1;
        for (int i = 0; i < count; ++i)
            strengths[static_cast<std::size_t>(i)] = strong + _random.Range(0, 4);
        for (int s = 0; s < spots; ++s)
            strengths[static_cast<std::size_t>((weakAt + s * (count / 2)) % count)] = weak;
        if (bigOnly)
            for (int& enemy : strengths)
                enemy = static_cast<int>((crowd + gain) * units * 3) + 40 + _random.Range(0, 10);
        // The file says what the player sees: an enemy plays at its strength's maximum at most.
        for (int& enemy : strengths)
            enemy = std::min(enemy, EntityStrength::MostStrength);
        Json line;
        double x0 = -0.75 * (count - 1);
        if (movingLine) x0 -= 1.5;
        line["position"] = {x0, 0, z};
        line["spawnOffset"] = 1.5;
        line["strengths"] = strengths;
        if (movingLine) line["mover"] = Mover(3, Pick({1.2, 1.5}), 0.2);
        if (marching) line["mover"] = Json{{"shouldMarchForward", true}, {"moveDuration", Pick({1, 1.2})}};
        stage["enemyLines"] = Json::array({line});

        if (obstacle) {
            Json item;
            double x = Pick({-3, -2, -1, 0, 1, 2, 3});
            double width = Pick({1, 1.5, 2, 3});
            if (hook) {
                // Standing in the straight way to the weak spot at the line's end, so the path hooks round.
                const double side = weakAt == 0 ? -1 : 1;
                x = side * Pick({1.5, 2, 2.5});
                width = Pick({2, 2.5, 3});
            }
            if (movingObstacle) x = Half(x - 1.5);
            item["position"] = {x, 0, Pick({-10, -11, -12})};
            item["size"] = {width, 1, 1};
            if (movingObstacle) item["mover"] = Mover(3, Pick({1.5, 2}), 0);
            stage["obstacles"] = Json::array({item});
        }
        if (!pickups.empty()) stage["pickups"] = pickups;
        // The crowd leaves a stage about as strong as it came, plus what it picked up.
        crowd += gain;
        return stage;
    }

    engine::Random& _random;
    const Plan& _plan;
};

/// A value on one line as an author writes it: a space after each comma and colon, whole numbers without
/// a decimal point.
std::string Inline(const Json& value) {
    if (value.is_number_float()) {
        const double number = value.get<double>();
        if (number == std::floor(number) && std::abs(number) < 1e9)
            return std::to_string(static_cast<long long>(number) == 0 ? 0LL : static_cast<long long>(number));
        return value.dump();
    }
    std::string text;
    if (value.is_array()) {
        for (const Json& item : value) {
            text += text.empty() ? "[" : ", ";
            text += Inline(item);
        }
        return text.empty() ? "[]" : text + "]";
    }
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            text += text.empty() ? "{" : ", ";
            text += "\"" + it.key() + "\": " + Inline(it.value());
        }
        return text.empty() ? "{}" : text + "}";
    }
    return value.dump();
}

/// The level's text as an author lays it out: a stage's members and each listed item on a line of its own.
std::string LevelText(const Json& level) {
    std::string text = "{\n  \"stages\": [\n";
    const Json& stages = level.at("stages");
    for (std::size_t k = 0; k < stages.size(); ++k) {
        text += "    {\n";
        const Json& stage = stages[k];
        std::size_t member = 0;
        for (auto it = stage.begin(); it != stage.end(); ++it, ++member) {
            text += "      \"" + it.key() + "\": ";
            if (it.value().is_array() && !it.value().empty() && it.value().front().is_object()) {
                text += "[\n";
                for (std::size_t i = 0; i < it.value().size(); ++i)
                    text += "        " + Inline(it.value()[i]) + (i + 1 < it.value().size() ? ",\n" : "\n");
                text += "      ]";
            } else {
                text += Inline(it.value());
            }
            text += member + 1 < stage.size() ? ",\n" : "\n";
        }
        text += k + 1 < stages.size() ? "    },\n" : "    }\n";
    }
    return text + "  ]\n}\n";
}

std::string GameDataText(Json economy, const std::vector<std::string>& names) {
    Json levels = Json::array();
    for (std::size_t i = 0; i < names.size(); ++i)
        levels.push_back(Json{{"name", names[i]}, {"levelIndex", static_cast<int>(i) + 1}});
    economy["Levels"] = levels;
    return economy.dump(2) + "\n";
}

/// How far a margin lies outside the band (0 inside it).
double Distance(double margin, int place) {
    if (margin < LevelGenerator::LeastMargin(place)) return LevelGenerator::LeastMargin(place) - margin;
    if (margin > LevelGenerator::MostMargin(place)) return margin - LevelGenerator::MostMargin(place);
    return 0;
}

LevelProof ProofOf(const ContentCheck::Level& level, const std::string& text) {
    LevelProof proof;
    proof.level = level.name;
    proof.hash = LevelProof::ContentHash(text, level.strength);
    proof.strengthLevel = level.strengthLevel;
    proof.win = level.result.win;
    proof.loss = level.result.loss;
    proof.coins = level.result.coins;
    proof.playTime = level.result.playTime;
    proof.margin = level.result.margin();
    return proof;
}

} // namespace

// From about a third of the drags getting through the hardest stage down to one or two of seventeen.
double LevelGenerator::LeastMargin(int place) {
    return std::max(0.05, 0.2 - 0.003 * place);
}

double LevelGenerator::MostMargin(int place) {
    return std::max(LeastMargin(place) + 0.18, 0.6 - 0.008 * place);
}

bool LevelGenerator::Run(const Setup& setup, std::string& error) {
    Json economy;
    try {
        economy = Json::parse(ReadDataFileText(setup.economy));
        std::unique_ptr<GameData> check = GameData::LoadAsset(setup.economy, error);
        if (!check) return false;
    } catch (const std::exception& failure) {
        error = setup.economy.string() + ": " + failure.what();
        return false;
    }
    std::error_code failed;
    fs::create_directories(setup.out / "levels", failed);
    fs::create_directories(setup.out / "proofs", failed);
    if (failed) {
        error = "cannot create '" + setup.out.string() + "': " + failed.message();
        return false;
    }
    LevelCurve curve(setup.economy);
    std::vector<std::string> names;
    std::set<std::string> known;
    auto record = [&](const ContentCheck::Level& level, const std::string& text) {
        ProofOf(level, text).Save(LevelProof::File(setup.out, level.name));
        for (const std::string& mechanic : level.mechanics)
            known.insert(mechanic);
        curve.Complete(level.result.coins);
        std::fprintf(setup.log, "%s\n", level.Line().c_str());
        std::fflush(setup.log);
    };

    // The base levels come first, as they stand.
    if (!setup.base.empty()) {
        std::unique_ptr<GameData> base = GameData::LoadAsset(setup.base / "game_data.json", error);
        if (!base) return false;
        for (const LevelData& level : base->Levels) {
            const std::string text = ReadDataFileText(setup.base / "levels" / (level.name + ".json"));
            names.push_back(level.name);
            if (!WriteText(setup.out / "levels" / (level.name + ".json"), text) ||
                !WriteText(setup.out / "game_data.json", GameDataText(economy, names))) {
                error = "cannot write into '" + setup.out.string() + "'";
                return false;
            }
            const ContentCheck::Level checked =
                ContentCheck::CheckLevel(setup.out, static_cast<int>(names.size()) - 1, level.name,
                                         curve.strengthLevel(), curve.strength(), setup.jobs);
            if (!checked.passed()) {
                error = "the base level " + checked.Line();
                return false;
            }
            record(checked, text);
        }
    }

    engine::Random random(setup.seed);
    int sinceIntroduced = LevelsPerMechanic;
    for (int n = 0; n < setup.count; ++n) {
        const int place = static_cast<int>(names.size());
        const std::string name = "Level" + std::to_string(place + 1);
        Plan plan;
        plan.place = place;
        plan.stages = std::clamp(2 + place / 10, 2, 5);
        plan.known = known;
        plan.strength = curve.strength();
        if (sinceIntroduced >= LevelsPerMechanic)
            for (const char* mechanic : LevelMechanics::All)
                if (!known.count(mechanic)) {
                    plan.introduce = mechanic;
                    break;
                }
        if (!plan.introduce.empty()) plan.known.insert(plan.introduce);
        plan.hardness = std::clamp(place / 50.0, 0.0, 0.9);
        names.push_back(name);
        if (!WriteText(setup.out / "game_data.json", GameDataText(economy, names))) {
            error = "cannot write into '" + setup.out.string() + "'";
            return false;
        }
        std::optional<std::pair<std::string, ContentCheck::Level>> best;
        double bestDistance = 0;
        for (int attempt = 0; attempt < setup.attempts; ++attempt) {
            const std::string text = LevelText(Builder(random, plan).Level());
            if (!WriteText(setup.out / "levels" / (name + ".json"), text)) {
                error = "cannot write into '" + setup.out.string() + "'";
                return false;
            }
            ContentCheck::Level checked = ContentCheck::CheckLevel(
                setup.out, place, name, curve.strengthLevel(), curve.strength(), setup.jobs);
            if (!checked.passed()) {
                plan.hardness = std::max(0.0, plan.hardness - 0.15);
                continue;
            }
            const bool introduced =
                plan.introduce.empty() ||
                std::count(checked.mechanics.begin(), checked.mechanics.end(), plan.introduce) > 0;
            const double distance = Distance(checked.result.margin(), place) + (introduced ? 0 : 1);
            if (!best || distance < bestDistance) {
                best.emplace(text, std::move(checked));
                bestDistance = distance;
            }
            if (distance == 0) break;
            const double margin = best->second.result.margin();
            if (introduced)
                plan.hardness =
                    std::clamp(plan.hardness + (margin > MostMargin(place) ? 0.15 : -0.15), 0.0, 1.0);
        }
        if (!best) {
            error = "no level made for " + name + " in " + std::to_string(setup.attempts) +
                    " attempts passed its check";
            return false;
        }
        // The nearest attempt is written again: its check stands, as the game is deterministic.
        if (!WriteText(setup.out / "levels" / (name + ".json"), best->first)) {
            error = "cannot write into '" + setup.out.string() + "'";
            return false;
        }
        if (bestDistance > 0)
            std::fprintf(setup.log, "%s: kept the nearest of %d attempts to its band %.2f..%.2f%s\n",
                         name.c_str(), setup.attempts, LeastMargin(place), MostMargin(place),
                         bestDistance >= 1 ? (", without " + plan.introduce).c_str() : "");
        record(best->second, best->first);
        sinceIntroduced = plan.introduce.empty() || bestDistance >= 1 ? sinceIntroduced + 1 : 0;
    }
    return true;
}

} // namespace game
