// Writes the game's icon at each size given: bendrun_icons DIR SIZE... makes DIR/SIZE.png.
#include "game/art/IconArt.h"

#include <cstdio>
#include <filesystem>
#include <string>

// Sizes are handled in the order given, so icons written before a refused size or a failed write
// stay on disk. The exit code is 2 for bad arguments and 1 for a failed write.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: bendrun_icons DIR SIZE...\n");
        return 2;
    }
    const std::filesystem::path directory = argv[1];
    std::error_code failure;
    std::filesystem::create_directories(directory, failure);
    for (int i = 2; i < argc; ++i) {
        // Text that does not start with a number reads as 0, which the range check below refuses.
        const int size = std::atoi(argv[i]);
        if (size < 1 || size > 1024) {
            std::fprintf(stderr, "bendrun_icons: '%s' is no icon size (1 to 1024 pixels)\n", argv[i]);
            return 2;
        }
        std::string error;
        if (!game::AppIcon(size).WritePng((directory / (std::to_string(size) + ".png")).string(), error)) {
            std::fprintf(stderr, "bendrun_icons: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
