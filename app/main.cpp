#include "app/Options.h"
#include "engine/core/World.h"
#include "game/scenes/GameScenes.h"

#include <cstdio>
#include <iostream>

int main(int argc, char** argv) {
    std::string error;
    const auto options = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "bendrun: " << error << " (see --help)\n";
        return 2;
    }
    if (options->help) {
        std::cout << app::UsageText();
        return 0;
    }
    if (options->version) {
        std::cout << "bendrun " << BENDRUN_VERSION << "\n";
        return 0;
    }
    if (!options->headless) std::cerr << "bendrun: this build has no window yet; running headless\n";

    engine::World world(std::make_unique<engine::HeadlessClock>(), options->seed);
    world.log.echo = true;
    game::RegisterScenes(world);
    world.scenes().LoadSceneNow(game::MainSceneName);

    while (!world.quitRequested() &&
           (options->frames == 0 || static_cast<int>(world.time.frameCount()) < options->frames))
        world.Frame();
    std::printf("frames=%llu game_time=%.3f real_time=%.3f seed=%u\n",
                static_cast<unsigned long long>(world.time.frameCount()), world.time.time(),
                world.time.realtimeSinceStartup(), options->seed);
    return 0;
}
