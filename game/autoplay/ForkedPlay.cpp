#include "game/autoplay/ForkedPlay.h"

#include "engine/core/World.h"
#include "engine/platform/SaveStore.h"
#include "engine/platform/StopSignal.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#ifdef __linux__
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace game {

#ifdef __linux__

namespace {

namespace fs = std::filesystem;
using engine::StopSignal;

/// Names scratch folders of runs: "bendrun-run-XXXXXX", each holding the lock file and a folder per copy.
constexpr const char* RunPrefix = "bendrun-run-";
constexpr const char* RunLockName = ".lock";
/// The most of a failed copy's standard error that is shown: its end, where a failure report stands.
constexpr off_t ShownErrorBytes = 1 << 16;

std::string Reason() {
    return std::error_code(errno, std::generic_category()).message();
}

bool WriteAll(int fd, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

/// False at the end of the pipe, on an error, or, when `stoppable`, once a stop signal has interrupted the
/// wait.
bool ReadAll(int fd, void* data, std::size_t size, bool stoppable = true) {
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = ::read(fd, bytes, size);
        if (n < 0 && errno == EINTR && !(stoppable && StopSignal::received())) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

/// The open files of this process that take writes, standard input and `keep` aside.
std::vector<int> OutputFiles(const std::vector<int>& keep) {
    std::vector<int> found;
    DIR* listing = ::opendir("/proc/self/fd");
    if (!listing) return found;
    while (const dirent* entry = ::readdir(listing)) {
        const int fd = std::atoi(entry->d_name);
        if (entry->d_name[0] < '0' || entry->d_name[0] > '9' || fd == 0 || fd == ::dirfd(listing)) continue;
        if (std::find(keep.begin(), keep.end(), fd) != keep.end()) continue;
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags >= 0 && (flags & O_ACCMODE) != O_RDONLY) found.push_back(fd);
    }
    ::closedir(listing);
    return found;
}

/// Where scratch folders go: memory where the system offers it (a copy's saves need no disk).
fs::path ScratchRoot() {
    std::error_code missing;
    return fs::is_directory("/dev/shm", missing) ? "/dev/shm" : "/tmp";
}

/// Removes the run folders of runs that have ended: no process of theirs holds the lock any more.
void RemoveEndedRuns() {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(ScratchRoot(), error)) {
        if (entry.path().filename().string().rfind(RunPrefix, 0) != 0 || entry.is_symlink(error)) continue;
        const int lock = ::open((entry.path() / RunLockName).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (lock < 0) continue;
        if (::flock(lock, LOCK_EX | LOCK_NB) == 0) fs::remove_all(entry.path(), error);
        ::close(lock);
    }
}

/// Whether the reports so far settle the verdict: a decisive one with every earlier candidate reported.
bool Settled(const std::vector<ForkedPlay::Report>& got,
             const std::function<bool(const ForkedPlay::Report&)>& decisive) {
    for (std::size_t i = 0; i < got.size() && got[i].candidate == static_cast<int32_t>(i); ++i)
        if (decisive(got[i])) return true;
    return false;
}

int ExitCodeOf(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

bool Failed(int status) {
    return !WIFEXITED(status) || WEXITSTATUS(status) != 0;
}

/// "ended of signal 11 (Segmentation fault)" or "ended with exit code 1".
std::string Ending(int status) {
    if (WIFSIGNALED(status))
        return "ended of signal " + std::to_string(WTERMSIG(status)) + " (" + ::strsignal(WTERMSIG(status)) +
               ")";
    return "ended with exit code " + std::to_string(WEXITSTATUS(status));
}

bool Reported(const std::vector<ForkedPlay::Report>& got, std::size_t candidate) {
    return std::any_of(got.begin(), got.end(), [&](const ForkedPlay::Report& r) {
        return r.candidate == static_cast<int32_t>(candidate);
    });
}

} // namespace

bool ForkedPlay::Available() {
    return true;
}

ForkedPlay::~ForkedPlay() {
    if (!_scratch.empty()) {
        std::error_code ignored;
        fs::remove_all(_scratch, ignored);
    }
    LeaveRun();
}

bool ForkedPlay::StartRun() {
    RemoveEndedRuns();
    // The run's folder is locked before it takes its name, so no other run ever finds it unlocked.
    std::string starting = (ScratchRoot() / "bendrun-starting-XXXXXX").string();
    if (!::mkdtemp(starting.data())) {
        _problem = "cannot make a scratch folder in '" + ScratchRoot().string() + "': " + Reason();
        return false;
    }
    _runLock =
        ::open((fs::path(starting) / RunLockName).c_str(), O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    std::string run =
        (ScratchRoot() / RunPrefix).string() + fs::path(starting).filename().string().substr(17);
    if (_runLock < 0 || ::flock(_runLock, LOCK_EX) != 0 || ::rename(starting.c_str(), run.c_str()) != 0 ||
        ::pipe2(_announce, O_CLOEXEC) != 0) {
        _problem = "cannot set up the run's scratch folder '" + run + "': " + Reason();
        std::error_code ignored;
        fs::remove_all(starting, ignored);
        fs::remove_all(run, ignored);
        if (_runLock >= 0) ::close(_runLock);
        _runLock = -1;
        return false;
    }
    _run = run;
    _first = ::getpid();
    // Copies whose parent has ended are handed to this process, which waits for the game.
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    // A pipe whose reader has gone is an error to handle, not a signal that ends the process.
    ::signal(SIGPIPE, SIG_IGN);
    return true;
}

void ForkedPlay::LeaveRun() {
    if (_run.empty()) return;
    // The last process of the run to leave finds the lock free and clears the run's folder.
    ::close(_runLock);
    _runLock = -1;
    const int probe = ::open((_run / RunLockName).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (probe >= 0) {
        std::error_code ignored;
        if (::flock(probe, LOCK_EX | LOCK_NB) == 0) fs::remove_all(_run, ignored);
        ::close(probe);
    }
    _run.clear();
}

bool ForkedPlay::Stopping() {
    if (StopSignal::received()) {
        _problem = std::string("stopped by ") + StopSignal::name();
        return true;
    }
    if (Abandoned()) {
        _problem = "the process that started the run has gone";
        return true;
    }
    return false;
}

bool ForkedPlay::Abandoned() const {
    if (_first < 0 || _first == ::getpid()) return false;
    // The first process holds the only reading end of the announcements: once it has gone, writing fails.
    pollfd announce{_announce[1], POLLOUT, 0};
    return ::poll(&announce, 1, 0) > 0 && (announce.revents & POLLERR) != 0;
}

int ForkedPlay::Branch(engine::World& world, const std::vector<int>& rounds,
                       const std::function<Choice(const std::vector<Report>&)>& choose,
                       const std::function<bool(const Report&)>& decisive) {
    _problem.clear();
    const bool first = _announce[1] < 0;
    if (first && !StartRun()) return -1;
    if (Stopping()) return -1;
    std::vector<Copy> copies;
    std::vector<Report> got;
    Choice choice;
    int candidate = 0;
    for (const int round : rounds) {
        int reports[2];
        if (::pipe2(reports, O_CLOEXEC) != 0) {
            _problem = "cannot make a pipe: " + Reason();
            break;
        }
        std::fflush(nullptr);
        for (const int end = candidate + round; candidate < end; ++candidate) {
            std::string scratch = (_run / "copy-XXXXXX").string();
            if (!::mkdtemp(scratch.data())) {
                _problem = "cannot make a scratch folder in '" + _run.string() + "': " + Reason();
                break;
            }
            int verdict[2] = {-1, -1};
            const int errors = ::memfd_create("copy-errors", MFD_CLOEXEC);
            const pid_t parent = ::getpid();
            const pid_t copy = errors >= 0 && ::pipe2(verdict, O_CLOEXEC) == 0 ? ::fork() : -1;
            if (copy == 0) {
                ::close(reports[0]);
                ::close(verdict[1]);
                // Another copy's verdict must reach that copy alone.
                for (const Copy& other : copies) {
                    if (other.verdict >= 0) ::close(other.verdict);
                    if (other.errors >= 0) ::close(other.errors);
                }
                if (first) ::close(_announce[0]);
                _announce[0] = -1;
                _parent = parent;
                _reportTo = reports[1];
                _verdictFrom = verdict[0];
                Speculate(world, scratch, errors);
                return candidate;
            }
            if (copy < 0) {
                _problem = "cannot make a copy of the game: " + Reason();
                for (int fd : {verdict[0], verdict[1], errors})
                    if (fd >= 0) ::close(fd);
                std::error_code ignored;
                fs::remove_all(scratch, ignored);
                break;
            }
            ::close(verdict[0]);
            copies.push_back({copy, verdict[1], scratch, errors, candidate, false});
        }
        ::close(reports[1]);
        // Every copy closes its end once it has reported (or has ended), so the end of the pipe means
        // all reports of the round are in.
        Report report;
        bool settled = false;
        while (!settled && ReadAll(reports[0], &report, sizeof report)) {
            got.push_back(report);
            std::sort(got.begin(), got.end(),
                      [](const Report& a, const Report& b) { return a.candidate < b.candidate; });
            settled = Settled(got, decisive);
        }
        ::close(reports[0]);
        // Copies still playing cannot change a settled verdict: they end at once. Those that ended
        // without a report are gone already.
        EndUnreported(copies, got);
        if (Stopping()) break;
        choice = got.empty() ? Choice{} : choose(got);
        if (choice.index >= 0 && !choice.deadEnd) break;
    }
    if (!_problem.empty() || choice.index < 0 || choice.index >= static_cast<int>(got.size())) {
        if (_problem.empty()) _problem = "no copy of the game reported how its move played out";
        EndAll(copies);
        return -1;
    }
    const Copy& kept =
        copies[static_cast<std::size_t>(got[static_cast<std::size_t>(choice.index)].candidate)];
    // Named before it is told to go on, so its end can never come before the name reaches the waiter.
    if (!first && !WriteAll(_announce[1], &kept.pid, sizeof(pid_t))) {
        _problem = "the process that started the run has gone";
        EndAll(copies);
        return -1;
    }
    WriteAll(kept.verdict, &choice, sizeof choice);
    const pid_t game = kept.pid;
    Release(copies);
    if (first) WaitForTheGame(game);
    LeaveRun();
    ::_exit(0);
}

ForkedPlay::Choice ForkedPlay::Finish(engine::World& world, const Report& report) {
    const bool sent = WriteAll(_reportTo, &report, sizeof report);
    ::close(_reportTo);
    _reportTo = -1;
    Choice choice;
    // The verdict, or the end of the pipe, comes at once: a stop meanwhile is the kept game's to carry out.
    const bool kept = sent && ReadAll(_verdictFrom, &choice, sizeof choice, false);
    ::close(_verdictFrom);
    _verdictFrom = -1;
    if (!kept) Discard();
    Keep(world);
    return choice;
}

void ForkedPlay::Watch() {
    if (_verdictFrom >= 0) {
        if (StopSignal::received() || ::getppid() != _parent || Abandoned()) Discard();
        return;
    }
    if (Abandoned()) {
        std::fprintf(stderr, "bendrun: autoplay: the process that started the run has gone; the game ends\n");
        LeaveRun();
        ::_exit(1);
    }
}

void ForkedPlay::EndUnreported(std::vector<Copy>& copies, const std::vector<Report>& got) {
    for (Copy& copy : copies) {
        if (copy.ended || Reported(got, static_cast<std::size_t>(copy.candidate))) continue;
        int status = 0;
        // One that has ended by itself failed before its report: it is shown. The rest are ended here.
        if (::waitpid(copy.pid, &status, WNOHANG) == copy.pid) {
            ShowFailure(copy, status);
        } else {
            ::kill(copy.pid, SIGKILL);
            ::waitpid(copy.pid, nullptr, 0);
        }
        copy.ended = true;
        std::error_code ignored;
        fs::remove_all(copy.scratch, ignored);
    }
}

void ForkedPlay::EndAll(std::vector<Copy>& copies) {
    for (Copy& copy : copies) {
        if (copy.ended) continue;
        ::kill(copy.pid, SIGKILL);
        ::waitpid(copy.pid, nullptr, 0);
        copy.ended = true;
        std::error_code ignored;
        fs::remove_all(copy.scratch, ignored);
    }
    Release(copies);
}

void ForkedPlay::Release(std::vector<Copy>& copies) {
    for (Copy& copy : copies) {
        if (copy.verdict >= 0) ::close(copy.verdict);
        if (copy.errors >= 0) ::close(copy.errors);
        copy.verdict = copy.errors = -1;
    }
}

void ForkedPlay::ShowFailure(const Copy& copy, int status) {
    if (!Failed(status)) return;
    std::fprintf(stderr,
                 "bendrun: autoplay: the copy of the game playing candidate %d %s; its standard error:\n",
                 copy.candidate, Ending(status).c_str());
    std::fflush(stderr);
    const off_t size = ::lseek(copy.errors, 0, SEEK_END);
    off_t at = std::max<off_t>(0, size - ShownErrorBytes);
    char buffer[1 << 14];
    for (ssize_t n = 0; (n = ::pread(copy.errors, buffer, sizeof buffer, at)) > 0; at += n)
        WriteAll(STDERR_FILENO, buffer, static_cast<std::size_t>(n));
}

void ForkedPlay::Speculate(engine::World& world, const std::string& scratch, int errors) {
    for (int fd : OutputFiles({_reportTo, _verdictFrom, _announce[1], errors})) {
        const int original = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
        // Standard error goes where the brancher can read it should this copy fail.
        const int memory = fd == STDERR_FILENO ? errors : ::memfd_create("deferred-output", MFD_CLOEXEC);
        if (original < 0 || memory < 0 || ::dup2(memory, fd) < 0) {
            if (original >= 0) ::close(original);
            // Better to end this copy than to let it write into the game's files.
            if (memory >= 0 && memory != errors) ::close(memory);
            Discard();
        }
        if (memory != errors) ::close(memory);
        _deferred.push_back({fd, original});
    }
    ::close(errors);
    _scratch = scratch;
    if (auto* saves = world.FindService<engine::SaveStore>()) {
        _saves = saves->directory();
        // Its messages name the player's folder, which the copy's saves stand in for.
        saves->MoveTo(_scratch, _saves);
    }
}

void ForkedPlay::Keep(engine::World& world) {
    if (!_scratch.empty()) {
        if (auto* saves = world.FindService<engine::SaveStore>()) saves->MoveTo(_saves);
        std::error_code ignored;
        fs::remove_all(_scratch, ignored);
        _scratch.clear();
    }
    std::fflush(nullptr);
    for (const Deferred& output : _deferred) {
        char buffer[1 << 14];
        ::lseek(output.fd, 0, SEEK_SET);
        ssize_t n = 0;
        while ((n = ::read(output.fd, buffer, sizeof buffer)) > 0)
            WriteAll(output.original, buffer, static_cast<std::size_t>(n));
        ::dup2(output.original, output.fd);
        ::close(output.original);
    }
    _deferred.clear();
}

void ForkedPlay::Discard() {
    if (!_scratch.empty()) {
        std::error_code ignored;
        fs::remove_all(_scratch, ignored);
        _scratch.clear();
    }
    LeaveRun();
    ::_exit(0);
}

void ForkedPlay::WaitForTheGame(int game) {
    ::fcntl(_announce[0], F_SETFL, O_NONBLOCK);
    // A stop asked of the process that was started is the game's to carry out: it goes to the game, and
    // again to each game after it, as one may have reached a game that was just handing over.
    int stop = 0;
    for (;;) {
        if (const int signal = StopSignal::received()) {
            stop = signal;
            StopSignal::Forwarded();
            ::kill(game, stop);
        }
        int status = 0;
        const pid_t done = ::waitpid(-1, &status, 0);
        if (done < 0 && errno == EINTR) continue;
        if (done < 0) {
            std::fprintf(stderr, "bendrun: autoplay: the game has gone without a word\n");
            LeaveRun();
            ::_exit(1);
        }
        // Every name sent before this end is in the pipe by now; only the last one is the game. (An
        // earlier end of a process with the game's id is of another process: ids are reused.)
        pid_t named = 0;
        while (ReadAll(_announce[0], &named, sizeof named)) {
            game = named;
            if (stop) ::kill(game, stop);
        }
        if (done == game) {
            if (WIFSIGNALED(status))
                std::fprintf(stderr, "bendrun: autoplay: the game %s\n", Ending(status).c_str());
            LeaveRun();
            ::_exit(ExitCodeOf(status));
        }
        if (Failed(status))
            std::fprintf(stderr, "bendrun: autoplay: a discarded copy of the game (process %d) %s\n", done,
                         Ending(status).c_str());
    }
}

#else

bool ForkedPlay::Available() {
    return false;
}

ForkedPlay::~ForkedPlay() = default;

int ForkedPlay::Branch(engine::World&, const std::vector<int>&,
                       const std::function<Choice(const std::vector<Report>&)>&,
                       const std::function<bool(const Report&)>&) {
    _problem = "this system cannot branch the game";
    return -1;
}

ForkedPlay::Choice ForkedPlay::Finish(engine::World&, const Report&) {
    return {};
}

void ForkedPlay::Watch() {}

#endif

} // namespace game
