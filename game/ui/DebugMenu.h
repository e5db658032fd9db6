#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"

namespace game {

/// A developer panel that slides into view by its own height and back, with two actions. Built only
/// into developer runs.
class DebugMenu : public engine::Component {
public:
    /// The panel; its anchoring puts it out of view at its own height.
    engine::Handle<engine::RectTransform> debugPanel;

    /// Slides the panel in over 0.2 s.
    void ShowDebugPanel();
    /// Slides it back out over 0.1 s.
    void CloseDebugPanel();
    /// Grants nothing in this design.
    void OnGetCoin();
    /// Starts the game over from its first scene; the saved record stays.
    void OnDeleteData();

    void Start() override;
};

} // namespace game
