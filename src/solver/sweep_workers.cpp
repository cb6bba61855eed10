#include "solver/sweep_workers.h"

#include <algorithm>
#include <cfenv>
#include <chrono>
#include <string>
#include <system_error>
#include <utility>

#include "model/error.h"

namespace kellerix {
namespace {

constexpr int CheckedFlags = FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW;
// A sweep of a small grid lasts some tens of microseconds: a waiting thread
// looks for the next one about that long before it sleeps, and never
// longer, so a busy machine loses little to waiting.
constexpr std::chrono::microseconds SpinTime{50};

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
    const auto until = std::chrono::steady_clock::now() + SpinTime;
    for (int spin = 1;; ++spin) {
        const T now = value.load(std::memory_order_acquire);
        if (now != old) return now;
        relax();
        if (spin % 64 == 0 && std::chrono::steady_clock::now() > until) break;
    }
    T now;
    while ((now = value.load(std::memory_order_acquire)) == old) value.wait(old, std::memory_order_acquire);
    return now;
}

// Below this many nodes a sweep lasts a few microseconds and the hand-over
// between threads costs as much as a second thread saves.
constexpr std::uint64_t ThreadedGridNodes = 4'000;

}  // namespace

int coreCount() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

int automaticSweepThreads(std::uint64_t fieldNodes)
{
    if (fieldNodes < ThreadedGridNodes) return 1;
    return std::min(coreCount(), 4);
}

std::vector<int> balancedBounds(std::span<const long long> weights, int pieces)
{
    const int count = static_cast<int>(weights.size());
    std::vector<int> bounds{0};
    if (count == 0) return bounds;
    long long total = 0;
    for (long long w : weights) total += w;
    long long sum = 0;
    int piece = 1;
    for (int i = 0; i < count - 1 && piece < pieces; ++i) {
        sum += weights[static_cast<std::size_t>(i)];
        // Close a piece once it holds its share of the whole.
        if (sum * pieces >= total * piece) {
            bounds.push_back(i + 1);
            ++piece;
        }
    }
    bounds.push_back(count);
    return bounds;
}

