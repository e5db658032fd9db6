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
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

/// The scratch folder of the run that `process` belongs to, found by the lock it holds; empty before the
/// first branch.
std::string RunFolderOf(pid_t process) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc/" + std::to_string(process) + "/fd", error)) {
        const std::string target = fs::read_symlink(entry.path(), error).string();
        const std::size_t at = target.find("/bendrun-run-");
        if (at != std::string::npos && target.size() > 6 &&
            target.compare(target.size() - 6, 6, "/.lock") == 0)
            return target.substr(0, target.size() - 6);
    }
    return "";
}

/// Runs the game with `arguments` after `--headless --autoplay`, its output going to `output`.
pid_t Start(const std::vector<std::string>& arguments, const fs::path& output) {
    const pid_t run = ::fork();
    if (run == 0) {
        const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(out, STDERR_FILENO);
        std::vector<const char*> argv{BENDRUN_BINARY, "--headless", "--autoplay"};
        for (const std::string& argument : arguments)
            argv.push_back(argument.c_str());
        argv.push_back(nullptr);
        ::execv(BENDRUN_BINARY, const_cast<char* const*>(argv.data()));
        ::_exit(127);
    }
    return run;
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

// A SIGTERM'd run leaves nothing; a SIGKILL'd first process can clear nothing itself, and what is left
// of its run goes when the next run first branches.
TEST(AutoplayKill, ARunKilledAtAnyMomentLeavesNoProcessAndNoScratchFolder) {
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    const fs::path root = fs::temp_directory_path() / ("bendrun-autoplay-kill-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    std::mt19937 random(20261225);
    // From start-up through the first branches of the first level; what is left of a run must end within
    // a few frames of its first process.
    std::uniform_int_distribution<int> delayMilliseconds(150, 900);
    std::set<std::string> killedRuns;
    int summaries = 0;
    for (int trial = 0; trial < 50; ++trial) {
        const int signal = trial % 2 ? SIGTERM : SIGKILL;
        const fs::path output = root / ("out-" + std::to_string(trial) + ".txt");
        const pid_t run = Start(
            {"--levels", "10", "--data-dir", (root / ("data-" + std::to_string(trial))).string()}, output);
        ASSERT_GT(run, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMilliseconds(random)));
        const std::string folder = RunFolderOf(run);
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
        if (folder.empty()) continue;
        if (signal == SIGKILL)
            killedRuns.insert(folder);
        else
            ASSERT_FALSE(fs::exists(folder)) << "trial " << trial << ": " << folder << " is left";
    }
    EXPECT_GT(summaries, 15);
    // A run that branches clears what the killed ones left.
    const pid_t last =
        Start({"--frames", "300", "--data-dir", (root / "data-last").string()}, root / "last.txt");
    ASSERT_EQ(::waitpid(last, nullptr, 0), last);
    ASSERT_TRUE(DescendantsEnded(std::chrono::seconds(5)));
    for (const std::string& folder : killedRuns)
        EXPECT_FALSE(fs::exists(folder)) << folder << " is left";
    fs::remove_all(root);
}

} // namespace
