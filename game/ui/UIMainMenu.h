#pragma once

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameInstances.h"

namespace game {

class UILevelProgress;
class UIUpgrade;

/// The screen that comes up after every level load: the title block, the coin total, the upgrade shop and
/// the start button, taking taps about 0.85 s after the load. The start tap clears it away and starts
/// play.
class UIMainMenu : public engine::Component {
public:
    /// The live menu; the first one stays.
    static inline GameInstance<UIMainMenu> instance;

    engine::Handle<UIUpgrade> UiUpgrade;
    engine::Handle<UILevelProgress> UiLevelProgress;
    /// The whole menu.
    engine::Handle<engine::CanvasGroup> _canvasGroup;
    /// The title block, faded and scaled.
    engine::Handle<engine::CanvasGroup> titleCanvasGroup;
    /// Slides up out of view at start.
    engine::Handle<engine::RectTransform> titleHolderRect;
    engine::Handle<engine::Text> _coinText;
    engine::Handle<engine::CanvasGroup> bottomCanvasGroup;
    /// Slides down out of view at start.
    engine::Handle<engine::RectTransform> bottomHolderRect;
    /// The start button's image: pops in, then breathes.
    engine::Handle<engine::RectTransform> startBtnImgRect;

    /// Bound to the start button.
    void OnClickStart();
    /// Counts the coin total from `prevAmount` to `currAmount` over 1 s.
    void UpdateCoinText(int prevAmount, int currAmount);

    void Awake() override;

private:
    engine::Connections _levelEvents;
    void OnLevelLoadComplete();
    void OnReset();
    void ShowUI();
};

} // namespace game
