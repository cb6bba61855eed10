// Worker threads that share the lines of a sweep. Lines are independent
// within a sweep, so splitting them changes no value.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kellerix {

class SweepWorkers {
public:
    // `threads` − 1 background threads; the caller's thread is the first.
    explicit SweepWorkers(int threads);
    ~SweepWorkers();
    SweepWorkers(const SweepWorkers&) = delete;
    SweepWorkers& operator=(const SweepWorkers&) = delete;

    int threads() const { return static_cast<int>(workers_.size()) + 1; }

    // Calls fn(begin, end) on consecutive parts of [0, count), one part per
    // thread, and returns when all are done. Floating-point faults raised
    // on a worker are raised on the caller's thread as well.
    void run(int count, const std::function<void(int, int)>& fn);

private:
    void work(int index);

    std::vector<std::thread> workers_;
    // A sweep lasts some ten microseconds: workers spin briefly for the
    // next one before they sleep.
    std::mutex mutex_;
    std::condition_variable wake_;
    const std::function<void(int, int)>* job_ = nullptr;
    int count_ = 0;
    std::atomic<unsigned long> generation_{0};
    std::atomic<int> pending_{0};
    std::atomic<int> raisedFlags_{0};
    std::atomic<bool> stopping_{false};
};

}  // namespace kellerix
