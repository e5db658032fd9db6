/*
 * Runs the end-of-level screens from the hub's events to the button that leaves them. Game over
 * and game complete fade in the shared canvas group after a delay and open input when the fade
 * completes; the click handlers close input again before they restart or load a level. On
 * completion the hub's coin count becomes collectedCoinCount, which bar highlights multiply and
 * the claim adds to the total. The level reset event hides the screens for the next run.
 */
#include "game/ui/UIGameEnd.h"

#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/UiTweens.h"
#include "game/audio/GameSounds.h"
#include "game/core/GameData.h"
#include "game/core/GameFlowManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/Utility.h"
#include "game/ui/NumberText.h"
#include "game/ui/UICoinSpawner.h"
#include "game/ui/UIMultiplier.h"

#include <string>

namespace game {

void UIGameEnd::Start() {
    _hub = GameFlowManager::instance;
    if (_hub) {
        _gameEvents += _hub->OnGameOverEvent.Add(this, &UIGameEnd::OnGameOver);
        _gameEvents += _hub->OnGameCompleteEvent.Add(this, &UIGameEnd::OnGameComplete);
    }
    _gameEvents += LevelManager::OnResetEvent.Add(this, &UIGameEnd::OnReset);
}

void UIGameEnd::OnReset() {
    if (_canvasGroup) {
        _canvasGroup->alpha = 0;
        _canvasGroup->SetTakesInput(false);
    }
    if (gameOverHolder) gameOverHolder->SetActive(false);
    if (gameCompleteHolder) gameCompleteHolder->SetActive(false);
    if (_uiMultiplier) _uiMultiplier->HideUI();
}

void UIGameEnd::OnGameOver() {
    if (gameOverHolder) gameOverHolder->SetActive(true);
    // Hidden until input opens: the fade waits 2 s and lasts 0.3 s, so the button starts to grow
    // 2.3 s after the loss.
    if (_retryButton) _retryButton->transform().SetLocalScale(engine::Vector3(0));
    if (!_canvasGroup) return;
    const engine::Handle<UIGameEnd> self(this);
    // Real time: the game over slows the game down.
    engine::TweenFade(*_canvasGroup, 1, 0.3f).SetDelay(2).SetUpdate(true).OnComplete([self] {
        if (!self || !self->_canvasGroup) return;
        self->_canvasGroup->SetTakesInput(true);
        if (self->_retryButton)
            engine::TweenScale(self->_retryButton->transform(), 1, 0.2f)
                .SetEase(engine::Ease::OutBack, 2)
                .SetUpdate(true);
    });
}

void UIGameEnd::OnClickRetry() {
    if (_canvasGroup) _canvasGroup->SetTakesInput(false);
    if (Utility::instance) Utility::instance->ResetTimeScale();
    if (LevelManager::instance) LevelManager::instance->RestartLevel();
}

void UIGameEnd::OnGameComplete() {
    const int collected = _hub ? _hub->collectedCoin : 0;
    hasEnoughCoinForMultiplication = collected > 0;
    // The stored index counts from zero, so index 4 reads LEVEL 5.
    if (_levelText)
        _levelText->text = "LEVEL " + std::to_string(GameManager::GetGameData().currentLevelIndex + 1);
    if (_claimButton) _claimButton->transform().SetLocalScale(engine::Vector3(0));
    if (_coinAmountText) _coinAmountText->text = NumberText(GameManager::GetCoin());
    if (!_canvasGroup) return;
    const engine::Handle<UIGameEnd> self(this);
    engine::TweenFade(*_canvasGroup, 1, 0.3f)
        .SetDelay(1)
        .SetUpdate(true)
        .OnStart([self] {
            if (!self) return;
            if (self->gameCompleteHolder) self->gameCompleteHolder->SetActive(true);
            // Read anew when the fade starts, one second after the event; this plain count is what
            // a claim grants if no highlight comes.
            self->collectedCoinCount = self->_hub ? self->_hub->collectedCoin : 0;
            if (self->_collectedCoinText)
                self->_collectedCoinText->text = NumberText(self->collectedCoinCount);
            UIMultiplier* bar = self->_uiMultiplier.Get();
            if (!bar) return;
            if (self->hasEnoughCoinForMultiplication) bar->ShowUI();
            // OnReset leaves this connection in place, so the check keeps later completions from
            // adding a second handler.
            if (!self->_onHighlight.connected())
                self->_onHighlight = bar->OnHighlight.Add(self.Get(), &UIGameEnd::OnMultiplierHighlight);
        })
        .OnComplete([self] {
            if (!self) return;
            if (self->hasEnoughCoinForMultiplication && self->_uiMultiplier) self->_uiMultiplier->Move();
            if (self->_canvasGroup) self->_canvasGroup->SetTakesInput(true);
            if (self->_claimButton)
                engine::TweenScale(self->_claimButton->transform(), 1, 0.2f).SetEase(engine::Ease::OutBack);
        });
}

// Multiplies the hub's own count, not collectedCoinCount, so passing highlights do not compound:
// 12 coins give 24 at index 0 and 60 at index 3.
void UIGameEnd::OnMultiplierHighlight(int index) {
    collectedCoinCount = (_hub ? _hub->collectedCoin : 0) * (index + 2);
    if (_collectedCoinText) _collectedCoinText->text = NumberText(collectedCoinCount);
}

void UIGameEnd::OnClickClaim() {
    if (_canvasGroup) _canvasGroup->SetTakesInput(false);
    LevelManager* levels = LevelManager::instance.Get();
    // With nothing collected there is no grant to animate, so the next level loads at once.
    if (!hasEnoughCoinForMultiplication) {
        if (levels) levels->LoadNextLevel();
        return;
    }
    if (_claimButton) engine::TweenScale(_claimButton->transform(), 0, 0.3f).SetEase(engine::Ease::InBack);
    if (_uiMultiplier) _uiMultiplier->Stop();
    if (_uiCoinSpawner) _uiCoinSpawner->SpawnCoins();
    // Taken before AddCoin below, so the label counts from the old total to the new one: 100 with
    // 30 to claim runs from 100 to 130.
    const int total = GameManager::GetCoin();
    if (Utility::instance && _coinAmountText)
        Utility::instance->UpdateText(
            *_coinAmountText, total, total + collectedCoinCount, 2, nullptr,
            [] {
                if (LevelManager::instance) LevelManager::instance->LoadNextLevel();
            },
            [self = engine::Handle<UIGameEnd>(this)] {
                if (self) PlaySound(self->world(), SoundCue::CountUp);
            },
            0);
    // The coins are added at once, without waiting for the count-up, whose callback loads the next
    // level.
    GameManager::AddCoin(collectedCoinCount);
}

} // namespace game
