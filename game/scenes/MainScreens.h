#pragma once

namespace engine {
class Canvas;
class GameObject;
class Scene;
} // namespace engine

namespace game {

/// Builds the main scene's canvas on the 720x1280 reference resolution: the input detector at the
/// bottom of the drawing order, then the gameplay display, the stage progress bar, the main menu with
/// the upgrade shop, the level end screens, and with `debugPanel` the developer panel on top. The
/// buttons carry the names that input scripts and the trace use: StartButton, UpgradeStrengthButton,
/// FreeCoinButton, ClaimButton, RetryButton, DebugOpenButton, DebugCloseButton, DebugGetCoinButton,
/// DebugDeleteDataButton.
engine::Canvas& BuildScreens(engine::Scene& scene, engine::GameObject* inputDetector, bool debugPanel);

} // namespace game
