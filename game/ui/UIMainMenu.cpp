/*
 * Stages the menu's entry and exit around a level. A finished level load runs ShowUI, a timed
 * sequence that reveals title, upgrades, strength display and start button in turn and opens input
 * last. OnClickStart closes input, starts the exit and raises the game start event; the exit's
 * final step hands the screen to the progress bar.
 */
#include "game/ui/UIMainMenu.h"

#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/UiTweens.h"
#include "game/core/GameFlowManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/Utility.h"
#include "game/ui/NumberText.h"
#include "game/ui/UIGameplay.h"
#include "game/ui/UILevelProgress.h"
#include "game/ui/UIUpgrade.h"

namespace game {

void UIMainMenu::Awake() {
    if (!instance) instance = this;
    _levelEvents += LevelManager::OnLevelLoadCompleteEvent.Add(this, &UIMainMenu::OnLevelLoadComplete);
    _levelEvents += LevelManager::OnResetEvent.Add(this, &UIMainMenu::OnReset);
}

// The exit leaves both holders shifted and the bottom group transparent; ShowUI does not restore
// these, so they are put back here.
void UIMainMenu::OnReset() {
    if (titleCanvasGroup) titleCanvasGroup->transform().SetLocalScale(engine::Vector3(1));
    if (startBtnImgRect) startBtnImgRect->transform().SetLocalScale(engine::Vector3(0));
    if (titleHolderRect) titleHolderRect->anchoredPosition.y = 0;
    if (bottomHolderRect) bottomHolderRect->anchoredPosition.y = 0;
    if (bottomCanvasGroup) bottomCanvasGroup->alpha = 1;
}

void UIMainMenu::OnLevelLoadComplete() {
    ShowUI();
}

void UIMainMenu::ShowUI() {
    if (!_canvasGroup || !titleCanvasGroup || !bottomCanvasGroup || !startBtnImgRect) return;
    _canvasGroup->alpha = 0;
    _canvasGroup->SetTakesInput(false);
    startBtnImgRect->transform().SetLocalScale(engine::Vector3(0));
    bottomCanvasGroup->SetTakesInput(false);
    titleCanvasGroup->alpha = 0;
    titleCanvasGroup->transform().SetLocalScale(engine::Vector3(0.9f));
    if (_coinText) _coinText->text = NumberText(GameManager::GetCoin());

    const engine::Handle<UIMainMenu> self(this);
    // Counted from the start, the title is in at 0.5 s, the strength display begins at 0.6 s, the
    // button pops from 0.7 to 0.85 s, and then input opens.
    engine::Sequence show = engine::Tweens(world()).CreateSequence();
    show.SetTarget(*this);
    show.Append(engine::TweenFade(*_canvasGroup, 1, 0.1f));
    show.AppendInterval(0.2f);
    show.Append(engine::TweenFade(*titleCanvasGroup, 1, 0.2f));
    show.Join(engine::TweenScale(titleCanvasGroup->transform(), 1, 0.2f));
    show.AppendCallback([self] {
        if (self && self->UiUpgrade) self->UiUpgrade->ShowUpgradeUI();
    });
    show.AppendInterval(0.1f);
    show.AppendCallback([] {
        if (UIGameplay::instance) UIGameplay::instance->ShowUI();
    });
    show.AppendInterval(0.1f);
    show.Append(engine::TweenScale(startBtnImgRect->transform(), 1, 0.15f).SetEase(engine::Ease::OutBack));
    show.AppendCallback([self] {
        if (!self || !self->_canvasGroup || !self->bottomCanvasGroup || !self->startBtnImgRect) return;
        self->_canvasGroup->SetTakesInput(true);
        self->bottomCanvasGroup->SetTakesInput(true);
        // Started after the pop, since both tweens write the same scale, and kept outside the
        // sequence because it loops until OnClickStart kills it.
        engine::TweenScale(self->startBtnImgRect->transform(), 1.05f, 0.3f)
            .SetEase(engine::Ease::InOutQuad)
            .SetLoops(-1, engine::LoopType::Yoyo);
    });
}

void UIMainMenu::OnClickStart() {
    if (!_canvasGroup || !titleCanvasGroup || !bottomCanvasGroup || !titleHolderRect || !bottomHolderRect ||
        !startBtnImgRect)
        return;
    _canvasGroup->SetTakesInput(false);
    bottomCanvasGroup->SetTakesInput(false);
    engine::Tweens(world()).KillTarget(startBtnImgRect->transform());

    const engine::Handle<UIMainMenu> self(this);
    engine::Sequence leave = engine::Tweens(world()).CreateSequence();
    leave.SetTarget(*this);
    leave.Append(engine::TweenFade(*titleCanvasGroup, 0, 0.2f));
    leave.Join(engine::TweenFade(*bottomCanvasGroup, 0, 0.2f));
    leave.AppendInterval(0.3f);
    // Each holder moves by its own height, in opposite directions: a title 300 high goes to y 300,
    // a bottom 200 high to y -200.
    leave.Append(engine::TweenAnchorPosY(*titleHolderRect, titleHolderRect->rect().size.y, 0.3f));
    leave.Join(engine::TweenAnchorPosY(*bottomHolderRect, -bottomHolderRect->rect().size.y, 0.3f));
    leave.AppendCallback([self] {
        if (!self) return;
        if (self->UiLevelProgress) self->UiLevelProgress->ShowUI();
        if (self->_canvasGroup) self->_canvasGroup->alpha = 0;
    });

    // Raised at once, while the exit still has 0.8 s to run, so the progress bar can build its
    // dots before ShowUI asks for them.
    if (GameFlowManager::instance) GameFlowManager::instance->OnGameStartEvent.Raise();
}

// Without a live Utility the label keeps its number until the next ShowUI rewrites it.
void UIMainMenu::UpdateCoinText(int prevAmount, int currAmount) {
    if (Utility::instance && _coinText)
        Utility::instance->UpdateText(*_coinText, prevAmount, currAmount, 1, nullptr, nullptr, nullptr, 0);
}

} // namespace game
