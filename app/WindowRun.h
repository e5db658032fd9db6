#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class World;
class Window;
} // namespace engine

namespace app {

class FramePacer;
class FrameTimes;

/// Plays the game in its window until the player quits (close button or Esc): SDL input each frame,
/// paused while minimised or out of focus. Each frame's time goes to `times` when given (the time away
/// while paused is left out). In a browser, `adaptRenderScale` draws the world at a scale chosen from the
/// screen's pixel density and lowered while the frames come slowly (AdaptiveRenderScale). Returns the
/// exit code.
int RunWindow(engine::World& world, engine::Window& window, FramePacer& pacer, FrameTimes* times,
              bool adaptRenderScale);

/// Runs frames until every moment of `at` (seconds of the world's real time, ascending) has been drawn
/// and writes each frame to DIR/shot-<index>-<seconds>.png. Returns the exit code.
int RunScreenshots(engine::World& world, const std::filesystem::path& directory,
                   const std::vector<double>& at);

/// Adds the drawing of the world into `window` (the game's art and the GL renderer); false with `error`
/// when the GL backend cannot start.
/// `renderScale` is the fraction of the window's size the world is drawn at.
bool StartDrawing(engine::World& world, engine::Window& window, float renderScale, std::string& error);

} // namespace app
