#pragma once

#include <span>
#include <string>
#include <string_view>

namespace game {

class GameFlowManager;

/// One kind of pickup: what the level files call it, what it looks like and what collecting it gives.
/// Adding a kind is a row of the table in PickupKind.cpp and its model in the stage art (StageArt.cpp).
struct PickupKind {
    /// What the crowd gets, and the hub event that says so.
    enum class Gives {
        /// Units (OnPlayerPickupEvent with the amount).
        Units,
        /// Strength (OnPickupStrengthEvent with the amount).
        Strength,
        /// Big mode (OnGetBigEvent).
        BigMode,
    };

    /// Its name in a level file's "type".
    std::string_view dataName;
    /// The mesh it is drawn with.
    std::string_view model;
    Gives gives;
    /// Whether a level file must give its amount ("add"); without it the amount is 0.
    bool needsAmount;
    /// The text over it, from its amount.
    std::string (*label)(int amount);

    /// Raises its event on the hub.
    void Collect(GameFlowManager& hub, int amount) const;
};

/// Every pickup kind; the first is the default of a pickup built in code.
std::span<const PickupKind> PickupKinds();

/// The kind a level file names, or nullptr.
const PickupKind* FindPickupKind(std::string_view dataName);

/// The names of every kind for a message: "Player", "Strength" or "BigChungus".
std::string PickupKindNames();

} // namespace game
