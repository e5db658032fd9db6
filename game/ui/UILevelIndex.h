#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace game {

/// One level number of the stage progress bar.
class UILevelIndex : public engine::Component {
public:
    engine::Handle<engine::Text> _text;

    /// Shows `index` in plain decimal.
    void SetText(int index);
};

} // namespace game
