#pragma once

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UpgradeType.h"

#include <functional>

namespace game {

/// One offer of the upgrade shop: its price, an inviting look (pulsing edge glow, breathing) when the
/// coins reach the price and a greyed look (disabled overlay, shrunk) when not, a flash and pop when
/// tapped, or a refusal wobble and a red price.
class UIUpgadeItem : public engine::Component {
public:
    /// Staggers the entrance by index x 0.1 s.
    int index = 0;
    UpgradeType _upgradeType = UpgradeType::Strength;
    engine::Handle<engine::Text> _priceText;
    engine::Handle<engine::Button> _button;
    /// Shown when the offer cannot be bought.
    engine::Handle<engine::GameObject> _disabledOverlay;
    /// The offer's body: slid, scaled, wobbled.
    engine::Handle<engine::RectTransform> _holder;
    /// Flash of a successful tap.
    engine::Handle<engine::Image> _glowImg;
    /// Pulsing edge glow of an affordable offer.
    engine::Handle<engine::Image> _edgeGlowImg;
    engine::Handle<engine::CanvasGroup> _canvasGroup;

    /// Slides and fades the offer in after its stagger; it takes input at once.
    void ShowUI();
    /// Shows the price and the look of affordability (`_level` is not used).
    void SetupUI(int _level, int _price);
    /// The tap animates the offer first, judged by its look before the tap, then runs `OnClick`.
    void AddEvent(std::function<void()> OnClick);
    /// Ready for the next entrance: hidden, taking no input, below its place.
    void OnGameStart();

    void Start() override;
    void OnDestroy() override;

private:
    engine::Connections _clickEvents;
    void OnClickButton();
    void KillHolderTweens();

    std::function<void()> _onClick;
};

} // namespace game
