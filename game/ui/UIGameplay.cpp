/*
 * Ties the strength meter and the tutorial hand to the game flow hub's events. The strength events
 * lead to UpdateStrengthMeter, which reads the current strength from the hub rather than from the
 * event, so the meter heads for the same value whichever event came. A game start launches an
 * endless hand sweep that the first pointer press stops. The end of a level fades the display out,
 * and ShowUI, called by the main menu, fades it in.
 */
#include "game/ui/UIGameplay.h"

#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/UiTweens.h"
#include "game/core/GameFlowManager.h"
#include "game/input/InputManager.h"

namespace game {

void UIGameplay::Awake() {
    if (!instance) instance = this;
}

void UIGameplay::Start() {
    _hub = GameFlowManager::instance;
    _input = InputManager::instance;
    if (GameFlowManager* hub = _hub.Get()) {
        _hubEvents += hub->OnGameStartEvent.Add(this, &UIGameplay::OnGameStart);
        _hubEvents += hub->OnGameOverEvent.Add(this, &UIGameplay::OnGameOver);
        _hubEvents += hub->OnGameCompleteEvent.Add(this, &UIGameplay::OnGameComplete);
        _hubEvents += hub->OnPickupStrengthEvent.Add(this, &UIGameplay::OnPickupStrength);
        _hubEvents += hub->OnReduceStrengthEvent.Add(this, &UIGameplay::OnReduceStrength);
        _hubEvents += hub->OnStrengthUpgradeEvent.Add(this, &UIGameplay::OnStrengthUpdate);
    }
    SetTrailEmitting(false);
    if (_strengthSlider) _strengthSlider->SetValue(0);
    if (_canvasGroup) _canvasGroup->alpha = 0;
}

void UIGameplay::ShowUI() {
    if (_canvasGroup) engine::TweenFade(*_canvasGroup, 1, 0.3f);
    UpdateStrengthMeter();
}

void UIGameplay::OnGameStart() {
    ShowTutorial();
}

void UIGameplay::OnGameOver() {
    if (_canvasGroup) engine::TweenFade(*_canvasGroup, 0, 0.1f);
    if (_tutorialCanvasGroup) _tutorialCanvasGroup->gameObject().SetActive(false);
    SetTrailEmitting(false);
}

void UIGameplay::OnGameComplete() {
    if (_canvasGroup) engine::TweenFade(*_canvasGroup, 0, 0.1f);
}

void UIGameplay::OnPickupStrength(int add) {
    (void)add;
    UpdateStrengthMeter();
}

void UIGameplay::OnReduceStrength() {
    UpdateStrengthMeter();
}

void UIGameplay::OnStrengthUpdate() {
    UpdateStrengthMeter();
}

void UIGameplay::UpdateStrengthMeter() {
    engine::Slider* slider = _strengthSlider.Get();
    if (!slider || !_hub) return;
    // An earlier move may still be running its 1 s; without this kill two tweens would pull the
    // slider toward different values.
    engine::Tweens(world()).KillTarget(*slider);
    const engine::Handle<engine::Slider> meter(slider);
    const engine::Handle<engine::GameObject> handle = _handle;
    engine::TweenValue(*slider, static_cast<float>(_hub->currentStrength), 1).OnComplete([meter, handle] {
        // Checked at the end of the move, so the handle goes when the slider has arrived at its
        // maximum, not when the strength does.
        if (meter && handle && meter->value() == meter->maxValue) handle->SetActive(false);
    });
}

void UIGameplay::ShowTutorial() {
    if (_input) _onPointerDown = _input->OnPointerDownEvent.Add(this, &UIGameplay::HideTutorial);
    if (!_tutorialCanvasGroup || !_tutoHand) return;
    _tutoHand->anchoredPosition.x = -170;
    // An old sweep loops without end, so it is killed before the member is overwritten.
    tutorialSeq.Kill();
    engine::Transform& overlay = _tutorialCanvasGroup->transform();
    overlay.SetLocalScale(engine::Vector3(0));
    engine::TweenFade(*_tutorialCanvasGroup, 1, 0.3f).SetDelay(0.7f);
    engine::TweenScale(overlay, 1, 0.3f).SetDelay(0.7f).SetEase(engine::Ease::OutBack);

    const engine::Handle<UIGameplay> self(this);
    tutorialSeq = engine::Tweens(world()).CreateSequence();
    tutorialSeq.SetTarget(*this);
    // One loop lasts 1.4 s: 0.7 s pressed from -170 to 170, then 0.7 s lifted on the way back.
    tutorialSeq.AppendCallback([self] {
        if (self) self->SetHandPressed(true);
    });
    tutorialSeq.Append(engine::TweenAnchorPosX(*_tutoHand, 170, 0.7f).SetEase(engine::Ease::InOutQuad));
    tutorialSeq.AppendCallback([self] {
        if (self) self->SetHandPressed(false);
    });
    tutorialSeq.Append(engine::TweenAnchorPosX(*_tutoHand, -170, 0.7f).SetEase(engine::Ease::InOutQuad));
    // Switched on after the first round trip; nothing in the loop turns it off, so later sweeps
    // keep the trail.
    tutorialSeq.AppendCallback([self] {
        if (self) self->SetTrailEmitting(true);
    });
    tutorialSeq.SetLoops(-1, engine::LoopType::Restart);
}

void UIGameplay::HideTutorial() {
    // Makes the hide a one-shot per game start: later touches during play no longer reach it.
    _onPointerDown.Disconnect();
    if (_tutorialCanvasGroup) {
        // A touch within the first 0.7 s finds the fade-in still waiting; left alive, it would
        // raise alpha to 1 again.
        engine::Tweens(world()).KillTarget(*_tutorialCanvasGroup);
        _tutorialCanvasGroup->alpha = 0;
    }
    tutorialSeq.Kill();
    SetTrailEmitting(false);
}

void UIGameplay::SetHandPressed(bool pressed) {
    if (_tutoTouch) _tutoTouch->SetActive(pressed);
    // A lifted hand stands a little larger, as a finger nearer the eye.
    if (_tutoHand) _tutoHand->transform().SetLocalScale(engine::Vector3(pressed ? 1.0f : 1.12f));
}

void UIGameplay::SetTrailEmitting(bool emitting) {
    if (_tutoTrail) _tutoTrail->emitting = emitting;
}

} // namespace game
