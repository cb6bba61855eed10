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
    // piece is done; the threads take pieces as they come free, so a
    // thread that the machine holds back leaves its share to the others.
    // Returns when all threads have finished with fn. Floating-point
    // faults raised on a worker are raised on the caller's thread as well,
    // and an exception thrown on any thread is rethrown here.
    void run(int count, const std::function<void(int, int)>& fn);

private:
    void work();
    // Wakes every worker to leave and waits until they have.
    void stop();
    // Takes pieces of the current job until none is left.
    void share();
    void keep(std::exception_ptr error);

    std::vector<std::thread> workers_;
    // The job of the current generation; written before the generation
    // moves on, read by the workers after they saw it move.
    const std::function<void(int, int)>* job_ = nullptr;
    int count_ = 0;
    int piece_ = 1;
    std::atomic<int> next_{0};
    std::atomic<std::uint32_t> generation_{0};
    std::atomic<int> pending_{0};
    std::atomic<int> raisedFlags_{0};
    std::atomic<bool> stopping_{false};
    std::mutex errorMutex_;
    std::exception_ptr error_;
};

}  // namespace kellerix
