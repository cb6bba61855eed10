// What a run may never hand out: temperatures outside the range its
// boundaries can drive (no heat source inside the block, so every node
// stays between the coldest and the warmest boundary value it has seen)
// and values that are not finite, with either soil model; with the
// conservative model, steps that did not converge either. A run that
// breaks one stops with the month and the place.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "model/error.h"
#include "solver/conservative_solver.h"

namespace kellerix {

// A run that went wrong after it started: the message names the month and
// the place; nothing is written.
class RunFailed : public Error {
public:
    using Error::Error;
};

// How far a node may lie beyond the boundary values, K: what the
// tolerance of the step's iteration and the float storage of the field
// allow, with room to spare.
constexpr double PhysicalRangeMargin = 0.5;

class PhysicalRange {
public:
    // The range starts from the initial soil temperature and the rooms'
    // temperatures of every month.
    PhysicalRange(double initialSoil, double coldestRoom, double warmestRoom);

    // Every outside temperature a step applies widens the range.
    void include(double boundaryTemperature);

    // Refuses a field with a node outside the range; `month` is the
    // month of the run (from 1). The conservative model's field, its
    // nodes placed by the solver:
    void check(const ConservativeSolver& solver, const Field3D& field, int month) const;
    // The standard model's, on its uniform grid of spacing `step`, m:
    void check(const Field3D& field, double step, int month) const;

    double coldest() const { return coldest_; }
    double warmest() const { return warmest_; }

private:
    // The first node outside the range, or none.
    std::optional<std::size_t> outside(const Field3D& field) const;
    RunFailed failure(double temperature, const Message& place, int month) const;

    double coldest_, warmest_;
};

// The failure of a step that did not converge, for `month`.
RunFailed notConverged(const ConservativeSolver& solver, const StepNotConverged& failure, int month);

}  // namespace kellerix
