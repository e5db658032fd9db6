/*
 * Runs each task in a forked child and brings its text back through a pipe. Run starts children
 * while there is room and otherwise collects the oldest one; Answer is the child's side and
 * Collect the parent's. Each answer is stored at its task's index, whatever became of the others.
 */
#include "game/levels/ForkedTasks.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <sys/wait.h>
#include <unistd.h>

namespace game {

namespace {

struct Copy {
    int task;
    pid_t pid;
    int from;
};

// The status stays 1 until the whole text is out, since write may take only part of it. Collect
// relies on this to reject a cut answer.
[[noreturn]] void Answer(int to, const std::function<std::string(int)>& task, int index) {
    int status = 1;
    try {
        const std::string text = task(index);
        std::size_t written = 0;
        while (written < text.size()) {
            const ssize_t n = ::write(to, text.data() + written, text.size() - written);
            if (n <= 0) break;
            written += static_cast<std::size_t>(n);
        }
        if (written == text.size()) status = 0;
    } catch (...) {
    }
    // The copy ends without running the destructors and exit handlers of the process it copied.
    ::_exit(status);
}

std::optional<std::string> Collect(const Copy& copy) {
    std::string text;
    char buffer[4096];
    // Reads to the end before waiting: a child blocked on a full pipe would never exit if the
    // parent waited first.
    for (ssize_t n; (n = ::read(copy.from, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(copy.from);
    int status = 0;
    if (::waitpid(copy.pid, &status, 0) != copy.pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return text;
}

} // namespace

std::vector<std::optional<std::string>> ForkedTasks::Run(int count, int jobs,
                                                         const std::function<std::string(int)>& task) {
    std::vector<std::optional<std::string>> answers(static_cast<std::size_t>(std::max(count, 0)));
    std::deque<Copy> running;
    // Buffered output would otherwise be written once more by every copy.
    std::fflush(nullptr);
    for (int next = 0; next < count || !running.empty();) {
        // At least one child is allowed, as otherwise the code below would take the front of an
        // empty queue.
        if (next < count && static_cast<int>(running.size()) < std::max(jobs, 1)) {
            int ends[2];
            // Without a pipe the task is passed over and its answer stays empty.
            if (::pipe(ends) != 0) {
                ++next;
                continue;
            }
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(ends[0]);
                // The child inherited the read ends of the copies started before it and has no use
                // for them.
                for (const Copy& other : running)
                    ::close(other.from);
                Answer(ends[1], task, next);
            }
            ::close(ends[1]);
            if (pid < 0)
                ::close(ends[0]);
            else
                running.push_back({next, pid, ends[0]});
            ++next;
            continue;
        }
        // Answers are small enough for a pipe's buffer, so collecting in order never stalls a copy.
        answers[static_cast<std::size_t>(running.front().task)] = Collect(running.front());
        running.pop_front();
    }
    return answers;
}

} // namespace game
