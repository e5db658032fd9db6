/*
 * Checks which calls AnalyticsManager makes on the analytics and social SDK services by comparing
 * the calls those services record with expected sequences. Most tests use the fixture's world,
 * while one builds its own to choose the SDK settings first; the manager is then driven directly
 * or through hub events. The record grows from start-up on, so a test interested in later calls
 * notes its size and compares only the tail. Whole lists are compared, so an extra or reordered
 * call fails too.
 */
#include "game/core/AnalyticsManager.h"
#include "engine/platform/AnalyticsSdk.h"
#include "engine/platform/SocialSdk.h"
#include "tests/game/GameFixture.h"

namespace {

using engine::AnalyticsSdk;
using Call = engine::AnalyticsSdk::Call;
using game::AnalyticsManager;
using game::LevelStatus;
using gametest::GameFixture;

class AnalyticsManagerTest : public GameFixture {
protected:
    AnalyticsSdk& sdk() { return world->Service<AnalyticsSdk>(); }
    std::vector<Call> CallsSince(std::size_t from) {
        // The start index must not exceed the present number of calls; when it equals that number,
        // the result is an empty list.
        return std::vector<Call>(sdk().calls().begin() + static_cast<std::ptrdiff_t>(from),
                                 sdk().calls().end());
    }
};

TEST_F(AnalyticsManagerTest, StartUpInitialisesBothSdksAndLogsTheSocialSteps) {
    Open();
    EXPECT_EQ(sdk().calls(), (std::vector<Call>{{"Initialize", {}}}));
    EXPECT_EQ(world->Service<engine::SocialSdk>().calls(), (std::vector<std::string>{"Init", "ActivateApp"}));
    EXPECT_TRUE(log().Contains("Initializing the social SDK"));
    EXPECT_TRUE(log().Contains("Signal an app activation App Event"));
    EXPECT_TRUE(log().Contains("Continuing with the social SDK"));
    world->Service<engine::SocialSdk>().ShowGame(false);
    EXPECT_TRUE(log().Contains("Is game shown: false"));

    // A second front finds the social SDK initialised and only reports the activation.
    world->CreateGameObject("Second").AddComponent<AnalyticsManager>();
    EXPECT_TRUE(log().Contains("Already initialized, signal an app activation App Event"));
    // Instance refers to the component created last, not to the first one.
    EXPECT_EQ(AnalyticsManager::Instance->gameObject().name, "Second");
}

TEST_F(AnalyticsManagerTest, TheTrackingPromptComesFirstOnlyOnTheIPhone) {
    // The world is built by hand instead of with Open(), so that the settings below are in place
    // before the component is added and makes its start-up calls.
    world = std::make_unique<engine::World>();
    auto& sdkFront = world->AddService<AnalyticsSdk>();
    auto& social = world->AddService<engine::SocialSdk>();
    social.initSucceeds = false;
    sdkFront.platform = engine::Platform::IPhone;
    sdkFront.trackingAnswer = AnalyticsSdk::TrackingStatus::Denied;
    world->CreateGameObject("Analytics").AddComponent<AnalyticsManager>();
    // The prompt has to be answered before Initialize, and a denied answer doesn't hold Initialize
    // back.
    EXPECT_EQ(sdkFront.calls(),
              (std::vector<Call>{{"RequestTrackingAuthorization", {}}, {"Initialize", {}}}));
    EXPECT_TRUE(log().Contains("Denied"));
    EXPECT_TRUE(log().Contains("Failed to initialize the social SDK"));
}

TEST_F(AnalyticsManagerTest, EventsMapToProgressionAndDesignCalls) {
    Open();
    AnalyticsManager& front = *AnalyticsManager::Instance;
    const std::size_t before = sdk().calls().size();
    front.ButtonEvent("");
    front.ButtonEvent("retry");
    front.LogEvent("shop", "strength");
    // An empty last argument is left out of a progression event, whereas the design event above
    // keeps its empty part as "button_click:".
    front.LevelEvent(LevelStatus::COMPLETE, "3", "");
    front.LevelEvent(LevelStatus::COMPLETE, "3", "120");
    front.LevelEvent(LevelStatus::FAIL, "2", "");
    // The value 3 matches no handled status and sends nothing, so these seven calls leave six
    // entries.
    front.LevelEvent(static_cast<LevelStatus>(3), "3", "120");
    EXPECT_EQ(CallsSince(before), (std::vector<Call>{{"AddDesignEvent", {"button_click:"}},
                                                     {"AddDesignEvent", {"button_click:retry"}},
                                                     {"AddDesignEvent", {"shop:strength"}},
                                                     {"AddProgressionEvent", {"Complete", "3"}},
                                                     {"AddProgressionEvent", {"Complete", "3", "120"}},
                                                     {"AddProgressionEvent", {"Fail", "2"}}}));
}

TEST_F(AnalyticsManagerTest, LevelsReportTheirStartCompletionAndFailure) {
    Start();
    const std::size_t before = sdk().calls().size();
    hub().OnGameStartEvent.Raise();
    // One death adds 5 collected coins. Completion reports them, and so does the later failure,
    // because finishing the run doesn't clear the count.
    hub().OnEnemyDeathEvent.Raise();
    FinishRun();
    hub().OnGameOverEvent.Raise();
    // The completion names the level just played, before the index advances.
    EXPECT_EQ(CallsSince(before), (std::vector<Call>{{"AddProgressionEvent", {"Start", "1", "0"}},
                                                     {"AddProgressionEvent", {"Complete", "1", "5"}},
                                                     {"AddProgressionEvent", {"Fail", "2", "5"}}}));
}

} // namespace
