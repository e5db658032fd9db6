/*
 * Turns events of the hub, the pointer, the crowd and the canvas into calls of PlaySound. Start
 * asks for the music, then subscribes to whichever sources its handles reach; a missing source
 * leaves its sounds out and the rest still work. OnDestroy goes through the same sources and
 * removes what was added, with the component itself as the key. An event added in one of the two
 * therefore needs its counterpart in the other.
 */
#include "game/observers/GameSoundCues.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/audio/GameSounds.h"
#include "game/core/ButtonNames.h"
#include "game/core/GameFlowManager.h"
#include "game/crowd/PlayerManager.h"
#include "game/input/InputManager.h"

#include <cmath>

namespace game {

namespace {

// Each cue's sound for an event without arguments, listed once for subscribing and unsubscribing.
template <typename Visit> void ForEachCue(GameFlowManager& hub, Visit&& visit) {
    // Only events without arguments fit here, since both visitors take an engine::Event<>. One
    // that carries a value is added by hand in Start and removed by hand in OnDestroy.
    visit(hub.OnMoveStartEvent, SoundCue::RunStart);
    visit(hub.OnEnemyDeathEvent, SoundCue::EnemyBreak);
    visit(hub.OnGetBigEvent, SoundCue::BigModeStart);
    visit(hub.OnGetNormalEvent, SoundCue::BigModeEnd);
    visit(hub.OnStrengthUpgradeEvent, SoundCue::Purchase);
    visit(hub.OnGameCompleteEvent, SoundCue::LevelComplete);
    visit(hub.OnGameOverEvent, SoundCue::GameOver);
}

} // namespace

void GameSoundCues::Start() {
    if (GameSounds* sounds = world().FindService<GameSounds>()) sounds->StartMusic();
    if (GameFlowManager* flow = hub.Get()) {
        ForEachCue(*flow, [this](engine::Event<>& event, SoundCue cue) {
            // The cue is copied into the handler because the visitor's parameter is gone by the
            // time the event is raised.
            event.Add(this, std::function<void()>([this, cue] { PlaySound(world(), cue); }));
        });
        // Each pickup kind has its sound; the big one is the start of big mode.
        flow->OnPlayerPickupEvent.Add(
            this, std::function<void(int)>([this](int) { PlaySound(world(), SoundCue::PickupUnits); }));
        flow->OnPickupStrengthEvent.Add(
            this, std::function<void(int)>([this](int) { PlaySound(world(), SoundCue::PickupStrength); }));
    }
    if (InputManager* pointer = input.Get())
        pointer->OnPointerDragEvent.Add(this, &GameSoundCues::OnPointerDrag);
    if (PlayerManager* players = crowd.Get()) {
        players->OnUnitDeathEvent.Add(
            this, std::function<void(int)>([this](int) { PlaySound(world(), SoundCue::UnitDeath); }));
        players->OnObstacleHitEvent.Add(
            this, std::function<void()>([this] { PlaySound(world(), SoundCue::ObstacleHit); }));
    }
    if (engine::Canvas* screens = canvas.Get())
        screens->OnButtonClickEvent.Add(this, &GameSoundCues::OnButtonClick);
}

void GameSoundCues::OnDestroy() {
    if (GameFlowManager* flow = hub.Get()) {
        // Removal goes by the key alone, so the cue is of no use here.
        ForEachCue(*flow, [this](engine::Event<>& event, SoundCue) { event.Remove(this); });
        flow->OnPlayerPickupEvent.Remove(this);
        flow->OnPickupStrengthEvent.Remove(this);
    }
    if (InputManager* pointer = input.Get())
        pointer->OnPointerDragEvent.Remove(this, &GameSoundCues::OnPointerDrag);
    if (PlayerManager* players = crowd.Get()) {
        players->OnUnitDeathEvent.Remove(this);
        players->OnObstacleHitEvent.Remove(this);
    }
    if (engine::Canvas* screens = canvas.Get())
        screens->OnButtonClickEvent.Remove(this, &GameSoundCues::OnButtonClick);
}

void GameSoundCues::OnButtonClick(engine::Button& button) {
    // Buttons are told apart by their object's name, so a renamed claim button would fall back to
    // the plain tap.
    const std::string& name = button.gameObject().name;
    // A purchase sounds as bought or refused once the shop has decided.
    if (name == ButtonNames::UpgradeStrengthButton) return;
    PlaySound(world(), name == ButtonNames::ClaimButton ? SoundCue::Claim : SoundCue::ButtonTap);
}

void GameSoundCues::OnPointerDrag(float amount) {
    const InputManager* pointer = input.Get();
    const float step = (pointer ? pointer->sensitivity : 20) * BendTickFraction;
    // Distance counts whichever way the pointer goes, so bending back and forth ticks too. With a
    // sensitivity of 20 and a fraction of 1/16 the step is 1.25: drags of 0.5, -0.5 and 0.5 add up
    // to 1.5, which plays one tick.
    _dragSinceTick += std::abs(amount);
    if (_dragSinceTick < step) return;
    // The remainder is kept so that ticks stay evenly spaced over slow drags. A single drag of 3
    // over a step of 1.25 plays one tick, not two, and carries 0.5 on.
    _dragSinceTick = std::fmod(_dragSinceTick, step);
    PlaySound(world(), SoundCue::PathBend);
}

} // namespace game
