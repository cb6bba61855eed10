#include <gtest/gtest.h>

#include <atomic>
#include <cfenv>
#include <stdexcept>
#include <vector>

#include "solver/sweep_workers.h"

namespace kellerix {
namespace {

// Every line of every sweep is done exactly once, whatever the number of
// threads and lines, fewer lines than threads included.
TEST(SweepWorkersTest, EveryLineOnceForAnyThreadAndLineCount)
{
    for (int threads : {1, 2, 3, 8}) {
        SweepWorkers workers(threads);
        for (int lines : {0, 1, 2, 5, 37, 1000}) {
            std::vector<std::atomic<int>> done(static_cast<std::size_t>(lines));
            for (int sweep = 0; sweep < 20; ++sweep)
                workers.run(lines, [&](int begin, int end) {
                    for (int l = begin; l < end; ++l) done[static_cast<std::size_t>(l)].fetch_add(1);
                });
            for (int l = 0; l < lines; ++l)
                EXPECT_EQ(done[static_cast<std::size_t>(l)].load(), 20) << threads << " threads, line " << l;
        }
    }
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
