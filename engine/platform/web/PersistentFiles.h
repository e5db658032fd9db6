#pragma once

namespace engine {

/// The folder of the browser's virtual file system whose files outlast the page: the page mounts it on
/// IndexedDB and loads it before the game starts.
constexpr const char* PersistentRoot = "/persistent";

/// Copies the folder's changes to IndexedDB. It runs in the background; a call made while a copy is under
/// way starts another once that one ends, so the last change always lands.
void PersistFiles();

} // namespace engine
