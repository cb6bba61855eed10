#include "simulation/thread_choice.h"

#include <algorithm>

namespace kellerix {
namespace {

// Blocks with the chosen count between trials: at first, and at most
// (a trial that loses doubles the wait).
constexpr int FirstTrialInterval = 8;
constexpr int LongestTrialInterval = 128;
// A trial must be this much faster to change the choice: on a shared
// machine a block's time varies by tens of percent on its own.
constexpr double Margin = 0.9;
// A block of the chosen count this much slower than its estimate means
// the machine has changed.
constexpr double Jump = 1.5;
// Weight of the newest block in the running estimate of the chosen count.
constexpr double NewestWeight = 0.25;

}  // namespace

ThreadChoice::ThreadChoice(int most) : most_(std::max(2, most)), chosen_(most_), trialInterval_(FirstTrialInterval) {}

void ThreadChoice::record(double seconds)
{
    if (!trying_) {
        double& e = estimate(chosen_);
        if (e > 0 && seconds > Jump * e) {
            // Other work may have taken a core: the block counts as it is,
            // and the other count is tried at once.
            e = seconds;
            trialInterval_ = FirstTrialInterval / 2;
            trying_ = true;
            return;
        }
        e = e > 0 ? e + NewestWeight * (seconds - e) : seconds;
        trying_ = --blocksToTrial_ <= 0;
        return;
    }
    trying_ = false;
    const int tried = other();
    estimate(tried) = seconds;
    if (seconds < Margin * estimate(chosen_)) {
        chosen_ = tried;
        trialInterval_ = FirstTrialInterval;
    } else {
        trialInterval_ = std::min(2 * trialInterval_, LongestTrialInterval);
    }
    blocksToTrial_ = trialInterval_;
}

}  // namespace kellerix