SweepWorkers::SweepWorkers(int threads)
    : runs_(std::make_unique<PieceRun[]>(static_cast<std::size_t>(std::max(threads, 1))))
{
    try {
        for (int i = 1; i < threads; ++i) workers_.emplace_back([this, i] { work(i); });
    } catch (const std::system_error& e) {
        const std::size_t made = workers_.size();
        stop();
        throw Error(Message("Solver", "Не удалось создать поток вычислений %1 из %2: %3")
                        .arg(std::to_string(made + 2))
                        .arg(std::to_string(threads))
                        .arg(Message(e)));
    }
    inUse_ = this->threads();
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

void SweepWorkers::setThreadsInUse(int threads) { inUse_ = std::clamp(threads, 1, this->threads()); }

void SweepWorkers::run(int count, const std::function<void(int, int)>& fn)
{
    if (inUse_ == 1 || count <= 1) {
        fn(0, count);
        return;
    }
    // Several pieces per thread, so that the threads even out.
    const int pieces = std::min({4 * inUse_, count, MostPieces});
    evenBounds_.resize(static_cast<std::size_t>(pieces) + 1);
    for (int i = 0; i <= pieces; ++i)
        evenBounds_[static_cast<std::size_t>(i)] = static_cast<int>(static_cast<long long>(count) * i / pieces);
    bounds_ = evenBounds_;
    start(fn);
}

void SweepWorkers::run(std::span<const int> bounds, const std::function<void(int, int)>& fn)
{
    if (bounds.size() < 2) return;
    if (inUse_ == 1 || bounds.size() == 2 || bounds.size() > MostPieces + 1u) {
        fn(bounds.front(), bounds.back());
        return;
    }
    bounds_ = bounds;
    start(fn);
}

void SweepWorkers::start(const std::function<void(int, int)>& fn)
{
    const int pieces = static_cast<int>(bounds_.size()) - 1;
    const int threads = inUse_;
    const std::uint32_t generation = generation_.load(std::memory_order_relaxed) + 1;
    job_.store(&fn, std::memory_order_relaxed);
    pieces_.store(pieces, std::memory_order_relaxed);
    sharing_.store(threads, std::memory_order_relaxed);
    raisedFlags_.store(0, std::memory_order_relaxed);
    error_ = nullptr;
    done_.store(0, std::memory_order_relaxed);
    for (int t = 0; t < threads; ++t)
        runs_[static_cast<std::size_t>(t)].state.store(
            runState(generation, pieces * t / threads, pieces * (t + 1) / threads), std::memory_order_release);
    generation_.store(generation, std::memory_order_release);
    generation_.notify_all();

    share(generation, 0);
    // Wait for the pieces that others have taken and not yet finished.
    for (int done = done_.load(std::memory_order_acquire); done != pieces;) done = awaitChange(done_, done);

    if (const int flags = raisedFlags_.load(std::memory_order_relaxed)) std::feraiseexcept(flags);
    std::lock_guard lock(errorMutex_);
    if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
}

int SweepWorkers::take(PieceRun& run, std::uint32_t generation, bool first)
{
    std::uint64_t state = run.state.load(std::memory_order_acquire);
    for (;;) {
        if (generationOf(state) != generation) return -1;  // a later sweep: this one is done
        const int front = frontOf(state), back = backOf(state);
        if (front >= back) return -1;
        const std::uint64_t rest =
            first ? runState(generation, front + 1, back) : runState(generation, front, back - 1);
        if (run.state.compare_exchange_weak(state, rest, std::memory_order_acq_rel, std::memory_order_acquire))
            return first ? front : back - 1;
    }
}

void SweepWorkers::share(std::uint32_t generation, int self)
{
    const int threads = sharing_.load(std::memory_order_relaxed);
    int done = 0;
    for (int i = 0; i < threads; ++i) {
        const int owner = (self + i) % threads;
        PieceRun& run = runs_[static_cast<std::size_t>(owner)];
        for (int piece; (piece = take(run, generation, owner == self)) >= 0; ++done) runPiece(piece, generation);
    }
    // The pieces this thread did are counted once, when it has none left:
    // one hand-over of the counter per thread instead of one per piece.
    if (done > 0) finish(done);
}

void SweepWorkers::runPiece(int piece, std::uint32_t generation)
{
    // The piece is ours: the job and its bounds stay in place until it is
    // done.
    try {
        const auto at = static_cast<std::size_t>(piece);
        (*job_.load(std::memory_order_relaxed))(bounds_[at], bounds_[at + 1]);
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
}

void SweepWorkers::abandon(std::uint32_t generation)
{
    const int threads = sharing_.load(std::memory_order_relaxed);
    for (int t = 0; t < threads; ++t) {
        std::atomic<std::uint64_t>& state = runs_[static_cast<std::size_t>(t)].state;
        std::uint64_t now = state.load(std::memory_order_acquire);
        while (generationOf(now) == generation && frontOf(now) < backOf(now)) {
            if (state.compare_exchange_weak(now, runState(generation, backOf(now), backOf(now)),
                                            std::memory_order_acq_rel, std::memory_order_acquire)) {
                finish(backOf(now) - frontOf(now));
                break;
            }
        }
    }
}

void SweepWorkers::finish(int pieces)
{
    const int all = pieces_.load(std::memory_order_relaxed);
    if (done_.fetch_add(pieces, std::memory_order_acq_rel) + pieces == all) done_.notify_all();
}

void SweepWorkers::work(int index)
{
    std::uint32_t seen = 0;
    for (;;) {
        seen = awaitChange(generation_, seen);
        if (stopping_.load(std::memory_order_acquire)) return;
        if (index < sharing_.load(std::memory_order_relaxed)) share(seen, index);
    }
}

std::unique_ptr<SweepWorkers> sweepWorkersFor(int threads)
{
    return threads > 1 ? std::make_unique<SweepWorkers>(threads) : nullptr;
}

void runShared(SweepWorkers* workers, int count, const std::function<void(int, int)>& fn)
{
    if (workers)
        workers->run(count, fn);
    else
        fn(0, count);
}

}  // namespace kellerix
