// Worker threads that share the lines of a sweep. Lines are independent
// within a sweep, so however they are shared out, no value changes.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kellerix {

// The number of threads a run uses when the user has not chosen: one for
// grids where a sweep lasts only tens of microseconds (the hand-over
// between threads then costs as much as it saves, and a busy machine makes
// the waiting worse), else one per core, at most four.
int automaticSweepThreads(std::uint64_t fieldNodes);

class SweepWorkers {
public:
    // `threads` − 1 background threads; the caller's thread is the first.
    // A thread that cannot be created throws Error after the ones already
    // made have been stopped.
    explicit SweepWorkers(int threads);
    ~SweepWorkers();
    SweepWorkers(const SweepWorkers&) = delete;
    SweepWorkers& operator=(const SweepWorkers&) = delete;

    int threads() const { return static_cast<int>(workers_.size()) + 1; }

    // Calls fn(begin, end) on consecutive pieces of [0, count) until every
    // piece is done; the threads take pieces as they come free. The caller
    // takes part and waits only for pieces that another thread has begun:
    // a worker that the machine holds back before it took a piece leaves
    // the whole sweep to the others. Floating-point faults raised on a
    // worker are raised on the caller's thread as well, and an exception
    // thrown on any thread is rethrown here.
    void run(int count, const std::function<void(int, int)>& fn);

private:
    // The sweep of a generation: who may take which piece. The high half
    // is the generation, the low half the next line not yet taken.
    static std::uint64_t claimState(std::uint32_t generation, std::uint32_t next)
    {
        return (std::uint64_t{generation} << 32) | next;
    }
    void work();
    // Takes pieces of the sweep of `generation` until none is left.
    void share(std::uint32_t generation);
    // Marks every line not yet taken as done (after an exception).
    void abandon(std::uint32_t generation);
    void finish(int lines);
    void stop();

    std::vector<std::thread> workers_;
    // The job of the current generation, written before the generation is
    // published and kept until all its lines are done.
    std::atomic<const std::function<void(int, int)>*> job_{nullptr};
    std::atomic<int> count_{0};
    std::atomic<int> piece_{1};
    std::atomic<std::uint64_t> claim_{0};
    std::atomic<std::uint32_t> generation_{0};  // what the workers wait on
    std::atomic<int> done_{0};                  // lines of the current sweep done
    std::atomic<int> raisedFlags_{0};
    std::atomic<bool> stopping_{false};
    std::mutex errorMutex_;
    std::exception_ptr error_;
};

}  // namespace kellerix
