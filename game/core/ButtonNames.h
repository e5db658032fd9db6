/*
 * Holds string constants and one array that gathers them, so code can use a single name or loop
 * over the whole set. Each constant's text equals its identifier, and the views point at literals,
 * so they stay valid for the whole run.
 */
#pragma once

#include <array>
#include <string_view>

namespace game {

/// The object names of the screens' buttons, which input scripts and the trace use.
namespace ButtonNames {
inline constexpr std::string_view StartButton = "StartButton";
inline constexpr std::string_view UpgradeStrengthButton = "UpgradeStrengthButton";
inline constexpr std::string_view FreeCoinButton = "FreeCoinButton";
inline constexpr std::string_view ClaimButton = "ClaimButton";
inline constexpr std::string_view RetryButton = "RetryButton";
inline constexpr std::string_view SettingsButton = "SettingsButton";
inline constexpr std::string_view EffectsToggle = "EffectsToggle";
inline constexpr std::string_view MusicToggle = "MusicToggle";
inline constexpr std::string_view HapticsToggle = "HapticsToggle";
inline constexpr std::string_view SettingsCloseButton = "SettingsCloseButton";
inline constexpr std::string_view DebugOpenButton = "DebugOpenButton";
inline constexpr std::string_view DebugCloseButton = "DebugCloseButton";
inline constexpr std::string_view DebugGetCoinButton = "DebugGetCoinButton";
inline constexpr std::string_view DebugDeleteDataButton = "DebugDeleteDataButton";

// A new name has to be added here by hand too, or loops over the array miss it. The array's size
// is deduced from the list, so there is no count to update.
inline constexpr std::array All{StartButton,        UpgradeStrengthButton, FreeCoinButton,  ClaimButton,
                                RetryButton,        SettingsButton,        EffectsToggle,   MusicToggle,
                                HapticsToggle,      SettingsCloseButton,   DebugOpenButton, DebugCloseButton,
                                DebugGetCoinButton, DebugDeleteDataButton};
} // namespace ButtonNames

} // namespace game
