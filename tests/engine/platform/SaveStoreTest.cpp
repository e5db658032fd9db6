/*
 * Drives a SaveStore through real files in a temporary directory, mixing its calls with raw writes
 * and reads of the same paths, so the bytes on disk are checked apart from the store's own view of
 * them. The fixture empties the directory before and after each test and supplies the log in which
 * bad entries and failed writes are reported. Order matters in several tests: LoadRecord first
 * meets a bad entry and leaves it in place, and the SaveText that follows puts it aside under a
 * name ending in .unreadable before the new record takes its place.
 */
#include "engine/platform/SaveStore.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

/// The save entry's record as JSON (it must be readable).
nlohmann::json Record(engine::SaveStore& store) {
    return nlohmann::json::parse(store.LoadRecord("SaveData").value());
}

namespace fs = std::filesystem;
using engine::SaveStore;

class SaveStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One directory per test process: ctest runs the tests of a binary in parallel processes.
        directory = fs::temp_directory_path() / ("bendrun-store-" + std::to_string(::getpid()));
        // Process ids are reused, so an aborted run may have left a directory of this name; its
        // files would upset the HasKey checks and entry counts.
        fs::remove_all(directory);
    }
    void TearDown() override { fs::remove_all(directory); }
    // Binary mode keeps the byte order mark and line ends as stored. A file that can't be opened
    // reads as an empty string.
    std::string Read(const fs::path& path) {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // Puts bytes in the record's place without the store, so no byte order mark is added. The
    // directory is created first because SetUp leaves none and a stream doesn't create parents.
    // The unnamed stream closes at the end of its statement, so the text is complete before the
    // next load.
    void WriteRaw(const std::string& text) {
        fs::create_directories(directory);
        std::ofstream(directory / "SaveData", std::ios::binary) << text;
    }

    fs::path directory;
    engine::Log log;
};

TEST_F(SaveStoreTest, WritesBomAndTextAtTheKeyPathAndLeavesNoTemporaryFile) {
    SaveStore store(directory, log);
    EXPECT_FALSE(store.HasKey("SaveData"));
    ASSERT_TRUE(store.SaveText("SaveData", "{\"a\":1}"));
    EXPECT_EQ(store.PathOf("SaveData"), directory / "SaveData");
    // The last hex escape ends at the brace because that is no hex digit. Text starting with a
    // digit or a letter from a to f would be swallowed by the escape and need a split literal.
    EXPECT_EQ(Read(directory / "SaveData"), "\xEF\xBB\xBF{\"a\":1}");
    // Counting all entries catches a leftover under whatever name it has.
    EXPECT_EQ(std::distance(fs::directory_iterator(directory), fs::directory_iterator()), 1);
    ASSERT_TRUE(store.SaveText("SaveData", "{\"a\":2}"));
    EXPECT_EQ(Record(store).at("a"), 2);
    EXPECT_TRUE(store.Delete("SaveData"));
    EXPECT_FALSE(store.HasKey("SaveData"));
    // Deleting a key that is already gone still counts as success.
    EXPECT_TRUE(store.Delete("SaveData"));
}

