#pragma once

#include <functional>

namespace engine {

/// Hands the frame loop to the browser: `frame` runs once per animation frame until it returns false.
/// The loop stops while the page is hidden; `onShown` runs when it is back, before the next frame. The
/// page is told once the first frame is drawn. Does not return: the caller's stack stays alive for the
/// frames.
[[noreturn]] void RunBrowserLoop(std::function<bool()> frame, std::function<void()> onShown);

} // namespace engine
