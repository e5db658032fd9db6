/*
 * Builds a row of level labels and stage dots when a game starts, lights the dots as stages
 * complete and clears the row on reset. SetupUI clones into the holder, and the other methods then
 * work through the handles it stores. The bar stays invisible until ShowUI, which has to come
 * after SetupUI for the first dot to grow; the main menu raises the start event first and calls
 * ShowUI at the end of its exit animation.
 */
#include "game/ui/UILevelProgress.h"

#include "engine/core/World.h"
#include "engine/ui/UiTweens.h"
#include "game/core/GameFlowManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/ui/UILevelIndex.h"
#include "game/ui/UILevelProgressItem.h"

namespace game {

void UILevelProgress::Start() {
    _levels = LevelManager::instance;
    _hub = GameFlowManager::instance;
    if (_levels) _levels->OnStageCompleteEvent.Add(this, &UILevelProgress::OnStageComplete);
    LevelManager::OnResetEvent.Add(this, &UILevelProgress::OnReset);
    if (_hub) {
        _hub->OnGameStartEvent.Add(this, &UILevelProgress::OnGameStart);
        _hub->OnGameOverEvent.Add(this, &UILevelProgress::OnLevelEnd);
        _hub->OnGameCompleteEvent.Add(this, &UILevelProgress::OnLevelEnd);
    }
    if (_canvasGroup) _canvasGroup->alpha = 0;
}

// Start subscribes without keeping connections, so each Add there is undone here by the same
// object and method; a new subscription needs its pair here.
void UILevelProgress::OnDestroy() {
    if (_levels) _levels->OnStageCompleteEvent.Remove(this, &UILevelProgress::OnStageComplete);
    LevelManager::OnResetEvent.Remove(this, &UILevelProgress::OnReset);
    if (_hub) {
        _hub->OnGameStartEvent.Remove(this, &UILevelProgress::OnGameStart);
        _hub->OnGameOverEvent.Remove(this, &UILevelProgress::OnLevelEnd);
        _hub->OnGameCompleteEvent.Remove(this, &UILevelProgress::OnLevelEnd);
    }
}

void UILevelProgress::OnLevelEnd() {
    // The end views bring the laughing enemies (game over) or the crowd's badge (level complete) up to the
    // top of the screen: the bar goes with the rest of the play display at the level's end and comes back
    // at the next start, as it first came.
    if (_canvasGroup) engine::TweenFade(*_canvasGroup, 0, 0.1f);
}

void UILevelProgress::OnGameStart() {
    SetupUI();
}

UILevelIndex* UILevelProgress::CloneIndex() {
    if (!_holder) return nullptr;
    return world().Instantiate(_uiLevelIndexTemplate, &_holder->transform()).GetComponent<UILevelIndex>();
}

void UILevelProgress::SetupUI() {
    if (!_holder) return;
    const int levelIndex = GameManager::GetGameData().currentLevelIndex;
    currentIndexContainer = CloneIndex();
    // The index is zero-based: index 4 puts 5 before the dots and 6 after them.
    if (currentIndexContainer) currentIndexContainer->SetText(levelIndex + 1);
    _progressItems.clear();
    for (int i = 0; i < LevelManager::GetStageCount(); ++i)
        _progressItems.emplace_back(world()
                                        .Instantiate(_uiProgressItemTemplate, &_holder->transform())
                                        .GetComponent<UILevelProgressItem>());
    nextIndexContainer = CloneIndex();
    if (nextIndexContainer) nextIndexContainer->SetText(levelIndex + 2);
}

void UILevelProgress::ShowUI() {
    if (!_canvasGroup) return;
    engine::TweenFade(*_canvasGroup, 1, 0.15f).OnComplete([self = engine::Handle<UILevelProgress>(this)] {
        // A reset during the fade can have emptied the list, hence the check before front().
        if (self && !self->_progressItems.empty() && self->_progressItems.front())
            self->_progressItems.front()->SetActive();
    });
}

void UILevelProgress::OnStageComplete(int index) {
    const int count = static_cast<int>(_progressItems.size());
    // An index without a dot, such as one arriving after a reset cleared the list, is ignored.
    if (index < 0 || index >= count) return;
    if (UILevelProgressItem* item = _progressItems[index].Get()) item->SetComplete();
    // With three stages, completing index 0 activates dot 1, and completing index 2 activates
    // none, as no stage follows.
    if (index < LevelManager::GetStageCount() - 1 && index + 1 < count)
        if (UILevelProgressItem* next = _progressItems[index + 1].Get()) next->SetActive();
}

void UILevelProgress::OnReset() {
    for (const auto& item : _progressItems)
        if (item) world().Destroy(item->gameObject());
    // Cleared right away, so ShowUI and OnStageComplete cannot reach dots of the old level.
    _progressItems.clear();
    if (currentIndexContainer) world().Destroy(currentIndexContainer->gameObject());
    if (nextIndexContainer) world().Destroy(nextIndexContainer->gameObject());
}

} // namespace game
