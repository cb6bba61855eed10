#include "solver/thermal_solver.h"

#include <algorithm>
#include <cfenv>
#include <vector>

namespace kellerix {

ThermalSolver::ThermalSolver(const SolverSetup& setup, Field3D& Rmain, Field3D& Ralfa, Field3D& Rbeta)
    : setup_(setup),
      g_(setup_.Grid),
      t_(Rmain),
      alfa_(Ralfa),
      beta_(Rbeta),
      dx2_(Ext(setup.Soil.DimensionStep) * Ext(setup.Soil.DimensionStep)),
      dt_(Ext(setup.TimeStep))
{
    cachedM_ = {cacheM(setup_.Soil.ThawedDiffusivity), cacheM(setup_.Soil.FrozenDiffusivity),
                cacheM(setup_.EquiWallTempprov[0]), cacheM(setup_.EquiWallTempprov[1]),
                cacheM(setup_.EquiWallTempprov[2])};
}

ThermalSolver::~ThermalSolver() = default;

LineSweep ThermalSolver::line(std::ptrdiff_t origin, std::ptrdiff_t stride)
{
    return LineSweep(t_.data() + origin, alfa_.data() + origin, beta_.data() + origin, stride, dx2_, dt_);
}

void ThermalSolver::advanceSoil(LineSweep& l, int from, int to) const
{
    for (int i = from; i <= to; ++i) l.advanceM(i, coefficientM(GetTempProv(setup_.Soil, l.temperature(i)).Diffusivity));
}

void ThermalSolver::setThreads(int threads)
{
    workers_.reset();
    if (threads > 1) workers_ = std::make_unique<SweepWorkers>(threads);
}

ThermalSolver::CachedM ThermalSolver::cacheM(float a) const
{
    // Formed without leaving status flags: a diffusivity of zero must fault
    // where a node uses it, not here.
    std::fenv_t env;
    std::feholdexcept(&env);
    CachedM c{a, dx2_ / (dt_ * Ext(a)), false};
    c.valid = !std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
    std::fesetenv(&env);
    return c;
}

Ext ThermalSolver::coefficientM(float a) const
{
    for (const CachedM& c : cachedM_)
        if (c.valid && c.a == a) return c.m;
    return dx2_ / (dt_ * Ext(a));
}

template <class Fn>
void ThermalSolver::forRanges(int count, Fn fn)
{
    if (workers_)
        workers_->run(count, fn);
    else
        fn(0, count);
}

void ThermalSolver::widthSweep()
{
    forRanges(g_.DepthKnots + 1, [this](int b, int e) { widthLines(b, e); });
}

void ThermalSolver::lengthSweep()
{
    forRanges(g_.DepthKnots + 1, [this](int b, int e) { lengthLines(b, e); });
}

void ThermalSolver::depthSweep(float outsideTemp, float alfaOut)
{
    forRanges(g_.LengthKnots + 1, [=, this](int b, int e) { depthLines(b, e, outsideTemp, alfaOut); });
}

void ThermalSolver::widthLines(int zBegin, int zEnd)
{
    const int D = g_.HouseDepthKnots, L = g_.HouseLengthKnots, W = g_.HouseWidthKnots, Ny = g_.WidthKnots;
    const SoilPars& soil = setup_.Soil;
    for (int z = zBegin; z < zEnd; ++z) {
        for (int x = 0; x <= g_.LengthKnots; ++x) {
            LineSweep l = line(t_.index(z, x, 0), 1);
            int first = 0;
            if (z < D && x < L) {
                // Room line: wall 1 inner surface and outer face are fixed.
                const EnclosureNode b = enclosure(wallBorder(z));
                l.fix(W, innerSurfaceValue(soil.AlfaInside, roomTemp(z), b, soil.DimensionStep, l.temperature(W + 1)));
                first = W;
            } else if (z == D && x < L) {
                l.start(0);
                for (int y = 1; y <= W; ++y) l.advanceM(y, coefficientM(setup_.EquiWallTempprov[Floor]));
            } else if (x == L && z <= D) {
                l.start(0);
                const float a = setup_.EquiWallTempprov[static_cast<std::size_t>(wallBorder(z))];
                for (int y = 1; y <= W; ++y) l.advanceM(y, coefficientM(a));
            } else {
                l.start(0);
                advanceSoil(l, 1, Ny - 1);
                l.solve(Ny, 0);
                continue;
            }
            l.fix(W + 1, outerFaceValue(soil, enclosure(wallBorder(z)), setup_.TimeStep, l.temperature(W),
                                        l.temperature(W + 1), l.temperature(W + 2)));
            advanceSoil(l, W + 2, Ny - 1);
            l.solve(Ny, first);
        }
    }
}

void ThermalSolver::lengthLines(int zBegin, int zEnd)
{
    const int D = g_.HouseDepthKnots, L = g_.HouseLengthKnots, W = g_.HouseWidthKnots, Nx = g_.LengthKnots;
    const SoilPars& soil = setup_.Soil;
    const std::ptrdiff_t stride = t_.lengthStride();
    for (int z = zBegin; z < zEnd; ++z) {
        for (int y = 0; y <= g_.WidthKnots; ++y) {
            LineSweep l = line(t_.index(z, 0, y), stride);
            int first = 0;
            if (z < D && y < W) {
                // Room line: wall 2 inner surface and outer face are fixed.
                const EnclosureNode b = enclosure(wallBorder(z));
                l.fix(L, innerSurfaceValue(soil.AlfaInside, roomTemp(z), b, soil.DimensionStep, l.temperature(L + 1)));
                first = L;
            } else if (z == D && y < W) {
                l.start(0);
                for (int x = 1; x <= L; ++x) l.advanceM(x, coefficientM(setup_.EquiWallTempprov[Floor]));
            } else if (y == W && z <= D) {
                l.start(0);
                const float a = setup_.EquiWallTempprov[static_cast<std::size_t>(wallBorder(z))];
                for (int x = 1; x <= L; ++x) l.advanceM(x, coefficientM(a));
            } else {
                l.start(0);
                advanceSoil(l, 1, Nx - 1);
                l.solve(Nx, 0);
                continue;
            }
            l.fix(L + 1, outerFaceValue(soil, enclosure(wallBorder(z)), setup_.TimeStep, l.temperature(L),
                                        l.temperature(L + 1), l.temperature(L + 2)));
            advanceSoil(l, L + 2, Nx - 1);
            l.solve(Nx, first);
        }
    }
}

void ThermalSolver::depthLines(int xBegin, int xEnd, float outsideTemp, float alfaOut)
{
    const int D = g_.HouseDepthKnots, L = g_.HouseLengthKnots, W = g_.HouseWidthKnots, I = g_.WarmWallKnots,
              Nz = g_.DepthKnots;
    const SoilPars& soil = setup_.Soil;
    const EnclosureNode floorNode = enclosure(Floor);
    const std::ptrdiff_t stride = t_.depthStride();
    for (int x = xBegin; x < xEnd; ++x) {
        for (int y = 0; y <= g_.WidthKnots; ++y) {
            LineSweep l = line(t_.index(0, x, y), stride);
            int first = 0;
            if (x < L && y < W) {
                // Room line: floor inner surface and outer face are fixed.
                l.fix(D, innerSurfaceValue(soil.AlfaInside, roomTemp(D - 1), floorNode, soil.DimensionStep,
                                           l.temperature(D + 1)));
                first = D;
            } else if ((y == W && x <= L) || (x == L && y < W)) {
                // Wall line: the node at depth I counts as insulated wall here.
                l.start(0);
                for (int z = 1; z <= I; ++z) l.advanceM(z, coefficientM(setup_.EquiWallTempprov[InsulatedWallInGround]));
                for (int z = I + 1; z <= D; ++z) l.advanceM(z, coefficientM(setup_.EquiWallTempprov[WallInGround]));
            } else {
                // Open line: the ground surface exchanges heat with the outside air.
                const float t1 = l.temperature(1);
                const float lambda =
                    Ext(t1) > Ext(soil.FreezingTemperature) ? soil.ThawedConductivity : soil.FrozenConductivity;
                l.fix(0, groundSurfaceValue(alfaOut, outsideTemp, lambda, soil.DimensionStep, t1));
                advanceSoil(l, 1, Nz - 1);
                l.solve(Nz, 0);
                continue;
            }
            l.fix(D + 1, outerFaceValue(soil, floorNode, setup_.TimeStep, l.temperature(D), l.temperature(D + 1),
                                        l.temperature(D + 2)));
            advanceSoil(l, D + 2, Nz - 1);
            l.solve(Nz, first);
        }
    }
}

float ThermalSolver::CalcHeatLoss(float leftTemp, float rightTemp, int border) const
{
    return static_cast<float>(Ext(setup_.EquiWallTeploprov[static_cast<std::size_t>(border)]) /
                              Ext(setup_.Soil.DimensionStep) * (Ext(leftTemp) - Ext(rightTemp)));
}

void ThermalSolver::wall1Fluxes(Grid2<float>& loss) const
{
    const int W = g_.HouseWidthKnots;
    for (int z = 0; z < g_.HouseDepthKnots; ++z)
        for (int x = 0; x < g_.HouseLengthKnots; ++x)
            loss(z, x) = CalcHeatLoss(t_(z, x, W), t_(z, x, W + 1), wallBorder(z));
}

void ThermalSolver::wall2Fluxes(Grid2<float>& loss) const
{
    const int L = g_.HouseLengthKnots;
    for (int z = 0; z < g_.HouseDepthKnots; ++z)
        for (int y = 0; y < g_.HouseWidthKnots; ++y)
            loss(z, y) = CalcHeatLoss(t_(z, L, y), t_(z, L + 1, y), wallBorder(z));
}

void ThermalSolver::floorFluxes(Grid2<float>& loss) const
{
    const int D = g_.HouseDepthKnots;
    for (int y = 0; y < g_.HouseWidthKnots; ++y)
        for (int x = 0; x < g_.HouseLengthKnots; ++x)
            loss(y, x) = CalcHeatLoss(t_(D, x, y), t_(D + 1, x, y), Floor);
}

}  // namespace kellerix
