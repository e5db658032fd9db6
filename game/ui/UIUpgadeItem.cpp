/*
 * Animates one shop offer and decides how it answers a tap. SetupUI compares the coins with the
 * price and sets the overlay and glow; a later tap goes by that overlay and not by the coins.
 * Tweens of the holder and the glows overlap, so old ones are killed before new ones take over.
 * ShowUI relies on the hidden, lowered pose that Start or OnGameStart has set.
 */
#include "game/ui/UIUpgadeItem.h"

#include "engine/core/World.h"
#include "engine/tween/Punch.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/UiTweens.h"
#include "game/art/Palette.h"
#include "game/core/GameManager.h"
#include "game/ui/NumberText.h"

namespace game {

void UIUpgadeItem::Start() {
    if (_canvasGroup) _canvasGroup->alpha = 0;
    if (_holder) _holder->anchoredPosition = engine::Vector2(0, -100);
}

// The edge glow pulses in an endless loop, which wouldn't end by itself.
void UIUpgadeItem::OnDestroy() {
    engine::TweenService& tweens = engine::Tweens(world());
    if (_edgeGlowImg) tweens.KillTarget(*_edgeGlowImg);
    if (_glowImg) tweens.KillTarget(*_glowImg);
}

// Needs a live _holder; callers check it first. A slide still running ends here too.
void UIUpgadeItem::KillHolderTweens() {
    engine::TweenService& tweens = engine::Tweens(world());
    // Scale and wobble are tweens of its transform, the slide a tween of its rectangle.
    tweens.KillTarget(_holder->transform());
    tweens.KillTarget(*_holder);
}

void UIUpgadeItem::AddEvent(std::function<void()> OnClick) {
    if (!_button) return;
    _onClick = std::move(OnClick);
    // This handler has to come before the callback: a purchase can call SetupUI and show the
    // overlay, and the tap that paid would then wobble as a refusal.
    _button->OnClickEvent.Add(this, &UIUpgadeItem::OnClickButton);
    _button->OnClickEvent.Add(&_onClick, [this] {
        if (_onClick) _onClick();
    });
}

void UIUpgadeItem::SetupUI(int _level, int _price) {
    (void)_level;
    // The free-coin offer is greyed whatever the coins are, and its price text is left alone.
    if (_upgradeType == UpgradeType::FreeCoin) {
        if (_disabledOverlay) _disabledOverlay->SetActive(true);
        return;
    }
    if (_priceText) _priceText->text = NumberText(_price);
    engine::TweenService& tweens = engine::Tweens(world());
    // Coins equal to the price are enough: 100 coins against a price of 100 go on to the
    // affordable look.
    if (GameManager::GetCoin() < _price) {
        if (_edgeGlowImg) {
            tweens.KillTarget(*_edgeGlowImg);
            _edgeGlowImg->gameObject().SetActive(false);
        }
        if (_disabledOverlay) _disabledOverlay->SetActive(true);
        if (_holder) engine::TweenScale(_holder->transform(), 0.9f, 0.3f);
        return;
    }
    if (_disabledOverlay) _disabledOverlay->SetActive(false);
    if (!_edgeGlowImg) return;
    _edgeGlowImg->gameObject().SetActive(true);
    tweens.KillTarget(*_edgeGlowImg);
    // The glow fades out first, so that its pulse then runs between 0 and 0.6. The handle is
    // checked because the offer may be gone when the fade ends.
    engine::TweenFade(*_edgeGlowImg, 0, 0.2f).OnComplete([self = engine::Handle<UIUpgadeItem>(this)] {
        if (!self || !self->_holder || !self->_edgeGlowImg) return;
        self->KillHolderTweens();
        engine::Handle<engine::RectTransform> holder = self->_holder;
        // Breathing waits until the scale has reached 1, as the loop swings between its starting
        // scale and 1.01.
        engine::TweenScale(holder->transform(), 1, 0.25f).OnComplete([holder] {
            if (holder)
                engine::TweenScale(holder->transform(), 1.01f, 0.25f).SetLoops(-1, engine::LoopType::Yoyo);
        });
        engine::TweenFade(*self->_edgeGlowImg, 0.6f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
    });
}

void UIUpgadeItem::OnClickButton() {
    if (!_holder) return;
    KillHolderTweens();
    // The killed breathing may have left the scale between 1 and 1.01; from exactly 1 the pop
    // below peaks at 1.1.
    _holder->transform().SetLocalScale(engine::Vector3(1));
    if (_disabledOverlay && _disabledOverlay->activeInHierarchy()) {
        engine::PunchRotation(_holder->transform(), engine::Vector3(0, 0, 5), 0.2f,
                              {.vibrato = 15, .elasticity = 1})
            .SetEase(engine::Ease::OutQuad);
        if (_priceText) {
            // The colour jumps to the refusal colour and eases back to the normal one over 0.5 s.
            _priceText->color = palette::PriceRefused;
            engine::TweenColor(*_priceText, palette::PriceText, 0.5f);
        }
        return;
    }
    if (_glowImg) {
        engine::Tweens(world()).KillTarget(*_glowImg);
        engine::Handle<engine::Image> glow = _glowImg;
        engine::TweenFade(*_glowImg, 1, 0.2f).OnComplete([glow] {
            if (glow) engine::TweenFade(*glow, 0, 0.6f);
        });
    }
    engine::Transform& holder = _holder->transform();
    engine::TweenScale(holder, holder.localScale() * 1.1f, 0.15f).SetEase(engine::Ease::OutBack);
    // The pop is up at 0.15 s, holds until 0.4 s and is back at 1 by 0.7 s, unless SetupUI's
    // follow-up kills it earlier.
    engine::TweenScale(holder, 1, 0.3f).SetDelay(0.4f).SetEase(engine::Ease::OutBack);
}

void UIUpgadeItem::ShowUI() {
    if (!_canvasGroup || !_holder) return;
    // Offer 0 starts at once; offer 1 waits 0.1 s and is in place at 0.4 s.
    const float delay = static_cast<float>(index) * 0.1f;
    engine::TweenFade(*_canvasGroup, 1, 0.3f).SetDelay(delay);
    engine::TweenAnchorPosY(*_holder, 0, 0.3f).SetDelay(delay).SetEase(engine::Ease::OutBack);
    _canvasGroup->SetTakesInput(true);
}

void UIUpgadeItem::OnGameStart() {
    engine::TweenService& tweens = engine::Tweens(world());
    // The next SetupUI that finds the offer affordable starts the pulse again.
    if (_edgeGlowImg) tweens.KillTarget(*_edgeGlowImg);
    if (_glowImg) tweens.KillTarget(*_glowImg);
    if (_canvasGroup) {
        _canvasGroup->alpha = 0;
        _canvasGroup->SetTakesInput(false);
    }
    if (_holder) _holder->anchoredPosition = engine::Vector2(0, -100);
}

} // namespace game
