/*
 * Runs the game's frame function from the browser's animation callbacks. RunBrowserLoop puts both
 * functions in one heap Loop, which RunFrame and OnVisibilityChange receive as their argument. A
 * false result or an exception cancels the loop and calls the page's onStopped hook.
 */
#include "engine/platform/web/BrowserLoop.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <exception>
#include <utility>

namespace engine {
namespace {

struct Loop {
    std::function<bool()> frame;
    std::function<void()> onShown;
    bool drawn = false;
};

void RunFrame(void* argument) {
    auto& loop = *static_cast<Loop*>(argument);
    bool goOn = false;
    // The page outlives the game: a failure ends the loop with a message instead of a stuck page.
    try {
        goOn = loop.frame();
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "bendrun: stopped by an unexpected failure: %s\n", failure.what());
    } catch (...) {
        std::fprintf(stderr, "bendrun: stopped by an unexpected failure\n");
    }
    if (!goOn) {
        emscripten_cancel_main_loop();
        EM_ASM({
            if (Module.onStopped) Module.onStopped();
        });
        return;
    }
    // Reached only after a frame returned true, so a game that stops in its first frame calls
    // onStopped without onFirstFrame.
    if (!loop.drawn) {
        loop.drawn = true;
        EM_ASM({
            if (Module.onFirstFrame) Module.onFirstFrame();
        });
    }
}

EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void* argument) {
    auto& loop = *static_cast<Loop*>(argument);
    if (event->hidden) {
        emscripten_pause_main_loop();
    } else {
        loop.onShown();
        emscripten_resume_main_loop();
    }
    return EM_FALSE;
}

} // namespace

void RunBrowserLoop(std::function<bool()> frame, std::function<void()> onShown) {
    // Lives as long as the page.
    auto* loop = new Loop{std::move(frame), std::move(onShown)};
    emscripten_set_visibilitychange_callback(loop, EM_FALSE, OnVisibilityChange);
    // Zero leaves the pace to requestAnimationFrame; the last EM_TRUE makes the call leave by a
    // JavaScript exception, so the line after it is not reached.
    emscripten_set_main_loop_arg(RunFrame, loop, 0, EM_TRUE);
    __builtin_unreachable();
}

} // namespace engine
