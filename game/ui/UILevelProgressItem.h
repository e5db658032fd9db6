#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"

namespace game {

/// One stage dot of the progress bar: hidden (scale 0) when made, middle size while its stage is
/// played, full size once it is complete.
class UILevelProgressItem : public engine::Component {
public:
    engine::Handle<engine::RectTransform> _rect;

    /// Grows to 0.7 over 0.2 s, out-back.
    void SetActive();
    /// Grows to 1 over 0.2 s.
    void SetComplete();

    void Awake() override;
};

} // namespace game
