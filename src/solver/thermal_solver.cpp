#include "solver/thermal_solver.h"

#include <algorithm>
#include <cfenv>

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
    cachedM_ = {cacheM(setup_.Soil.ThawedDiffusivity), cacheM(setup_.Soil.FrozenDiffusivity),  // ThawedM, FrozenM
                cacheM(setup_.EquiWallTempprov[0]), cacheM(setup_.EquiWallTempprov[1]),
                cacheM(setup_.EquiWallTempprov[2])};
}

ThermalSolver::~ThermalSolver() = default;

LineSweep ThermalSolver::line(std::ptrdiff_t origin, std::ptrdiff_t stride)
{
    return LineSweep(t_.data() + origin, alfa_.data() + origin, beta_.data() + origin, stride, dx2_, dt_);
}

void ThermalSolver::setThreads(int threads)
{
    workers_.reset();
    if (threads > 1) workers_ = std::make_unique<SweepWorkers>(threads);
}

void ThermalSolver::setLineGroupSize(int lines) { groupSize_ = std::clamp(lines, 1, LineGroup::Capacity); }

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

Ext ThermalSolver::bandM(float temperature) const
{
    return coefficientM(GetTempProv(setup_.Soil, temperature).Diffusivity);
}

void ThermalSolver::advanceSoil(LineGroup& group, int from, int to) const
{
    for (int i = from; i <= to; ++i) group.each([&](LineSweep& l) { l.advanceM(i, soilM(l.temperature(i))); });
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

// Lines of a horizontal sweep that cross a wall at index e (its outer face
// at e + 1) and end at n:
//   room lines: inner surface and outer face fixed, room air skipped;
//   enclosure lines: the floor or the other wall swept along 1..e with its
//   own diffusivity, then the outer face fixed;
//   soil lines: soil from 1.
void ThermalSolver::horizontalGroup(LineGroup& group, LineKind kind, int e, int n, int z, float enclosureA)
{
    const SoilPars& soil = setup_.Soil;
    const EnclosureNode wall = enclosure(wallBorder(z));
    const auto fixOuterFace = [&] {
        group.each([&](LineSweep& l) {
            l.fix(e + 1, outerFaceValue(soil, wall, setup_.TimeStep, l.temperature(e), l.temperature(e + 1),
                                        l.temperature(e + 2)));
        });
    };
    switch (kind) {
    case LineKind::Room: {
        const float room = roomTemp(z);
        group.each([&](LineSweep& l) {
            l.fix(e, innerSurfaceValue(soil.AlfaInside, room, wall, soil.DimensionStep, l.temperature(e + 1)));
        });
        fixOuterFace();
        advanceSoil(group, e + 2, n - 1);
        group.solve(n, e);
        break;
    }
    case LineKind::Enclosure: {
        const Ext m = coefficientM(enclosureA);
        group.each([](LineSweep& l) { l.start(0); });
        for (int i = 1; i <= e; ++i) group.each([&](LineSweep& l) { l.advanceM(i, m); });
        fixOuterFace();
        advanceSoil(group, e + 2, n - 1);
        group.solve(n, 0);
        break;
    }
    case LineKind::Soil:
        group.each([](LineSweep& l) { l.start(0); });
        advanceSoil(group, 1, n - 1);
        group.solve(n, 0);
        break;
    }
}

// Consecutive lines of one kind are swept together, at most a group's
// capacity at a time. kindOf(j) gives the kind and the enclosure's
// diffusivity of line j; lineAt(j) the line itself.
template <class KindOf, class LineAt, class Sweep>
void ThermalSolver::forGroups(int count, KindOf kindOf, LineAt lineAt, Sweep sweep)
{
    int j = 0;
    while (j < count) {
        const auto [kind, a] = kindOf(j);
        LineGroup group;
        group.add(lineAt(j++));
        while (j < count && group.size() < groupSize_) {
            const auto [nextKind, nextA] = kindOf(j);
            if (nextKind != kind || !(nextA == a)) break;
            group.add(lineAt(j++));
        }
        sweep(group, kind, a);
    }
}

// The two horizontal sweeps are mirror images: the width sweep runs its
// lines along y, one per x, and crosses wall 1 at y = W; the length sweep
// runs along x, one per y, and crosses wall 2 at x = L.
void ThermalSolver::widthLines(int zBegin, int zEnd)
{
    horizontalLines(zBegin, zEnd, {g_.LengthKnots + 1, g_.HouseLengthKnots, g_.HouseWidthKnots, g_.WidthKnots,
                                   t_.lengthStride(), 1});
}

void ThermalSolver::lengthLines(int zBegin, int zEnd)
{
    horizontalLines(zBegin, zEnd, {g_.WidthKnots + 1, g_.HouseWidthKnots, g_.HouseLengthKnots, g_.LengthKnots, 1,
                                   t_.lengthStride()});
}

void ThermalSolver::horizontalLines(int zBegin, int zEnd, const HorizontalSweep& s)
{
    const int D = g_.HouseDepthKnots;
    for (int z = zBegin; z < zEnd; ++z) {
        const float wallA = setup_.EquiWallTempprov[static_cast<std::size_t>(wallBorder(z))];
        const auto kindOf = [&](int j) -> std::pair<LineKind, float> {
            if (z < D && j < s.RoomExtent) return {LineKind::Room, 0};
            if (z == D && j < s.RoomExtent) return {LineKind::Enclosure, setup_.EquiWallTempprov[Floor]};
            if (j == s.RoomExtent && z <= D) return {LineKind::Enclosure, wallA};
            return {LineKind::Soil, 0};
        };
        const std::ptrdiff_t plane = z * t_.depthStride();
        forGroups(
            s.Lines, kindOf, [&](int j) { return line(plane + j * s.LineStep, s.NodeStride); },
            [&](LineGroup& group, LineKind kind, float a) {
                horizontalGroup(group, kind, s.WallIndex, s.LastNode, z, a);
            });
    }
}

// Lines of the depth sweep:
//   room lines: floor inner surface and outer face fixed, room air skipped;
//   wall lines: the wall swept from its adiabatic top, insulated down to
//   and including depth I, then the floor's outer face fixed;
//   open lines: the ground surface fixed, soil below.
void ThermalSolver::depthLines(int xBegin, int xEnd, float outsideTemp, float alfaOut)
{
    const int D = g_.HouseDepthKnots, L = g_.HouseLengthKnots, W = g_.HouseWidthKnots, I = g_.WarmWallKnots,
              Nz = g_.DepthKnots;
    const SoilPars& soil = setup_.Soil;
    const EnclosureNode floorNode = enclosure(Floor);
    const std::ptrdiff_t stride = t_.depthStride();
    const auto fixOuterFace = [&](LineGroup& group) {
        group.each([&](LineSweep& l) {
            l.fix(D + 1, outerFaceValue(soil, floorNode, setup_.TimeStep, l.temperature(D), l.temperature(D + 1),
                                        l.temperature(D + 2)));
        });
    };
    for (int x = xBegin; x < xEnd; ++x) {
        const auto kindOf = [&](int y) -> std::pair<LineKind, float> {
            if (x < L && y < W) return {LineKind::Room, 0};
            if ((y == W && x <= L) || (x == L && y < W)) return {LineKind::Enclosure, 0};
            return {LineKind::Soil, 0};
        };
        const auto sweep = [&](LineGroup& group, LineKind kind, float) {
            switch (kind) {
            case LineKind::Room: {
                const float room = roomTemp(D - 1);
                group.each([&](LineSweep& l) {
                    l.fix(D, innerSurfaceValue(soil.AlfaInside, room, floorNode, soil.DimensionStep,
                                               l.temperature(D + 1)));
                });
                fixOuterFace(group);
                advanceSoil(group, D + 2, Nz - 1);
                group.solve(Nz, D);
                break;
            }
            case LineKind::Enclosure: {
                const Ext insulated = coefficientM(setup_.EquiWallTempprov[InsulatedWallInGround]);
                const Ext inGround = coefficientM(setup_.EquiWallTempprov[WallInGround]);
                group.each([](LineSweep& l) { l.start(0); });
                for (int z = 1; z <= I; ++z) group.each([&](LineSweep& l) { l.advanceM(z, insulated); });
                for (int z = I + 1; z <= D; ++z) group.each([&](LineSweep& l) { l.advanceM(z, inGround); });
                fixOuterFace(group);
                advanceSoil(group, D + 2, Nz - 1);
                group.solve(Nz, 0);
                break;
            }
            case LineKind::Soil:
                group.each([&](LineSweep& l) {
                    // The ground surface, with the conductivity of the soil node
                    // below it by that node's state.
                    const float t1 = l.temperature(1);
                    const float lambda = Ext(t1) > Ext(soil.FreezingTemperature) ? soil.ThawedConductivity
                                                                                  : soil.FrozenConductivity;
                    l.fix(0, groundSurfaceValue(alfaOut, outsideTemp, lambda, soil.DimensionStep, t1));
                });
                advanceSoil(group, 1, Nz - 1);
                group.solve(Nz, 0);
                break;
            }
        };
        forGroups(g_.WidthKnots + 1, kindOf, [&](int y) { return line(t_.index(0, x, y), stride); }, sweep);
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
