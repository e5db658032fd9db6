#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace game {

/// Proves a level winnable and losable at a strength by playing its candidate drags (DragGesture) through
/// injected pointer input. At each stage every candidate plays on from the same moment in a copy of the
/// game (ForkedTasks); the way on is a win, else the clear that leaves the crowd strongest (units times
/// strength), as the autoplay player chooses, and a stage that no candidate gets through sends the search
/// back to the next best clear before it. The drags found are then replayed from the level's start, as a
/// proof's replay does.
class LevelCheck {
public:
    struct Setup {
        std::filesystem::path content;
        int levelIndex = 0;
        /// Stages of the level.
        int stages = 1;
        int strengthLevel = 1;
        uint32_t seed = 1;
        /// Copies of the game playing at once.
        int jobs = 1;
    };

    struct Result {
        /// Why the level did not pass; empty when it did.
        std::string problem;
        std::vector<int> win;
        std::vector<int> loss;
        /// Along the win, the candidates that got through each stage.
        std::vector<int> through;
        /// Along the win, whether the stage's path was hooked.
        std::vector<bool> hooked;
        int candidates = 0;
        /// Coins the win collected before the multiplier, and its game seconds from the start tap.
        int coins = 0;
        double playTime = 0;
        /// Stage plays carried out.
        int plays = 0;

        bool passed() const { return problem.empty(); }
        /// Share of the candidates that get through the win's hardest stage.
        double margin() const;
        /// Index of that stage.
        int hardestStage() const;
        bool anyHooked() const;
    };

    static Result Run(const Setup& setup);

    /// Number of processes to play in: BENDRUN_JOBS when set, else the machine's cores.
    static int DefaultJobs();
};

} // namespace game
