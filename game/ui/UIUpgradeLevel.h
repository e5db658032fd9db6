#pragma once

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace game {

class GameFlowManager;

/// The strength offer's level line: the strength level that the next purchase buys ("LV 2" while the
/// stored level is 1), kept up to date at every level load and strength upgrade.
class UIUpgradeLevel : public engine::Component {
public:
    engine::Handle<engine::Text> _levelText;

    /// Shows the level after the stored one.
    void Refresh();

    void Start() override;

private:
    engine::Connections _gameEvents;
    engine::Handle<GameFlowManager> _hub;
};

} // namespace game
