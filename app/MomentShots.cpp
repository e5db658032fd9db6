/*
 * Watches the game from its Input hook and asks the renderer for a capture when a moment worth
 * keeping arrives. The picture exists only after that frame is drawn, so Render passes over the
 * asking frame and writes the file in the next one. One picture is pending at a time, held by its
 * file name.
 */
#include "app/MomentShots.h"

#include "engine/core/World.h"
#include "engine/gl/GlRenderSystem.h"
#include "game/core/ButtonNames.h"
#include "game/core/LevelManager.h"
#include "game/crowd/PlayerManager.h"
#include "game/input/ButtonTap.h"

#include <cstdio>

namespace app {

MomentShots::MomentShots(std::filesystem::path directory, engine::GlRenderSystem& renderer)
    // Before the player's input (a tapped button stops taking taps within its input phase), and so
    // before the renderer: a frame asked for is written in the next one.
    : WorldSystem(-20), _directory(std::move(directory)), _renderer(renderer) {
    _renderer.drawOnlyCaptures = true;
}

bool MomentShots::Offered(engine::World& world, std::string_view button, bool& shown) {
    const bool reachable = game::ButtonTap::Reachable(world, button).has_value();
    const bool offered = reachable && !shown;
    // The state is stored on each call, so the button must become unreachable before it counts as
    // offered again.
    shown = reachable;
    return offered;
}

void MomentShots::Take(std::string name) {
    char number[16];
    std::snprintf(number, sizeof number, "%02d-", _written + 1);
    _pending = number + name + ".png";
    _requestedThisFrame = true;
    _renderer.RequestCapture();
}

void MomentShots::Input(engine::World& world) {
    const bool moving = game::PlayerManager::instance && game::PlayerManager::instance->isMoving;
    // Only the change from standing to moving schedules a picture, and the stage number is taken
    // then, counted from 1.
    if (moving && !_moving) {
        _runShotAt = world.time.time() + RunShotDelay;
        _stage = game::LevelManager::instance ? game::LevelManager::instance->currentStageIndex + 1 : 0;
    }
    _moving = moving;
    // Returning before the buttons are looked at keeps their flags unchanged, so a button that
    // appears now is still noticed in a later frame.
    if (!_pending.empty()) return;
    if (Offered(world, game::ButtonNames::StartButton, _menuShown)) {
        Take("menu");
    } else if (Offered(world, game::ButtonNames::ClaimButton, _claimShown)) {
        Take("level-complete");
    } else if (Offered(world, game::ButtonNames::RetryButton, _retryShown)) {
        // A run picture that falls due together with a button stays scheduled and is taken once no
        // button is newly offered.
        Take("game-over");
    } else if (_runShotAt >= 0 && world.time.time() >= _runShotAt) {
        _runShotAt = -1;
        Take("stage-" + std::to_string(_stage));
    }
}

void MomentShots::Render(engine::World&) {
    WritePending();
}

void MomentShots::WritePending() {
    // The first call after a request only clears the flag; the second finds the frame drawn.
    if (_pending.empty() || _requestedThisFrame) {
        _requestedThisFrame = false;
        return;
    }
    const std::string path = (_directory / _pending).string();
    // Cleared before the capture is fetched, so a failed picture is not tried again. Its number
    // goes to the next one, as _written grows only on success.
    _pending.clear();
    const auto picture = _renderer.TakeCapture();
    std::string error;
    if (!picture || !picture->WritePng(path, error)) {
        _failure = error.empty() ? "no frame was drawn for " + path : error;
        std::fprintf(stderr, "bendrun: %s\n", _failure.c_str());
        return;
    }
    ++_written;
    std::printf("screenshot %s\n", path.c_str());
}

} // namespace app
