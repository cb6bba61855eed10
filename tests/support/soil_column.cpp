#include "soil_column.h"

#include <algorithm>
#include <cmath>

#include "solver/line_sweep.h"

namespace kellerix {

// ---- One line ---------------------------------------------------------------

namespace {

constexpr int MaximumIterations = 30;
constexpr double Converged = 1e-7;  // K

}  // namespace

// The implicit step is solved for the enthalpy by successive
// linearisation: with C_i the slope of H_i at the current iterate, the
// tridiagonal system
//   C_i·(T_i − T_i*) + H_i* − H_i(old) = Δt·Σ G·(T_j − T_i)
// gives new temperatures; the enthalpy moves by C_i·(T_i − T_i*), which is
// exactly the heat the links brought, and the next iterate is the
// temperature of that enthalpy. Whether it converges or not, every node
// ends with the enthalpy the fluxes of the last solution gave it.
double stepLine(const FreezingSoil& soil, double dt, int n, const double* linearCap, const double* soilVolume,
                double* g, const Relink& relink, double boundaryG, double boundaryTemp, double* t, LineScratch& s)
{
    for (auto* v : {&s.left, &s.diagonal, &s.right, &s.r, &s.upper, &s.h, &s.hOld, &s.cap, &s.tNew})
        v->resize(static_cast<std::size_t>(n));
    bool linear = true;
    for (int i = 0; i < n; ++i) {
        s.hOld[i] = linearCap[i] * t[i] + (soilVolume[i] > 0 ? soilVolume[i] * soil.enthalpy(t[i]) : 0.0);
        s.h[i] = s.hOld[i];
        if (soilVolume[i] > 0) linear = false;
    }
    double boundaryHeat = 0;
    for (int iteration = 0; iteration < MaximumIterations; ++iteration) {
        if (relink) relink(t, g);
        for (int i = 0; i < n; ++i) {
            s.cap[i] = linearCap[i] + (soilVolume[i] > 0 ? soilVolume[i] * soil.capacity(t[i]) : 0.0);
            const double left = i > 0 ? g[i - 1] : boundaryG;
            const double right = i + 1 < n ? g[i] : 0.0;
            s.left[i] = i > 0 ? dt * g[i - 1] : 0.0;
            s.right[i] = i + 1 < n ? dt * g[i] : 0.0;
            s.diagonal[i] = s.cap[i] + dt * (left + right);
            s.r[i] = s.cap[i] * t[i] - (s.h[i] - s.hOld[i]) + (i == 0 ? dt * boundaryG * boundaryTemp : 0.0);
        }
        solveTridiagonal(
            static_cast<std::size_t>(n), 1, s.upper.data(), s.tNew.data(), 1,
            [](std::size_t i, std::size_t) { return i; },
            [&](std::size_t i, std::size_t) {
                return TridiagonalRow<double>{s.left[i], s.diagonal[i], s.right[i], s.r[i]};
            });

        double change = 0;
        for (int i = 0; i < n; ++i) {
            s.h[i] += s.cap[i] * (s.tNew[i] - t[i]);
            const double next = s.tNew[i];
            double tOfH = next;
            if (soilVolume[i] > 0) {
                // Solve linearCap·T + V·H_soil(T) = h for T; with a soil node
                // that has no linear part this is the soil's inverse.
                if (linearCap[i] == 0) {
                    tOfH = soil.temperature(s.h[i] / soilVolume[i]);
                } else {
                    double lo = std::min(next, t[i]) - 100, hi = std::max(next, t[i]) + 100;
                    for (int k = 0; k < 100; ++k) {
                        const double mid = (lo + hi) / 2;
                        (linearCap[i] * mid + soilVolume[i] * soil.enthalpy(mid) < s.h[i] ? lo : hi) = mid;
                    }
                    tOfH = (lo + hi) / 2;
                }
            }
            // Converged when the solution is the temperature of its own
            // enthalpy and, with conductances that follow the
            // temperatures, no longer moves from the iterate they were
            // taken at.
            change = std::max(change, std::abs(tOfH - s.tNew[i]));
            if (relink) change = std::max(change, std::abs(tOfH - t[i]));
            t[i] = tOfH;
        }
        boundaryHeat = dt * boundaryG * (boundaryTemp - s.tNew[0]);
        if ((linear && !relink) || change < Converged) break;
    }
    return boundaryHeat;
}

// ---- Column -----------------------------------------------------------------

SoilColumn::SoilColumn(const FreezingSoil& soil, double dx, int nodes, double initialTemp)
    : soil_(soil),
      dx_(dx),
      t_(static_cast<std::size_t>(nodes), initialTemp),
      volume_(static_cast<std::size_t>(nodes), dx),
      linear_(static_cast<std::size_t>(nodes), 0.0),
      g_(static_cast<std::size_t>(nodes), 0.0)
{
    volume_.front() = volume_.back() = dx / 2;
}

void SoilColumn::step(double dt, double outsideTemp, double alfaOut)
{
    const int n = static_cast<int>(t_.size());
    const Relink relink = [&](const double* t, double* g) {
        for (int i = 0; i + 1 < n; ++i) g[i] = soil_.linkConductivity(t[i], t[i + 1]) / dx_;
    };
    stepLine(soil_, dt, n, linear_.data(), volume_.data(), g_.data(), relink, alfaOut, outsideTemp, t_.data(),
             scratch_);
}

double SoilColumn::frostDepth() const
{
    double depth = 0;
    for (std::size_t i = 0; i < t_.size(); ++i) depth += soil_.frozenFraction(t_[i]) * volume_[i];
    return depth;
}

double SoilColumn::heat() const
{
    double h = 0;
    for (std::size_t i = 0; i < t_.size(); ++i) h += volume_[i] * soil_.enthalpy(t_[i]);
    return h;
}

}  // namespace kellerix
