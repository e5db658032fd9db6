#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

/// The count of a complete record written by the driver, or -1 for anything else.
int CountOf(const std::string& record) {
    const std::string head = "\xEF\xBB\xBF{\"n\":";
    if (record.size() <= head.size() || record.compare(0, head.size(), head) != 0 || record.back() != '}')
        return -1;
    const std::string digits = record.substr(head.size(), record.size() - head.size() - 1);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::stoi(digits);
}

/// Starts the driver on `directory`; returns once it has read the record.
pid_t StartDriver(const fs::path& directory) {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const pid_t driver = ::fork();
    if (driver == 0) {
        ::dup2(ready[1], STDOUT_FILENO);
        ::execl(SAVE_KILL_DRIVER, SAVE_KILL_DRIVER, directory.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(ready[1]);
    char byte = 0;
    if (driver > 0 && ::read(ready[0], &byte, 1) != 1) {
        ::kill(driver, SIGKILL);
        ::waitpid(driver, nullptr, 0);
        ::close(ready[0]);
        return -1;
    }
    ::close(ready[0]);
    return driver;
}

// Two writers saving into one folder at once (the game holds its folder alone, but a store must not rely
// on it): neither save fails, and a reader only ever finds a complete record.
TEST(SaveStoreKill, TwoWritersInOneFolderNeverTakeEachOthersSave) {
    const fs::path directory = fs::temp_directory_path() / ("bendrun-two-" + std::to_string(::getpid()));
    fs::remove_all(directory);
    fs::create_directories(directory);
    const pid_t writers[] = {StartDriver(directory), StartDriver(directory)};
    ASSERT_GT(writers[0], 0);
    ASSERT_GT(writers[1], 0);
    int reads = 0;
    int torn = 0;
    for (; reads < 3000; ++reads)
        if (fs::exists(directory / "SaveData") && CountOf(Read(directory / "SaveData")) < 0) ++torn;
    for (const pid_t writer : writers) {
        ::kill(writer, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        EXPECT_TRUE(WIFSIGNALED(status)) << "a writer stopped on a failed save";
    }
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    fs::remove_all(directory);
}

// The driver saves in a loop and is killed at random moments, some of them while it keeps an unreadable
// record aside: every time the record is the old or a newer complete one, and nothing kept aside is lost.
TEST(SaveStoreKill, AKilledSaveLeavesTheOldOrTheNewRecordAndLosesNothingKeptAside) {
    const fs::path directory = fs::temp_directory_path() / ("bendrun-kill-" + std::to_string(::getpid()));
    fs::remove_all(directory);
    fs::create_directories(directory);
    std::mt19937 random(20261224);
    // A save takes a millisecond or two here; the kills fall over the first few saves after start-up.
    std::uniform_int_distribution<int> delayMicroseconds(0, 4000);
    std::vector<std::string> planted;
    int last = 0;
    for (int round = 0; round < 200; ++round) {
        // A new unreadable record goes in once the last one has left its place.
        const bool lastInPlace = !planted.empty() && fs::exists(directory / "SaveData") &&
                                 Read(directory / "SaveData") == planted.back();
        if (round % 4 == 0 && !lastInPlace) {
            planted.push_back("unreadable record " + std::to_string(round));
            std::ofstream(directory / "SaveData", std::ios::binary) << planted.back();
            last = 0;
        }
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t driver = ::fork();
        ASSERT_GE(driver, 0);
        if (driver == 0) {
            ::dup2(ready[1], STDOUT_FILENO);
            ::execl(SAVE_KILL_DRIVER, SAVE_KILL_DRIVER, directory.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(ready[1]);
        char byte = 0;
        const bool started = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        if (started) ::usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        ::kill(driver, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(driver, &status, 0), driver);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the driver ended by itself in round " << round;

        std::map<std::string, int> aside;
        for (const auto& entry : fs::directory_iterator(directory))
            if (entry.path().filename().string().rfind("SaveData.unreadable", 0) == 0)
                ++aside[Read(entry.path())];
        const bool hasRecord = fs::exists(directory / "SaveData");
        const std::string record = hasRecord ? Read(directory / "SaveData") : "";
        for (std::size_t i = 0; i < planted.size(); ++i) {
            // Only the latest planted record may still wait in place to be kept aside.
            const bool inPlace = i + 1 == planted.size() && record == planted[i];
            ASSERT_EQ(aside[planted[i]], inPlace ? 0 : 1) << "round " << round << ": " << planted[i];
        }
        if (!hasRecord || record == planted.back()) {
            // Killed before the first save of this run, or between keeping the record aside and writing.
            ASSERT_EQ(last, 0) << "round " << round;
            continue;
        }
        const int count = CountOf(record);
        ASSERT_GE(count, last) << "round " << round << ": '" << record << "'";
        last = count;
    }
    fs::remove_all(directory);
}

} // namespace
