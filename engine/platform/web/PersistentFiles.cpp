#include "engine/platform/web/PersistentFiles.h"

#include <emscripten/emscripten.h>

namespace engine {
namespace {

// One copy at a time; changes made during a copy are taken by the next one. Module.persistedCount counts
// the copies that reached IndexedDB (the page's tests wait on it).
EM_JS(void, SyncPersistentFolder, (), {
    if (!Module.syncPersistent) {
        Module.syncPersistent = function() {
            if (Module.persisting) {
                Module.persistAgain = true;
                return;
            }
            Module.persisting = true;
            FS.syncfs(
                false, function(error) {
                    Module.persisting = false;
                    if (error) {
                        console.error("bendrun: saved progress could not be stored in the browser: " + error);
                    } else {
                        Module.persistedCount = (Module.persistedCount || 0) + 1;
                    }
                    if (Module.persistAgain) {
                        Module.persistAgain = false;
                        Module.syncPersistent();
                    }
                });
        };
    }
    Module.syncPersistent();
});

} // namespace

void PersistFiles() {
    SyncPersistentFolder();
}

} // namespace engine
