/*
 * Records Init and ActivateApp by name and runs callbacks before returning.
 */
#include "engine/platform/SocialSdk.h"

namespace engine {

void SocialSdk::Init(const std::function<void()>& onInitComplete, std::function<void(bool)> onHideGame) {
    _calls.push_back("Init");
    _initialized = initSucceeds;
    _onHideGame = std::move(onHideGame);
    // Runs even when initialisation failed, so the callback must check isInitialized().
    if (onInitComplete) onInitComplete();
}

void SocialSdk::ActivateApp() {
    _calls.push_back("ActivateApp");
}

void SocialSdk::ShowGame(bool isGameShown) {
    if (_onHideGame) _onHideGame(isGameShown);
}

} // namespace engine
