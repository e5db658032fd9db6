/*
 * Writes the stored strength level plus one into a label, once at Start and again on the
 * level-load and strength-upgrade events; without a flow manager, level loads alone renew it.
 */
#include "game/ui/UIUpgradeLevel.h"

#include "game/core/GameData.h"
#include "game/core/GameFlowManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"

#include <string>

namespace game {

void UIUpgradeLevel::Start() {
    _hub = GameFlowManager::instance;
    if (_hub) _gameEvents += _hub->OnStrengthUpgradeEvent.Add(this, &UIUpgradeLevel::Refresh);
    _gameEvents += LevelManager::OnLevelLoadCompleteEvent.Add(this, &UIUpgradeLevel::Refresh);
    // Fills the label without waiting for the first event.
    Refresh();
}

void UIUpgradeLevel::Refresh() {
    if (_levelText)
        _levelText->text = "LV " + std::to_string(GameManager::GetGameData().currentStrengthLevel + 1);
}

} // namespace game
