#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/platform/Haptics.h"
#include "game/core/GameInstances.h"

namespace game {

/// The game's front to the haptic motor: light and medium pulses, with one shared rate limit in game time.
class VibrationManager : public engine::Component {
public:
    /// The live front.
    static inline GameInstance<VibrationManager> instance;

    /// Minimum spacing of rate-limited pulses, milliseconds of game time.
    float DelayBetweenVibration = 100;

    void PlayHapticLight();
    void PlayHapticMedium();
    /// Skip the rate limit, but open a new quiet window for the limited pulses.
    void PlayHapticLightForced();
    void PlayHapticMediumForced();

    void Awake() override;

private:
    void PlayLimited(engine::HapticKind kind);
    void PlayForced(engine::HapticKind kind);
    void Pulse(engine::HapticKind kind);
    float NowMilliseconds() const;

    /// Game time of the last pulse in milliseconds; -1 before the first.
    float LastVibrationStartedAt = -1;
};

} // namespace game
