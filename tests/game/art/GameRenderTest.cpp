#include "engine/gl/GlBackend.h"
#include "engine/gl/GlRenderSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/art/ArtLibrary.h"
#include "game/core/CommonStuffs.h"
#include "game/core/LevelEntity.h"
#include "game/core/LevelManager.h"
#include "game/core/StageEntity.h"
#include "game/enemies/EnemyEntity.h"
#include "game/enemies/PureRagdoll.h"
#include "game/enemies/RagdollSpawner.h"
#include "game/entity/EntityStrength.h"
#include "game/ui/UIMultiplier.h"
#include "tests/engine/gl/TestWindow.h"
#include "tests/game/ui/UiGameFixture.h"

namespace {

using engine::Color;
using engine::Vector3;

constexpr int Width = 360;
constexpr int Height = 640;

/// The real game drawn offscreen at half the portrait size, with its art.
class GameRenderTest : public gametest::UiGameFixture {
protected:
    void Draw() {
        std::string error;
        engine::Window* window = gltest::SharedWindow(Width, Height, error);
        ASSERT_TRUE(window) << error;
        auto backend = engine::GlBackend::Create(error);
        ASSERT_TRUE(backend) << error;
        game::InstallArt(*world);
        renderer = &world->AddSystem<engine::GlRenderSystem>(*window, std::move(backend));
    }
    engine::Picture Shot() {
        renderer->RequestCapture();
        world->Frame();
        return *renderer->TakeCapture();
    }
    /// Starts play as a player does, with a tap on the menu's start button once it takes taps, and waits
    /// out the camera's intro move.
    void TapStart() {
        RunUntil(1.2);
        Tap("StartButton");
        RunFor(0.6);
    }
    /// Where a world point shows in a shot (picture rows run from the top).
    static engine::Vector2 OnScreen(engine::World& world, const Vector3& point) {
        const Vector3 screen = engine::Camera::main(world)->WorldToScreenPoint(point);
        return {screen.x, static_cast<float>(Height) - 1 - screen.y};
    }
    static Color At(const engine::Picture& shot, const engine::Vector2& at) {
        return shot.GetPixel(static_cast<int>(at.x), static_cast<int>(at.y));
    }
    /// With BENDRUN_SHOT_DIR set, keeps a shot there as NAME.png (how the README's pictures are made).
    static void Keep(const engine::Picture& shot, const std::string& name) {
        const char* directory = std::getenv("BENDRUN_SHOT_DIR");
        if (!directory) return;
        std::string error;
        EXPECT_TRUE(shot.WritePng(std::string(directory) + "/" + name + ".png", error)) << error;
    }
    /// A canvas element by its name, or by a path below a named object ("FreeCoinButton/Price").
    engine::RectTransform& Element(const std::string& path) {
        const std::size_t slash = path.find('/');
        engine::Transform* at = &Object(path.substr(0, slash)).transform();
        if (slash != std::string::npos) at = at->Find(path.substr(slash + 1));
        EXPECT_TRUE(at) << path;
        return *at->gameObject().GetComponent<engine::RectTransform>();
    }
    /// Where the centre of a canvas element shows in a shot.
    engine::Vector2 CenterOf(const std::string& name) {
        const Vector3 center = Element(name).WorldCenter();
        return {center.x, static_cast<float>(Height) - 1 - center.y};
    }
    /// A canvas element's size on screen (the canvas is laid out for 720x1280).
    engine::Vector2 SizeOf(const std::string& name) {
        return Element(name).rect().size * (static_cast<float>(Width) / 720);
    }
    /// Whether two canvas elements' rectangles share any pixel on screen.
    bool Overlap(const std::string& a, const std::string& b) {
        const engine::Vector2 gap = glm::abs(CenterOf(a) - CenterOf(b)) - (SizeOf(a) + SizeOf(b)) / 2.0f;
        return gap.x < 0 && gap.y < 0;
    }
    /// The share of a canvas element's pixels that are near white (its text, where it has one).
    float WhiteShare(const engine::Picture& shot, const std::string& name) {
        const engine::Vector2 half = SizeOf(name) / 2.0f;
        const engine::Vector2 center = CenterOf(name);
        int white = 0, all = 0;
        for (float y = -half.y; y < half.y; y += 1)
            for (float x = -half.x; x < half.x; x += 1, ++all) {
                const Color pixel = At(shot, center + engine::Vector2(x, y));
                white += glm::min(pixel.x, glm::min(pixel.y, pixel.z)) > 0.92f ? 1 : 0;
            }
        return static_cast<float>(white) / static_cast<float>(all);
    }
    static float Distance(const Color& a, const Color& b) { return glm::length(Vector3(a) - Vector3(b)); }

