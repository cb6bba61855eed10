// A column of soil computed line by line with the freezing soil's
// enthalpy: the one-dimensional check of the conservative model's soil
// physics against Neumann's solution and the column's own heat balance.
#pragma once

#include <functional>
#include <vector>

#include "solver/freezing_soil.h"

namespace kellerix {

// One implicit step of one line of n nodes. Node i holds
// linearCap[i]·T + soilVolume[i]·H_soil(T); g[i] joins node i to i + 1
// (W/K), and relink(t, g), when given, sets the conductances for the
// temperatures t (called with every iterate, so the step ends with the
// conductances of its own end); node 0 is joined by boundaryG to
// boundaryTemp (room air, outside air, or nothing with 0). t holds the
// temperatures before and after. Returns the heat that crossed the
// boundary link into node 0, J.
struct LineScratch {
    std::vector<double> left, diagonal, right, r, upper, h, hOld, cap, tNew;
};
using Relink = std::function<void(const double* t, double* g)>;
double stepLine(const FreezingSoil& soil, double dt, int n, const double* linearCap, const double* soilVolume,
                double* g, const Relink& relink, double boundaryG, double boundaryTemp, double* t, LineScratch& s);

// A column of soil under an open surface, computed as the model computes
// its open lines: node 0 on the surface (half a cell), node n − 1 on an
// adiabatic bottom (half a cell), spacing dx, cross-section 1 m².
class SoilColumn {
public:
    SoilColumn(const FreezingSoil& soil, double dx, int nodes, double initialTemp);
    void step(double dt, double outsideTemp, double alfaOut);
    // Thickness of the frozen water, m: Σ frozen fraction × cell height.
    double frostDepth() const;
    // Heat held, J per m² of surface (enthalpy above the model's zero).
    double heat() const;
    const std::vector<double>& temperatures() const { return t_; }

private:
    FreezingSoil soil_;
    double dx_;
    std::vector<double> t_, volume_, linear_, g_;
    LineScratch scratch_;
};

}  // namespace kellerix
