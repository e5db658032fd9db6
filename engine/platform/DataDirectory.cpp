#include "engine/platform/DataDirectory.h"

#ifdef __EMSCRIPTEN__
#include "engine/platform/web/PersistentFiles.h"
#endif

#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_stdinc.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <unistd.h>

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

std::string PrepareDataDirectory(const std::filesystem::path& directory) {
    const std::string name = "the data directory '" + directory.string() + "'";
    std::error_code error;
    if (std::filesystem::exists(directory, error) && !std::filesystem::is_directory(directory, error))
        return name + " is not a directory";
    std::filesystem::create_directories(directory, error);
    if (error) return name + " cannot be created: " + error.message();
    // Permissions alone do not tell (a read-only file system, or root's rights); a real write does.
    std::string probe = (directory / ".write-probe-XXXXXX").string();
    const int file = ::mkstemp(probe.data());
    if (file < 0)
        return name + " cannot be written: " + std::error_code(errno, std::generic_category()).message();
    ::close(file);
    ::unlink(probe.c_str());
    return "";
}

} // namespace engine
