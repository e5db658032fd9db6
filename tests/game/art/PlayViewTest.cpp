// The shipped first level played through the drawn game on a phone's screen, as a player plays it: the
// aiming view, the run, the fight, the level-complete screen and, on a second try with a losing drag, the
// game-over screen (and the tutorial hand before the first touch). Each moment's layout is checked on the
// picture and against the camera; with BENDRUN_SHOT_DIR set the pictures are kept there (scripts/shots makes
// the README's with it). The screen is BENDRUN_VIEW_SIZE (default 360x640) pixels.

#include "engine/gl/GlBackend.h"
#include "engine/gl/GlRenderSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/art/ArtLibrary.h"
#include "game/autoplay/LevelPlay.h"
#include "game/core/ButtonNames.h"
#include "game/entity/EntityStrength.h"
#include "game/input/ButtonTap.h"
#include "tests/engine/gl/TestWindow.h"
#include "tests/game/ui/UiGameFixture.h"

#include <cstdio>
#include <cstdlib>

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
namespace fs = std::filesystem;

Vector2 ViewSize() {
    int width = 360, height = 640;
    if (const char* size = std::getenv("BENDRUN_VIEW_SIZE")) std::sscanf(size, "%dx%d", &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

class PlayView : public gametest::UiGameFixture {
protected:
    void SetUp() override {
        UiGameFixture::SetUp();
        fs::copy(BENDRUN_DATA_DIR, root / "data",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        Start();
        std::string error;
        const Vector2 size = ViewSize();
        engine::Window* window =
            gltest::SharedWindow(static_cast<int>(size.x), static_cast<int>(size.y), error);
        ASSERT_TRUE(window) << error;
        auto backend = engine::GlBackend::Create(error);
        ASSERT_TRUE(backend) << error;
        game::InstallArt(*world);
        renderer = &world->AddSystem<engine::GlRenderSystem>(*window, std::move(backend));
        width = static_cast<float>(window->drawableWidth());
        height = static_cast<float>(window->drawableHeight());
        world->Frame();
    }
    engine::Picture Shot() {
        renderer->RequestCapture();
        world->Frame();
        return *renderer->TakeCapture();
    }
    void Keep(const engine::Picture& shot, const std::string& moment) {
        const char* directory = std::getenv("BENDRUN_SHOT_DIR");
        if (!directory) return;
        std::string error;
        const std::string name = std::to_string(static_cast<int>(width)) + "x" +
                                 std::to_string(static_cast<int>(height)) + "-" + moment + ".png";
        EXPECT_TRUE(shot.WritePng(std::string(directory) + "/" + name, error)) << error;
    }
    void TapWhenOffered(std::string_view button) {
        for (int i = 0; i < 600 && !game::ButtonTap::Tap(*world, button); ++i)
            world->Frame();
        world->Frame();
    }
    void WaitForInput() {
        for (int i = 0; i < 1200 && !game::LevelPlay::InputShown(); ++i)
            world->Frame();
        ASSERT_TRUE(game::LevelPlay::InputShown());
    }
    /// A press and a sideways drag of `pixels` of a 720-pixel-wide screen (the level search's drags),
    /// not yet released.
    void PressAndDrag(int pixels) {
        const float scale = width / 720;
        pointer().InjectDown({width / 2 - static_cast<float>(pixels) * scale / 2, height * 0.4f});
        world->Frame();
        DragBy(pixels);
    }
    /// Moves the pressed pointer `pixels` further sideways.
    void DragBy(int pixels) {
        const float scale = width / 720;
        Vector2 at = pointer().position();
        const int steps = pixels == 0 ? 3 : std::max(1, std::abs(pixels) / 24);
        const Vector2 move = pixels == 0 ? Vector2(0, 20 * scale) : Vector2(pixels * scale / steps, 0);
        for (int i = 0; i < steps; ++i) {
            at += move;
            pointer().InjectMove(at);
            world->Frame();
        }
    }
    void ReleasePointer() {
        pointer().InjectUp(pointer().position());
        world->Frame();
    }
    /// A canvas element's rectangle on the screen, in picture coordinates (rows from the top).
    struct Box {
        Vector2 min, max;
        bool Contains(const Vector2& p) const {
            return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
        }
        bool Overlaps(const Box& o) const {
            return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
        }
    };
    /// By name, or by a path below a named object ("GameComplete/CoinPill").
    Box BoxOf(const std::string& path) {
        const std::size_t slash = path.find('/');
        engine::Transform* at = &Object(path.substr(0, slash)).transform();
        if (slash != std::string::npos) at = at->Find(path.substr(slash + 1));
        EXPECT_TRUE(at) << path;
        engine::GameObject& object = at->gameObject();
        engine::RectTransform& rect = *object.GetComponent<engine::RectTransform>();
        const float scale = object.GetComponentInParent<engine::Canvas>()->scaleFactor();
        const Vector3 center = rect.WorldCenter();
        const Vector2 half = rect.rect().size * scale / 2.0f;
        const Vector2 middle(center.x, height - center.y);
        return {middle - half, middle + half};
    }
    bool OnPicture(const Box& box) {
        return box.min.x >= 0 && box.min.y >= 0 && box.max.x <= width && box.max.y <= height;
    }
    Vector2 OnScreen(const Vector3& point) {
        const Vector3 at = engine::Camera::main(*world)->WorldToScreenPoint(point);
        return {at.x, height - at.y};
    }

    engine::GlRenderSystem* renderer = nullptr;
    float width = 0, height = 0;
};

TEST_F(PlayView, TheFirstLevelFromTheAimTillTheEndScreens) {
    TapWhenOffered(game::ButtonNames::StartButton);
    WaitForInput();
    world->RunRealSeconds(1.2); // the tutorial hand has come in
    Keep(Shot(), "tutorial");
    // Aiming: a bent path (the drag of the second stage's win, shown here), its end on the screen and
    // clear of the HUD; the release below is a straight run, which wins the first stage.
    PressAndDrag(180);
    const engine::Picture aiming = Shot();
    Keep(aiming, "aiming");
    const Vector2 end = OnScreen(levels()._lineRenderer->positions().back());
    EXPECT_TRUE(Box({Vector2(0), Vector2(width, height)}).Contains(end));
    EXPECT_FALSE(BoxOf("LevelProgress").Contains(end));
    EXPECT_TRUE(OnPicture(BoxOf("LevelProgress")));
    EXPECT_TRUE(OnPicture(BoxOf("StrengthMeter")));
    // The tutorial hand stays clear of the crowd's badge.
    const Vector3 badge =
        crowd()._playerControllers.at(0)->EntityStrength->_strenghtHolder->transform().position();
    EXPECT_FALSE(BoxOf("Hand").Contains(OnScreen(badge)));

    DragBy(-180);
    ReleasePointer();
    world->RunRealSeconds(1.6); // the rig has sunk to its run height
    Keep(Shot(), "run");
    // The fight: the moment the front unit meets the line.
    int deaths = 0;
    hub().OnEnemyDeathEvent.Add(this, [&deaths] { ++deaths; });
    for (int i = 0; i < 600 && deaths == 0; ++i)
        world->Frame();
    world->RunRealSeconds(0.25);
    Keep(Shot(), "fight");

    WaitForInput();
    PressAndDrag(180);
    ReleasePointer();
    for (int i = 0; i < 1800 && !Object("GameComplete").activeInHierarchy(); ++i)
        world->Frame();
    world->RunRealSeconds(1.6);
    const engine::Picture complete = Shot();
    Keep(complete, "level-complete");
    hub().OnEnemyDeathEvent.Remove(this);
    // Everything on the screen, the coin pill whole; the level label clear of the hero's badge.
    for (const char* name :
         {"GameComplete/CoinPill", "Headline", "Level", "Won", "Multiplier", "ClaimButton"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(OnPicture(BoxOf(name)));
    }
    const Vector3 hero =
        crowd()._playerControllers.at(0)->EntityStrength->_strenghtHolder->transform().position();
    EXPECT_FALSE(BoxOf("Level").Overlaps(
        Box{OnScreen(hero) - Vector2(width * 0.08f), OnScreen(hero) + Vector2(width * 0.08f)}));
    std::string factors;
    for (int i = 0; i < 7; ++i) {
        const engine::Transform* label =
            Object("Multiplier").transform().Find("Segment" + std::to_string(i) + "/Factor");
        ASSERT_TRUE(label);
        factors += label->gameObject().GetComponent<engine::Text>()->text + " ";
    }
    EXPECT_EQ(factors, "x2 x3 x4 x5 x4 x3 x2 ");
}

TEST_F(PlayView, AFailedFirstLevelEndsOnTheGameOverScreen) {
    TapWhenOffered(game::ButtonNames::StartButton);
    WaitForInput();
    PressAndDrag(-180);
    ReleasePointer();
    for (int i = 0; i < 1800 && !Object("GameOver").activeInHierarchy(); ++i)
        world->Frame();
    ASSERT_TRUE(Object("GameOver").activeInHierarchy());
    world->RunRealSeconds(2.6); // it fades in two seconds after the last unit died
    Keep(Shot(), "game-over");
    for (const char* name : {"Failed", "RetryButton"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(OnPicture(BoxOf(name)));
        EXPECT_FALSE(BoxOf(name).Overlaps(BoxOf("LevelProgress")));
    }
}

} // namespace
