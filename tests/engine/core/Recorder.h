/*
 * Gives lifecycle tests a common way to record callbacks. Several recorders can append to the same
 * journal, so the list shows how their callbacks interleave, and the label tells them apart. Tests
 * then compare the lines, filter them by moment or count one exact line.
 */
#pragma once

#include "engine/core/World.h"

#include <string>
#include <vector>

namespace test {

/// Components that write "name:Moment" into one shared list, to pin lifecycle order.
struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& line) { lines.push_back(line); }
    int Count(const std::string& line) const {
        int count = 0;
        for (const auto& l : lines)
            count += l == line ? 1 : 0;
        return count;
    }
    /// Lines that end with `moment`, in order.
    std::vector<std::string> Only(const std::string& moment) const {
        // Including the colon matters: ":Update" does not match "a:FixedUpdate". The size check
        // comes first, so the subtraction cannot wrap around on a line shorter than the moment.
        std::vector<std::string> found;
        for (const auto& line : lines)
            if (line.size() >= moment.size() &&
                line.compare(line.size() - moment.size(), moment.size(), moment) == 0)
                found.push_back(line);
        return found;
    }
};

struct Recorder : engine::Component {
    // Inside the initializer list the names mean the parameters, so the pointer refers to the
    // caller's journal, which must outlive this component.
    Recorder(Journal& journal, std::string label) : journal(&journal), label(std::move(label)) {}
    Journal* journal;
    std::string label;
    void Awake() override { journal->Add(label + ":Awake"); }
    void Start() override { journal->Add(label + ":Start"); }
    void Update() override { journal->Add(label + ":Update"); }
    void FixedUpdate() override { journal->Add(label + ":FixedUpdate"); }
    void OnEnable() override { journal->Add(label + ":OnEnable"); }
    void OnDisable() override { journal->Add(label + ":OnDisable"); }
    void OnDestroy() override { journal->Add(label + ":OnDestroy"); }
};

/// Distinct types, so each can get its own execution order.
struct First : Recorder {
    using Recorder::Recorder;
};
struct Second : Recorder {
    using Recorder::Recorder;
};
struct Third : Recorder {
    using Recorder::Recorder;
};

} // namespace test
