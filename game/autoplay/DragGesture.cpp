#include "game/autoplay/DragGesture.h"

#include <algorithm>
#include <cstdlib>

namespace game {

std::vector<engine::PointerInput::PointerEvent> DragGesture::Events(int pixels) {
    using Kind = engine::PointerInput::Kind;
    engine::Vector2 at(360 - static_cast<float>(pixels) / 2, 500);
    std::vector<engine::PointerInput::PointerEvent> events{{Kind::Down, at}};
    // A straight path still needs a drag past the threshold, so it goes up the screen.
    const int steps =
        pixels == 0 ? 3 : std::max(1, static_cast<int>(static_cast<float>(std::abs(pixels)) / Step));
    const engine::Vector2 move =
        pixels == 0 ? engine::Vector2(0, 20) : engine::Vector2(static_cast<float>(pixels) / steps, 0);
    for (int i = 0; i < steps; ++i) {
        at += move;
        events.push_back({Kind::Move, at});
    }
    events.push_back({Kind::Up, at});
    return events;
}

} // namespace game
