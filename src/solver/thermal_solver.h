// One time step of the temperature field: implicit one-dimensional sweeps
// along the width, the length and the depth, in that order, each with the
// full time step. Room air is never swept; the enclosures are swept along
// their planes with their equivalent diffusivity and replaced across them
// by the fixed inner-surface and outer-face values.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "model/calculation_parameters.h"
#include "solver/block_geometry.h"
#include "solver/boundary_conditions.h"
#include "solver/field.h"
#include "solver/line_sweep.h"
#include "solver/soil_pars.h"
#include "solver/sweep_workers.h"

namespace kellerix {

struct SolverSetup {
    GridCounts Grid;
    SoilPars Soil;
    int TimeStep = 0;  // s
    // The equivalent enclosure of each border (BorderIndex).
    std::array<EquivalentEnclosure, BorderCount> Enclosures{};

    // Its diffusivity and its conductivity, under the names the rest of
    // the system knows them by.
    float EquiWallTempprov(int border) const { return Enclosures[static_cast<std::size_t>(border)].Diffusivity; }
    float EquiWallTeploprov(int border) const { return Enclosures[static_cast<std::size_t>(border)].Conductivity; }
};

class ThermalSolver {
public:
    // The field must have the shape of setup.Grid; the solver keeps a
    // reference to it for its lifetime. The sweep coefficients are kept per
    // thread for the lines being swept (laneCoefficients).
    ThermalSolver(const SolverSetup& setup, Field3D& Rmain);
    ~ThermalSolver();

    void widthSweep();
    void lengthSweep();
    void depthSweep(float outsideTemp, float alfaOut);

    // Heat flux through the enclosure of border b from the room-side to the
    // soil-side temperature: K_b/Δx·(left − right), W/m².
    float CalcHeatLoss(float leftTemp, float rightTemp, int border) const;

    // Current fluxes of the inner-surface nodes: wall 1 [z][x] after the
    // width sweep, wall 2 [z][y] after the length sweep, floor [y][x]
    // after the depth sweep.
    void wall1Fluxes(Grid2<float>& loss) const;
    void wall2Fluxes(Grid2<float>& loss) const;
    void floorFluxes(Grid2<float>& loss) const;
    // Those of one inner surface, tabled as above.
    void surfaceFluxes(InnerSurface surface, Grid2<float>& loss) const;

    // Number of threads the sweeps use (1: the caller's alone), and how
    // many of them take part for now (at most that number).
    void setThreads(int threads);
    void setThreadsInUse(int threads);

    // Most lines swept side by side (1 .. LineGroup::Capacity, the
    // default, which leaves each sweep its own number). One line at a time
    // is the plain scalar sweep, kept for measuring what the side-by-side
    // sweep gains; the values are the same either way.
    void setLineGroupSize(int lines);

private:
    int wallBorder(int z) const { return kellerix::wallBorder(z, g_.WarmWallKnots); }
    const EquivalentEnclosure& enclosure(int border) const
    {
        return setup_.Enclosures[static_cast<std::size_t>(border)];
    }
    float roomTemp(int z) const { return t_.data()[roomAirNode(t_, g_, z)]; }
    // The line at `origin` with its coefficients in lane `lane` of c.
    LineSweep line(std::ptrdiff_t origin, std::ptrdiff_t stride, const LaneCoefficients& c, int lane);

