#include "engine/platform/DataDirectory.h"

#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_stdinc.h>

namespace engine {

std::filesystem::path UserDataDirectory(const std::string& organisation, const std::string& app) {
    char* path = SDL_GetPrefPath(organisation.c_str(), app.c_str());
    if (!path) return {};
    std::filesystem::path result(path);
    SDL_free(path);
    return result;
}

} // namespace engine
