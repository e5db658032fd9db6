#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"
#include "engine/ui/CanvasGroup.h"

#include <vector>

namespace game {

class GameFlowManager;
class LevelManager;
class UILevelIndex;
class UILevelProgressItem;

/// The stage progress bar shown during play: the current level's number, one dot per stage and the next
/// level's number, in a row. It owns the labels and dots it clones and destroys them at each reset.
class UILevelProgress : public engine::Component {
public:
    /// Builds a level number label (a UILevelIndex on its root).
    engine::Prefab _uiLevelIndexTemplate;
    /// Builds a stage dot (a UILevelProgressItem on its root).
    engine::Prefab _uiProgressItemTemplate;
    /// Parent of the labels and dots, in child order.
    engine::Handle<engine::GameObject> _holder;
    engine::Handle<engine::CanvasGroup> _canvasGroup;
    std::vector<engine::Handle<UILevelProgressItem>> _progressItems;
    engine::Handle<UILevelIndex> currentIndexContainer;
    engine::Handle<UILevelIndex> nextIndexContainer;

    /// Fades the bar in over 0.15 s, then the first dot grows.
    void ShowUI();

    void Start() override;
    void OnDestroy() override;

private:
    void SetupUI();
    void OnGameStart();
    /// The level has ended (lost or complete).
    void OnLevelEnd();
    void OnStageComplete(int index);
    void OnReset();
    UILevelIndex* CloneIndex();

    engine::Handle<GameFlowManager> _hub;
    engine::Handle<LevelManager> _levels;
};

} // namespace game
