#pragma once

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace game {

class GameFlowManager;
class UICoinSpawner;
class UIMultiplier;

/// The two screens that end a level, on one canvas group: game over with its retry button, and level
/// complete with the level label, the coin total, the coins to grant, the multiplier bar and the claim
/// button. The first tap on either button takes the screen's input away, so no second tap within the
/// fade can reload or claim twice.
class UIGameEnd : public engine::Component {
public:
    /// Both screens.
    engine::Handle<engine::CanvasGroup> _canvasGroup;
    engine::Handle<engine::GameObject> gameCompleteHolder;
    /// The player's coin total.
    engine::Handle<engine::Text> _coinAmountText;
    /// The coins the claim will grant.
    engine::Handle<engine::Text> _collectedCoinText;
    engine::Handle<engine::Text> _levelText;
    engine::Handle<UIMultiplier> _uiMultiplier;
    engine::Handle<UICoinSpawner> _uiCoinSpawner;
    /// Scaled in and out.
    engine::Handle<engine::GameObject> _claimButton;
    engine::Handle<engine::GameObject> gameOverHolder;
    /// Scaled in.
    engine::Handle<engine::GameObject> _retryButton;
    /// Coins the claim grants.
    int collectedCoinCount = 0;
    /// Whether this level's completion runs the multiplier.
    bool hasEnoughCoinForMultiplication = false;

    /// Bound to the retry button: normal time, then the same level again.
    void OnClickRetry();
    /// Bound to the claim button: grants the coins and loads the next level.
    void OnClickClaim();

    void Start() override;

private:
    engine::Connections _gameEvents;
    void OnGameOver();
    void OnGameComplete();
    void OnReset();
    void OnMultiplierHighlight(int index);

    engine::Handle<GameFlowManager> _hub;
    /// Made the first time the bar shows, for the rest of the component's life.
    engine::Connection _onHighlight;
};

} // namespace game
