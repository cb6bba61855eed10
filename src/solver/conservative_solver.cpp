#include "solver/conservative_solver.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace kellerix {

// ---- Soil -----------------------------------------------------------------

FreezingSoil freezingSoil(const SoilPars& soil, double latentHeat)
{
    FreezingSoil s;
    s.FrozenCapacity = double(soil.FrozenHeat) * double(soil.Density);
    s.ThawedCapacity = double(soil.ThawedHeat) * double(soil.Density);
    s.FrozenConductivity = soil.FrozenConductivity;
    s.ThawedConductivity = soil.ThawedConductivity;
    s.LatentHeat = latentHeat;
    s.FreezingTemperature = soil.FreezingTemperature;
    s.HalfBand = std::max(double(soil.Smoothing), FreezingSoil::MinimumHalfBand);
    return s;
}

// Pieces of H(d), d = T − T_f: below the band C_f·d − L/2; in its lower
// half (C_f + L/2Δ)·d; in its upper half (C_t + L/2Δ)·d; above it
// C_t·d + L/2.
double FreezingSoil::enthalpy(double t) const
{
    const double d = t - FreezingTemperature, l = LatentHeat / (2 * HalfBand);
    if (d <= -HalfBand) return FrozenCapacity * d - LatentHeat / 2;
    if (d <= 0) return (FrozenCapacity + l) * d;
    if (d < HalfBand) return (ThawedCapacity + l) * d;
    return ThawedCapacity * d + LatentHeat / 2;
}

double FreezingSoil::temperature(double h) const
{
    const double l = LatentHeat / (2 * HalfBand);
    double d;
    if (h <= -FrozenCapacity * HalfBand - LatentHeat / 2)
        d = (h + LatentHeat / 2) / FrozenCapacity;
    else if (h <= 0)
        d = h / (FrozenCapacity + l);
    else if (h < ThawedCapacity * HalfBand + LatentHeat / 2)
        d = h / (ThawedCapacity + l);
    else
        d = (h - LatentHeat / 2) / ThawedCapacity;
    return FreezingTemperature + d;
}

double FreezingSoil::capacity(double t) const
{
    const double d = t - FreezingTemperature, l = LatentHeat / (2 * HalfBand);
    if (d <= -HalfBand) return FrozenCapacity;
    if (d <= 0) return FrozenCapacity + l;
    if (d < HalfBand) return ThawedCapacity + l;
    return ThawedCapacity;
}

double FreezingSoil::frozenFraction(double t) const
{
    return std::clamp((FreezingTemperature + HalfBand - t) / (2 * HalfBand), 0.0, 1.0);
}

double FreezingSoil::conductivity(double t) const
{
    const double f = frozenFraction(t);
    return f * FrozenConductivity + (1 - f) * ThawedConductivity;
}

// λ rises linearly over the band from λ_f at T_f − Δ to λ_t at T_f + Δ:
// Φ(d) = (λ_f + λ_t)/2·d + (λ_t − λ_f)/(4Δ)·d² inside it, linear beyond.
double FreezingSoil::conductionPotential(double t) const
{
    const double d = t - FreezingTemperature, mean = (FrozenConductivity + ThawedConductivity) / 2,
                 rise = (ThawedConductivity - FrozenConductivity) / (4 * HalfBand);
    const double e = std::clamp(d, -HalfBand, HalfBand);
    const double inBand = mean * e + rise * e * e;
    if (d > HalfBand) return inBand + ThawedConductivity * (d - HalfBand);
    if (d < -HalfBand) return inBand + FrozenConductivity * (d + HalfBand);
    return inBand;
}

double FreezingSoil::linkConductivity(double t1, double t2) const
{
    const double span = t2 - t1;
    // Ends this close: λ at their mean (the quotient would lose its digits).
    if (std::abs(span) < 1e-9) return conductivity((t1 + t2) / 2);
    return (conductionPotential(t2) - conductionPotential(t1)) / span;
}

// ---- One line ---------------------------------------------------------------

