#pragma once

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "engine/ui/CanvasGroup.h"

#include <vector>

namespace game {

class GameFlowManager;
class UIUpgadeItem;

/// The upgrade shop on the main menu: the strength offer, which costs coins and raises the stored
/// strength, and a free-coin offer that is always shown disabled.
class UIUpgrade : public engine::Component {
public:
    /// Entry 0 is the strength offer, entry 1 the free-coin offer.
    std::vector<engine::Handle<UIUpgadeItem>> _uiUpgadeItems;
    engine::Handle<engine::CanvasGroup> _canvasGroup;

    /// The panel shows and takes input; the offers slide in.
    void ShowUpgradeUI();
    void SetupUpgradeUI();
    void SetupStrengthUI();
    void SetupFreeCoinUI();
    /// The purchase of a strength upgrade, when the coins reach its price.
    void OnClickUpgradeStrength();
    /// A medium haptic pulse; the offer grants nothing.
    void OnClickGetFreeCoin();

    void Start() override;

private:
    engine::Connections _gameEvents;
    void OnGameStart();
    void OnLevelLoadComplete();
    UIUpgadeItem* Item(std::size_t index) const;

    engine::Handle<GameFlowManager> _hub;
};

} // namespace game
