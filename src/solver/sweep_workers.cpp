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
    if (workers_.empty() || count <= 1) {
        fn(0, count);
        return;
    }
    const std::uint32_t generation = generation_.load(std::memory_order_relaxed) + 1;
    job_.store(&fn, std::memory_order_relaxed);
    count_.store(count, std::memory_order_relaxed);
    // Several pieces per thread, so that the threads even out.
    piece_.store(std::max(1, count / (4 * threads())), std::memory_order_relaxed);
    raisedFlags_.store(0, std::memory_order_relaxed);
    error_ = nullptr;
    done_.store(0, std::memory_order_relaxed);
    claim_.store(claimState(generation, 0), std::memory_order_release);
    generation_.store(generation, std::memory_order_release);
    generation_.notify_all();

    share(generation);
    // Wait for the pieces that others have taken and not yet finished.
    for (int done = done_.load(std::memory_order_acquire); done != count;) done = awaitChange(done_, done);

    if (const int flags = raisedFlags_.load(std::memory_order_relaxed)) std::feraiseexcept(flags);
    std::lock_guard lock(errorMutex_);
    if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
}

void SweepWorkers::share(std::uint32_t generation)
{
    std::uint64_t state = claim_.load(std::memory_order_acquire);
    for (;;) {
        if (state >> 32 != generation) return;  // a later sweep: this one is done
        const int count = count_.load(std::memory_order_relaxed);
        const int begin = static_cast<int>(state & 0xFFFFFFFFu);
        if (begin >= count) return;
        const int end = std::min(count, begin + piece_.load(std::memory_order_relaxed));
        if (!claim_.compare_exchange_weak(state, claimState(generation, static_cast<std::uint32_t>(end)),
                                          std::memory_order_acq_rel, std::memory_order_acquire))
            continue;
        // The piece is ours: the job stays in place until it is done.
        try {
            (*job_.load(std::memory_order_relaxed))(begin, end);
        } catch (...) {
            {
                std::lock_guard lock(errorMutex_);
                if (!error_) error_ = std::current_exception();
            }
            abandon(generation);
        }
        // The piece's floating-point faults go with it to the caller.
        if (const int flags = std::fetestexcept(CheckedFlags)) {
            raisedFlags_.fetch_or(flags, std::memory_order_relaxed);
            std::feclearexcept(FE_ALL_EXCEPT);
        }
        finish(end - begin);
        state = claim_.load(std::memory_order_acquire);
    }
}

void SweepWorkers::abandon(std::uint32_t generation)
{
    const int count = count_.load(std::memory_order_relaxed);
    std::uint64_t state = claim_.load(std::memory_order_acquire);
    while (state >> 32 == generation && static_cast<int>(state & 0xFFFFFFFFu) < count) {
        const int taken = static_cast<int>(state & 0xFFFFFFFFu);
        if (claim_.compare_exchange_weak(state, claimState(generation, static_cast<std::uint32_t>(count)),
                                         std::memory_order_acq_rel, std::memory_order_acquire)) {
            finish(count - taken);
            return;
        }
    }
}

void SweepWorkers::finish(int lines)
{
    const int count = count_.load(std::memory_order_relaxed);
    if (done_.fetch_add(lines, std::memory_order_acq_rel) + lines == count) done_.notify_all();
}

void SweepWorkers::work()
{
    std::uint32_t seen = 0;
    for (;;) {
        seen = awaitChange(generation_, seen);
        if (stopping_.load(std::memory_order_acquire)) return;
        share(seen);
    }
}

}  // namespace kellerix
