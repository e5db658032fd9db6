/*
 * Turns the hub's strength and big-mode events into rim-light sequences on the shared material.
 * The handlers all end in RimTo, which keeps one sequence in seq, so the latest event replaces the
 * flash still playing. The big-mode bar runs in a sequence of its own, and its end raises
 * OnGetNormalEvent, which makes the bar the clock of big mode.
 */
#include "game/crowd/PlayerFeedback.h"

#include "engine/core/World.h"
#include "engine/render/RenderTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/UiTweens.h"
#include "game/core/GameFlowManager.h"

namespace game {

namespace {

constexpr const char* RimStrength = "_RimStrength";
constexpr float BarPopIn = 0.15f;
constexpr float RimSettle = 0.5f;

} // namespace

void PlayerFeedback::Start() {
    if (GameFlowManager* hub = GameFlowManager::instance.Get()) {
        _hubEvents += hub->OnPickupStrengthEvent.Add(this, &PlayerFeedback::OnStrengthPickup);
        _hubEvents += hub->OnStrengthUpgradeEvent.Add(this, &PlayerFeedback::OnStrengthUpgrade);
        _hubEvents += hub->OnDefenseUpgradeEvent.Add(this, &PlayerFeedback::OnDefenseUpgrade);
        _hubEvents += hub->OnReduceStrengthEvent.Add(this, &PlayerFeedback::OnReduceStrength);
        _hubEvents += hub->OnGetBigEvent.Add(this, &PlayerFeedback::OnGetBig);
    }
    if (_bigModeCanvas) _bigModeCanvas->SetActive(false);
}

void PlayerFeedback::Unsubscribe() {
    _hubEvents.Clear();
}

void PlayerFeedback::OnStrengthPickup(int) {
    Glow();
}

void PlayerFeedback::OnStrengthUpgrade() {
    Glow();
}

void PlayerFeedback::OnDefenseUpgrade() {
    Glow();
}

void PlayerFeedback::OnReduceStrength() {
    AntiGlow();
}

void PlayerFeedback::Glow() {
    RimTo(60, 0.1f);
}

void PlayerFeedback::AntiGlow() {
    RimTo(-20, 0.2f);
}

// The kill comes first so that two sequences never write the same property at once. Glow's 60 over
// 0.1 s plus the 0.5 s settle makes a flash of 0.6 s.
void PlayerFeedback::RimTo(float peak, float rise) {
    if (seq.isActive()) seq.Kill();
    if (!_playerMaterial) return;
    engine::TweenService& tweens = engine::Tweens(world());
    seq = tweens.CreateSequence();
    seq.Append(engine::TweenFloat(tweens, *_playerMaterial, RimStrength, peak, rise))
        .Append(engine::TweenFloat(tweens, *_playerMaterial, RimStrength, 0, RimSettle));
}

void PlayerFeedback::OnGetBig() {
    engine::Sequence bar = engine::Tweens(world()).CreateSequence();
    engine::Slider* slider = _bigModeSlider.Get();
    if (_bigModeCanvas) _bigModeCanvas->SetActive(true);
    if (slider) {
        // Set before the pop-in tween, so the bar grows from nothing and is already full.
        slider->transform().SetLocalScale(engine::Vector3(0));
        slider->SetValue(1);
        bar.Append(engine::TweenScale(slider->transform(), 1, BarPopIn));
    }
    Glow();
    // The callback runs seconds later, so it resolves a handle instead of trusting a raw this.
    engine::Handle<PlayerFeedback> self(this);
    auto drained = [self] {
        PlayerFeedback* feedback = self.Get();
        if (!feedback) return;
        feedback->AntiGlow();
        if (GameFlowManager* hub = GameFlowManager::instance.Get()) hub->OnGetNormalEvent.Raise();
        if (feedback->_bigModeCanvas) feedback->_bigModeCanvas->SetActive(false);
    };
    // Both branches last equally long: 0.15 s of pop-in plus the drain, 5.15 s at the default
    // duration. A missing slider therefore does not keep big mode from ending.
    if (slider)
        bar.Append(engine::TweenValue(*slider, 0, bigModeDuration)
                       .SetEase(engine::Ease::Linear)
                       .OnComplete(drained));
    else
        bar.AppendInterval(BarPopIn + bigModeDuration).AppendCallback(drained);
}

} // namespace game
