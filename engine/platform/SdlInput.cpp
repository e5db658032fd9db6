/*
 * Turns queued SDL events into pointer input and into the quit, minimised and focus flags that the
 * class reports. Poll and Wait both feed Handle, which sends presses, moves and releases to the
 * world's PointerInput. Mouse and finger positions arrive in different units, so each is first
 * converted to drawable pixels.
 */
#include "engine/platform/SdlInput.h"

#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/ui/PointerInput.h"

#include <SDL.h>

namespace engine {

// The window size is raised to at least 1 so that a zero size never divides.
Vector2 SdlInput::PointerFromMouse(const Vector2& windowSize, const Vector2& drawableSize,
                                   const Vector2& mouse) {
    // The two differ on high-DPI screens.
    const Vector2 scale = drawableSize / glm::max(windowSize, Vector2(1));
    // SDL counts y downwards, so it is flipped after scaling: a 720x1280 window drawn on 1440x2560
    // pixels takes mouse (100, 200) to (200, 2160).
    return {mouse.x * scale.x, drawableSize.y - mouse.y * scale.y};
}

void SdlInput::Poll(World& world) {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        Handle(world, &event);
}

void SdlInput::Wait(World& world) {
    SDL_Event event;
    // Gives up after 250 ms without an event, so the caller gets control back even when nothing
    // happens. An event taken here has left the queue, so it is handled before Poll drains the
    // rest.
    if (SDL_WaitEventTimeout(&event, 250)) Handle(world, &event);
    Poll(world);
}

void SdlInput::Handle(World& world, const void* raw) {
    const SDL_Event& event = *static_cast<const SDL_Event*>(raw);
    PointerInput& pointer = PointerInput::Of(world);
    const float width = static_cast<float>(_window.drawableWidth());
    const float height = static_cast<float>(_window.drawableHeight());
    const auto fromMouse = [&](int x, int y) {
        const Vector2 points(static_cast<float>(_window.width()), static_cast<float>(_window.height()));
        return PointerFromMouse(points, {width, height}, {static_cast<float>(x), static_cast<float>(y)});
    };
    // SDL gives finger positions as fractions of the window from the top-left: (0.25, 0.25) on
    // 1440x2560 pixels becomes (360, 1920).
    const auto fromFinger = [&](float x, float y) { return Vector2(x * width, (1 - y) * height); };
    switch (event.type) {
    case SDL_QUIT:
        _quit = true;
        break;
    case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_ESCAPE) _quit = true;
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            _minimised = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            _minimised = false;
            break;
        // Kept apart from _minimised: a window restored without focus stays paused until focus
        // returns too.
        case SDL_WINDOWEVENT_FOCUS_LOST:
            _focused = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            _focused = true;
            break;
        default:
            break;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
            pointer.InjectDown(fromMouse(event.button.x, event.button.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
            pointer.InjectUp(fromMouse(event.button.x, event.button.y));
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID)
            pointer.InjectMove(fromMouse(event.motion.x, event.motion.y));
        break;
    case SDL_FINGERDOWN:
        // The first finger down is the pointer; others are ignored until it lifts.
        if (_finger < 0) {
            _finger = static_cast<long long>(event.tfinger.fingerId);
            pointer.InjectDown(fromFinger(event.tfinger.x, event.tfinger.y));
        }
        break;
    case SDL_FINGERMOTION:
        if (static_cast<long long>(event.tfinger.fingerId) == _finger)
            pointer.InjectMove(fromFinger(event.tfinger.x, event.tfinger.y));
        break;
    case SDL_FINGERUP:
        if (static_cast<long long>(event.tfinger.fingerId) == _finger) {
            // Frees the pointer, but a finger already resting on the screen does not take over;
            // only a new SDL_FINGERDOWN claims it.
            _finger = -1;
            pointer.InjectUp(fromFinger(event.tfinger.x, event.tfinger.y));
        }
        break;
    default:
        break;
    }
}

} // namespace engine
