// What a run records beyond the results store: the simultaneous loss of
// every level and of the whole floor in every step of the results period,
// and the lowest temperature every node reached, from which the frost
// depth of a section follows.
#pragma once

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "model/calendar.h"
#include "results/results_store.h"
#include "solver/field.h"

namespace kellerix {

// One entry per step of the results period.
struct LevelLossHistory {
    std::vector<Date> StepDate;                 // the clock at the end of the step
    std::vector<std::vector<float>> LevelLoss;  // [level index][step], W, as the store compares it with its peak
    std::vector<float> FloorTotal;              // [step], W
    std::vector<float> Wall1Total, Wall2Total;  // [step], W, the whole of each wall
    double StepSeconds = 0;                     // the length of every step, s

    // Empty histories for `levelCount` levels, room for `steps` steps.
    void reset(int levelCount, std::size_t steps = 0);
    // Takes the current step's values from the store; called right after
    // RecordFloorStep of the step.
    void record(Date currentDate, const ResultsStore& store);
    std::size_t stepCount() const { return StepDate.size(); }
    int levelCount() const { return static_cast<int>(LevelLoss.size()); }
};

// The lowest temperature of every node from the start of the run (the
// initial field included) to its end.
class LowestTemperatures {
public:
    LowestTemperatures() = default;
    // Starts from the initial field.
    explicit LowestTemperatures(const Field3D& initial) : lowest_(initial) {}
    // One pass over the field, after a step.
    void update(const Field3D& t);
    const Field3D& field() const { return lowest_; }
    // Hands the field over; this record is empty afterwards.
    Field3D take() { return std::move(lowest_); }

private:
    Field3D lowest_;
};

// Depths (m) of node rows 0..rows-1 of a grid of uniform spacing Δx:
// row i at i·Δx.
std::vector<double> uniformNodeDepths(int rows, float dx);

// Frost depth of every column k = 0..WidthKnots of the vertical section at
// length index `length`, with row i at depth nodeDepth[i] (m, increasing;
// one per row of the field): where the lowest temperature of the column
// crosses `freezing` below its deepest node that went below `freezing`
// (strictly), interpolated linearly between that node and the one under
// it; the depth of the bottom row where the column froze down to it; empty
// where no node of the column went below `freezing`.
//
// With a freezing band of half-width `halfBand` > 0 (the conservative
// model, whose nodes hold the latent heat of their own cells), the front
// is read from the frozen fraction of the deepest node that reached the
// band: each node stands for the part of its column between the midpoints
// to its neighbours, frozen from the top by its fraction
// (T_f + Δ − T)/(2Δ), clamped to 0..1, of its lowest temperature T; empty
// where no node reached the band.
std::vector<std::optional<float>> frostDepth(const Field3D& lowest, int length, float freezing,
                                             const std::vector<double>& nodeDepth, float halfBand = 0);

}  // namespace kellerix
