/*
 * Locates the data folder and font from the running executable's real path, not the working
 * directory, and checks only the font on disk.
 */
#include "app/ShippedFiles.h"

#include "engine/render/Font.h"

#include <system_error>

namespace app {

ShippedFiles ShippedFiles::Find() {
#ifdef __EMSCRIPTEN__
    return {"/data", engine::Font::DefaultPath()};
#else
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    // If the link can't be read, the path stays relative to the working directory. Normalising
    // folds any `..` textually: `/usr/bin/../share/x` becomes `/usr/share/x`.
    const std::filesystem::path share = (error ? std::filesystem::path(BENDRUN_SHARE_FROM_BIN)
                                               : executable.parent_path() / BENDRUN_SHARE_FROM_BIN)
                                            .lexically_normal();
    // The bundled font must keep the default font's file name.
    ShippedFiles files{share / "data",
                       share / "fonts" / std::filesystem::path(engine::Font::DefaultPath()).filename()};
    // A game installed without its own copy of the font uses the system's.
    if (!std::filesystem::exists(files.font, error)) files.font = engine::Font::DefaultPath();
    return files;
#endif
}

} // namespace app
