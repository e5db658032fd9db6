#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"

namespace game {

/// An on-screen cursor that follows the pointer and shows a pressed or a released image. It feeds nothing
/// into the game.
class MouseCursor : public engine::Component {
public:
    /// The cursor element, placed in screen pixels.
    engine::Handle<engine::RectTransform> _holderRect;
    /// Shown while the pointer is down.
    engine::Handle<engine::GameObject> _downGO;
    /// Shown while it is up.
    engine::Handle<engine::GameObject> _upGO;

    void Start() override;
    void Update() override;

private:
    void Show(bool down);
};

} // namespace game
