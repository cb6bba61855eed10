// What a run of the conservative model may never hand out: temperatures
// outside the range its boundaries can drive (no heat source inside the
// block, so every node stays between the coldest and the warmest boundary
// value it has seen), values that are not finite, and steps that did not
// converge. A run that breaks one stops with the month and the place.
#pragma once

#include <cstddef>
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
    // month of the run (from 1).
    void check(const ConservativeSolver& solver, const Field3D& field, int month) const;

    double coldest() const { return coldest_; }
    double warmest() const { return warmest_; }

private:
    double coldest_, warmest_;
};

// The failure of a step that did not converge, for `month`.
RunFailed notConverged(const ConservativeSolver& solver, const StepNotConverged& failure, int month);

}  // namespace kellerix
