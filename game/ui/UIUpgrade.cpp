/*
 * Connects the shop's offers to the stored coins and strength. Start hands each of the first two
 * offers a tap callback and subscribes to game start and level load; a level load sets the offers
 * up again, and a game start puts them away. A purchase changes the stored data first and then
 * updates the displays that read it.
 */
#include "game/ui/UIUpgrade.h"

#include "engine/ui/UiTweens.h"
#include "game/audio/GameSounds.h"
#include "game/core/GameData.h"
#include "game/core/GameFlowManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/VibrationManager.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIUpgadeItem.h"

namespace game {

// Null when the list is too short or the offer is gone, so callers must check.
UIUpgadeItem* UIUpgrade::Item(std::size_t index) const {
    return index < _uiUpgadeItems.size() ? _uiUpgadeItems[index].Get() : nullptr;
}

void UIUpgrade::Start() {
    _hub = GameFlowManager::instance;
    // Without a flow manager the shop still follows level loads but isn't put away at game start.
    if (_hub) _gameEvents += _hub->OnGameStartEvent.Add(this, &UIUpgrade::OnGameStart);
    _gameEvents += LevelManager::OnLevelLoadCompleteEvent.Add(this, &UIUpgrade::OnLevelLoadComplete);
    const engine::Handle<UIUpgrade> self(this);
    if (UIUpgadeItem* strength = Item(0))
        strength->AddEvent([self] {
            if (self) self->OnClickUpgradeStrength();
        });
    if (UIUpgadeItem* freeCoin = Item(1))
        freeCoin->AddEvent([self] {
            if (self) self->OnClickGetFreeCoin();
        });
    SetupStrengthUI();
    SetupFreeCoinUI();
}

void UIUpgrade::ShowUpgradeUI() {
    if (_canvasGroup) {
        _canvasGroup->alpha = 1;
        _canvasGroup->SetTakesInput(true);
    }
    for (const auto& item : _uiUpgadeItems)
        if (item) item->ShowUI();
}

void UIUpgrade::SetupUpgradeUI() {
    SetupStrengthUI();
    SetupFreeCoinUI();
}

void UIUpgrade::OnLevelLoadComplete() {
    SetupUpgradeUI();
}

void UIUpgrade::SetupStrengthUI() {
    if (UIUpgadeItem* strength = Item(0))
        strength->SetupUI(0, GameManager::GetGameData().currentStrengthPrice);
}

void UIUpgrade::SetupFreeCoinUI() {
    // The zeros have no effect on an offer of type FreeCoin, as its SetupUI returns before reading
    // the price.
    if (UIUpgadeItem* freeCoin = Item(1)) freeCoin->SetupUI(0, 0);
}

void UIUpgrade::OnGameStart() {
    for (const auto& item : _uiUpgadeItems)
        if (item) item->OnGameStart();
    if (_canvasGroup) {
        // Input ends at once, so no purchase can be tapped during the 0.3 s fade.
        _canvasGroup->SetTakesInput(false);
        engine::TweenFade(*_canvasGroup, 0, 0.3f);
    }
}

void UIUpgrade::OnClickUpgradeStrength() {
    GameData& data = GameManager::GetGameData();
    const int price = data.currentStrengthPrice;
    // The coins are checked here because a greyed offer still runs this callback after its refusal
    // wobble.
    if (GameManager::GetCoin() < price) {
        PlaySound(world(), SoundCue::PurchaseRefused);
        return;
    }
    GameManager::ReduceCoin(price);
    const int after = GameManager::GetCoin();
    // The old total is rebuilt from the new one: with 120 coins and a price of 50, the text counts
    // from 70 + 50 = 120 down to 70.
    if (UIMainMenu::instance) UIMainMenu::instance->UpdateCoinText(after + price, after);
    data.AddStrength();
    // Must follow both the payment and AddStrength, since it reads the stored price again and
    // compares it with the coins left.
    SetupStrengthUI();
    SetupFreeCoinUI();
    // Raised after AddStrength because UIUpgradeLevel reads the stored level in its handler.
    if (GameFlowManager::instance) GameFlowManager::instance->OnStrengthUpgradeEvent.Raise();
    if (VibrationManager::instance) VibrationManager::instance->PlayHapticMedium();
}

void UIUpgrade::OnClickGetFreeCoin() {
    if (VibrationManager::instance) VibrationManager::instance->PlayHapticMedium();
}

} // namespace game
