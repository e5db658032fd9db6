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
/// trace, a recording) is held in memory, and its saves go to a scratch directory; the kept copy writes
/// both out. The first process to branch stays behind, waits for the copy that is the game when play
/// ends, and exits as it does, so whoever started the game sees one process run to its end.
///
/// Linux only, and only in a process without a window: a copy would share the display connection.
class ForkedPlay {
public:
    enum class Outcome : int32_t { Won, Cleared, Lost, Stuck };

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
    ForkedPlay(const ForkedPlay&) = delete;
    ForkedPlay& operator=(const ForkedPlay&) = delete;

    /// Plays on candidate moves, one copy each, in rounds of the given sizes (candidates are numbered on
    /// across rounds): a round is played only when `choose`'s verdict on the reports so far is a dead end.
    /// Returns, in each copy, the number of the candidate it plays; a copy must call Finish once its move
    /// has played out. The branching process sends the verdict (an index into the reports, which are in
    /// candidate order) and does not return. Returns -1 when no copy could be made or none reported.
    /// A `decisive` report, once every earlier candidate has reported, settles the verdict: the copies
    /// still playing end there and then.
    int Branch(engine::World& world, const std::vector<int>& rounds,
               const std::function<Choice(const std::vector<Report>&)>& choose,
               const std::function<bool(const Report&)>& decisive);

    /// In a copy: reports how its move played out and waits for the verdict. Returns only in the copy
    /// that goes on as the game, with its outputs written out; the others end here.
    Choice Finish(engine::World& world, const Report& report);

    /// Whether this process is a copy still waiting to be kept.
    bool speculating() const { return _reportTo >= 0; }

private:
    /// An inherited output file and where its writes go until the copy is kept.
    struct Deferred {
        int fd;
        int original;
    };

    void Speculate(engine::World& world, const std::string& scratch);
    /// Ends the copies that have not reported, and clears their scratch folders.
    static void EndUnreported(const std::vector<int>& copies, const std::vector<std::string>& scratches,
                              const std::vector<Report>& got);
    void Keep(engine::World& world);
    [[noreturn]] void Discard();
    /// The first process to branch: reaps every copy and exits as the game does.
    [[noreturn]] void WaitForTheGame(int game);

    /// Pipe on which a branching copy names the copy that is the game from then on.
    int _announce[2] = {-1, -1};
    int _reportTo = -1;
    int _verdictFrom = -1;
    std::vector<Deferred> _deferred;
    std::filesystem::path _saves;
    std::filesystem::path _scratch;
};

} // namespace game
