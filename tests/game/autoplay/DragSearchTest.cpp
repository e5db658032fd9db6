#include "game/autoplay/DragSearch.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

TEST(DragSearch, AnAvoidedDragSequenceIsAvoidedItselfAndAsTheStartOfLongerOnes) {
    const std::set<std::vector<int>> avoid{{180, -90}};
    const struct {
        std::vector<int> drags;
        bool avoided;
    } cases[] = {
        {{180, -90}, true},     // the sequence itself
        {{180, -90, 0}, true},  // and everything after it
        {{180}, false},         // the stage before it may still win
        {{-90, 180}, false},    // the same drags in another order
        {{180, 90, -90}, false} // a sequence that only shares its first drag
    };
    for (const auto& c : cases) {
        std::string drags;
        for (int drag : c.drags)
            drags += std::to_string(drag) + " ";
        EXPECT_EQ(game::DragSearch::BeginsWithAny(c.drags, avoid), c.avoided) << drags;
    }
}

} // namespace
