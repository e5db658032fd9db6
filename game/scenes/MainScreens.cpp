#include "game/scenes/MainScreens.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/art/Palette.h"
#include "game/core/ButtonNames.h"
#include "game/scenes/ChildObject.h"
#include "game/ui/DebugMenu.h"
#include "game/ui/UIAnimation.h"
#include "game/ui/UICoinSpawner.h"
#include "game/ui/UIGameEnd.h"
#include "game/ui/UIGameplay.h"
#include "game/ui/UILevelIndex.h"
#include "game/ui/UILevelProgress.h"
#include "game/ui/UILevelProgressItem.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIMultiplier.h"
#include "game/ui/UISettings.h"
#include "game/ui/UIUpgadeItem.h"
#include "game/ui/UIUpgrade.h"
#include "game/ui/UIUpgradeLevel.h"

#include <string>

namespace game {

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

/// A canvas element: anchors and pivot at `anchor`, its pivot `offset` from there, `size` large.
RectTransform& Element(GameObject& object, const Vector2& anchor, const Vector2& offset,
                       const Vector2& size) {
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = anchor;
    rect.anchoredPosition = offset;
    rect.sizeDelta = size;
    return rect;
}

GameObject& Panel(GameObject& parent, std::string name, const Vector2& anchor, const Vector2& offset,
                  const Vector2& size) {
    GameObject& object = Child(parent, std::move(name));
    Element(object, anchor, offset, size);
    return object;
}

/// Covers its parent.
GameObject& Layer(GameObject& parent, std::string name) {
    GameObject& object = Child(parent, std::move(name));
    object.AddComponent<RectTransform>().Stretch();
    return object;
}

engine::Image& Picture(GameObject& object, const std::string& sprite,
                       const engine::Color& color = palette::White) {
    engine::Image& image = object.AddComponent<engine::Image>();
    image.sprite = sprite;
    image.color = color;
    return image;
}

engine::Text& Label(GameObject& parent, std::string name, const Vector2& offset, const std::string& text,
                    float fontSize) {
    GameObject& object = Panel(parent, std::move(name), Vector2(0.5f), offset, Vector2(600, fontSize * 1.4f));
    engine::Text& label = object.AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.raycastTarget = false;
    return label;
}

/// A named button with its picture and caption.
engine::Button& NamedButton(GameObject& parent, std::string name, const Vector2& anchor,
                            const Vector2& offset, const Vector2& size, const std::string& caption) {
    GameObject& object = Panel(parent, name, anchor, offset, size);
    Picture(object, name);
    engine::Button& button = object.AddComponent<engine::Button>();
    Label(object, "Caption", Vector2(0), caption, 40);
    return button;
}

/// A named button that punches when tapped.
engine::Button& PunchedButton(GameObject& parent, std::string name, const Vector2& anchor,
                              const Vector2& offset, const Vector2& size, const std::string& caption) {
    engine::Button& button = NamedButton(parent, std::move(name), anchor, offset, size, caption);
    button.gameObject().AddComponent<UIAnimation>();
    return button;
}

/// A coin total in a dark pill at the top right of `parent`, `top` canvas units from its top edge:
/// the coin at the pill's left end, the number beside it. Returns the number's label.
engine::Text& CoinPill(GameObject& parent, std::string name, float top) {
    GameObject& pill = Panel(parent, "CoinPill", Vector2(1), Vector2(-24, -top), Vector2(200, 68));
    Picture(pill, "CoinPill").raycastTarget = false;
    Picture(Panel(pill, "CoinIcon", Vector2(0, 0.5f), Vector2(-6, 0), Vector2(68, 68)), "Coin")
        .raycastTarget = false;
    GameObject& number = Panel(pill, std::move(name), Vector2(0.5f), Vector2(26, 0), Vector2(130, 60));
    engine::Text& label = number.AddComponent<engine::Text>();
    label.fontSize = 40;
    label.raycastTarget = false;
    return label;
}

/// A group that shows what it holds and lets every tap through to what lies behind.
engine::CanvasGroup& Display(GameObject& object) {
    engine::CanvasGroup& group = object.AddComponent<engine::CanvasGroup>();
    group.SetTakesInput(false);
    return group;
}

/// A see-through veil over the stage that bleeds past its parent (the safe area) to the screen's edges.
void Backdrop(GameObject& parent, const engine::Color& color) {
    GameObject& veil = Layer(parent, "Backdrop");
    veil.GetComponent<RectTransform>()->sizeDelta = Vector2(4000);
    Picture(veil, "", color).raycastTarget = false;
}

void BuildGameplay(GameObject& canvas) {
    GameObject& root = Layer(canvas, "Gameplay");
    UIGameplay& display = root.AddComponent<UIGameplay>();
    display._canvasGroup = &Display(root);

    // Under the level progress row, with the strength sign at its left.
    GameObject& meter = Panel(root, "StrengthMeter", Vector2(0.5f, 1), Vector2(28, -123), Vector2(420, 34));
    Picture(Panel(root, "StrengthIcon", Vector2(0.5f, 1), Vector2(-226, -104), Vector2(72, 72)),
            "StrengthIcon")
        .raycastTarget = false;
    Picture(meter, "MeterBack");
    engine::Slider& slider = meter.AddComponent<engine::Slider>();
    slider.minValue = 0;
    slider.maxValue = 100;
    GameObject& fill = Layer(meter, "Fill");
    Picture(fill, "MeterFill");
    GameObject& handle = Panel(meter, "Handle", Vector2(0.5f), Vector2(0), Vector2(40, 56));
    Picture(handle, "MeterHandle");
    slider.fillRect = fill.GetComponent<RectTransform>();
    slider.handleRect = handle.GetComponent<RectTransform>();
    display._strengthSlider = &slider;
    display._handle = &handle;

    GameObject& tutorial = Layer(root, "Tutorial");
    engine::CanvasGroup& tutorialGroup = Display(tutorial);
    tutorialGroup.alpha = 0;
    display._tutorialCanvasGroup = &tutorialGroup;
    // Over the road ahead of the crowd, clear of its badge.
    GameObject& hand = Panel(tutorial, "Hand", Vector2(0.5f), Vector2(-170, -160), Vector2(120, 160));
    Picture(hand, "TutorialHand");
    display._tutoHand = hand.GetComponent<RectTransform>();
    display._tutoTrail = &hand.AddComponent<engine::TrailRenderer>();
    // The press ring sits on the fingertip, at the top of the hand picture.
    GameObject& touch = Panel(hand, "TutorialTouch", Vector2(0.48f, 1), Vector2(0, -6), Vector2(72, 72));
    Picture(touch, "CursorDown", palette::TutorialTouch);
    touch.SetActive(false);
    display._tutoTouch = &touch;
}

UILevelProgress& BuildLevelProgress(GameObject& canvas) {
    GameObject& root = Panel(canvas, "LevelProgress", Vector2(0.5f, 1), Vector2(0, -30), Vector2(560, 60));
    UILevelProgress& bar = root.AddComponent<UILevelProgress>();
    bar._canvasGroup = &Display(root);
    GameObject& holder = Layer(root, "Holder");
    holder.AddComponent<engine::HorizontalLayoutGroup>().spacing = 16;
    bar._holder = &holder;
    bar._uiLevelIndexTemplate = {"LevelIndex", [](GameObject& label) {
                                     Element(label, Vector2(0.5f), Vector2(0), Vector2(60, 60));
                                     Picture(label, "LevelIndex");
                                     engine::Text& text = Label(label, "Number", Vector2(0), "", 32);
                                     label.AddComponent<UILevelIndex>()._text = &text;
                                 }};
    bar._uiProgressItemTemplate = {"ProgressItem", [](GameObject& dot) {
                                       RectTransform& rect =
                                           Element(dot, Vector2(0.5f), Vector2(0), Vector2(40, 40));
                                       Picture(dot, "ProgressDot");
                                       dot.AddComponent<UILevelProgressItem>()._rect = &rect;
                                   }};
    return bar;
}

/// A picture that takes no taps, so the offer's button under it gets them.
void Sign(GameObject& parent, std::string name, const std::string& sprite, const Vector2& offset,
          const Vector2& size) {
    Picture(Panel(parent, std::move(name), Vector2(0.5f), offset, size), sprite).raycastTarget = false;
}

/// One offer of the shop: a raised tile with its sign, its name and its price on a dark plate. The
/// disabled overlay greys the tile and its sign; the name and the price lie above it and stay legible.
UIUpgadeItem& BuildOffer(GameObject& shop, std::string name, int index, UpgradeType type, float x) {
    const Vector2 size(220, 270);
    const bool free = type == UpgradeType::FreeCoin;
    GameObject& root = Panel(shop, name + "Offer", Vector2(0.5f), Vector2(x, 0), size);
    UIUpgadeItem& item = root.AddComponent<UIUpgadeItem>();
    item.index = index;
    item._upgradeType = type;
    item._canvasGroup = &root.AddComponent<engine::CanvasGroup>();
    GameObject& body = Panel(root, name, Vector2(0.5f), Vector2(0), size);
    Picture(body, name);
    item._holder = body.GetComponent<RectTransform>();
    item._button = &body.AddComponent<engine::Button>();

    Sign(body, "OfferIcon", free ? "CoinPileIcon" : "StrengthIcon", Vector2(0, free ? 14 : 30),
         Vector2(free ? 130 : 112));
    Sign(body, "PricePlate", "PricePlate", Vector2(0, -92), Vector2(190, 64));
    if (!free) Sign(body, "PriceCoin", "Coin", Vector2(-60, -92), Vector2(48, 48));
    GameObject& glow = Layer(body, "Glow");
    item._glowImg = &Picture(glow, "OfferGlow", palette::Clear);
    item._glowImg->raycastTarget = false;
    // Reaches past the tile by the glow's own width, so its brightest line lies on the tile's edge.
    GameObject& edge = Panel(body, "EdgeGlow", Vector2(0.5f), Vector2(0, 2), size + Vector2(36));
    item._edgeGlowImg = &Picture(edge, "OfferEdgeGlow", palette::Clear);
    // Only the tile takes taps: the glow reaching past it must not.
    item._edgeGlowImg->raycastTarget = false;
    GameObject& overlay = Layer(body, "DisabledOverlay");
    Picture(overlay, "OfferDisabled", palette::OfferDisabledVeil).raycastTarget = false;
    item._disabledOverlay = &overlay;

    engine::Text& caption = Label(body, "OfferName", Vector2(0, 104), free ? "FREE COINS" : "STRENGTH", 30);
    caption.gameObject().GetComponent<RectTransform>()->sizeDelta = Vector2(200, 42);
    if (!free) {
        engine::Text& level = Label(body, "OfferLevel", Vector2(0, -40), "", 28);
        level.color = palette::OfferLevelText;
        body.AddComponent<UIUpgradeLevel>()._levelText = &level;
    }
    engine::Text& price = Label(body, "Price", Vector2(free ? 0 : 20, -92), free ? "FREE" : "", 44);
    price.gameObject().GetComponent<RectTransform>()->sizeDelta = Vector2(free ? 180 : 124, 60);
    item._priceText = &price;
    return item;
}

/// The gear in the menu's bottom-left corner, clear of the start button and the shop, and the panel it
/// opens over the whole screen.
void BuildSettings(GameObject& canvas, GameObject& menuBottom) {
    GameObject& root = Layer(canvas, "Settings");
    UISettings& settings = root.AddComponent<UISettings>();
    PunchedButton(menuBottom, std::string(ButtonNames::SettingsButton), Vector2(0), Vector2(24, 24),
                  Vector2(96, 96), "")
        .OnClickEvent.Add(&settings, &UISettings::Open);

    GameObject& panel = Layer(root, "SettingsPanel");
    // The backdrop dims the menu and takes every tap that misses the panel's buttons.
    Picture(panel, "SettingsBackdrop", palette::SettingsVeil);
    settings.panel = &panel;
    GameObject& box = Panel(panel, "SettingsBox", Vector2(0.5f), Vector2(0), Vector2(600, 620));
    Picture(box, "SettingsBox", palette::SettingsPanel);
    Label(box, "SettingsTitle", Vector2(0, 230), "SETTINGS", 64);
    const auto toggle = [&](std::string_view name, float y, void (UISettings::*handler)()) {
        engine::Button& button =
            PunchedButton(box, std::string(name), Vector2(0.5f), Vector2(0, y), Vector2(480, 100), "");
        button.OnClickEvent.Add(&settings, handler);
        return button.gameObject().GetComponentInChildren<engine::Text>();
    };
    settings.effectsLabel = toggle(ButtonNames::EffectsToggle, 100, &UISettings::OnToggleEffects);
    settings.musicLabel = toggle(ButtonNames::MusicToggle, -20, &UISettings::OnToggleMusic);
    settings.hapticsLabel = toggle(ButtonNames::HapticsToggle, -140, &UISettings::OnToggleHaptics);
    PunchedButton(box, std::string(ButtonNames::SettingsCloseButton), Vector2(0.5f), Vector2(0, -250),
                  Vector2(300, 90), "CLOSE")
        .OnClickEvent.Add(&settings, &UISettings::Close);
    panel.SetActive(false);
}

void BuildMainMenu(GameObject& canvas, UILevelProgress& progress) {
    GameObject& root = Layer(canvas, "MainMenu");
    UIMainMenu& menu = root.AddComponent<UIMainMenu>();
    menu._canvasGroup = &root.AddComponent<engine::CanvasGroup>();
    menu.UiLevelProgress = &progress;

    // The top of the screen: the coin pill beside the level progress row (empty on the menu), the
    // strength meter under the row, then the title.
    GameObject& titleHolder = Panel(root, "TitleHolder", Vector2(0.5f, 1), Vector2(0), Vector2(720, 380));
    menu.titleHolderRect = titleHolder.GetComponent<RectTransform>();
    GameObject& title = Layer(titleHolder, "Title");
    menu.titleCanvasGroup = &Display(title);
    Label(title, "Name", Vector2(0, -90), "BENDRUN", 96);
    menu._coinText = &CoinPill(title, "Coins", 26);
    menu._coinText->text = "0";

    GameObject& bottomHolder = Panel(root, "BottomHolder", Vector2(0.5f, 0), Vector2(0), Vector2(720, 560));
    menu.bottomHolderRect = bottomHolder.GetComponent<RectTransform>();
    GameObject& bottom = Layer(bottomHolder, "Bottom");
    menu.bottomCanvasGroup = &bottom.AddComponent<engine::CanvasGroup>();

    GameObject& shopObject = Panel(bottom, "Upgrade", Vector2(0.5f, 1), Vector2(0, 10), Vector2(720, 280));
    UIUpgrade& shop = shopObject.AddComponent<UIUpgrade>();
    shop._canvasGroup = &shopObject.AddComponent<engine::CanvasGroup>();
    shop._uiUpgadeItems = {
        &BuildOffer(shopObject, std::string(ButtonNames::UpgradeStrengthButton), 0, UpgradeType::Strength,
                    -130),
        &BuildOffer(shopObject, std::string(ButtonNames::FreeCoinButton), 1, UpgradeType::FreeCoin, 130)};
    menu.UiUpgrade = &shop;

    // 1100 pixels from the top of a 720x1280 screen: 180 above its bottom.
    GameObject& start = Panel(bottom, std::string(ButtonNames::StartButton), Vector2(0.5f, 0),
                              Vector2(0, 125), Vector2(320, 110));
    engine::Button& startButton = start.AddComponent<engine::Button>();
    start.AddComponent<UIAnimation>();
    GameObject& image = Layer(start, "StartButtonImage");
    Picture(image, "StartButtonImage");
    Label(image, "Caption", Vector2(0), "TAP TO START", 44);
    menu.startBtnImgRect = image.GetComponent<RectTransform>();
    startButton.OnClickEvent.Add(&menu, &UIMainMenu::OnClickStart);
    BuildSettings(canvas, bottom);
}

void BuildGameEnd(GameObject& canvas) {
    GameObject& root = Layer(canvas, "GameEnd");
    UIGameEnd& end = root.AddComponent<UIGameEnd>();
    engine::CanvasGroup& group = root.AddComponent<engine::CanvasGroup>();
    group.alpha = 0;
    group.SetTakesInput(false);
    end._canvasGroup = &group;
    GameObject& over = Layer(root, "GameOver");
    // Dims the stage, so "FAILED" stands clear of the crowd; it reaches past the safe area to the edges.
    Backdrop(over, palette::GameOverVeil);
    Label(over, "Failed", Vector2(0, -110), "FAILED", 96).color = palette::FailedText;
    engine::Button& retry = PunchedButton(over, std::string(ButtonNames::RetryButton), Vector2(0.5f),
                                          Vector2(0, -300), Vector2(320, 110), "RETRY");
    retry.OnClickEvent.Add(&end, &UIGameEnd::OnClickRetry);
    end.gameOverHolder = &over;
    end._retryButton = &retry.gameObject();
    over.SetActive(false);

    // The side view keeps the crowd's hero in the upper half; the screen fills the lower half under a
    // lighter veil than the game over's, with a burst of light behind the headline.
    GameObject& complete = Layer(root, "GameComplete");
    end.gameCompleteHolder = &complete;
    Backdrop(complete, palette::CompleteVeil);
    Picture(Panel(complete, "Shine", Vector2(0.5f), Vector2(0, -40), Vector2(640, 300)), "Glow",
            palette::CompleteShine)
        .raycastTarget = false;
    engine::Text& headline = Label(complete, "Headline", Vector2(0, -30), "AWESOME!", 92);
    headline.color = palette::Headline;
    end._levelText = &Label(complete, "Level", Vector2(0, -118), "LEVEL 1", 52);
    end._levelText->gameObject().GetComponent<RectTransform>()->sizeDelta = Vector2(300, 72);
    engine::Text& coinTotal = CoinPill(complete, "CoinTotal", 112);
    coinTotal.text = "0";
    end._coinAmountText = &coinTotal;
    // The coins the claim grants, after a coin.
    GameObject& won = Panel(complete, "Won", Vector2(0.5f), Vector2(0, -210), Vector2(320, 80));
    Picture(Panel(won, "WonCoin", Vector2(0.5f), Vector2(-80, 0), Vector2(70, 70)), "Coin").raycastTarget =
        false;
    end._collectedCoinText = &Label(won, "Collected", Vector2(40, 0), "0", 64);
    end._collectedCoinText->gameObject().GetComponent<RectTransform>()->sizeDelta = Vector2(180, 90);

    GameObject& bar = Panel(complete, "Multiplier", Vector2(0.5f), Vector2(0, -330), Vector2(630, 70));
    UIMultiplier& multiplier = bar.AddComponent<UIMultiplier>();
    bar.transform().SetLocalScale(engine::Vector3(0));
    for (int i = 0; i < multiplier._count; ++i) {
        GameObject& segment = Panel(bar, "Segment" + std::to_string(i), Vector2(0.5f),
                                    Vector2(-270.0f + 90.0f * static_cast<float>(i), 0), Vector2(90, 70));
        Picture(segment, "MultiplierSegment" + std::to_string(i));
        GameObject& highlight = Layer(segment, "Highlight");
        Picture(highlight, "MultiplierHighlight");
        highlight.SetActive(false);
        multiplier._highlights.emplace_back(&highlight);
        // The factor the segment pays, as the end screen computes it from the segment's step.
        const int step = i > multiplier._count / 2 ? multiplier._count - 1 - i : i;
        std::string factor = "x";
        factor += std::to_string(step + 2);
        Label(segment, "Factor", Vector2(0), factor, 34)
            .gameObject()
            .GetComponent<RectTransform>()
            ->sizeDelta = Vector2(90, 60);
    }
    GameObject& needleBar = Layer(bar, "Needle");
    engine::Slider& needle = needleBar.AddComponent<engine::Slider>();
    GameObject& needleHandle = Panel(needleBar, "NeedleHandle", Vector2(0.5f), Vector2(0), Vector2(16, 100));
    Picture(needleHandle, "MultiplierNeedle");
    needle.handleRect = needleHandle.GetComponent<RectTransform>();
    multiplier._slider = &needle;
    end._uiMultiplier = &multiplier;

    // Not punched: the claim scales the button away itself.
    engine::Button& claim = NamedButton(complete, std::string(ButtonNames::ClaimButton), Vector2(0.5f),
                                        Vector2(0, -470), Vector2(320, 110), "CLAIM");
    claim.OnClickEvent.Add(&end, &UIGameEnd::OnClickClaim);
    end._claimButton = &claim.gameObject();

    GameObject& burst = Layer(complete, "CoinBurst");
    UICoinSpawner& spawner = burst.AddComponent<UICoinSpawner>();
    spawner.spawnParticle = &burst.AddComponent<engine::ParticleSystem>();
    GameObject& spawnPoint = Panel(burst, "SpawnPoint", Vector2(0.5f), Vector2(0, -210), Vector2(10, 10));
    // The coin of the coin total's pill.
    GameObject& target = Panel(burst, "TargetPoint", Vector2(1), Vector2(-190, -141), Vector2(10, 10));
    spawner.holder = &spawnPoint;
    spawner.spawnPoint = spawnPoint.GetComponent<RectTransform>();
    spawner.targetPoint = target.GetComponent<RectTransform>();
    spawner.xAdd = 200;
    spawner.yAdd = 100;
    spawner.coinTemplate = {"Coin", [](GameObject& coin) {
                                Element(coin, Vector2(0.5f), Vector2(0), Vector2(56, 56));
                                Picture(coin, "Coin").raycastTarget = false;
                            }};
    end._uiCoinSpawner = &spawner;
    complete.SetActive(false);
}

void BuildDebugPanel(GameObject& canvas) {
    GameObject& root = Layer(canvas, "DebugMenu");
    DebugMenu& debug = root.AddComponent<DebugMenu>();
    PunchedButton(root, std::string(ButtonNames::DebugOpenButton), Vector2(0, 1), Vector2(10, -10),
                  Vector2(90, 90), "DBG")
        .OnClickEvent.Add(&debug, &DebugMenu::ShowDebugPanel);
    // Hangs from the top edge: raised by its own height it lies above the screen.
    GameObject& panel = Panel(root, "DebugPanel", Vector2(0.5f, 1), Vector2(0), Vector2(600, 420));
    Picture(panel, "DebugPanel", palette::DebugPanel);
    debug.debugPanel = panel.GetComponent<RectTransform>();
    PunchedButton(panel, std::string(ButtonNames::DebugCloseButton), Vector2(1, 1), Vector2(-10, -10),
                  Vector2(90, 90), "X")
        .OnClickEvent.Add(&debug, &DebugMenu::CloseDebugPanel);
    PunchedButton(panel, std::string(ButtonNames::DebugGetCoinButton), Vector2(0.5f), Vector2(0, 60),
                  Vector2(400, 100), "GET COIN")
        .OnClickEvent.Add(&debug, &DebugMenu::OnGetCoin);
    PunchedButton(panel, std::string(ButtonNames::DebugDeleteDataButton), Vector2(0.5f), Vector2(0, -80),
                  Vector2(400, 100), "RESTART")
        .OnClickEvent.Add(&debug, &DebugMenu::OnDeleteData);
}

} // namespace

engine::Canvas& BuildScreens(engine::Scene& scene, GameObject* inputDetector, bool debugPanel) {
    GameObject& canvasObject = scene.CreateGameObject("Canvas");
    canvasObject.AddComponent<RectTransform>();
    engine::Canvas& canvas = canvasObject.AddComponent<engine::Canvas>();
    // The whole 720x1280 layout stays on any screen: a taller phone gets more room above and below, a
    // landscape window more to the sides.
    canvas.screenMatchMode = engine::Canvas::ScreenMatchMode::Expand;
    if (inputDetector) inputDetector->transform().SetParent(&canvasObject.transform(), false);
    // The screens keep out of a notch and rounded corners; the input surface covers the whole screen.
    GameObject& safe = Layer(canvasObject, "SafeArea");
    safe.AddComponent<engine::SafeArea>();
    BuildGameplay(safe);
    UILevelProgress& progress = BuildLevelProgress(safe);
    BuildMainMenu(safe, progress);
    BuildGameEnd(safe);
    if (debugPanel) BuildDebugPanel(safe);
    return canvas;
}

} // namespace game
