#include "game/enemies/PickupKind.h"

#include "game/core/GameFlowManager.h"

namespace game {

namespace {

std::string PlusAmount(int amount) {
    // Appended rather than concatenated: GCC 12 misreads "+" + to_string(...) as an overlapping copy.
    return std::string("+").append(std::to_string(amount));
}

constexpr PickupKind Kinds[] = {
    {"Player", "PickupUnits", PickupKind::Gives::Units, true, PlusAmount},
    {"Strength", "PickupStrength", PickupKind::Gives::Strength, true, PlusAmount},
    {"BigChungus", "PickupBig", PickupKind::Gives::BigMode, false, PlusAmount},
};

} // namespace

void PickupKind::Collect(GameFlowManager& hub, int amount) const {
    switch (gives) {
    case Gives::Units:
        hub.OnPlayerPickupEvent.Raise(amount);
        break;
    case Gives::Strength:
        hub.OnPickupStrengthEvent.Raise(amount);
        break;
    case Gives::BigMode:
        hub.OnGetBigEvent.Raise();
        break;
    }
}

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