TEST_F(SaveStoreTest, ReadsWithAndWithoutBom) {
    SaveStore store(directory, log);
    for (const std::string text : {"{\"a\":3}", "\xEF\xBB\xBF{\"a\":3}"}) {
        WriteRaw(text);
        ASSERT_TRUE(store.LoadRecord("SaveData"));
        EXPECT_EQ(Record(store).at("a"), 3);
    }
    // A missing byte order mark is not worth a message: both forms load silently.
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(SaveStoreTest, AnUnreadableEntryIsLoggedAndKeptAsideBeforeTheNextSave) {
    SaveStore store(directory, log);
    WriteRaw("{\"coinAmount\":12");
    EXPECT_FALSE(store.LoadRecord("SaveData"));
    EXPECT_TRUE(log.Mentions("is not valid JSON"));
    // Loading alone doesn't move the bad file; that waits for the save below.
    EXPECT_EQ(Read(directory / "SaveData"), "{\"coinAmount\":12");

    ASSERT_TRUE(store.SaveText("SaveData", "{}"));
    EXPECT_EQ(Read(directory / "SaveData.unreadable"), "{\"coinAmount\":12");
    EXPECT_EQ(Read(directory / "SaveData"), "\xEF\xBB\xBF{}");

    // Later saves replace the record and keep nothing more aside.
    ASSERT_TRUE(store.SaveText("SaveData", "{\"b\":1}"));
    EXPECT_FALSE(fs::exists(directory / "SaveData.unreadable.2"));
    EXPECT_EQ(Read(directory / "SaveData.unreadable"), "{\"coinAmount\":12");
    EXPECT_EQ(Read(directory / "SaveData"), "\xEF\xBB\xBF{\"b\":1}");

    // A second bad file does not replace the first one kept aside.
    WriteRaw("garbage");
    store.LoadRecord("SaveData");
    store.SaveText("SaveData", "{}");
    EXPECT_EQ(Read(directory / "SaveData.unreadable"), "{\"coinAmount\":12");
    // The plain name is taken by the first bad file, so the second gets the suffix .2.
    EXPECT_EQ(Read(directory / "SaveData.unreadable.2"), "garbage");
}

TEST_F(SaveStoreTest, ANumberOutOfRangeMakesTheEntryUnreadable) {
    SaveStore store(directory, log);
    // These texts are well-formed JSON, but a double ends near 1.8e308, so the numbers have no
    // finite value. The array shows that the check isn't tied to an object's fields.
    for (const std::string text : {"{\"coinAmount\":1e400}", "{\"coinAmount\":-1e400}", "[1e999]"}) {
        WriteRaw(text);
        // Without this, a message from an earlier text could satisfy the check for a later one.
        log.Clear();
        EXPECT_FALSE(store.LoadRecord("SaveData")) << text;
        EXPECT_TRUE(log.Mentions("holds a number out of range")) << text;
    }
    ASSERT_TRUE(store.SaveText("SaveData", "{}"));
    // Each pass overwrote the file with no save in between, so only the last text was there to be
    // kept aside.
    EXPECT_EQ(Read(directory / "SaveData.unreadable"), "[1e999]");
}

TEST_F(SaveStoreTest, AFailedWriteLeavesNoTemporaryFileAndTheNextSaveTriesAgain) {
    SaveStore store(directory, log);
    // A directory in the record's place takes no rename, so the new record cannot be written.
    fs::create_directories(directory / "SaveData" / "blocked");
    EXPECT_FALSE(store.SaveText("SaveData", "{\"a\":2}"));
    // The match stops at the prefix of the temporary name and leaves the rest of that name open.
    EXPECT_TRUE(log.Mentions("Save entry '" + (directory / "SaveData").string() +
                             "' couldn't be written: cannot rename '" +
                             (directory / "SaveData.tmp-").string()));
    // The one entry left is the blocking directory itself.
    EXPECT_EQ(std::distance(fs::directory_iterator(directory), fs::directory_iterator()), 1);

    fs::remove_all(directory / "SaveData");
    EXPECT_TRUE(store.SaveText("SaveData", "{\"a\":3}"));
    EXPECT_EQ(Read(directory / "SaveData"), "\xEF\xBB\xBF{\"a\":3}");
}

TEST_F(SaveStoreTest, LeftoverTemporariesOfACrashAreRemovedAndNothingElse) {
    fs::create_directories(directory);
    // The first two names have a key, the .tmp- mark and six letters or digits, and they go. The
    // others stay: a plain record, a suffix of one character, and a name with no key before the
    // mark.
    for (const char* name :
         {"SaveData.tmp-a1B2c3", "Other.tmp-zzzzzz", "SaveData", "notes.tmp-1", ".tmp-abcdef"})
        std::ofstream(directory / name) << "x";
    const fs::path victim = directory.string() + "-victim";
    std::ofstream(victim) << "keep";
    // This name fits the pattern of a temporary, so it stays only because it is a link.
    fs::create_symlink(victim, directory / "Link.tmp-qwerty");
    SaveStore::RemoveLeftoverTemporaries(directory);
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(directory))
        left.insert(entry.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"SaveData", "notes.tmp-1", ".tmp-abcdef", "Link.tmp-qwerty"}));
    EXPECT_EQ(Read(victim), "keep");
    // The victim lies beside the test directory, out of TearDown's reach, so it is removed by
    // hand.
    fs::remove(victim);
}

