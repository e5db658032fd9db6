#pragma once

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/Material.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Slider.h"

#include <memory>

namespace game {

/// Makes the crowd's gains and losses visible on the units' shared material (a rim-light flash on a
/// strength gain, a dip on a loss and when big mode ends) and times big mode with a bar that drains and
/// then ends it.
class PlayerFeedback : public engine::Component {
public:
    /// The units' shared material; its "_RimStrength" is animated.
    std::shared_ptr<engine::Material> _playerMaterial;
    /// Seconds the big-mode bar takes to drain.
    float bigModeDuration = 5;
    engine::Handle<engine::Slider> _bigModeSlider;
    /// Holds the bar; shown only during big mode.
    engine::Handle<engine::GameObject> _bigModeCanvas;
    /// The running glow, if any.
    engine::Sequence seq;

    /// Removes the five handlers (destruction removes them too).
    void Unsubscribe();

    void Start() override;

private:
    engine::Connections _hubEvents;
    void OnStrengthPickup(int amount);
    void OnStrengthUpgrade();
    void OnDefenseUpgrade();
    void OnReduceStrength();
    void OnGetBig();
    void Glow();
    void AntiGlow();
    /// Kills a running glow and starts a new one to `peak` over `rise` seconds, then back to 0 in 0.5 s.
    void RimTo(float peak, float rise);
};

} // namespace game
