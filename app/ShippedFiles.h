#pragma once

#include <filesystem>

namespace app {

/// Where the files the game ships with are: its data (game_data.json and levels/) and its font. They lie
/// in `share/bendrun` beside the executable's `bin` folder, as installed; a build tree lays out the same
/// folder with links to the source data. On the web they are preloaded at fixed paths.
struct ShippedFiles {
    std::filesystem::path data;
    std::filesystem::path font;

    static ShippedFiles Find();
};

} // namespace app
