/*
 * Runs the preparation and the locking of a data folder against real folders under the system's
 * temporary directory and checks the problem text each failure gives. The process id in the folder
 * names keeps test processes running side by side apart.
 */
#include "engine/platform/DataDirectory.h"
#include "engine/platform/DataFolderLock.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(DataDirectory, IsCreatedAndCheckedForWritingBeforeTheFirstSave) {
    const fs::path root = fs::temp_directory_path() / ("bendrun-datadir-" + std::to_string(::getpid()));
    // An earlier run that stopped halfway may have left a folder of the same name.
    fs::remove_all(root);
    fs::create_directories(root);
    std::ofstream(root / "file") << "x";
    const struct {
        fs::path directory;
        std::string problem;
    } cases[] = {
        {root / "new" / "deeper", ""},
        {root / "file", "the data directory '" + (root / "file").string() + "' is not a directory"},
        {root / "file" / "below", "the data directory '" + (root / "file" / "below").string() +
                                      "' cannot be created: Not a directory"},
        {"/proc/self", "the data directory '/proc/self' cannot be written: "},
    };
    for (const auto& c : cases) {
        const std::string problem = engine::PrepareDataDirectory(c.directory);
        // Only the beginning is compared, since the /proc case ends in a reason from the system.
        // An empty expectation matches any text here, so the next check is what proves success.
        EXPECT_EQ(problem.substr(0, c.problem.size()), c.problem) << c.directory;
        EXPECT_EQ(problem.empty(), c.problem.empty()) << c.directory;
    }
    EXPECT_TRUE(fs::is_directory(root / "new" / "deeper"));
    // The probe leaves nothing behind.
    EXPECT_TRUE(fs::is_empty(root / "new" / "deeper"));
    fs::remove_all(root);
}

// One game a folder: a second lock on it is refused naming the folder, and the folder is free again once
// the first lets go; a folder that cannot take the lock file says why.
TEST(DataFolderLock, IsHeldByOneGameAtATime) {
    const fs::path root = fs::temp_directory_path() / ("bendrun-lock-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    std::string problem;
    auto first = engine::DataFolderLock::Take(root, problem);
    ASSERT_TRUE(first) << problem;
    // The refused attempt must leave the first lock in force and put its reason into the text.
    EXPECT_FALSE(engine::DataFolderLock::Take(root, problem));
    EXPECT_EQ(problem, "the data directory '" + root.string() + "' is in use by another game");
    first.reset();
    // This lock is a temporary and is let go at the end of the statement.
    EXPECT_TRUE(engine::DataFolderLock::Take(root, problem));
    // Taking a lock does not create the folder, unlike preparing it.
    EXPECT_FALSE(engine::DataFolderLock::Take(root / "missing", problem));
    EXPECT_NE(problem.find("cannot be locked: cannot open"), std::string::npos) << problem;
    fs::remove_all(root);
}

} // namespace
