#pragma once

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "engine/platform/AnalyticsSdk.h"
#include "game/core/GameInstances.h"
#include "game/core/LevelStatus.h"

#include <string>

namespace game {

/// The game's front to the social network SDK (initialised and told of the app's activation at
/// creation) and the analytics SDK (initialised at creation; receives progression and design events).
/// Each level's start, completion and failure is reported, with the 1-based level number and the coins
/// collected so far.
class AnalyticsManager : public engine::Component {
public:
    /// The front created last.
    static inline GameInstance<AnalyticsManager> Instance;

    void LevelEvent(LevelStatus levelStatus, const std::string& level, const std::string& score);
    /// A design event "button_click:<buttonName>".
    void ButtonEvent(const std::string& buttonName);
    void LogEvent(const std::string& eventName, const std::string& eventData);

    void Awake() override;
    void Start() override;

private:
    engine::Connections _hubEvents;
    void InitializeSocialSdk();
    void InitializeAnalyticsSdk();
    void InitCallback();
    void OnHideGame(bool isGameShown);
    void OnTrackingAuthorization(engine::AnalyticsSdk::TrackingStatus status);
    static engine::AnalyticsSdk::ProgressionStatus GetLevelStatus(LevelStatus levelStatus);
    void SendProgressionEvent(LevelStatus levelStatus, const std::string& level, const std::string& score);
    void SendDesignEvent(const std::string& eventName, const std::string& eventData);

    void ReportLevel(LevelStatus levelStatus);
    void OnGameStart();
    void OnGameComplete();
    void OnGameOver();
};

} // namespace game
