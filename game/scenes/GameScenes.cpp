#include "game/scenes/GameScenes.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/AnalyticsSdk.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/SaveStore.h"
#include "engine/platform/SocialSdk.h"
#include "engine/platform/TimeEffectsManager.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/Palette.h"
#include "game/art/StageArt.h"
#include "game/audio/GameSounds.h"
#include "game/camera/CameraController.h"
#include "game/core/AnalyticsManager.h"
#include "game/core/CommonStuffs.h"
#include "game/core/DataError.h"
#include "game/core/DelayAction.h"
#include "game/core/GameData.h"
#include "game/core/GameFlowManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameSettings.h"
#include "game/core/LevelEntity.h"
#include "game/core/LevelManager.h"
#include "game/core/Utility.h"
#include "game/core/VibrationManager.h"
#include "game/crowd/PlayerManager.h"
#include "game/input/InputManager.h"
#include "game/observers/GameSoundCues.h"
#include "game/observers/GameTrace.h"
#include "game/scenes/ContentWatch.h"
#include "game/scenes/LevelFile.h"
#include "game/scenes/LevelScene.h"
#include "game/scenes/MainScreens.h"
#include "game/scenes/PlaySetup.h"
#include "game/ui/UIGameplay.h"
#include "game/ui/UIMainMenu.h"

#include <map>