TEST_F(SaveStoreTest, MovedToAScratchDirectorySavesThereAndBackOnlyWhenMovedBack) {
    SaveStore store(directory, log);
    ASSERT_TRUE(store.SaveText("SaveData", "{\"coinAmount\":1}"));
    const fs::path scratch = directory / "scratch";
    ASSERT_TRUE(store.MoveTo(scratch));
    EXPECT_EQ(Record(store)["coinAmount"], 1) << "the entries come along";
    ASSERT_TRUE(store.SaveText("SaveData", "{\"coinAmount\":2}"));
    // The old directory keeps the record as it was before the move: 1 here, while the scratch copy
    // already holds 2.
    EXPECT_EQ(Read(directory / "SaveData"), std::string(SaveStore::ByteOrderMark) + "{\"coinAmount\":1}");

    // A file of somebody else's beside the record stays untouched by the move back.
    std::ofstream(directory / "notes.txt") << "mine";
    // Both folders now hold this name with different text, so a move that carried over more than
    // the store's own entries would turn "mine" into "stale".
    std::ofstream(scratch / "notes.txt") << "stale";
    ASSERT_TRUE(store.MoveTo(directory));
    EXPECT_EQ(Read(directory / "SaveData"), std::string(SaveStore::ByteOrderMark) + "{\"coinAmount\":2}");
    EXPECT_EQ(Read(directory / "notes.txt"), "mine");
    // Moved there and back with nothing saved in between, the record is not written again.
    struct stat before {};
    ::stat((directory / "SaveData").c_str(), &before);
    ASSERT_TRUE(store.MoveTo(scratch));
    ASSERT_TRUE(store.MoveTo(directory));
    struct stat after {};
    ::stat((directory / "SaveData").c_str(), &after);
    // A rewrite through a temporary file and a rename puts a new file in place, so the inode would
    // change even if the bytes were the same.
    EXPECT_EQ(before.st_ino, after.st_ino);
    ASSERT_TRUE(store.MoveTo(scratch));
    ASSERT_TRUE(store.Delete("SaveData"));
    ASSERT_TRUE(store.MoveTo(directory));
    EXPECT_FALSE(fs::exists(directory / "SaveData")) << "deleted in the scratch folder, deleted here";
    // A store with nothing saved yet moves too.
    SaveStore empty(directory / "none", log);
    EXPECT_TRUE(empty.MoveTo(scratch / "none"));
    EXPECT_FALSE(empty.HasKey("SaveData"));
}

// A save or a kept-aside record planted as a link to another file is never read through, quoted or
// copied: the link is kept aside as an unreadable entry, and a copy of the store leaves it behind.
TEST_F(SaveStoreTest, LinksInTheFolderAreNotFollowed) {
    fs::create_directories(directory);
    const fs::path victim = directory.string() + "-victim";
    // The marker word comes first, where an excerpt of the file quoted in the log would show it.
    std::ofstream(victim) << "secret " << std::string(5000, 'x');
    fs::create_symlink(victim, directory / "SaveData");
    fs::create_symlink(victim, directory / "SaveData.unreadable.2");
    SaveStore store(directory, log);
    EXPECT_FALSE(store.LoadRecord("SaveData"));
    EXPECT_TRUE(log.Mentions("SaveData' is a link to another file, which is not followed"));
    EXPECT_FALSE(log.Mentions("secret"));
    ASSERT_TRUE(store.SaveText("SaveData", "{}"));
    // The link itself was put aside; a copy of its target would be a regular file.
    EXPECT_TRUE(fs::is_symlink(directory / "SaveData.unreadable"));
    EXPECT_EQ(Read(directory / "SaveData"), "\xEF\xBB\xBF{}");
    ASSERT_TRUE(store.MoveTo(directory / "scratch"));
    EXPECT_TRUE(fs::exists(directory / "scratch" / "SaveData"));
    // symlink_status asks about the name itself, so even a copied link with no target would be
    // noticed.
    EXPECT_FALSE(fs::exists(fs::symlink_status(directory / "scratch" / "SaveData.unreadable")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(directory / "scratch" / "SaveData.unreadable.2")));
    EXPECT_EQ(Read(victim).substr(0, 7), "secret ");
    fs::remove(victim);
}

// A bad record is quoted by a short excerpt in the log, however long it is.
TEST_F(SaveStoreTest, ABadRecordIsQuotedShortly) {
    // The x after the digits breaks the syntax, and the 20000 digits make the record far longer
    // than the message limit of 400 checked below.
    WriteRaw("{\"coinAmount\": " + std::string(20000, '9') + "x}");
    SaveStore store(directory, log);
    EXPECT_FALSE(store.LoadRecord("SaveData"));
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_LT(log.entries()[0].message.size(), 400u) << log.entries()[0].message.substr(0, 400);
}

} // namespace
