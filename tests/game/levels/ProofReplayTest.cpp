// For every level of a content folder (the shipped data by default, or `--content DIR`), its stored proof
// is replayed: the win must still win and the loss still lose. A level whose data has changed since its
// proof is searched again, to say what it now allows, and fails with the command that writes its proof.

#include "game/levels/LevelCheck.h"
#include "game/levels/ProofCheck.h"
#include "tests/support/FalseRestrictWarning.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

BENDRUN_ALLOW_FALSE_RESTRICT_BEGIN
std::string Drags(const std::vector<int>& drags) {
    std::string text;
    for (int drag : drags) {
        text += ' ';
        text += std::to_string(drag);
    }
    return text;
}
BENDRUN_ALLOW_FALSE_RESTRICT_END

class ProofReplay : public testing::Test {
public:
    ProofReplay(std::shared_ptr<const game::ProofCheck> proofs, fs::path content, std::size_t level)
        : _proofs(std::move(proofs)), _content(std::move(content)), _level(level) {}

    void TestBody() override {
        const game::ProofCheck::Level& level = _proofs->levels()[_level];
        const std::string regenerate = "write its proof anew with: " + _proofs->RegenerateCommand();
        if (level.state == game::ProofCheck::State::Current) {
            const std::string problem = _proofs->Replay(level);
            EXPECT_TRUE(problem.empty()) << problem << regenerate;
            return;
        }
        std::string found;
        if (level.stages > 0) {
            game::LevelCheck::Setup setup;
            setup.content = _content;
            setup.levelIndex = level.index;
            setup.stages = level.stages;
            setup.strengthLevel = level.strengthLevel;
            const game::LevelCheck::Result result = game::LevelCheck::Run(setup);
            found = result.passed() ? "the search finds a win (drags" + Drags(result.win) +
                                          ") and a loss (drags" + Drags(result.loss) + ")"
                                    : "the search finds " + result.problem;
            found += " at shop level " + std::to_string(level.strengthLevel) + "; ";
        }
        ADD_FAILURE() << level.name << " " << level.why << "; " << found << regenerate;
    }

private:
    std::shared_ptr<const game::ProofCheck> _proofs;
    fs::path _content;
    std::size_t _level;
};

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    fs::path content = BENDRUN_DATA_DIR;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--content") content = argv[i + 1];
    auto proofs = std::make_shared<game::ProofCheck>();
    std::string error;
    if (!proofs->Read(content, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    for (std::size_t i = 0; i < proofs->levels().size(); ++i)
        testing::RegisterTest(
            "LevelProof", proofs->levels()[i].name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
            [proofs, content, i]() -> testing::Test* { return new ProofReplay(proofs, content, i); });
    return RUN_ALL_TESTS();
}
