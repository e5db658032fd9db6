#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace game {

/// Looks ahead by forking the running game: each candidate move is played on in a copy of this process,
/// and the copy whose move is chosen goes on as the game while the others end. Nothing is played twice,
/// and what the game does next is exactly what its copy did.
///
/// A copy leaves no mark until it is kept: what it writes to the files it inherited (standard output, a
/// trace, a recording) is held in memory, and its saves go to a scratch folder; the kept copy writes
/// both out. The first process to branch stays behind, waits for the copy that is the game when play
/// ends, and exits as it does, so whoever started the game sees one process run to its end: SIGINT and
/// SIGTERM sent to it reach the game. Every way out of a copy removes its scratch folder; a copy whose
/// parent, or the first process, has gone ends itself, and scratch folders of runs that died are removed
/// when the next run first branches. A copy that ends of a signal or with a failure has its status and
/// standard error shown.
///
/// Linux only, and only in a process without a window: a copy would share the display connection.
class ForkedPlay {
public:
    /// How a copy's move played out. `Ended`: the copy left play before its move had an outcome (the
    /// frame limit, a quit).
    enum class Outcome : int32_t { Won, Cleared, Lost, Stuck, Ended };

    /// What a copy reports once its move has played out.
    struct Report {
        int32_t candidate = -1;
        Outcome outcome = Outcome::Stuck;
        /// Score of the position the move left (higher is better), for choosing among clears.
        int64_t score = 0;
    };

    /// The verdict sent to the copy that goes on.
    struct Choice {
        int index = -1;
        /// No candidate won or cleared: the moves that led here are a dead end.
        bool deadEnd = false;
    };

    static bool Available();

    ForkedPlay() = default;
    /// In a copy still waiting to be kept (a run ended by a failure), removes its scratch folder.
    ~ForkedPlay();
    ForkedPlay(const ForkedPlay&) = delete;
    ForkedPlay& operator=(const ForkedPlay&) = delete;

    /// Plays on candidate moves, one copy each, in rounds of the given sizes (candidates are numbered on
    /// across rounds): a round is played only when `choose`'s verdict on the reports so far is a dead end.
    /// Returns, in each copy, the number of the candidate it plays; a copy must call Finish once its move
    /// has played out. The branching process sends the verdict (an index into the reports, which are in
    /// candidate order) and does not return. Returns -1 when no copy could be made or none reported, or
    /// the run is stopping (a stop signal, the first process gone), with `problem()` saying why.
    /// A `decisive` report, once every earlier candidate has reported, settles the verdict: the copies
    /// still playing end there and then.
    int Branch(engine::World& world, const std::vector<int>& rounds,
               const std::function<Choice(const std::vector<Report>&)>& choose,
               const std::function<bool(const Report&)>& decisive);

    /// In a copy: reports how its move played out and waits for the verdict. Returns only in the copy
    /// that goes on as the game, with its outputs written out; the others end here.
    Choice Finish(engine::World& world, const Report& report);

    /// Once a frame: a copy whose parent has gone or that was asked to stop ends here, and so does the
    /// game once the first process has gone (nobody would hear of its end).
    void Watch();

    /// Whether this process is a copy still waiting to be kept.
    bool speculating() const { return _reportTo >= 0; }
    /// Why the last Branch returned -1.
    const std::string& problem() const { return _problem; }

private:
    /// An inherited output file and where its writes go until the copy is kept.
    struct Deferred {
        int fd;
        int original;
    };
    /// A copy made by Branch, from the brancher's side.
    struct Copy {
        int pid;
        int verdict;
        std::string scratch;
        /// The copy's standard error, readable here should the copy fail.
        int errors;
        int candidate;
        /// Reaped here.
        bool ended;
    };

    /// The first branch: the run's scratch folder with its lock, the announcements, the reaping of copies.
    bool StartRun();
    /// Lets go of the run's lock; the last process of the run to do so removes the run's scratch folder.
    void LeaveRun();
    /// Whether the run is to stop rather than branch on (a stop signal, the first process gone), with
    /// `_problem` set.
    bool Stopping();
    void Speculate(engine::World& world, const std::string& scratch, int errors);
    /// Ends the copies that have not reported (one that ended by itself is shown when it failed) and
    /// clears their scratch folders.
    static void EndUnreported(std::vector<Copy>& copies, const std::vector<Report>& got);
    /// Ends every copy still there: the run does not go on with any of them.
    static void EndAll(std::vector<Copy>& copies);
    static void Release(std::vector<Copy>& copies);
    /// The status of a copy that ended of a signal or with a failure, and the end of its standard error.
    static void ShowFailure(const Copy& copy, int status);
    void Keep(engine::World& world);
    [[noreturn]] void Discard();
    /// The first process to branch: reaps every copy and exits as the game does.
    [[noreturn]] void WaitForTheGame(int game);
    /// Whether the first process has gone (this being a later game or a copy).
    bool Abandoned() const;

    /// Pipe on which a branching copy names the copy that is the game from then on.
    int _announce[2] = {-1, -1};
    /// The first process of the run, and this copy's parent.
    int _first = -1;
    int _parent = -1;
    int _reportTo = -1;
    int _verdictFrom = -1;
    std::vector<Deferred> _deferred;
    std::filesystem::path _saves;
    std::filesystem::path _scratch;
    /// The run's scratch folder, which holds each copy's, and the lock that keeps it while the run lasts.
    std::filesystem::path _run;
    int _runLock = -1;
    std::string _problem;
};

} // namespace game
