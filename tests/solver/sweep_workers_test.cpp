#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cfenv>
#include <stdexcept>
#include <vector>

#include "solver/sweep_workers.h"

namespace kellerix {
namespace {

// Every line of every sweep is done exactly once, whatever the number of
// threads, of threads in use and of lines, fewer lines than threads
// included, with even pieces and with pieces given.
TEST(SweepWorkersTest, EveryLineOnceForAnyThreadAndLineCount)
{
    for (int threads : {1, 2, 3, 8}) {
        SweepWorkers workers(threads);
        for (int inUse : {threads, 2, 1}) {
            workers.setThreadsInUse(inUse);
            EXPECT_EQ(workers.threadsInUse(), std::min(inUse, threads));
            for (int lines : {0, 1, 2, 5, 37, 1000}) {
                std::vector<std::atomic<int>> done(static_cast<std::size_t>(lines));
                const auto count = [&](int begin, int end) {
                    for (int l = begin; l < end; ++l) done[static_cast<std::size_t>(l)].fetch_add(1);
                };
                std::vector<long long> weights(static_cast<std::size_t>(lines));
                for (int l = 0; l < lines; ++l) weights[static_cast<std::size_t>(l)] = l % 7 == 0 ? 50 : 1;
                const std::vector<int> bounds = balancedBounds(weights, 4 * inUse);
                for (int sweep = 0; sweep < 10; ++sweep) {
                    workers.run(lines, count);
                    workers.run(bounds, count);
                }
                for (int l = 0; l < lines; ++l)
                    EXPECT_EQ(done[static_cast<std::size_t>(l)].load(), 20)
                        << threads << " threads, " << inUse << " in use, line " << l;
            }
        }
    }
}

// Pieces of about equal weight, consecutive, none empty, never more than
// asked for.
TEST(SweepWorkersTest, BalancedBoundsShareTheWeight)
{
    struct Case {
        std::vector<long long> weights;
        int pieces;
        std::vector<int> bounds;
    };
    const Case cases[] = {
        {{}, 4, {0}},
        {{5}, 4, {0, 1}},
        {{1, 1, 1, 1, 1, 1, 1, 1}, 4, {0, 2, 4, 6, 8}},
        {{1, 1, 1, 1, 1, 1, 1, 1}, 3, {0, 3, 6, 8}},
        {{4, 4, 1, 1, 1, 1, 1, 1, 1, 1}, 2, {0, 2, 10}},  // lighter rows: more of them in a piece
        {{100, 1, 1, 1}, 4, {0, 1, 2, 3, 4}},             // one heavy row: a piece of its own
        {{1, 1, 1}, 8, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) EXPECT_EQ(balancedBounds(c.weights, c.pieces), c.bounds) << c.pieces;
}

// An exception thrown on any thread reaches the caller after every thread
// has finished with the job; the workers stay usable.
TEST(SweepWorkersTest, AnExceptionReachesTheCallerAfterEveryThreadFinished)
{
    SweepWorkers workers(3);
    std::atomic<int> running{0}, finished{0};
    for (int failing : {0, 50, 99}) {
        finished = 0;
        try {
            workers.run(100, [&](int begin, int end) {
                ++running;
                for (int l = begin; l < end; ++l)
                    if (l == failing) {
                        --running;
                        throw std::runtime_error("line " + std::to_string(l));
                    }
                ++finished;
                --running;
            });
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "line " + std::to_string(failing));
            EXPECT_EQ(running.load(), 0);  // nobody is still inside the job
        }
    }
    std::atomic<int> lines{0};
    workers.run(10, [&](int begin, int end) { lines += end - begin; });
    EXPECT_EQ(lines.load(), 10);
}

// A division by zero on a worker is seen at the caller's check point.
TEST(SweepWorkersTest, FloatingPointFaultsOfWorkersReachTheCaller)
{
    SweepWorkers workers(4);
    std::feclearexcept(FE_ALL_EXCEPT);
    volatile double zero = 0;
    workers.run(64, [&](int begin, int end) {
        for (int l = begin; l < end; ++l)
            if (l == 63) {
                volatile double r = 1.0 / zero;
                (void)r;
            }
    });
    EXPECT_TRUE(std::fetestexcept(FE_DIVBYZERO));
    std::feclearexcept(FE_ALL_EXCEPT);
}

}  // namespace
}  // namespace kellerix
