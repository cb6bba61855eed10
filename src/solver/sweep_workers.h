// Worker threads that share the lines of a sweep. Lines are independent
// within a sweep, so however they are shared out, no value changes.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

namespace kellerix {

// The machine's cores as the standard library reports them; 1 when it
// cannot tell.
int coreCount();

// The most threads a run uses when the user has not chosen: one for grids
// where a sweep lasts only a few microseconds (the hand-over between
// threads costs as much as it saves), else one per core, at most four.
// The run then times its steps to choose between that and one.
int automaticSweepThreads(std::uint64_t fieldNodes);

// Bounds of at most `pieces` consecutive pieces of [0, weights.size()) of
// about equal total weight (no piece empty), for SweepWorkers::run.
std::vector<int> balancedBounds(std::span<const long long> weights, int pieces);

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

    // How many of the threads take part in the next sweeps (1 .. threads();
    // 1: the caller alone, the others asleep). The pieces of a sweep do
    // not depend on it, only who takes them.
    void setThreadsInUse(int threads);
    int threadsInUse() const { return inUse_; }

    // Calls fn(begin, end) on consecutive pieces of [0, count) until every
    // piece is done. The pieces are dealt out in runs of neighbours, one run
    // per thread in use, the caller's first; a thread works through its own
    // run from the front, so each thread keeps meeting the same part of the
    // field in every sweep, and then takes what is left of the others' runs
    // from their back. The caller waits only for pieces that another thread
    // has begun: a worker that the machine holds back before it took a
    // piece leaves its run to the others. Floating-point faults raised on a
    // worker are raised on the caller's thread as well, and an exception
    // thrown on any thread is rethrown here.
    void run(int count, const std::function<void(int, int)>& fn);
    // The same with the pieces given: bounds[0] = 0 < bounds[1] < … <
    // bounds.back() = count, at most MostPieces of them.
    void run(std::span<const int> bounds, const std::function<void(int, int)>& fn);
    static constexpr int MostPieces = 0xFFFF;

private:
    // A thread's run of pieces in the sweep of a generation: the
    // generation in the high half, then the first and the end of the
    // pieces not yet taken, so that a thread still busy with an earlier
    // sweep reads all three at once and can never take a piece of a later
    // one.
    static std::uint64_t runState(std::uint32_t generation, int front, int back)
    {
        return (std::uint64_t{generation} << 32) | (std::uint64_t(front) << 16) | std::uint64_t(back);
    }
    static std::uint32_t generationOf(std::uint64_t state) { return static_cast<std::uint32_t>(state >> 32); }
    static int frontOf(std::uint64_t state) { return static_cast<int>((state >> 16) & 0xFFFFu); }
    static int backOf(std::uint64_t state) { return static_cast<int>(state & 0xFFFFu); }
    struct alignas(64) PieceRun {
        std::atomic<std::uint64_t> state{0};
    };
    void start(const std::function<void(int, int)>& fn);
    void work(int index);
    // Takes pieces of the sweep of `generation` until none is left: first
    // from the front of thread `self`'s run, then from the back of the
    // others'.
    void share(std::uint32_t generation, int self);
    // Takes a piece of a run: its first or its last; −1 when it is empty
    // or belongs to another sweep.
    int take(PieceRun& run, std::uint32_t generation, bool first);
    void runPiece(int piece, std::uint32_t generation);
    // Marks every piece not yet taken as done (after an exception).
    void abandon(std::uint32_t generation);
    void finish(int pieces);
    void stop();

    std::vector<std::thread> workers_;
    std::unique_ptr<PieceRun[]> runs_;
    // The job of the current generation and its piece bounds (the caller's
    // own, or the even ones made in `evenBounds_`), written before the
    // generation is published and kept until all its pieces are done.
    std::atomic<const std::function<void(int, int)>*> job_{nullptr};
    std::span<const int> bounds_;
    std::vector<int> evenBounds_;
    alignas(64) std::atomic<std::uint32_t> generation_{0};  // what the workers wait on
    std::atomic<int> pieces_{0};                            // pieces of the current sweep
    alignas(64) std::atomic<int> done_{0};                  // of them done
    std::atomic<int> sharing_{1};                           // threads in use of the current sweep
    int inUse_ = 1;
    alignas(64) std::atomic<int> raisedFlags_{0};
    std::atomic<bool> stopping_{false};
    std::mutex errorMutex_;
    std::exception_ptr error_;
};

// The workers of a solver that sweeps with `threads` threads: none for one
// (the caller's thread alone).
std::unique_ptr<SweepWorkers> sweepWorkersFor(int threads);

// fn over [0, count): shared out by the workers, or in one piece on the
// caller's thread where there are none.
void runShared(SweepWorkers* workers, int count, const std::function<void(int, int)>& fn);

}  // namespace kellerix
