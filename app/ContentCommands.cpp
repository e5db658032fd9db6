/*
 * Runs the two level tools from the command line: each function copies the options into the tool's
 * Setup, runs it, prints a failure to standard error and returns the process exit code.
 */
#include "app/ContentCommands.h"

#include "app/Options.h"
#include "app/ShippedFiles.h"
#include "game/levels/ContentCheck.h"
#include "game/levels/LevelGenerator.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <unistd.h>

namespace app {

namespace {

int Jobs(const Options& options) {
    return options.jobs > 0 ? options.jobs : game::LevelCheck::DefaultJobs();
}

} // namespace

int CheckContent(const Options& options) {
    game::ContentCheck::Setup setup;
    setup.content = options.checkContentDir;
    setup.jobs = Jobs(options);
    setup.writeProofs = options.writeProofs;
    // Progress is asked for only when standard output is a terminal, not a pipe or a file.
    setup.progress = ::isatty(STDOUT_FILENO) == 1;
    game::ContentCheck check;
    std::string error;
    if (!check.Run(setup, error)) {
        std::cerr << "bendrun: " << error << "\n";
        return 1;
    }
    // Exit code 1 covers both a check that could not run and one in which a level did not pass.
    return check.allPassed() ? 0 : 1;
}

int GenerateLevels(const Options& options) {
    game::LevelGenerator::Setup setup;
    setup.count = options.generateLevels;
    setup.seed = options.seed;
    setup.out = options.generateOut;
    setup.base = options.contentDir;
    // Without a content folder, base stays empty and the economy is read from the shipped data.
    setup.economy =
        (options.contentDir.empty() ? ShippedFiles::Find().data : std::filesystem::path(options.contentDir)) /
        "game_data.json";
    setup.jobs = Jobs(options);
    std::string error;
    if (!game::LevelGenerator::Run(setup, error)) {
        std::cerr << "bendrun: " << error << "\n";
        return 1;
    }
    return 0;
}

} // namespace app
