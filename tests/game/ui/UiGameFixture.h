#pragma once

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/game/PlayFixture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gametest {

/// The real main scene, driven by taps on the screens' named buttons through the pointer.
class UiGameFixture : public PlayFixture {
protected:
    engine::GameObject& Object(const std::string& name) {
        engine::GameObject* found = world->Find(name);
        EXPECT_TRUE(found) << name;
        return *found;
    }
    template <typename T> T& Get(const std::string& name) { return *Object(name).GetComponent<T>(); }

    /// Presses and releases at the centre of the element's rectangle as it stands now; the tap is
    /// carried out in the frame this runs.
    void Tap(const std::string& name) {
        const engine::Vector3 at = Get<engine::RectTransform>(name).WorldCenter();
        engine::PointerInput& pointer = engine::PointerInput::Of(*world);
        pointer.InjectDown({at.x, at.y});
        pointer.InjectUp({at.x, at.y});
        world->Frame();
    }
    /// Runs frames until `seconds` of real time have passed since launch.
    void RunUntil(double seconds) {
        while (world->time.realtimeSinceStartup() < seconds - 1e-9)
            world->Frame();
    }
    void RunFor(double seconds) { RunUntil(world->time.realtimeSinceStartup() + seconds); }
    float Scale(const std::string& name) { return Object(name).transform().localScale().x; }
    float Alpha(const std::string& name) { return Get<engine::CanvasGroup>(name).alpha; }
    std::string TextOf(const std::string& name) { return Get<engine::Text>(name).text; }

    /// Counts the raises of an event from now on, until the test ends.
    template <typename... Args> int& Raises(engine::Event<Args...>& event) {
        raises.push_back(std::make_unique<int>(0));
        int* counter = raises.back().get();
        listening += event.Add(counter, [counter](Args...) { ++*counter; });
        return *counter;
    }

    std::vector<std::unique_ptr<int>> raises;
};

} // namespace gametest
