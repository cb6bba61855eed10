#include "solver/sweep_workers.h"

#include <algorithm>
#include <cfenv>

namespace kellerix {
namespace {

constexpr int CheckedFlags = FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW;
constexpr int SpinRounds = 20000;

void part(int count, int parts, int index, int& begin, int& end)
{
    const int chunk = (count + parts - 1) / parts;
    begin = std::min(count, index * chunk);
    end = std::min(count, begin + chunk);
}

inline void relax()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

}  // namespace

SweepWorkers::SweepWorkers(int threads)
{
    for (int i = 1; i < threads; ++i) workers_.emplace_back([this, i] { work(i); });
}

SweepWorkers::~SweepWorkers()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

void SweepWorkers::run(int count, const std::function<void(int, int)>& fn)
{
    if (workers_.empty()) {
        fn(0, count);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        job_ = &fn;
        count_ = count;
        raisedFlags_.store(0, std::memory_order_relaxed);
        pending_.store(static_cast<int>(workers_.size()), std::memory_order_relaxed);
        generation_.fetch_add(1, std::memory_order_release);
    }
    wake_.notify_all();
    int begin, end;
    part(count, threads(), 0, begin, end);
    fn(begin, end);
    while (pending_.load(std::memory_order_acquire) != 0) relax();
    if (const int flags = raisedFlags_.load(std::memory_order_relaxed)) std::feraiseexcept(flags);
}

void SweepWorkers::work(int index)
{
    unsigned long seen = 0;
    for (;;) {
        for (int spin = 0; spin < SpinRounds && generation_.load(std::memory_order_acquire) == seen; ++spin) {
            if (stopping_.load(std::memory_order_relaxed)) return;
            relax();
        }
        const std::function<void(int, int)>* job;
        int count;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || generation_.load() != seen; });
            if (stopping_) return;
            seen = generation_.load();
            job = job_;
            count = count_;
        }
        std::feclearexcept(FE_ALL_EXCEPT);
        int begin, end;
        part(count, threads(), index, begin, end);
        (*job)(begin, end);
        raisedFlags_.fetch_or(std::fetestexcept(CheckedFlags), std::memory_order_relaxed);
        pending_.fetch_sub(1, std::memory_order_release);
    }
}

}  // namespace kellerix
