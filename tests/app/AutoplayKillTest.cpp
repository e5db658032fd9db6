// The process that starts an autoplay run is killed at random moments, by SIGKILL and by SIGTERM, while
// the game is branching: every time, no process of the run and no scratch folder of it is left, and a
// SIGTERM is answered with the run's summary.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

/// The scratch folders of runs that no process holds any more.
std::set<std::string> EndedRunFolders() {
    std::set<std::string> found;
    std::error_code error;
    for (const char* root : {"/dev/shm", "/tmp"})
        for (const auto& entry : fs::directory_iterator(root, error)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("bendrun-run-", 0) != 0 && name.rfind("bendrun-starting-", 0) != 0) continue;
            const int lock = ::open((entry.path() / ".lock").c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
            if (lock < 0 || ::flock(lock, LOCK_EX | LOCK_NB) == 0) found.insert(entry.path().string());
            if (lock >= 0) ::close(lock);
        }
    return found;
}

/// Waits until every process left by the run has ended (they come to this process, a subreaper); false
/// when some are still there after the deadline.
bool DescendantsEnded(std::chrono::seconds deadline) {
    const auto until = std::chrono::steady_clock::now() + deadline;
    while (std::chrono::steady_clock::now() < until) {
        const pid_t done = ::waitpid(-1, nullptr, WNOHANG);
        if (done < 0 && errno == ECHILD) return true;
        if (done == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

TEST(AutoplayKill, ARunKilledAtAnyMomentLeavesNoProcessAndNoScratchFolder) {
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    const fs::path root = fs::temp_directory_path() / ("bendrun-autoplay-kill-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    const std::set<std::string> before = EndedRunFolders();
    std::mt19937 random(20261225);
    // From start-up through the first branches of the first level; what is left of a run must end within
    // a few frames of its first process.
    std::uniform_int_distribution<int> delayMilliseconds(150, 900);
    int summaries = 0;
    for (int trial = 0; trial < 50; ++trial) {
        const int signal = trial % 2 ? SIGTERM : SIGKILL;
        const fs::path output = root / ("out-" + std::to_string(trial) + ".txt");
        const fs::path data = root / ("data-" + std::to_string(trial));
        const pid_t run = ::fork();
        ASSERT_GE(run, 0);
        if (run == 0) {
            const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(out, STDOUT_FILENO);
            ::dup2(out, STDERR_FILENO);
            ::execl(BENDRUN_BINARY, BENDRUN_BINARY, "--headless", "--autoplay", "--levels", "10",
                    "--data-dir", data.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMilliseconds(random)));
        ::kill(run, signal);
        int status = 0;
        ASSERT_EQ(::waitpid(run, &status, 0), run);
        ASSERT_TRUE(DescendantsEnded(std::chrono::seconds(5))) << "trial " << trial << ": processes are left";
        const std::string said = Read(output);
        if (signal == SIGTERM && WIFEXITED(status)) {
            EXPECT_NE(said.find("\nautoplay: "), std::string::npos) << "trial " << trial << ":\n" << said;
            EXPECT_NE(said.find("stopped by SIGTERM"), std::string::npos) << "trial " << trial << ":\n"
                                                                          << said;
            ++summaries;
        } else if (signal == SIGTERM) {
            // Only before the game has set itself up may the signal end it as it would any program.
            EXPECT_EQ(said.find("game data:"), std::string::npos) << "trial " << trial << ":\n" << said;
        }
        std::set<std::string> left;
        for (const std::string& folder : EndedRunFolders())
            if (!before.count(folder)) left.insert(folder);
        ASSERT_TRUE(left.empty()) << "trial " << trial << ": " << *left.begin() << " is left";
    }
    EXPECT_GT(summaries, 15);
    fs::remove_all(root);
}

} // namespace
