#pragma once

#include <span>
#include <string>
#include <string_view>

namespace game {

class GameFlowManager;

/// One kind of pickup: what the level files call it, what it looks like and what collecting it does.
/// Adding a kind is a row of `PickupKinds` and its model in the stage art (StageArt.cpp).
struct PickupKind {
    /// Its name in a level file's "type".
    std::string_view dataName;
    /// The mesh it is drawn with.
    std::string_view model;
    /// Whether a level file must give its amount ("add"); without it the amount is 0.
    bool needsAmount;
    /// Raises its event on the hub, with the amount where the event takes one.
    void (*collect)(GameFlowManager& hub, int amount);
    /// The text over it, from its amount.
    std::string (*label)(int amount);
};

/// Every pickup kind; the first is the default of a pickup built in code.
std::span<const PickupKind> PickupKinds();

/// The kind a level file names, or nullptr.
const PickupKind* FindPickupKind(std::string_view dataName);

/// The names of every kind for a message: "Player", "Strength" or "BigChungus".
std::string PickupKindNames();

} // namespace game