    engine::GlRenderSystem* renderer = nullptr;
};

TEST_F(GameRenderTest, TheBadgeShowsTheGradientColourOfItsUnitsStrength) {
    StartLevel();
    Draw();
    world->RunRealSeconds(1.5); // the camera settles on the menu pose
    game::EntityStrength& badge = *crowd()._playerControllers.at(0)->EntityStrength;
    const engine::Picture shot = Shot();
    Keep(shot, "menu-pose");
    // Beside the number, on the plate.
    engine::Transform& plate = badge._strengthBG->transform();
    const Vector3 beside = plate.position() + plate.right() * 0.3f;
    const Color expected = data->strengthColor.Evaluate(static_cast<float>(badge.strength) / 100);
    EXPECT_LT(Distance(At(shot, OnScreen(*world, beside)), expected), 0.08f) << "strength " << badge.strength;
    // The body takes the same colour, shaded.
    const Color body = At(shot, OnScreen(*world, badge.transform().position() + Vector3(0, 1.2f, 0)));
    EXPECT_GT(body.y, body.z + 0.2f);
}

TEST_F(GameRenderTest, AUnitAddedByAPickupDrawsInItsColourWithItsNumberFromItsFirstFrame) {
    StartLevel();
    Draw();
    TapStart();
    world->RunRealSeconds(1);
    hub().OnPlayerPickupEvent.Raise(2);
    // The frame of each addition: the new unit's badge already shows the number, its body its colour.
    std::size_t units = crowd()._playerControllers.size();
    int checked = 0;
    for (int frame = 0; frame < 20 && checked < 2; ++frame) {
        const engine::Picture shot = Shot();
        if (crowd()._playerControllers.size() == units) continue;
        units = crowd()._playerControllers.size();
        ++checked;
        game::EntityStrength& added = *crowd()._playerControllers.back()->EntityStrength;
        EXPECT_EQ(added._strengthText->text, std::to_string(hub().currentStrength));
        const Color expected = data->strengthColor.Evaluate(static_cast<float>(added.strength) / 100);
        EXPECT_LT(Distance(added._strengthBG->color, expected), 0.01f);
        // Wherever the clone covers a pixel, it is not the template's white.
        const engine::Vector2 at = OnScreen(*world, added.transform().position() + Vector3(0, 1.0f, 0));
        for (float dy = -6; dy <= 6; dy += 3) {
            const Color pixel = At(shot, at + engine::Vector2(0, dy));
            EXPECT_LT(glm::min(pixel.x, glm::min(pixel.y, pixel.z)), 0.8f)
                << "frame " << frame << " dy " << dy;
        }
    }
    EXPECT_EQ(checked, 2);
}

TEST_F(GameRenderTest, PointerDownShowsThePathLineAheadOfTheCrowd) {
    StartLevel();
    Draw();
    TapStart();
    world->RunRealSeconds(1);
    const Vector3 ahead(0, 0.05f, -9);
    const engine::Picture before = Shot();
    const engine::Vector2 at = OnScreen(*world, ahead);
    pointer().InjectDown({Width / 2.0f, Height / 2.0f});
    world->Frame();
    ASSERT_TRUE(levels()._lineRenderer->isVisible());
    const engine::Picture after = Shot();
    Keep(after, "path-line");
    // The band stands clear of the pale road under it, and bluer; beside the road nothing changes.
    const Color road = At(before, at), path = At(after, at);
    EXPECT_GT(Distance(path, road), 0.15f);
    EXPECT_GT(path.z - path.x, road.z - road.x + 0.1f);
    const engine::Vector2 side = OnScreen(*world, Vector3(4, 0.05f, -9));
    EXPECT_LT(Distance(At(before, side), At(after, side)), 0.02f);
}

TEST_F(GameRenderTest, TheWhiteFadeCoversTheScreenDuringAReload) {
    StartLevel();
    Draw();
    world->RunRealSeconds(1.5);
    const engine::Vector2 unit = OnScreen(*world, Vector3(0, 1.2f, 0));
    const Color before = At(Shot(), unit);
    levels().RestartLevel();
    // The fade to white takes 0.2 s; the level comes back behind it while it fades away over 0.6 s.
    world->RunRealSeconds(0.18);
    const engine::Picture shot = Shot();
    for (const engine::Vector2 at : {engine::Vector2(5, 5), unit, engine::Vector2(Width - 5, Height - 5)})
        EXPECT_GT(glm::min(At(shot, at).x, glm::min(At(shot, at).y, At(shot, at).z)), 0.9f);
    world->RunRealSeconds(1.5);
    EXPECT_LT(Distance(At(Shot(), unit), before), 0.05f) << "the fade has gone and the unit is back";
}

TEST_F(GameRenderTest, AnEnemyBrokenOutOfItsLineFliesOffAsARagdoll) {
    Write("data/levels/One.json", R"({ "stages": [ { "path": { "resolution": 4, "midSpeed": 1,
        "midRangeX": 2, "midDistance": 5, "endSpeed": 1, "endRangeX": 2, "endDistance": 10 },
        "enemyLines": [ { "position": [0, 0, -8], "spawnOffset": 1.5, "count": 3, "strength": 10 } ] } ] })");
    Start();
    Draw();
    TapStart();
    world->RunRealSeconds(1.5);
    auto& line = *game::LevelEntity::instance->stages[0]
                      ->gameObject()
                      .GetComponentsInChildren<game::RagdollSpawner>()[0];
    game::PureRagdoll& enemy = *line._pureRagdollList[1];
    engine::Transform& hip = enemy._hipRigidbody->transform();
    const Vector3 stood = hip.position();
    const engine::Picture standing = Shot();
    Keep(standing, "enemy-line");
    hub().currentStrength = 50;
    enemy.EnemyEntity->ReduceStrength(10);
    // Caught in the air, a unit or more away from where it stood and still in view.
    const auto inView = [&](const Vector3& point) {
        const engine::Vector2 at = OnScreen(*world, point);
        return at.x > 10 && at.y > 10 && at.x < Width - 10 && at.y < Height - 10;
    };
    for (int frame = 0; frame < 30 && glm::length(hip.position() - stood) < 1; ++frame)
        world->Frame();
    const Vector3 flying = hip.position();
    ASSERT_GT(glm::length(flying - stood), 1.0f) << "out of its line";
    ASSERT_TRUE(inView(flying));
    const engine::Picture thrown = Shot();
    Keep(thrown, "ragdolls");
    // Where it stood the road shows now; where it flies its grey body does.
    EXPECT_GT(Distance(At(standing, OnScreen(*world, stood)), At(thrown, OnScreen(*world, stood))), 0.1f);
    const Color body = At(thrown, OnScreen(*world, flying));
    EXPECT_GT(Distance(body, At(standing, OnScreen(*world, flying))), 0.1f);
    EXPECT_LT(glm::abs(body.x - body.y) + glm::abs(body.y - body.z), 0.08f) << "dead enemies are grey";
}

