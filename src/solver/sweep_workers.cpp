#include "solver/sweep_workers.h"

#include <algorithm>
#include <cfenv>
#include <string>
#include <system_error>
#include <utility>

#include "model/error.h"

namespace kellerix {
namespace {

constexpr int CheckedFlags = FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW;
// A sweep of a small grid lasts some ten microseconds: a waiting thread
// looks for the next one that long before it sleeps, and never longer, so
// a busy machine loses no core to waiting.
constexpr int SpinRounds = 256;

inline void relax()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// Waits until `value` differs from `old`: briefly spinning, then asleep.
template <class T>
T awaitChange(const std::atomic<T>& value, T old)
{
    for (int spin = 0; spin < SpinRounds; ++spin) {
        const T now = value.load(std::memory_order_acquire);
        if (now != old) return now;
        relax();
    }
    T now;
    while ((now = value.load(std::memory_order_acquire)) == old) value.wait(old, std::memory_order_acquire);
    return now;
}

// Below this many nodes a second thread has been measured to gain nothing
// (the default 34 × 22 × 14 grid: 10 472 nodes).
constexpr std::uint64_t ThreadedGridNodes = 100'000;

}  // namespace

int automaticSweepThreads(std::uint64_t fieldNodes)
{
    if (fieldNodes < ThreadedGridNodes) return 1;
    const unsigned cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(cores, 1u, 4u));
}

SweepWorkers::SweepWorkers(int threads)
{
    try {
        for (int i = 1; i < threads; ++i) workers_.emplace_back([this] { work(); });
    } catch (const std::system_error& e) {
        const std::size_t made = workers_.size();
        stop();
        throw Error("Не удалось создать поток вычислений " + std::to_string(made + 2) + " из " +
                    std::to_string(threads) + ": " + e.what());
    }
}

SweepWorkers::~SweepWorkers() { stop(); }

void SweepWorkers::stop()
{
    stopping_.store(true, std::memory_order_release);
    generation_.fetch_add(1, std::memory_order_release);
    generation_.notify_all();
    for (std::thread& t : workers_) t.join();
    workers_.clear();
}

void SweepWorkers::run(int count, const std::function<void(int, int)>& fn)
{
    if (workers_.empty()) {
        fn(0, count);
        return;
    }
    job_ = &fn;
    count_ = count;
    // Several pieces per thread, so that the threads even out.
    piece_ = std::max(1, count / (4 * threads()));
    next_.store(0, std::memory_order_relaxed);
    raisedFlags_.store(0, std::memory_order_relaxed);
    error_ = nullptr;
    pending_.store(static_cast<int>(workers_.size()), std::memory_order_relaxed);
    generation_.fetch_add(1, std::memory_order_release);
    generation_.notify_all();

    share();
    // Every worker takes part in every generation: wait until each one is
    // done with fn before it goes out of reach.
    for (int left = pending_.load(std::memory_order_acquire); left != 0;)
        left = awaitChange(pending_, left);

    if (const int flags = raisedFlags_.load(std::memory_order_relaxed)) std::feraiseexcept(flags);
    if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
}

void SweepWorkers::share()
{
    try {
        for (;;) {
            const int begin = next_.fetch_add(piece_, std::memory_order_relaxed);
            if (begin >= count_) break;
            (*job_)(begin, std::min(count_, begin + piece_));
        }
    } catch (...) {
        next_.store(count_, std::memory_order_relaxed);  // the others stop taking pieces
        keep(std::current_exception());
    }
}

void SweepWorkers::keep(std::exception_ptr error)
{
    std::lock_guard lock(errorMutex_);
    if (!error_) error_ = std::move(error);
}

void SweepWorkers::work()
{
    std::uint32_t seen = 0;
    for (;;) {
        seen = awaitChange(generation_, seen);
        if (stopping_.load(std::memory_order_acquire)) return;
        std::feclearexcept(FE_ALL_EXCEPT);
        share();
        raisedFlags_.fetch_or(std::fetestexcept(CheckedFlags), std::memory_order_relaxed);
        if (pending_.fetch_sub(1, std::memory_order_acq_rel) == 1) pending_.notify_one();
    }
}

}  // namespace kellerix
