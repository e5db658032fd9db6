/*
 * Sends haptic pulses to the platform service when the world has one. Limited and forced pulses
 * write the same timestamp, so a pulse of either sort holds back the limited ones that follow.
 */
#include "game/core/VibrationManager.h"

#include "engine/core/World.h"

namespace game {

void VibrationManager::Awake() {
    if (instance && instance.Get() != this) {
        world().Destroy(gameObject());
        return;
    }
    instance = this;
}

float VibrationManager::NowMilliseconds() const {
    return static_cast<float>(world().time.time() * 1000.0);
}

void VibrationManager::Pulse(engine::HapticKind kind) {
    if (auto* haptics = world().FindService<engine::Haptics>()) haptics->Impact(kind);
}

void VibrationManager::PlayLimited(engine::HapticKind kind) {
    const float now = NowMilliseconds();
    // The first call passes at once. Later calls are dropped until more than DelayBetweenVibration
    // has gone by, and a dropped call does not move the timestamp: after a pulse at 500, 600 is
    // still refused and 601 passes.
    if (LastVibrationStartedAt == -1)
        LastVibrationStartedAt = now;
    else if (now - LastVibrationStartedAt <= DelayBetweenVibration)
        return;
    Pulse(kind);
    LastVibrationStartedAt = NowMilliseconds();
}

void VibrationManager::PlayForced(engine::HapticKind kind) {
    Pulse(kind);
    LastVibrationStartedAt = NowMilliseconds();
}

void VibrationManager::PlayHapticLight() {
    PlayLimited(engine::HapticKind::Light);
}
void VibrationManager::PlayHapticMedium() {
    PlayLimited(engine::HapticKind::Medium);
}
void VibrationManager::PlayHapticLightForced() {
    PlayForced(engine::HapticKind::Light);
}
void VibrationManager::PlayHapticMediumForced() {
    PlayForced(engine::HapticKind::Medium);
}

} // namespace game