TEST_F(GameRenderTest, EnemiesWearTheirOwnDarkOutfitWhateverTheirStrengthColour) {
    // An enemy as strong as the unit has its colour: the outfit still tells them apart.
    Write("data/levels/One.json", R"({ "stages": [ { "path": { "resolution": 4, "midSpeed": 1,
        "midRangeX": 2, "midDistance": 5, "endSpeed": 1, "endRangeX": 2, "endDistance": 10 },
        "enemyLines": [ { "position": [0, 0, -8], "spawnOffset": 1.5, "count": 3, "strength": 5 } ] } ] })");
    Start();
    Draw();
    TapStart();
    world->RunRealSeconds(1.5);
    const engine::Picture shot = Shot();
    Keep(shot, "teams");
    auto& line = *game::LevelEntity::instance->stages[0]
                      ->gameObject()
                      .GetComponentsInChildren<game::RagdollSpawner>()[0];
    const Vector3 enemy = line._pureRagdollList[1]->_hipRigidbody->transform().position();
    const Vector3 unit = crowd()._playerControllers.at(0)->transform().position();
    // Down the middle of each body, from the feet to the top of the head, through the legs: the enemy's
    // boots, trousers and helmet are dark, the unit is its strength colour all the way.
    const auto darkShare = [&](const Vector3& feet, float height) {
        int dark = 0, all = 0;
        for (float y = 0.15f; y < height; y += 0.05f)
            for (const float x : {-0.1f, 0.1f}) {
                const Color pixel = At(shot, OnScreen(*world, feet + Vector3(x, y, 0)));
                dark += glm::max(pixel.x, glm::max(pixel.y, pixel.z)) < 0.3f ? 1 : 0;
                ++all;
            }
        return static_cast<float>(dark) / static_cast<float>(all);
    };
    EXPECT_GT(darkShare(Vector3(enemy.x, 0, enemy.z), 1.9f), 0.4f);
    EXPECT_LT(darkShare(Vector3(unit.x, 0, unit.z), 1.9f), 0.1f);
}