namespace game {

namespace {

using engine::GameObject;

void SetExecutionOrders(engine::World& world) {
    // The game manager loads the save before the hub copies the strength; the trace subscribes before
    // the hub so its lines follow the order of raising; the level manager starts after every listener
    // of the level events has subscribed, and its move-complete and game-complete handlers run last.
    // The main camera is listed before the rig and the input hub look it up at their creation.
    world.SetExecutionOrder<GameManager>(-100);
    world.SetExecutionOrder<engine::Camera>(-95);
    world.SetExecutionOrder<GameTrace>(-90);
    world.SetExecutionOrder<GameFlowManager>(-80);
    world.SetExecutionOrder<LevelManager>(100);
}

/// A line across the top of the screen, over every screen, where a level file's problem shows.
void BuildContentBanner(engine::Scene& scene, ContentWatch& watch) {
    GameObject& bannerObject = scene.CreateGameObject("ContentProblem");
    bannerObject.AddComponent<engine::Canvas>().sortingOrder = 101;
    GameObject& line = scene.world().CreateGameObject("Text", &bannerObject.transform());
    engine::RectTransform& rect = line.AddComponent<engine::RectTransform>();
    rect.anchorMin = engine::Vector2(0.02f, 0.78f);
    rect.anchorMax = engine::Vector2(0.98f, 0.9f);
    rect.sizeDelta = engine::Vector2(0);
    engine::Text& text = line.AddComponent<engine::Text>();
    text.fontSize = 26;
    text.color = palette::ProblemText;
    text.raycastTarget = false;
    watch.banner = &text;
}

void BuildMainScene(engine::Scene& scene, GameData& data, const GameConfig& config) {
    engine::World& world = scene.world();

    GameObject& managerObject = scene.CreateGameObject("GameManager");
    GameManager& manager = managerObject.AddComponent<GameManager>();
    manager.GameData = &data;
    manager.timeEffectsManager = &managerObject.AddComponent<engine::TimeEffectsManager>();

    GameObject& hubObject = scene.CreateGameObject("GameFlowManager");
    GameFlowManager& hub = hubObject.AddComponent<GameFlowManager>();

    GameObject& levelObject = scene.CreateGameObject("LevelManager");
    LevelManager& levels = levelObject.AddComponent<LevelManager>();
    levels.pathMaterial = std::make_shared<engine::Material>("Path");
    levels.pathMaterial->AddTexture(engine::Material::MainTexture);
    DressPathMaterial(*levels.pathMaterial);
    GameObject& line = world.CreateGameObject("PathLine", &levelObject.transform());
    engine::LineRenderer& lineRenderer = line.AddComponent<engine::LineRenderer>();
    lineRenderer.material = levels.pathMaterial;
    lineRenderer.width = 1.5f;
    lineRenderer.SetEnabled(false);
    levels._lineRenderer = &lineRenderer;

    const PlayObjects play = BuildPlayObjects(scene, data);
    engine::Canvas& canvas =
        BuildScreens(scene, play.input ? play.input->_inputDetector.Get() : nullptr, config.debugPanel);
    BuildEnvironment(scene);

    if (config.trace) {
        GameTrace& trace = scene.CreateGameObject("GameTrace").AddComponent<GameTrace>();
        trace.output = config.trace;
        trace.every = config.traceEvery;
        trace.hub = &hub;
        trace.levelManager = &levels;
        trace.input = play.input;
        trace.crowd = play.crowd;
        trace.canvas = &canvas;
    }

    GameSoundCues& sounds = scene.CreateGameObject("GameSoundCues").AddComponent<GameSoundCues>();
    sounds.hub = &hub;
    sounds.input = play.input;
    sounds.crowd = play.crowd;
    sounds.canvas = &canvas;

    scene.CreateGameObject("DelayAction").AddComponent<DelayAction>();
    scene.CreateGameObject("Utility").AddComponent<Utility>();

    GameObject& fadeObject = scene.CreateGameObject("CommonStuffs");
    CommonStuffs& fade = fadeObject.AddComponent<CommonStuffs>();
    GameObject& overlay = world.CreateGameObject("FadeImage", &fadeObject.transform());
    engine::RectTransform& rect = overlay.AddComponent<engine::RectTransform>();
    rect.anchorMin = engine::Vector2(0);
    rect.anchorMax = engine::Vector2(1);
    rect.sizeDelta = engine::Vector2(0);
    fade.fadeImg = &overlay.AddComponent<engine::Image>();
    // The fade lies over every screen on a canvas of its own, and never takes taps.
    fade.fadeImg->raycastTarget = false;
    fade.fadeImg->color = palette::Alpha(palette::Fade, 0);
    fadeObject.AddComponent<engine::Canvas>().sortingOrder = 100;

    scene.CreateGameObject("VibrationManager").AddComponent<VibrationManager>();
    scene.CreateGameObject("AnalyticsManager").AddComponent<AnalyticsManager>();
    if (config.watch) BuildContentBanner(scene, *config.watch);
}

} // namespace

bool CheckLevelFiles(const GameData& data, const std::filesystem::path& dataRoot, std::string& error) {
    for (const LevelData& level : data.Levels) {
        try {
            LevelFile::Load(dataRoot / "levels" / (level.name + ".json"));
        } catch (const DataError& failure) {
            error = failure.what();
            return false;
        }
    }
    return true;
}

GameData* SetUpGame(engine::World& world, const GameConfig& config, std::string& error) {
    // The game's instance values belong to this world; the game data subscribes to them as it is read.
    GameInstances::Of(world);
    std::unique_ptr<GameData> asset = GameData::LoadAsset(config.dataRoot / "game_data.json", error);
    if (!asset) return nullptr;

    // Registered before the game data, which saves into the store until its own end.
    auto& store = world.AddService<engine::SaveStore>(config.saveDirectory, world.Service<engine::Log>());
    auto& haptics = world.AddService<engine::Haptics>(world.time);
    // Every sound is made now, so playing one during play only starts a voice.
    auto& mixer = world.AddService<engine::AudioMixer>();
    world.AddService<GameSounds>(mixer, world.time);
    world.AddService<GameSettings>(store, world.log, &mixer, &haptics).Load();
    world.AddService<engine::AnalyticsSdk>();
    world.AddService<engine::SocialSdk>();
    GameData& data = world.AdoptService(std::move(asset));
    data.Bind(store, world.log, &world.scenes());
    SetExecutionOrders(world);

    world.scenes().Register(MainSceneName,
                            [&data, config](engine::Scene& scene) { BuildMainScene(scene, data, config); });
    // The game data has checked that the level scenes take the build positions 1, 2, 3, ...
    std::map<int, std::string> byBuildIndex;
    for (const LevelData& level : data.Levels)
        byBuildIndex.emplace(level.levelIndex, level.name);
    for (const auto& entry : byBuildIndex) {
        // A copy, not the structured binding: clang 14 (the web and fuzz builds) cannot capture those.
        const std::string name = entry.second;
        const std::filesystem::path file = config.dataRoot / "levels" / (name + ".json");
        ContentWatch* watch = config.watch;
        // Clang 14 cannot capture a structured binding by name, only through an initialiser.
        world.scenes().Register(name, [file, watch, name = name](engine::Scene& scene) {
            BuildLevelScene(scene, watch ? watch->Read(name) : LevelFile::Load(file));
        });
    }
    return &data;
}

} // namespace game