namespace {

double harmonicMean(double a, double b) { return a > 0 && b > 0 ? 2 * a * b / (a + b) : 0.0; }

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
    for (auto* v : {&s.a, &s.b, &s.c, &s.r, &s.h, &s.hOld, &s.cap, &s.tNew}) v->resize(static_cast<std::size_t>(n));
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
            s.a[i] = i > 0 ? -dt * g[i - 1] : 0.0;
            s.c[i] = i + 1 < n ? -dt * g[i] : 0.0;
            s.b[i] = s.cap[i] + dt * (left + right);
            s.r[i] = s.cap[i] * t[i] - (s.h[i] - s.hOld[i]) + (i == 0 ? dt * boundaryG * boundaryTemp : 0.0);
        }
        // Thomas algorithm.
        for (int i = 1; i < n; ++i) {
            const double m = s.a[i] / s.b[i - 1];
            s.b[i] -= m * s.c[i - 1];
            s.r[i] -= m * s.r[i - 1];
        }
        s.tNew[n - 1] = s.r[n - 1] / s.b[n - 1];
        for (int i = n - 2; i >= 0; --i) s.tNew[i] = (s.r[i] - s.c[i] * s.tNew[i + 1]) / s.b[i];

        double change = 0;
        for (int i = 0; i < n; ++i) {
            s.h[i] += s.cap[i] * (s.tNew[i] - t[i]);
            const double next = soilVolume[i] > 0 ? s.tNew[i] : s.tNew[i];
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
    : soil_(soil), dx_(dx), t_(static_cast<std::size_t>(nodes), initialTemp),
      volume_(static_cast<std::size_t>(nodes), dx), linear_(static_cast<std::size_t>(nodes), 0.0),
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
    stepLine(soil_, dt, n, linear_.data(), volume_.data(), g_.data(), relink, alfaOut, outsideTemp, t_.data(), scratch_);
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

// ---- The grid ---------------------------------------------------------------

ConservativeSolver::ConservativeSolver(const SolverSetup& setup, double latentHeat, Field3D& Rmain)
    : setup_(setup), g_(setup_.Grid), t_(Rmain), soil_(freezingSoil(setup.Soil, latentHeat))
{
}

ConservativeSolver::~ConservativeSolver() = default;

void ConservativeSolver::setThreads(int threads)
{
    workers_.reset();
    if (threads > 1) workers_ = std::make_unique<SweepWorkers>(threads);
}

void ConservativeSolver::setThreadsInUse(int threads)
{
    if (workers_) workers_->setThreadsInUse(threads);
}

ConservativeSolver::Kind ConservativeSolver::kind(int z, int x, int y) const
{
    const int D = g_.HouseDepthKnots, L = g_.HouseLengthKnots, W = g_.HouseWidthKnots;
    if (z < D && x < L && y < W) return Kind::Room;
    if (z <= D && x <= L && y <= W) return Kind::Enclosure;
    return Kind::Soil;
}

int ConservativeSolver::border(int z) const
{
    if (z >= g_.HouseDepthKnots) return Floor;
    return z < g_.WarmWallKnots ? InsulatedWallInGround : WallInGround;
}

void ConservativeSolver::widthSweep() { sweep(Direction::Width, 0, 0); }
void ConservativeSolver::lengthSweep() { sweep(Direction::Length, 0, 0); }
void ConservativeSolver::depthSweep(float outsideTemp, float alfaOut) { sweep(Direction::Depth, outsideTemp, alfaOut); }

void ConservativeSolver::sweep(Direction d, float outsideTemp, float alfaOut)
{
    // Lines are numbered by the outer of the two directions across them.
    const int count = (d == Direction::Depth ? g_.LengthKnots : g_.DepthKnots) + 1;
    double total = 0;
    std::mutex m;
    const auto run = [&](int b, int e) {
        const double part = lines(d, b, e, outsideTemp, alfaOut);
        const std::lock_guard<std::mutex> lock(m);
        total += part;
    };
    if (workers_)
        workers_->run(count, run);
    else
        run(0, count);
    if (d == Direction::Depth) surfaceLoss_ = total;
}

namespace {

// Share of a node's cell in one direction: half at a face of the block.
double cellShare(int i, int last) { return i == 0 || i == last ? 0.5 : 1.0; }

// Share of an enclosure node in the area the results integrate over the
// rows 0..last of its table (the trapezoid rule; none when a table has a
// single row).
double recordedShare(int i, int last) { return last == 0 ? 0.0 : (i == 0 || i == last ? 0.5 : 1.0); }

}  // namespace

// Lines [begin, end) of the outer index across direction d; returns the
// heat the ground surface gave the outside air (depth sweep), W.
double ConservativeSolver::lines(Direction d, int begin, int end, float outsideTemp, float alfaOut)
{
    const int Nz = g_.DepthKnots, Nx = g_.LengthKnots, Ny = g_.WidthKnots;
    const int D = g_.HouseDepthKnots, L = g_.HouseLengthKnots, W = g_.HouseWidthKnots;
    const double dx = setup_.Soil.DimensionStep, dt = setup_.TimeStep;
    const double alfaIn = setup_.Soil.AlfaInside;
    const int n = (d == Direction::Width ? Ny : d == Direction::Length ? Nx : Nz) + 1;
    const int inner = (d == Direction::Depth ? Ny : d == Direction::Width ? Nx : Ny) + 1;
    std::vector<double> t(n), linear(n), volume(n), g(n), k(n);
    std::vector<Kind> kinds(n);
    std::vector<int> borders(n);
    LineScratch scratch;
    double surface = 0;
    for (int outer = begin; outer < end; ++outer)
        for (int j = 0; j < inner; ++j) {
            // Node i of the line as (z, x, y).
            const auto at = [&](int i) -> std::array<int, 3> {
                switch (d) {
                case Direction::Width: return {outer, j, i};
                case Direction::Length: return {outer, i, j};
                default: return {i, outer, j};
                }
            };
            // Shares of the line's cross-section in the two other directions.
            const std::array<int, 3> p0 = at(0);
            const double across = d == Direction::Width    ? cellShare(p0[0], Nz) * cellShare(p0[1], Nx)
                                  : d == Direction::Length ? cellShare(p0[0], Nz) * cellShare(p0[2], Ny)
                                                           : cellShare(p0[1], Nx) * cellShare(p0[2], Ny);
            const double area = dx * dx * across;
            int first = 0;
            while (first < n && [&] { const auto p = at(first); return kind(p[0], p[1], p[2]) == Kind::Room; }())
                ++first;
            if (first == n) continue;
            const int m = n - first;
            for (int i = first; i < n; ++i) {
                const auto p = at(i);
                const auto q = static_cast<std::size_t>(i - first);
                t[q] = t_(p[0], p[1], p[2]);
                kinds[q] = kind(p[0], p[1], p[2]);
                const double v = dx * dx * dx * cellShare(p[0], Nz) * cellShare(p[1], Nx) * cellShare(p[2], Ny);
                if (kinds[q] == Kind::Enclosure) {
                    const auto b = static_cast<std::size_t>(border(p[0]));
                    borders[q] = static_cast<int>(b);
                    const double K = setup_.EquiWallTeploprov[b], A = setup_.EquiWallTempprov[b];
                    linear[q] = K / A * v / 2;
                    volume[q] = 0;
                    k[q] = K;
                } else {
                    linear[q] = 0;
                    volume[q] = v;
                }
            }
            const Relink relink = [&](const double* temps, double* links) {
                for (int q = 0; q + 1 < m; ++q) {
                    const bool e0 = kinds[q] == Kind::Enclosure, e1 = kinds[q + 1] == Kind::Enclosure;
                    if (e0 && e1)
                        links[q] = harmonicMean(k[q], k[q + 1]) * area / 2 / dx;  // along the plane, half the layer
                    else if (e0 || e1)
                        links[q] = (e0 ? k[q] : k[q + 1]) * area / dx;  // across the whole layer
                    else
                        links[q] = soil_.linkConductivity(temps[q], temps[q + 1]) * area / dx;
                }
            };
            double boundaryG = 0, boundaryTemp = 0;
            if (first > 0) {
                // Room air before the enclosure node; the area the results
                // integrate for that node.
                const auto p = at(first);
                const double share = d == Direction::Width    ? recordedShare(p[0], D - 1) * recordedShare(p[1], L - 1)
                                     : d == Direction::Length ? recordedShare(p[0], D - 1) * recordedShare(p[2], W - 1)
                                                              : recordedShare(p[1], L - 1) * recordedShare(p[2], W - 1);
                boundaryG = alfaIn * dx * dx * share;
                boundaryTemp = roomTemp(d == Direction::Depth ? D - 1 : p[0]);
            } else if (d == Direction::Depth && kinds[0] == Kind::Soil) {
                boundaryG = double(alfaOut) * area;
                boundaryTemp = outsideTemp;
            }
            const double heatIn =
                stepLine(soil_, dt, m, linear.data(), volume.data(), g.data(), relink, boundaryG, boundaryTemp, t.data(),
                         scratch);
            if (d == Direction::Depth && first == 0 && kinds[0] == Kind::Soil) surface -= heatIn / dt;
            for (int i = first; i < n; ++i) {
                const auto p = at(i);
                t_(p[0], p[1], p[2]) = static_cast<float>(t[static_cast<std::size_t>(i - first)]);
            }
        }
    return surface;
}

float ConservativeSolver::roomLoss(float room, float surface) const
{
    return static_cast<float>(double(setup_.Soil.AlfaInside) * (double(room) - double(surface)));
}

void ConservativeSolver::wall1Fluxes(Grid2<float>& loss) const
{
    const int W = g_.HouseWidthKnots;
    for (int z = 0; z < g_.HouseDepthKnots; ++z)
        for (int x = 0; x < g_.HouseLengthKnots; ++x) loss(z, x) = roomLoss(roomTemp(z), t_(z, x, W));
}

void ConservativeSolver::wall2Fluxes(Grid2<float>& loss) const
{
    const int L = g_.HouseLengthKnots;
    for (int z = 0; z < g_.HouseDepthKnots; ++z)
        for (int y = 0; y < g_.HouseWidthKnots; ++y) loss(z, y) = roomLoss(roomTemp(z), t_(z, L, y));
}

void ConservativeSolver::floorFluxes(Grid2<float>& loss) const
{
    const int D = g_.HouseDepthKnots;
    for (int y = 0; y < g_.HouseWidthKnots; ++y)
        for (int x = 0; x < g_.HouseLengthKnots; ++x) loss(y, x) = roomLoss(roomTemp(D - 1), t_(D, x, y));
}

}  // namespace kellerix
