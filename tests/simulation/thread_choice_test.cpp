#include <gtest/gtest.h>

#include "simulation/thread_choice.h"

namespace kellerix {
namespace {

// Runs `blocks` blocks of which a block with one thread takes `alone`
// seconds and one with every thread `together` (given per block by the
// functions); returns how many blocks were swept with each count.
template <class Alone, class Together>
std::pair<int, int> simulate(ThreadChoice& choice, int from, int blocks, Alone alone, Together together)
{
    int withOne = 0, withAll = 0;
    for (int b = from; b < from + blocks; ++b) {
        if (choice.threads() == 1) {
            ++withOne;
            choice.record(alone(b));
        } else {
            ++withAll;
            choice.record(together(b));
        }
    }
    return {withOne, withAll};
}

// The faster count is found at once and kept; trials of the slower one
// become rare, so a run pays little for them.
TEST(ThreadChoiceTest, SettlesOnTheFasterCountWithFewTrials)
{
    struct Case {
        double alone, together;
        int expected;
    };
    for (const Case c : {Case{1.0, 0.6, 4}, Case{1.0, 3.0, 1}, Case{1.0, 1.2, 1}}) {
        ThreadChoice choice(4);
        const auto [withOne, withAll] = simulate(
            choice, 0, 430, [&](int) { return c.alone; }, [&](int) { return c.together; });
        EXPECT_EQ(choice.threads() == 1 ? 1 : 4, c.expected) << c.alone << " " << c.together;
        const int slower = c.expected == 1 ? withAll : withOne;
        EXPECT_LE(slower, 10) << c.alone << " " << c.together;  // about 2 % of the blocks
    }
}

// When a core is taken by other work in the middle of a run (every thread
// slows down), the choice follows, and again when the core is given back.
TEST(ThreadChoiceTest, FollowsTheMachineWhenItsLoadChanges)
{
    ThreadChoice choice(2);
    simulate(
        choice, 0, 200, [](int) { return 1.0; }, [](int) { return 0.6; });
    EXPECT_EQ(choice.threads(), 2);
    // Busy: the first slow block brings a trial, which wins.
    const auto busy = simulate(
        choice, 0, 300, [](int) { return 1.0; }, [](int) { return 2.5; });
    EXPECT_EQ(choice.threads(), 1);
    EXPECT_LE(busy.second, 8);
    simulate(
        choice, 0, 300, [](int) { return 1.0; }, [](int) { return 0.6; });
    EXPECT_EQ(choice.threads(), 2);
}

// One slow block of the chosen count (a hiccup) turns the choice over
// for a few blocks at most; a trial has to win by a margin.
TEST(ThreadChoiceTest, ANoisyBlockChangesTheChoiceForAFewBlocksAtMost)
{
    ThreadChoice choice(2);
    const auto blocks = simulate(
        choice, 0, 60, [](int) { return 1.0; }, [](int b) { return b == 30 ? 5.0 : 0.6; });
    EXPECT_EQ(choice.threads(), 2);
    EXPECT_LE(blocks.first, 12);
    simulate(
        choice, 0, 40, [](int) { return 0.99; }, [](int) { return 1.0; });
    EXPECT_EQ(choice.threads(), 2);  // 1 % faster is within the noise
}

}  // namespace
}  // namespace kellerix
