#include "solver/sweep_workers.h"

#include <algorithm>
#include <cfenv>

namespace kellerix {
namespace {

constexpr int CheckedFlags = FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW;

void part(int count, int parts, int index, int& begin, int& end)
{
    const int chunk = (count + parts - 1) / parts;
    begin = std::min(count, index * chunk);
    end = std::min(count, begin + chunk);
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
    start_.notify_all();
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
        pending_ = static_cast<int>(workers_.size());
        raisedFlags_ = 0;
        ++generation_;
    }
    start_.notify_all();
    int begin, end;
    part(count, threads(), 0, begin, end);
    fn(begin, end);
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return pending_ == 0; });
    if (raisedFlags_) std::feraiseexcept(raisedFlags_);
}

void SweepWorkers::work(int index)
{
    unsigned long seen = 0;
    for (;;) {
        const std::function<void(int, int)>* job;
        int count;
        {
            std::unique_lock lock(mutex_);
            start_.wait(lock, [&] { return stopping_ || generation_ != seen; });
            if (stopping_) return;
            seen = generation_;
            job = job_;
            count = count_;
        }
        std::feclearexcept(FE_ALL_EXCEPT);
        int begin, end;
        part(count, threads(), index, begin, end);
        (*job)(begin, end);
        const int flags = std::fetestexcept(CheckedFlags);
        {
            std::lock_guard lock(mutex_);
            raisedFlags_ |= flags;
            --pending_;
        }
        done_.notify_one();
    }
}

}  // namespace kellerix