TEST_F(GameRenderTest, EnemiesShowAHappyEmojiWhenThePlayerLoses) {
    Write("data/levels/One.json", R"({ "stages": [ { "path": { "resolution": 4, "midSpeed": 1,
        "midRangeX": 2, "midDistance": 5, "endSpeed": 1, "endRangeX": 2, "endDistance": 10 },
        "enemyLines": [ { "position": [-1.5, 0, -8], "spawnOffset": 1.5, "count": 3, "strength": 50 } ] } ] })");
    Start();
    Draw();
    TapStart();
    int& gameOvers = Raises(hub().OnGameOverEvent);
    crowd().MoveStart({{0, 0, 0}, {0, 0, -7}, {0, 0, -14}});
    while (gameOvers == 0 && world->time.realtimeSinceStartup() < 20)
        world->Frame();
    ASSERT_EQ(gameOvers, 1);
    RunFor(1.5); // the bubbles have popped up
    const engine::Picture shot = Shot();
    Keep(shot, "enemies-laugh");
    auto& line = *game::LevelEntity::instance->stages[0]
                      ->gameObject()
                      .GetComponentsInChildren<game::RagdollSpawner>()[0];
    for (const auto& enemy : line._pureRagdollList) {
        // The face's yellow, around the middle of the bubble.
        const engine::Vector2 at =
            OnScreen(*world, enemy->EnemyEntity->_emojiSystem->_holder->transform().position());
        int yellow = 0;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                const Color pixel = At(shot, at + engine::Vector2(dx, dy));
                yellow += pixel.x > 0.5f && pixel.y > 0.4f && pixel.z < pixel.y - 0.25f ? 1 : 0;
            }
        EXPECT_GT(yellow, 25) << "enemy " << enemy->index << " at " << at.x << ", " << at.y;
    }
}

TEST_F(GameRenderTest, TheMenuShowsItsTitleAndAGreenStartButtonUntilTheStartTap) {
    StartLevel();
    Draw();
    RunUntil(1.5);                       // the menu has faded and popped in
    const engine::Picture menu = Shot(); // the badge's shot at the same moment is kept as "menu-pose"
    // Below the caption, on the key's face.
    const engine::Vector2 face = CenterOf("StartButton") + engine::Vector2(0, SizeOf("StartButton").y * 0.3f);
    const Color button = At(menu, face);
    EXPECT_GT(button.y, button.x + 0.3f);
    EXPECT_GT(button.y, button.z + 0.3f);
    EXPECT_GT(WhiteShare(menu, "Name"), 0.05f) << "the title's letters";
    Tap("StartButton");
    RunFor(1);
    const engine::Picture play = Shot();
    EXPECT_GT(Distance(At(play, face), button), 0.2f) << "the button has gone";
    EXPECT_LT(WhiteShare(play, "Name"), 0.02f) << "and the title";
}

