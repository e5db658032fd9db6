#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game {

/// Runs tasks each in a copy of this process (Linux), at most `jobs` at once, so every task starts from
/// the state the caller is in (a game world in mid-play) and none disturbs it. A task's answer is the
/// text it returns; a copy that fails, throws or dies gives nothing for its task.
struct ForkedTasks {
    static std::vector<std::optional<std::string>> Run(int count, int jobs,
                                                       const std::function<std::string(int)>& task);
};

} // namespace game
