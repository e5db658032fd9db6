/*
 * Turns a `co_await` into a record on the coroutine's promise. The factories pack the kind, length
 * and condition of a wait, and await_suspend adds the frame and the deadline. The promise's world
 * must be set before the first wait, since the clock is read through it.
 */
#include "engine/core/Routine.h"

#include "engine/core/World.h"

namespace engine {

void WaitAwaiter::await_suspend(Routine::Coroutine coroutine) {
    auto& promise = coroutine.promise();
    const Time& time = promise.world->time;
    promise.suspendedAtFrame = time.frameCount();
    switch (wait.kind) {
    // Deadlines are absolute: a wait of 2 begun at game time 10 stores 12.
    case Wait::Kind::GameSeconds:
        promise.deadline = time.time() + wait.seconds;
        break;
    case Wait::Kind::RealSeconds:
        promise.deadline = time.realtimeSinceStartup() + wait.seconds;
        break;
    case Wait::Kind::NextFrame:
    case Wait::Kind::Until:
        promise.deadline = 0;
        break;
    }
    promise.wait = std::move(wait);
}

WaitAwaiter WaitForSeconds(double seconds) {
    return {Wait{Wait::Kind::GameSeconds, seconds, {}}};
}

WaitAwaiter WaitForSecondsRealtime(double seconds) {
    return {Wait{Wait::Kind::RealSeconds, seconds, {}}};
}

WaitAwaiter NextFrame() {
    return {Wait{Wait::Kind::NextFrame, 0, {}}};
}

WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {Wait{Wait::Kind::Until, 0, std::move(condition)}};
}

} // namespace engine
