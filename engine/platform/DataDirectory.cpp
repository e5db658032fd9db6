#include "engine/platform/DataDirectory.h"

#ifdef __EMSCRIPTEN__
#include "engine/platform/web/PersistentFiles.h"
#endif

#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_stdinc.h>

namespace engine {

std::filesystem::path UserDataDirectory(const std::string& organisation, const std::string& app) {
#ifdef __EMSCRIPTEN__
    // SDL's folder would live in memory only; the persistent one outlasts the page.
    return std::filesystem::path(PersistentRoot) / organisation / app;
#else
    char* path = SDL_GetPrefPath(organisation.c_str(), app.c_str());
    if (!path) return {};
    std::filesystem::path result(path);
    SDL_free(path);
    return result;
#endif
}

} // namespace engine
