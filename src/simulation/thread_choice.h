// How many threads a run sweeps with when the user has not said: chosen
// while the run goes on, by timing. The steps are timed in blocks; the
// run sweeps with the faster of the two choices (alone, or with every
// thread) and now and then times a block with the other, so that a core
// given back is noticed; a block much slower than those before it (a core
// taken by other work) brings the trial forward. The longer the choice
// holds, the rarer the trials, so a trial that loses costs little.
#pragma once

namespace kellerix {

class ThreadChoice {
public:
    // Steps of a timed block.
    static constexpr int BlockSteps = 32;

    // Chooses between 1 and `most` threads (most ≥ 2).
    explicit ThreadChoice(int most);

    // Threads for the next block.
    int threads() const { return trying_ ? other() : chosen_; }

    // The block just swept with threads() took `seconds`.
    void record(double seconds);

private:
    int other() const { return chosen_ == 1 ? most_ : 1; }
    double& estimate(int threads) { return threads == 1 ? alone_ : together_; }

    int most_;
    int chosen_;
    bool trying_ = false;    // the next block tries the other count
    int blocksToTrial_ = 1;  // blocks with the chosen count before the next trial
    int trialInterval_;
    double alone_ = 0, together_ = 0;  // seconds of a block with each count
};

}  // namespace kellerix
