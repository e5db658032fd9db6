#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

/// The social network SDK's front. Calls are recorded; nothing leaves the machine. Callbacks arrive on
/// the main thread, at once.
class SocialSdk {
public:
    /// Whether an initialisation succeeds.
    bool initSucceeds = true;

    bool isInitialized() const { return _initialized; }
    /// Initialises the SDK; `onInitComplete` runs when it is done, `onHideGame(isGameShown)` whenever the
    /// SDK's own screens cover or uncover the game.
    void Init(const std::function<void()>& onInitComplete, std::function<void(bool)> onHideGame);
    /// Reports that the app was activated.
    void ActivateApp();
    /// What the SDK does when its screens cover (false) or uncover (true) the game.
    void ShowGame(bool isGameShown);

    const std::vector<std::string>& calls() const { return _calls; }

private:
    std::vector<std::string> _calls;
    std::function<void(bool)> _onHideGame;
    bool _initialized = false;
};

} // namespace engine
