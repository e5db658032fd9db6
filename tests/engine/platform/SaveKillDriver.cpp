// Saves a counting record in a loop until it is killed: {"n":1}, {"n":2}, ... counting on from the record
// it finds. A record that cannot be read is kept aside by the first save. Writes one byte to its standard
// output once it has read the record, so the kills can be aimed at the saves.
#include "engine/core/Log.h"
#include "engine/platform/SaveStore.h"

#include <nlohmann/json.hpp>

#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    engine::Log log;
    engine::SaveStore store(argv[1], log);
    int n = 0;
    if (const auto text = store.LoadRecord("SaveData")) n = nlohmann::json::parse(*text).value("n", 0);
    if (::write(STDOUT_FILENO, "r", 1) != 1) return 1;
    for (;;)
        if (!store.SaveText("SaveData", "{\"n\":" + std::to_string(++n) + "}")) return 1;
}
