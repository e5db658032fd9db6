#include "game/autoplay/ForkedPlay.h"

#include "engine/core/World.h"
#include "engine/platform/SaveStore.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <system_error>

#ifdef __linux__
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace game {

#ifdef __linux__

namespace {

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

bool ReadAll(int fd, void* data, std::size_t size) {
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = ::read(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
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

/// A fresh folder for a copy's saves, in memory where the system offers it (a copy's saves need no disk);
/// empty when none could be made.
std::string MakeScratch() {
    std::error_code missing;
    std::string scratch = std::filesystem::is_directory("/dev/shm", missing) ? "/dev/shm" : "/tmp";
    scratch += "/bendrun-branch-XXXXXX";
    return ::mkdtemp(scratch.data()) ? scratch : std::string();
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

} // namespace

bool ForkedPlay::Available() {
    return true;
}

int ForkedPlay::Branch(engine::World& world, const std::vector<int>& rounds,
                       const std::function<Choice(const std::vector<Report>&)>& choose,
                       const std::function<bool(const Report&)>& decisive) {
    const bool first = _announce[1] < 0;
    if (first) {
        if (::pipe2(_announce, O_CLOEXEC) != 0) return -1;
        // Copies whose parent has ended are handed to this process, which waits for the game.
        ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    }
    std::vector<pid_t> copies;
    std::vector<int> verdicts;
    std::vector<std::string> scratches;
    std::vector<Report> got;
    Choice choice;
    int candidate = 0;
    for (const int round : rounds) {
        int reports[2];
        if (::pipe2(reports, O_CLOEXEC) != 0) break;
        std::fflush(nullptr);
        for (const int end = candidate + round; candidate < end; ++candidate) {
            const std::string scratch = MakeScratch();
            int verdict[2];
            if (scratch.empty() || ::pipe2(verdict, O_CLOEXEC) != 0) break;
            const pid_t copy = ::fork();
            if (copy == 0) {
                ::close(reports[0]);
                ::close(verdict[1]);
                // Another copy's verdict must reach that copy alone.
                for (int other : verdicts)
                    ::close(other);
                if (first) ::close(_announce[0]);
                _announce[0] = -1;
                _reportTo = reports[1];
                _verdictFrom = verdict[0];
                Speculate(world, scratch);
                return candidate;
            }
            ::close(verdict[0]);
            if (copy < 0) {
                ::close(verdict[1]);
                std::error_code ignored;
                std::filesystem::remove_all(scratch, ignored);
                break;
            }
            copies.push_back(copy);
            verdicts.push_back(verdict[1]);
            scratches.push_back(scratch);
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
        // Copies still playing cannot change a settled verdict: they end at once.
        if (settled) EndUnreported(copies, scratches, got);
        choice = got.empty() ? Choice{} : choose(got);
        if (choice.index >= 0 && !choice.deadEnd) break;
    }
    if (choice.index < 0 || choice.index >= static_cast<int>(got.size())) {
        for (int verdict : verdicts)
            ::close(verdict);
        return -1;
    }
    const auto kept = static_cast<std::size_t>(got[static_cast<std::size_t>(choice.index)].candidate);
    // Named before it is told to go on, so its end can never come before the name reaches the waiter.
    if (!first) WriteAll(_announce[1], &copies[kept], sizeof(pid_t));
    WriteAll(verdicts[kept], &choice, sizeof choice);
    for (int verdict : verdicts)
        ::close(verdict);
    if (first) WaitForTheGame(copies[kept]);
    ::_exit(0);
}

ForkedPlay::Choice ForkedPlay::Finish(engine::World& world, const Report& report) {
    const bool sent = WriteAll(_reportTo, &report, sizeof report);
    ::close(_reportTo);
    _reportTo = -1;
    Choice choice;
    const bool kept = sent && ReadAll(_verdictFrom, &choice, sizeof choice);
    ::close(_verdictFrom);
    _verdictFrom = -1;
    if (!kept) Discard();
    Keep(world);
    return choice;
}

void ForkedPlay::EndUnreported(const std::vector<int>& copies, const std::vector<std::string>& scratches,
                               const std::vector<Report>& got) {
    for (std::size_t candidate = 0; candidate < copies.size(); ++candidate) {
        if (std::any_of(got.begin(), got.end(),
                        [&](const Report& r) { return r.candidate == static_cast<int32_t>(candidate); }))
            continue;
        ::kill(copies[candidate], SIGKILL);
        ::waitpid(copies[candidate], nullptr, 0);
        std::error_code ignored;
        std::filesystem::remove_all(scratches[candidate], ignored);
    }
}

void ForkedPlay::Speculate(engine::World& world, const std::string& scratch) {
    for (int fd : OutputFiles({_reportTo, _verdictFrom, _announce[1]})) {
        const int original = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
        const int memory = ::memfd_create("deferred-output", MFD_CLOEXEC);
        if (original < 0 || memory < 0 || ::dup2(memory, fd) < 0) {
            if (original >= 0) ::close(original);
            // Better to end this copy than to let it write into the game's files.
            if (memory >= 0) ::close(memory);
            Discard();
        }
        ::close(memory);
        _deferred.push_back({fd, original});
    }
    _scratch = scratch;
    if (auto* saves = world.FindService<engine::SaveStore>()) {
        _saves = saves->directory();
        saves->MoveTo(_scratch);
    }
}

void ForkedPlay::Keep(engine::World& world) {
    if (!_scratch.empty()) {
        if (auto* saves = world.FindService<engine::SaveStore>()) saves->MoveTo(_saves);
        std::error_code ignored;
        std::filesystem::remove_all(_scratch, ignored);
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
        std::filesystem::remove_all(_scratch, ignored);
    }
    ::_exit(0);
}

void ForkedPlay::WaitForTheGame(int game) {
    ::fcntl(_announce[0], F_SETFL, O_NONBLOCK);
    std::map<pid_t, int> ended;
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(-1, &status, 0);
        if (done < 0 && errno == EINTR) continue;
        if (done > 0) ended[done] = status;
        pid_t named = 0;
        while (ReadAll(_announce[0], &named, sizeof named))
            game = named;
        if (const auto over = ended.find(game); over != ended.end()) ::_exit(ExitCodeOf(over->second));
        if (done < 0) ::_exit(1);
    }
}

#else

bool ForkedPlay::Available() {
    return false;
}

int ForkedPlay::Branch(engine::World&, const std::vector<int>&,
                       const std::function<Choice(const std::vector<Report>&)>&,
                       const std::function<bool(const Report&)>&) {
    return -1;
}

ForkedPlay::Choice ForkedPlay::Finish(engine::World&, const Report&) {
    return {};
}

#endif

} // namespace game
