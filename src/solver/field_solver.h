// What a run asks of a solver, whichever soil model computes the step:
// the three sweeps of a time step and the current fluxes of the
// enclosures. A run holds its solver through this interface.
#pragma once

#include <utility>

#include "solver/field.h"

namespace kellerix {

class FieldSolver {
public:
    virtual ~FieldSolver() = default;
    // A solver that computes the whole time step at once (all directions
    // together) does it in step(); the sweeps then do nothing, and the
    // fluxes of all three enclosures are those of the step's end.
    virtual bool stepsWhole() const { return false; }
    virtual void step(float /*outsideTemp*/, float /*alfaOut*/) {}
    virtual void widthSweep() = 0;
    virtual void lengthSweep() = 0;
    virtual void depthSweep(float outsideTemp, float alfaOut) = 0;
    virtual void wall1Fluxes(Grid2<float>& flux) const = 0;  // W/m², [z][x]
    virtual void wall2Fluxes(Grid2<float>& flux) const = 0;  // W/m², [z][y]
    virtual void floorFluxes(Grid2<float>& flux) const = 0;  // W/m², [y][x]
    virtual void setThreads(int threads) = 0;
    // How many of those threads take part for now (the values do not
    // depend on it).
    virtual void setThreadsInUse(int threads) = 0;
};

// A solver class with these members, held behind the interface.
template <class Solver>
class FieldSolverOf final : public FieldSolver {
public:
    template <class... Args>
    explicit FieldSolverOf(Args&&... args) : solver_(std::forward<Args>(args)...)
    {
    }
    void widthSweep() override { solver_.widthSweep(); }
    void lengthSweep() override { solver_.lengthSweep(); }
    void depthSweep(float outsideTemp, float alfaOut) override { solver_.depthSweep(outsideTemp, alfaOut); }
    void wall1Fluxes(Grid2<float>& flux) const override { solver_.wall1Fluxes(flux); }
    void wall2Fluxes(Grid2<float>& flux) const override { solver_.wall2Fluxes(flux); }
    void floorFluxes(Grid2<float>& flux) const override { solver_.floorFluxes(flux); }
    void setThreads(int threads) override { solver_.setThreads(threads); }
    void setThreadsInUse(int threads) override { solver_.setThreadsInUse(threads); }
    Solver& solver() { return solver_; }

private:
    Solver solver_;
};

}  // namespace kellerix
