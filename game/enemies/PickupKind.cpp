#include "game/enemies/PickupKind.h"

#include "game/core/GameFlowManager.h"

namespace game {

namespace {

std::string PlusAmount(int amount) {
    // Appended rather than concatenated: GCC 12 misreads "+" + to_string(...) as an overlapping copy.
    return std::string("+").append(std::to_string(amount));
}

constexpr PickupKind Kinds[] = {
    {"Player", "PickupUnits", true, [](GameFlowManager& hub, int amount) { hub.OnPlayerPickupEvent.Raise(amount); },
     PlusAmount},
    {"Strength", "PickupStrength", true,
     [](GameFlowManager& hub, int amount) { hub.OnPickupStrengthEvent.Raise(amount); }, PlusAmount},
    {"BigChungus", "PickupBig", false, [](GameFlowManager& hub, int) { hub.OnGetBigEvent.Raise(); }, PlusAmount},
};

} // namespace

std::span<const PickupKind> PickupKinds() {
    return Kinds;
}

const PickupKind* FindPickupKind(std::string_view dataName) {
    for (const PickupKind& kind : Kinds)
        if (kind.dataName == dataName) return &kind;
    return nullptr;
}

std::string PickupKindNames() {
    std::string names;
    for (std::size_t i = 0; i < std::size(Kinds); ++i) {
        if (i > 0) names += i + 1 == std::size(Kinds) ? " or " : ", ";
        names.append("\"").append(Kinds[i].dataName).append("\"");
    }
    return names;
}

} // namespace game
