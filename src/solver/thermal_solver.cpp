#include "solver/thermal_solver.h"

#include <algorithm>
#include <cfenv>

namespace kellerix {
namespace {

// Pieces of a sweep per thread in use: one run of neighbouring planes or
// rows per thread keeps each thread on the same part of the field from
// sweep to sweep; a few of them let a thread that finished early help.
constexpr int PiecesPerThread = 4;

// Lines swept side by side in each sweep. The width sweep's lines each
// run along their own rows of the layout (a stream of memory per line), so
// eight is enough to hide the division's latency. The length and depth
// sweeps take neighbouring lines, which lie side by side in a row:
// sixteen fill a cache line, and were measured faster for the length
// sweep (its lines cross a plane, about 20 % on the fine grid) and slower
// for the depth sweep, whose nodes lie a whole plane apart.
constexpr int WidthLanes = 8, LengthLanes = 16, DepthLanes = 8;

}  // namespace

ThermalSolver::ThermalSolver(const SolverSetup& setup, Field3D& Rmain)
    : setup_(setup),
      g_(setup_.Grid),
      t_(Rmain),
      dx2_(Ext(setup.Soil.DimensionStep) * Ext(setup.Soil.DimensionStep)),
      dt_(Ext(setup.TimeStep))
{
    cachedM_ = {cacheM(setup_.Soil.ThawedDiffusivity), cacheM(setup_.Soil.FrozenDiffusivity),  // ThawedM, FrozenM
                cacheM(setup_.EquiWallTempprov(0)), cacheM(setup_.EquiWallTempprov(1)),
                cacheM(setup_.EquiWallTempprov(2))};
    classifyLines();
}

void ThermalSolver::classifyLines()
{
    const BuildingCorner<int> corner = nodeCorner(g_);
    const auto key = [&](const PartAt& at) -> LineKey {
        return {at.Part, at.Part == BlockPart::Enclosure ? setup_.EquiWallTempprov(at.Border) : 0};
    };
    for (int z = 0; z <= g_.DepthKnots; ++z) {
        for (int x = 0; x <= g_.LengthKnots; ++x) lineKeys_[WidthSweep].push_back(key(partAt(corner, z, x, 0)));
        for (int y = 0; y <= g_.WidthKnots; ++y) lineKeys_[LengthSweep].push_back(key(partAt(corner, z, 0, y)));
    }
    for (int x = 0; x <= g_.LengthKnots; ++x)
        for (int y = 0; y <= g_.WidthKnots; ++y) lineKeys_[DepthSweep].push_back({partAt(corner, 0, x, y).Part, 0});
}

ThermalSolver::~ThermalSolver() = default;

LineSweep ThermalSolver::line(std::ptrdiff_t origin, std::ptrdiff_t stride, const LaneCoefficients& c, int lane)
{
    return LineSweep(t_.data() + origin, c.Alfa + lane, c.Beta + lane, stride, LaneCoefficients::Stride, dx2_, dt_);
}

void ThermalSolver::setThreads(int threads)
{
    workers_.reset();
    for (std::vector<int>& p : pieces_) p.clear();
    workers_ = sweepWorkersFor(threads);
    setThreadsInUse(threads);
}

void ThermalSolver::setThreadsInUse(int threads)
{
    if (!workers_) return;
    const int before = workers_->threadsInUse();
    workers_->setThreadsInUse(threads);
    // A run sets the number at every block of steps; the pieces are cut
    // again only when it changes.
    if (workers_->threadsInUse() == before && !pieces_[0].empty()) return;
    for (int sweep = 0; sweep < SweepCount; ++sweep)
        pieces_[static_cast<std::size_t>(sweep)] =
            balancedBounds(sweepWeights(SweepKind(sweep)), PiecesPerThread * workers_->threadsInUse());
}

std::vector<long long> ThermalSolver::sweepWeights(SweepKind sweep) const
{
    // A line through a room skips the room air: the inner surface and the
    // nodes beyond it are swept.
    const auto weights = [](int count, int lighterCount, long long lines, long long roomLines, long long nodes,
                            long long roomNodes) {
        std::vector<long long> w(static_cast<std::size_t>(count), lines * nodes);
        for (int i = 0; i < lighterCount; ++i)
            w[static_cast<std::size_t>(i)] = roomLines * roomNodes + (lines - roomLines) * nodes;
        return w;
    };
    switch (sweep) {
    case WidthSweep:
        return weights(g_.DepthKnots + 1, g_.HouseDepthKnots, g_.LengthKnots + 1, g_.HouseLengthKnots, g_.WidthKnots,
                       g_.WidthKnots - g_.HouseWidthKnots);
    case LengthSweep:
        return weights(g_.DepthKnots + 1, g_.HouseDepthKnots, g_.WidthKnots + 1, g_.HouseWidthKnots, g_.LengthKnots,
                       g_.LengthKnots - g_.HouseLengthKnots);
    default:
        return weights(g_.LengthKnots + 1, g_.HouseLengthKnots, g_.WidthKnots + 1, g_.HouseWidthKnots, g_.DepthKnots,
                       g_.DepthKnots - g_.HouseDepthKnots);
    }
}

void ThermalSolver::forPieces(SweepKind sweep, int count, const std::function<void(int, int)>& fn)
{
    if (workers_)
        workers_->run(pieces_[static_cast<std::size_t>(sweep)], fn);
    else
        fn(0, count);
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
    forPieces(WidthSweep, g_.DepthKnots + 1, [this](int b, int e) { widthLines(b, e); });
}

void ThermalSolver::lengthSweep()
{
    forPieces(LengthSweep, g_.DepthKnots + 1, [this](int b, int e) { lengthLines(b, e); });
}

void ThermalSolver::depthSweep(float outsideTemp, float alfaOut)
{
    forPieces(DepthSweep, g_.LengthKnots + 1, [=, this](int b, int e) { depthLines(b, e, outsideTemp, alfaOut); });
}

// Lines of a horizontal sweep that cross a wall at index e (its outer face
// at e + 1) and end at n:
//   room lines: inner surface and outer face fixed, room air skipped;
//   enclosure lines: the floor or the other wall swept along 1..e with its
//   own diffusivity, then the outer face fixed;
//   soil lines: soil from 1.
void ThermalSolver::horizontalGroup(LineGroup& group, LineKey key, int e, int n)
{
    const SoilPars& soil = setup_.Soil;
    const auto fixOuterFace = [&] {
        group.eachInPlane([&](LineSweep& l, int z) {
            l.fix(e + 1, outerFaceValue(soil, enclosure(wallBorder(z)), setup_.TimeStep, l.temperature(e),
                                        l.temperature(e + 1), l.temperature(e + 2)));
        });
    };
    switch (key.Kind) {
    case BlockPart::Room:
        group.eachInPlane([&](LineSweep& l, int z) {
            l.fix(e, innerSurfaceValue(soil.AlfaInside, roomTemp(z), enclosure(wallBorder(z)), soil.DimensionStep,
                                       l.temperature(e + 1)));
        });
        fixOuterFace();
        advanceSoil(group, e + 2, n - 1);
        group.solve(n, e);
        break;
    case BlockPart::Enclosure: {
        const Ext m = coefficientM(key.EnclosureA);
        group.each([](LineSweep& l) { l.start(0); });
        for (int i = 1; i <= e; ++i) group.each([&](LineSweep& l) { l.advanceM(i, m); });
        fixOuterFace();
        advanceSoil(group, e + 2, n - 1);
        group.solve(n, 0);
        break;
    }
    case BlockPart::Soil:
        group.each([](LineSweep& l) { l.start(0); });
        advanceSoil(group, 1, n - 1);
        group.solve(n, 0);
        break;
    }
}

// The two horizontal sweeps are mirror images: the width sweep runs its
// lines along y, one per x, and crosses wall 1 at y = W; the length sweep
// runs along x, one per y, and crosses wall 2 at x = L.
void ThermalSolver::widthLines(int zBegin, int zEnd)
{
    horizontalLines(
        zBegin, zEnd,
        {WidthSweep, g_.LengthKnots + 1, g_.HouseWidthKnots, g_.WidthKnots, t_.lengthStride(), 1, WidthLanes});
}

void ThermalSolver::lengthLines(int zBegin, int zEnd)
{
    horizontalLines(
        zBegin, zEnd,
        {LengthSweep, g_.WidthKnots + 1, g_.HouseLengthKnots, g_.LengthKnots, 1, t_.lengthStride(), LengthLanes});
}

template <class KeyOf, class LineAt, class Sweep>
void ThermalSolver::forGroups(int lanes, int begin, int end, int lines, int nodes, std::ptrdiff_t stride, KeyOf keyOf,
                              LineAt lineAt, Sweep sweep)
{
    const int size = std::min(lanes, groupSize_);
    const LaneCoefficients coefficients = laneCoefficients(nodes);
    // Room, soil and one key per enclosure at most.
    constexpr int MostKeys = 2 + BorderCount;
    LineKey swept[MostKeys];
    int sweptCount = 0;
    for (int p = begin; p < end; ++p)
        for (int j = 0; j < lines; ++j) {
            const LineKey key = keyOf(p, j);
            if (std::find(swept, swept + sweptCount, key) != swept + sweptCount) continue;
            // The first line of a key not yet swept: every line of that key
            // from here on.
            LineGroup group;
            for (int q = p, k = j; q < end; ++q, k = 0)
                for (; k < lines; ++k) {
                    if (!(keyOf(q, k) == key)) continue;
                    group.add(line(lineAt(q, k), stride, coefficients, group.size()), q);
                    if (group.size() == size) {
                        sweep(group, key);
                        group.clear();
                    }
                }
            if (group.size() > 0) sweep(group, key);
            swept[sweptCount++] = key;
        }
}

void ThermalSolver::horizontalLines(int zBegin, int zEnd, const HorizontalSweep& s)
{
    const LineKey* keys = lineKeys_[s.Sweep].data();
    const auto keyOf = [&](int z, int j) {
        return keys[static_cast<std::size_t>(z) * static_cast<std::size_t>(s.Lines) + static_cast<std::size_t>(j)];
    };
    forGroups(
        s.Lanes, zBegin, zEnd, s.Lines, s.LastNode + 1, s.NodeStride, keyOf,
        [&](int z, int j) { return z * t_.depthStride() + j * s.LineStep; },
        [&](LineGroup& group, const LineKey& key) { horizontalGroup(group, key, s.WallIndex, s.LastNode); });
}

// Lines of the depth sweep:
//   room lines: floor inner surface and outer face fixed, room air skipped;
//   wall lines: the wall swept from its adiabatic top, insulated down to
//   and including depth I, then the floor's outer face fixed;
//   open lines: the ground surface fixed, soil below.
void ThermalSolver::depthLines(int xBegin, int xEnd, float outsideTemp, float alfaOut)
{
    const int D = g_.HouseDepthKnots, I = g_.WarmWallKnots, Nz = g_.DepthKnots;
    const SoilPars& soil = setup_.Soil;
    const EquivalentEnclosure& floorNode = enclosure(Floor);
    const std::ptrdiff_t stride = t_.depthStride();
    const auto fixOuterFace = [&](LineGroup& group) {
        group.each([&](LineSweep& l) {
            l.fix(D + 1, outerFaceValue(soil, floorNode, setup_.TimeStep, l.temperature(D), l.temperature(D + 1),
                                        l.temperature(D + 2)));
        });
    };
    const auto sweep = [&](LineGroup& group, const LineKey& key) {
        switch (key.Kind) {
        case BlockPart::Room: {
            const float room = roomTemp(D);
            group.each([&](LineSweep& l) {
                l.fix(D, innerSurfaceValue(soil.AlfaInside, room, floorNode, soil.DimensionStep, l.temperature(D + 1)));
            });
            fixOuterFace(group);
            advanceSoil(group, D + 2, Nz - 1);
            group.solve(Nz, D);
            break;
        }
        case BlockPart::Enclosure: {
            const Ext insulated = coefficientM(setup_.EquiWallTempprov(InsulatedWallInGround));
            const Ext inGround = coefficientM(setup_.EquiWallTempprov(WallInGround));
            group.each([](LineSweep& l) { l.start(0); });
            for (int z = 1; z <= I; ++z) group.each([&](LineSweep& l) { l.advanceM(z, insulated); });
            for (int z = I + 1; z <= D; ++z) group.each([&](LineSweep& l) { l.advanceM(z, inGround); });
            fixOuterFace(group);
            advanceSoil(group, D + 2, Nz - 1);
            group.solve(Nz, 0);
            break;
        }
        case BlockPart::Soil:
            group.each([&](LineSweep& l) {
                // The ground surface, with the conductivity of the soil node
                // below it by that node's state.
                const float t1 = l.temperature(1);
                const float lambda =
                    Ext(t1) > Ext(soil.FreezingTemperature) ? soil.ThawedConductivity : soil.FrozenConductivity;
                l.fix(0, groundSurfaceValue(alfaOut, outsideTemp, lambda, soil.DimensionStep, t1));
            });
            advanceSoil(group, 1, Nz - 1);
            group.solve(Nz, 0);
            break;
        }
    };
    const LineKey* keys = lineKeys_[DepthSweep].data();
    const std::size_t rowLength = static_cast<std::size_t>(g_.WidthKnots) + 1;
    const auto keyOf = [&](int x, int y) {
        return keys[static_cast<std::size_t>(x) * rowLength + static_cast<std::size_t>(y)];
    };
    forGroups(
        DepthLanes, xBegin, xEnd, g_.WidthKnots + 1, Nz + 1, stride, keyOf,
        [&](int x, int y) { return t_.index(0, x, y); }, sweep);
}

float ThermalSolver::CalcHeatLoss(float leftTemp, float rightTemp, int border) const
{
    return static_cast<float>(Ext(setup_.EquiWallTeploprov(border)) / Ext(setup_.Soil.DimensionStep) *
                              (Ext(leftTemp) - Ext(rightTemp)));
}

void ThermalSolver::wall1Fluxes(Grid2<float>& loss) const { surfaceFluxes(InnerSurface::Wall1, loss); }

void ThermalSolver::wall2Fluxes(Grid2<float>& loss) const { surfaceFluxes(InnerSurface::Wall2, loss); }

void ThermalSolver::floorFluxes(Grid2<float>& loss) const { surfaceFluxes(InnerSurface::Floor, loss); }

// From each inner-surface node facing the room to the outer-face node
// behind it.
void ThermalSolver::surfaceFluxes(InnerSurface surface, Grid2<float>& loss) const
{
    const std::ptrdiff_t outward = surface == InnerSurface::Wall1   ? 1
                                   : surface == InnerSurface::Wall2 ? t_.lengthStride()
                                                                    : t_.depthStride();
    const float* t = t_.data();
    forSurfaceNodes(g_, surface, SurfaceNodes::FacingRoom, [&](int r, int c, int z, int x, int y) {
        const std::ptrdiff_t p = t_.index(z, x, y);
        loss(r, c) = CalcHeatLoss(t[p], t[p + outward], surfaceBorder(g_, surface, z));
    });
}

}  // namespace kellerix
