/*
 * Checks how the multiplier's needle lights segments and raises OnHighlight. Run moves it for a
 * set number of frames at a speed that makes each update a plain fraction of the bar, so the
 * raised steps can be listed exactly. Segment index and step differ past the middle: index 6
 * raises step 0.
 */
#include "UiGameFixture.h"

#include "game/ui/UIMultiplier.h"

namespace {

class UIMultiplierTest : public gametest::UiGameFixture {
protected:
    void SetUp() override {
        UiGameFixture::SetUp();
        Start();
        bar = &Get<game::UIMultiplier>("Multiplier");
        listening += bar->OnHighlight.Add(&steps, [this](int step) { steps.push_back(step); });
    }
    /// Runs the needle from 0 for `frames` frames and stops it.
    void Run(float speed, int frames) {
        bar->speed = speed;
        bar->ShowUI();
        bar->Move();
        world->Frames(frames);
        bar->Stop();
    }
    int LitCount() {
        int lit = 0;
        for (const auto& highlight : bar->_highlights)
            lit += highlight->activeSelf() ? 1 : 0;
        return lit;
    }
    game::UIMultiplier* bar = nullptr;
    std::vector<int> steps;
};

TEST_F(UIMultiplierTest, TheFullValueLightsTheLastSegment) {
    // An eighth of the bar a frame: the eighth update lands on 1.
    Run(7.5f, 8);
    EXPECT_FLOAT_EQ(bar->_slider->value(), 1);
    EXPECT_EQ(bar->currentIndex, 6);
    EXPECT_TRUE(bar->_highlights[6]->activeSelf());
    EXPECT_EQ(LitCount(), 1);
    // Eighths of seven segments fall at 0.875, 1.75 and so on up to 6.125 and 7. The last is held
    // to index 6, which is already lit, so eight updates raise only seven steps.
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, 3, 2, 1, 0}));
}

TEST_F(UIMultiplierTest, SegmentsCrossedBetweenUpdatesRaiseNothing) {
    // Half the bar a frame: updates at 0.5, 1, 0.5, 0, 0.5.
    Run(30, 5);
    // The value 0.5 is 3.5 segments along, so index 3. Both ends raise step 0.
    EXPECT_EQ(steps, (std::vector<int>{3, 0, 3, 0, 3}));
    EXPECT_EQ(LitCount(), 1);
}

TEST_F(UIMultiplierTest, TheNextRunRaisesFirstWhenTheNeedleLeavesTheSegmentLitLast) {
    Run(30, 1);
    EXPECT_EQ(steps, std::vector<int>{3});
    // The needle starts from 0 again, but its first update lands in segment 3, which is still lit.
    Run(30, 1);
    EXPECT_EQ(steps, std::vector<int>{3}) << "the same segment as at the last stop";
    EXPECT_TRUE(bar->_highlights[3]->activeSelf());
    Run(30, 2);
    EXPECT_EQ(steps, (std::vector<int>{3, 0}));
    EXPECT_FALSE(bar->_highlights[3]->activeSelf()) << "the old highlight goes then";
    EXPECT_TRUE(bar->_highlights[6]->activeSelf());
}

} // namespace