TEST_F(GameRenderTest, TheOffersShowTheirSignNameAndPriceAlsoWhenGreyedOut) {
    Write("save/SaveData", R"({"currentLevelIndex":0,"coinAmount":100,"currentStrengthLevel":1})");
    StartLevel();
    Draw();
    RunUntil(1.5);
    const engine::Picture affordable = Shot();
    Tap("UpgradeStrengthButton"); // spends the 100 coins: too few for the next level
    RunFor(1.5);
    const engine::Picture spent = Shot();
    // The signs' gold and skin are warm; the tiles under them (blue, purple, grey) never are.
    const auto warm = [&](const engine::Picture& shot, const std::string& name) {
        const engine::Vector2 half = SizeOf(name) / 2.0f;
        int count = 0, all = 0;
        for (float y = -half.y; y < half.y; y += 1)
            for (float x = -half.x; x < half.x; x += 1, ++all) {
                const Color pixel = At(shot, CenterOf(name) + engine::Vector2(x, y));
                count += pixel.x - pixel.z > 0.1f ? 1 : 0;
            }
        return static_cast<float>(count) / static_cast<float>(all);
    };
    // A spot of the tile's face beside the sign, and how grey it is.
    const auto greyness = [&](const engine::Picture& shot, const std::string& offer) {
        const Color face = At(shot, CenterOf(offer) + SizeOf(offer) * engine::Vector2(-0.38f, 0));
        return 1 - (glm::max(face.x, glm::max(face.y, face.z)) - glm::min(face.x, glm::min(face.y, face.z)));
    };
    const struct {
        const engine::Picture& shot;
        const char* offer;
        bool greyed;
        const char* price;
    } cases[] = {{affordable, "UpgradeStrengthButton", false, "100"},
                 {spent, "UpgradeStrengthButton", true, "400"},
                 {affordable, "FreeCoinButton", true, "FREE"},
                 {spent, "FreeCoinButton", true, "FREE"}};
    float colourful = 1;
    for (const auto& c : cases) {
        const std::string offer = c.offer;
        SCOPED_TRACE(offer + (c.greyed ? " greyed" : " affordable"));
        EXPECT_GT(warm(c.shot, offer + "/OfferIcon"), 0.1f) << "the sign";
        EXPECT_GT(WhiteShare(c.shot, offer + "/OfferName"), 0.06f) << "the name, legible";
        EXPECT_GT(WhiteShare(c.shot, offer + "/Price"), 0.05f) << "the price, large";
        if (!c.greyed)
            colourful = greyness(c.shot, offer);
        else
            EXPECT_GT(greyness(c.shot, offer), colourful + 0.2f) << "the tile is greyed out";
    }
    EXPECT_EQ(TextOf("OfferLevel"), "LV 3") << "the level that the next purchase buys";
    // The top of the screen: the coin pill, the progress row and the strength meter keep apart.
    for (const auto& [a, b] : {std::pair{"CoinPill", "StrengthMeter"},
                               {"CoinPill", "StrengthIcon"},
                               {"LevelProgress", "StrengthMeter"},
                               {"StrengthMeter", "Name"}})
        EXPECT_FALSE(Overlap(a, b)) << a << " and " << b;
}

TEST_F(GameRenderTest, TheLevelCompleteScreenShowsTheLevelAndTheMultiplierBar) {
    StartLevel();
    Draw();
    TapStart();
    for (int i = 0; i < 3; ++i)
        hub().OnEnemyDeathEvent.Raise(); // coins to multiply
    DrawPath(300, 420);
    RunUntilStopped();
    ASSERT_EQ(levels().currentStageIndex, 1) << "the level is complete";
    const engine::Picture before = Shot();
    RunFor(1.6); // the screen fades in after a second; the bar scales in and its needle runs
    const engine::Picture complete = Shot();
    EXPECT_GT(WhiteShare(complete, "Level"), 0.05f) << "LEVEL 1";
    EXPECT_LT(WhiteShare(before, "Level"), 0.02f);
    // The segments, mirrored about the middle as their factors are; the lit one is skipped.
    const game::UIMultiplier& bar = Get<game::UIMultiplier>("Multiplier");
    const auto segment = [&](int i) { return At(complete, CenterOf("Segment" + std::to_string(i))); };
    for (int i = 0; i < 3; ++i) {
        if (i == bar.currentIndex || 6 - i == bar.currentIndex) continue;
        EXPECT_LT(Distance(segment(i), segment(6 - i)), 0.05f) << "segment " << i;
        EXPECT_GT(Distance(segment(i), At(before, CenterOf("Segment" + std::to_string(i)))), 0.2f);
    }
    if (bar.currentIndex != 0 && bar.currentIndex != 3) {
        EXPECT_GT(Distance(segment(0), segment(3)), 0.3f) << "the big factor stands out";
    }
}

} // namespace