    // Soil nodes from..to of every line of a group, each node with its own
    // diffusivity.
    void advanceSoil(LineGroup& group, int from, int to) const;
    // What is done to a line: the part of the block its first node lies in
    // and, for an enclosure line of a horizontal sweep, the enclosure's
    // diffusivity.
    struct LineKey {
        BlockPart Kind = BlockPart::Soil;
        float EnclosureA = 0;
        // The same bits: a diffusivity that is not a number still names
        // its enclosure, and its lines are swept (and fault) as any other.
        bool operator==(const LineKey& o) const
        {
            return Kind == o.Kind &&
                   std::bit_cast<std::uint32_t>(EnclosureA) == std::bit_cast<std::uint32_t>(o.EnclosureA);
        }
    };
    // Sweeps the lines j of planes p in [begin, end) grouped by key: each
    // group holds lines of one key only, taken in order across the planes
    // (a line alone of its kind in a plane joins those of the next ones).
    // Lines of a sweep are independent, so the grouping changes no value.
    // At most `lanes` lines (and setLineGroupSize's number) side by side;
    // a line has `nodes` nodes `stride` apart, and lineAt(p, j) gives the
    // index of its node 0.
    template <class KeyOf, class LineAt, class Sweep>
    void forGroups(int lanes, int begin, int end, int lines, int nodes, std::ptrdiff_t stride, KeyOf keyOf,
                   LineAt lineAt, Sweep sweep);
    // A group of lines of a horizontal sweep, each in its own plane z.
    void horizontalGroup(LineGroup& group, LineKey key, int e, int n);

    // A horizontal sweep: which one, its number of lines, the index of the
    // wall it crosses, the far node of a line, the distances between
    // neighbouring lines and neighbouring nodes, and the most lines swept
    // side by side.
    enum SweepKind { WidthSweep, LengthSweep, DepthSweep, SweepCount };
    struct HorizontalSweep {
        SweepKind Sweep;
        int Lines;
        int WallIndex;
        int LastNode;
        std::ptrdiff_t LineStep;
        std::ptrdiff_t NodeStride;
        int Lanes;
    };
    void horizontalLines(int zBegin, int zEnd, const HorizontalSweep& s);
    void widthLines(int zBegin, int zEnd);
    void lengthLines(int zBegin, int zEnd);
    void depthLines(int xBegin, int xEnd, float outsideTemp, float alfaOut);
    // Δx²/(Δt·a) of the diffusivities that recur (thawed and frozen soil,
    // the three enclosures), formed once; exactly the value each node
    // would form itself.
    struct CachedM {
        float a = 0;
        Ext m = 0;
        bool valid = false;
    };
    CachedM cacheM(float a) const;
    Ext coefficientM(float a) const;
    // M of a soil node at its temperature, with the diffusivity of
    // GetTempProv: outside the freezing band the thawed or the frozen
    // value, formed once; inside it, the node's own (bandM).
    Ext soilM(float temperature) const
    {
        const SoilPars& soil = setup_.Soil;
        const Ext d = Ext(temperature) - Ext(soil.FreezingTemperature);
        if (Ext(soil.HalfBand) > (d < 0 ? -d : d)) return bandM(temperature);
        const CachedM& c = Ext(temperature) > Ext(soil.FreezingTemperature) ? cachedM_[ThawedM] : cachedM_[FrozenM];
        return c.valid ? c.m : coefficientM(c.a);
    }
    Ext bandM(float temperature) const;
    static constexpr std::size_t ThawedM = 0, FrozenM = 1;
    // Runs fn(begin, end) over the planes or rows of sweep `sweep`, shared
    // among the threads in use.
    void forPieces(SweepKind sweep, int count, const std::function<void(int, int)>& fn);
    // Swept nodes of each plane (horizontal sweeps) or row (depth sweep):
    // what a thread's share of a sweep is weighed by.
    std::vector<long long> sweepWeights(SweepKind sweep) const;

    SolverSetup setup_;
    const GridCounts& g_;
    // The key of every line of each sweep, plane by plane (row by row for
    // the depth sweep): the part of the block its first node lies in
    // (y = 0 of a width line, x = 0 of a length line, the top of a depth
    // line), with the enclosure's diffusivity for an enclosure line of a
    // horizontal sweep; every wall line of the depth sweep is swept alike.
    void classifyLines();
    std::array<std::vector<LineKey>, SweepCount> lineKeys_;
    Field3D& t_;
    Ext dx2_, dt_;
    std::array<CachedM, 5> cachedM_;
    std::unique_ptr<SweepWorkers> workers_;
    // Pieces of each sweep, of about equal work, a few per thread in use.
    std::array<std::vector<int>, SweepCount> pieces_;
    int groupSize_ = LineGroup::Capacity;
};

}  // namespace kellerix
