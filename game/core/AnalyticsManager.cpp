/*
 * Forwards level progress and design events to the analytics SDK and signals app activation to the
 * social SDK. Awake sets up both; Start subscribes to the game flow hub, whose start, complete and
 * game-over events go through ReportLevel, LevelEvent and SendProgressionEvent. The SDKs are world
 * services looked up again at each use, so in a world without one the call is dropped.
 */
#include "game/core/AnalyticsManager.h"

#include "engine/core/World.h"
#include "engine/platform/SocialSdk.h"
#include "game/core/GameFlowManager.h"
#include "game/core/GameManager.h"

namespace game {

using engine::AnalyticsSdk;

void AnalyticsManager::Awake() {
    Instance = this;
    InitializeSocialSdk();
    InitializeAnalyticsSdk();
}

void AnalyticsManager::Start() {
    // The hub is looked up only here, so with none alive at this point its events never reach this
    // component.
    if (GameFlowManager* hub = GameFlowManager::instance.Get()) {
        _hubEvents += hub->OnGameStartEvent.Add(this, &AnalyticsManager::OnGameStart);
        _hubEvents += hub->OnGameCompleteEvent.Add(this, &AnalyticsManager::OnGameComplete);
        _hubEvents += hub->OnGameOverEvent.Add(this, &AnalyticsManager::OnGameOver);
    }
}

void AnalyticsManager::InitializeSocialSdk() {
    auto* social = world().FindService<engine::SocialSdk>();
    if (!social) return;
    // An SDK that is already running is not initialised a second time; only the activation is
    // signalled, which otherwise happens in InitCallback.
    if (social->isInitialized()) {
        world().log.Info("Already initialized, signal an app activation App Event");
        social->ActivateApp();
        return;
    }
    world().log.Info("Initializing the social SDK");
    // The callbacks hold a handle instead of `this`, so one that arrives after the component is
    // destroyed does nothing.
    engine::Handle<AnalyticsManager> self(this);
    social->Init(
        [self] {
            if (self) self->InitCallback();
        },
        [self](bool isGameShown) {
            if (self) self->OnHideGame(isGameShown);
        });
}

void AnalyticsManager::InitCallback() {
    auto* social = world().FindService<engine::SocialSdk>();
    if (social && social->isInitialized()) {
        world().log.Info("Signal an app activation App Event");
        social->ActivateApp();
        world().log.Info("Continuing with the social SDK");
    } else {
        world().log.Info("Failed to initialize the social SDK");
    }
}

void AnalyticsManager::OnHideGame(bool isGameShown) {
    world().log.Info(std::string("Is game shown: ") + (isGameShown ? "true" : "false"));
}

void AnalyticsManager::InitializeAnalyticsSdk() {
    auto* analytics = world().FindService<AnalyticsSdk>();
    if (!analytics) return;
    // On iPhone the tracking request goes first and Initialize waits for its answer in
    // OnTrackingAuthorization; elsewhere it runs at once.
    if (analytics->platform == engine::Platform::IPhone) {
        engine::Handle<AnalyticsManager> self(this);
        analytics->RequestTrackingAuthorization([self](AnalyticsSdk::TrackingStatus status) {
            if (self) self->OnTrackingAuthorization(status);
        });
    } else {
        analytics->Initialize();
    }
}

void AnalyticsManager::OnTrackingAuthorization(AnalyticsSdk::TrackingStatus status) {
    world().log.Info(engine::ToString(status));
    // The status is only logged: the SDK is initialised whatever the answer was.
    if (auto* analytics = world().FindService<AnalyticsSdk>()) analytics->Initialize();
}

AnalyticsSdk::ProgressionStatus AnalyticsManager::GetLevelStatus(LevelStatus levelStatus) {
    switch (levelStatus) {
    case LevelStatus::FAIL:
        return AnalyticsSdk::ProgressionStatus::Fail;
    case LevelStatus::START:
        return AnalyticsSdk::ProgressionStatus::Start;
    case LevelStatus::COMPLETE:
        return AnalyticsSdk::ProgressionStatus::Complete;
    }
    // Reached only by a value that is none of the three named statuses, such as one made by a
    // cast.
    return AnalyticsSdk::ProgressionStatus::Undefined;
}

void AnalyticsManager::LevelEvent(LevelStatus levelStatus, const std::string& level,
                                  const std::string& score) {
    SendProgressionEvent(levelStatus, level, score);
}

void AnalyticsManager::ButtonEvent(const std::string& buttonName) {
    SendDesignEvent("button_click", buttonName);
}

void AnalyticsManager::LogEvent(const std::string& eventName, const std::string& eventData) {
    SendDesignEvent(eventName, eventData);
}

void AnalyticsManager::SendProgressionEvent(LevelStatus levelStatus, const std::string& level,
                                            const std::string& score) {
    const auto value = static_cast<int32_t>(levelStatus);
    // A status numbered outside 0 to 2 is dropped here, before it could be sent as Undefined.
    if (value < 0 || value > 2) return;
    auto* analytics = world().FindService<AnalyticsSdk>();
    if (!analytics) return;
    // An empty score selects the overload without one. ReportLevel always passes a number as text,
    // so only other callers of LevelEvent can take this path.
    if (score.empty())
        analytics->AddProgressionEvent(GetLevelStatus(levelStatus), level);
    else
        analytics->AddProgressionEvent(GetLevelStatus(levelStatus), level, score);
}

void AnalyticsManager::SendDesignEvent(const std::string& eventName, const std::string& eventData) {
    // ButtonEvent("StartButton") arrives here as two parts and is sent as
    // "button_click:StartButton".
    if (auto* analytics = world().FindService<AnalyticsSdk>())
        analytics->AddDesignEvent(eventName + ":" + eventData);
}

void AnalyticsManager::ReportLevel(LevelStatus levelStatus) {
    // The level number comes from the game data and the coins from the flow manager, so nothing is
    // reported unless both are alive.
    if (!GameManager::instance || !GameFlowManager::instance) return;
    const int levelNumber = GameManager::GetGameData().currentLevelIndex + 1;
    LevelEvent(levelStatus, std::to_string(levelNumber),
               std::to_string(GameFlowManager::instance->collectedCoin));
}

void AnalyticsManager::OnGameStart() {
    ReportLevel(LevelStatus::START);
}

void AnalyticsManager::OnGameComplete() {
    ReportLevel(LevelStatus::COMPLETE);
}

void AnalyticsManager::OnGameOver() {
    ReportLevel(LevelStatus::FAIL);
}

} // namespace game
