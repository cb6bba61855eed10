#include "solver/conservative_solver.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>

namespace kellerix {

// ---- Geometry ------------------------------------------------------------------

namespace {

// The enclosure's layer at `depth` m from its room side (the last one at
// its outer surface).
const WallLayer& layerAt(const std::vector<WallLayer>& layers, double depth)
{
    double end = 0;
    for (const WallLayer& l : layers) {
        end += l.Thickness;
        if (depth < end) return l;
    }
    return layers.back();
}

// What fills the cell whose centre is (z, x, y).
struct CellMaterial {
    enum Kind { Room, Solid, Soil } kind = Soil;
    double Conductivity = 0;  // W/(m·K), solids
    double Capacity = 0;      // J/(m³·K), solids
};

BuildingCorner<double> cornerOf(const BuildingBlock& b)
{
    BuildingCorner<double> c;
    c.Depth = b.HouseDepth;
    c.Length = b.HouseLength;
    c.Width = b.HouseWidth;
    c.WarmWallDepth = b.WarmWallDepth;
    for (int border = 0; border < BorderCount; ++border)
        c.Thickness[static_cast<std::size_t>(border)] = b.thickness(border);
    return c;
}

// A cell's centre never lies on a node plane, so no cell is on the
// boundary between two parts of the block.
CellMaterial materialAt(const BuildingBlock& b, const BuildingCorner<double>& corner, double z, double x, double y)
{
    const PartAt at = partAt(corner, z, x, y);
    if (at.Part == BlockPart::Room) return {CellMaterial::Room};
    if (at.Part == BlockPart::Soil) return {CellMaterial::Soil};
    // Walls wrap around the corner: the layer by the distance from the
    // nearer inner surface plane; the floor's by the depth below it.
    const double fromRoom = at.Border == Floor ? z - corner.Depth : std::max(x - corner.Length, y - corner.Width);
    const WallLayer& l = layerAt(b.Layers[static_cast<std::size_t>(at.Border)], fromRoom);
    return {CellMaterial::Solid, l.Conductivity, l.Capacity};
}

}  // namespace

// ---- The solver ---------------------------------------------------------------

namespace {

// Passes over the nodes that crossed a kink of their enthalpy.
constexpr int MostNodePasses = 20;
// A step has converged when
// - the heat its nodes fail to balance, summed without sign, is at most
//   ResidualTolerance (in the class) of the heat through the surfaces,
// - the heat it creates or loses in all, what the run's energy balance
//   sees, added to that of the steps before, is at most BalanceTolerance
//   of the heat through the surfaces so far (a step need not balance on
//   its own to 10⁻⁷, which costs a pass in most steps; the run balances
//   within BalanceTolerance all along),
// - and no node's own imbalance would move it by more than LocalTolerance
//   (K), far inside the margin of the run's check of the field.
constexpr double BalanceTolerance = 5e-7;
constexpr double LocalTolerance = 0.05;
// Nodes beyond LocalTolerance solved one by one while the whole is
// balanced; with more of them the factorised correction goes on.
constexpr std::size_t MostStiffNodes = 256;
// Passes over them and their neighbours.
constexpr int StiffNodePasses = 6;
constexpr int MostLocalRounds = 4;
// Below this the heat through the boundaries is taken as this, W.
constexpr double SmallestFlow = 1e-6;
// Passes of the factorised correction before a step is halved.
constexpr int MostPasses = 8;
// A pass that leaves more than this times the residual before it diverges.
constexpr double DivergingRatio = 2;
// Halvings of one step before the run gives up.
constexpr int MostHalvings = 10;
// Steps that went through uncut before the next is cut less (on a wall
// with a membrane and insulation, 1 takes half the sub-steps of 8 and
// the shipped building the same).
constexpr int CalmSteps = 1;
// A step is done when no node's temperature moved by more than this from
// the linearised solution (no node crossed a kink of the enthalpy), K.
constexpr double Converged = 1e-3;

}  // namespace

ConservativeSolver::ConservativeSolver(const ConservativeGrid& grid, const BuildingBlock& building,
                                       const FreezingSoil& soil, double alfaInside, int timeStep, Field3D& Rmain)
    : grid_(grid),
      field_(Rmain),
      soil_(soil),
      alfaIn_(alfaInside),
      dt_(timeStep),
      nz_(grid.Z.size()),
      nx_(grid.X.size()),
      ny_(grid.Y.size())
{
    build(building);
}

ConservativeSolver::~ConservativeSolver() = default;

void ConservativeSolver::setThreads(int threads)
{
    workers_.reset();
    workers_ = sweepWorkersFor(threads);
}

void ConservativeSolver::setThreadsInUse(int threads)
{
    if (workers_) workers_->setThreadsInUse(threads);
}

void ConservativeSolver::build(const BuildingBlock& building)
{
    const std::size_t n = nz_ * nx_ * ny_;
    activeMask_.assign(n, 0.0);
    linearCap_.assign(n, 0.0);
    soilVolume_.assign(n, 0.0);
    surfaceArea_.assign(nx_ * ny_, 0.0);
    airNode_.assign(n, 0);
    for (int a = 0; a < 3; ++a) {
        roomArea_[a].assign(n, 0.0);
        linkFixed_[a].assign(n, 0.0);
        linkSoil_[a].assign(n, 0.0);
        link_[a].assign(n, 0.0);
    }
    const auto& Z = grid_.Z;
    const auto& X = grid_.X;
    const auto& Y = grid_.Y;
    const std::size_t sz = nx_ * ny_, sx = ny_, sy = 1;
    const BuildingCorner<double> corner = cornerOf(building);
    const auto material = [&](std::size_t k, std::size_t i, std::size_t j) {
        return materialAt(building, corner, (Z[k] + Z[k + 1]) / 2, (X[i] + X[i + 1]) / 2, (Y[j] + Y[j + 1]) / 2);
    };
    for (std::size_t k = 0; k + 1 < nz_; ++k)
        for (std::size_t i = 0; i + 1 < nx_; ++i)
            for (std::size_t j = 0; j + 1 < ny_; ++j) {
                const CellMaterial m = material(k, i, j);
                const double hz = Z[k + 1] - Z[k], hx = X[i + 1] - X[i], hy = Y[j + 1] - Y[j];
                const std::size_t first = (k * nx_ + i) * ny_ + j;  // the cell's node nearest the origin
                if (m.kind == CellMaterial::Room) {
                    // Faces toward solid neighbours take α_in, a quarter at
                    // each of their four nodes.
                    const auto face = [&](int axis, std::size_t plane, double area) {
                        for (std::size_t u = 0; u < 2; ++u)
                            for (std::size_t w = 0; w < 2; ++w) {
                                std::size_t p = plane;
                                if (axis == AxisZ) p += u * sx + w * sy;
                                if (axis == AxisX) p += u * sz + w * sy;
                                if (axis == AxisY) p += u * sz + w * sx;
                                roomArea_[static_cast<std::size_t>(axis)][p] += area / 4;
                            }
                    };
                    if (k + 2 < nz_ && material(k + 1, i, j).kind != CellMaterial::Room)
                        face(AxisZ, first + sz, hx * hy);
                    if (i + 2 < nx_ && material(k, i + 1, j).kind != CellMaterial::Room)
                        face(AxisX, first + sx, hz * hy);
                    if (j + 2 < ny_ && material(k, i, j + 1).kind != CellMaterial::Room)
                        face(AxisY, first + sy, hz * hx);
                    continue;
                }
                const double volume = hz * hx * hy / 8;
                const bool soil = m.kind == CellMaterial::Soil;
                for (std::size_t u = 0; u < 2; ++u)
                    for (std::size_t v = 0; v < 2; ++v)
                        for (std::size_t w = 0; w < 2; ++w) {
                            const std::size_t p = first + u * sz + v * sx + w * sy;
                            activeMask_[p] = 1.0;
                            (soil ? soilVolume_[p] : linearCap_[p]) += soil ? volume : volume * m.Capacity;
                        }
                // The cell's share of the four links along each of its edges.
                const auto links = [&](int axis, double area, double length, std::size_t s1, std::size_t s2) {
                    auto& target =
                        soil ? linkSoil_[static_cast<std::size_t>(axis)] : linkFixed_[static_cast<std::size_t>(axis)];
                    const double g = (soil ? 1.0 : m.Conductivity) * area / 4 / length;
                    for (std::size_t u = 0; u < 2; ++u)
                        for (std::size_t w = 0; w < 2; ++w) target[first + u * s1 + w * s2] += g;
                };
                links(AxisZ, hx * hy, hz, sx, sy);
                links(AxisX, hz * hy, hx, sz, sy);
                links(AxisY, hz * hx, hy, sz, sx);
                if (k == 0 && soil)
                    for (std::size_t v = 0; v < 2; ++v)
                        for (std::size_t w = 0; w < 2; ++w) surfaceArea_[(i + v) * ny_ + j + w] += hx * hy / 4;
            }
    const GridCounts& g = grid_.Counts;
    for (int k = 0; k <= g.HouseDepthKnots; ++k)
        for (int i = 0; i <= g.HouseLengthKnots; ++i)
            for (int j = 0; j <= g.HouseWidthKnots; ++j)
                airNode_[index(k, i, j)] = static_cast<std::size_t>(roomAirNode(field_, g, k));

    roomNodes_.clear();
    for (std::size_t p = 0; p < n; ++p) {
        const double area = roomArea_[0][p] + roomArea_[1][p] + roomArea_[2][p];
        if (area > 0) roomNodes_.push_back({p, alfaIn_ * area});
    }
    roomGain_.assign(roomNodes_.size(), 0.0);
    surfaceOut_.assign(nx_ * ny_, 0.0);

    t_.assign(n, 0.0);
    h_.assign(n, 0.0);
    hOld_.assign(n, 0.0);
    cap_.assign(n, 0.0);
    chord_.assign(n, 0.0);
    d_.assign(n, 0.0);
    state_.assign(n, Unknown);
    stateBefore_.assign(n, Unknown);
    quietPlane_.assign(nz_, Unknown);
    planeSums_.assign(nz_, ResidualSum{});
    for (std::size_t p = 0; p < n; ++p) {
        t_[p] = field_.data()[p];
        h_[p] = linearCap_[p] * t_[p] + (soilVolume_[p] > 0 ? soilVolume_[p] * soil_.enthalpy(t_[p]) : 0.0);
    }
    initialEnthalpy_ = totalEnthalpy();
}

double ConservativeSolver::roomAir(std::size_t node) const { return field_.data()[airNode_[node]]; }

void ConservativeSolver::forPlanes(const std::function<void(int, int)>& fn)
{
    runShared(workers_.get(), static_cast<int>(nz_), fn);
}

// Where each node's temperature lies on the soil's enthalpy, and the heat
// capacities dH/dT of the nodes whose capacity can have changed: those in
// the band and those that left or reached a side of it.
void ConservativeSolver::updateCapacities(int zBegin, int zEnd)
{
    const double low = soil_.FreezingTemperature - soil_.HalfBand, high = soil_.FreezingTemperature + soil_.HalfBand;
    const double frozenCap = soil_.FrozenCapacity, thawedCap = soil_.ThawedCapacity;
    const std::size_t plane = nx_ * ny_;
    const double* t = t_.data();
    for (int k = zBegin; k < zEnd; ++k) {
        // A plane stays quiet while every node of it lies on one side of
        // the band, the side it lay on before.
        const std::size_t b = static_cast<std::size_t>(k) * plane, e = b + plane;
        const std::uint8_t first = t[b] >= high ? Thawed : t[b] <= low ? Frozen : InBand;
        bool quiet = first != InBand;
        for (std::size_t p = b; p < e; ++p) {
            const double tp = t[p];
            const std::uint8_t side = tp >= high ? Thawed : tp <= low ? Frozen : InBand;
            state_[p] = side;
            const bool same = side != InBand && side == stateBefore_[p];
            quiet = quiet && same && side == first;
            if (same) continue;  // the same capacity as before
            const double soil = side == Thawed ? thawedCap : side == Frozen ? frozenCap : soil_.capacity(tp);
            cap_[p] = linearCap_[p] + soilVolume_[p] * soil;
        }
        quietPlane_[static_cast<std::size_t>(k)] = quiet ? first : static_cast<std::uint8_t>(Unknown);
    }
}

// Conductances of the links for the current temperatures. A link whose
// two nodes lie on one side of the band, as they did when it was last
// set, keeps its conductance.
void ConservativeSolver::updateConductances(int zBegin, int zEnd)
{
    const double low = soil_.FreezingTemperature - soil_.HalfBand, high = soil_.FreezingTemperature + soil_.HalfBand;
    const double frozen = soil_.FrozenConductivity, thawed = soil_.ThawedConductivity;
    const std::size_t strides[3] = {nx_ * ny_, ny_, 1};
    const std::size_t n = t_.size(), plane = nx_ * ny_;
    const std::size_t end = static_cast<std::size_t>(zEnd) * plane;
    const double* t = t_.data();
    const std::uint8_t* side = state_.data();
    const std::uint8_t* before = stateBefore_.data();
    // A link within a quiet plane, or between two quiet planes on one
    // side, keeps its conductance.
    const auto quiet = [&](std::size_t a, std::size_t k) {
        const std::uint8_t q = quietPlane_[k];
        if (q == Unknown) return false;
        return a != AxisZ || (k + 1 < nz_ && quietPlane_[k + 1] == q);
    };
    for (std::size_t a = 0; a < 3; ++a) {
        const std::size_t s = strides[a];
        const double* fixed = linkFixed_[a].data();
        const double* soilArea = linkSoil_[a].data();
        double* link = link_[a].data();
        const std::size_t stop = std::min(end, n - s);
        for (int k = zBegin; k < zEnd; ++k) {
            if (quiet(a, static_cast<std::size_t>(k))) continue;
            const std::size_t pb = static_cast<std::size_t>(k) * plane, pe = std::min(pb + plane, stop);
            for (std::size_t p = pb; p < pe; ++p) {
                if (side[p] == side[p + s] && side[p] != InBand && side[p] == before[p] && side[p + s] == before[p + s])
                    continue;
                const double tp = t[p], tq = t[p + s];
                // Outside the band on one side, the state's λ; across it
                // or in it, the mean of λ between the two temperatures.
                const double lambda = tp >= high && tq >= high ? thawed
                                      : tp <= low && tq <= low ? frozen
                                                               : soil_.linkConductivity(tp, tq);
                link[p] = fixed[p] + soilArea[p] * lambda;
            }
        }
        for (std::size_t p = stop; p < end; ++p)
            if (before[p] == Unknown) link[p] = fixed[p];
    }
}

// d := the heat each node gains over the step at the current temperatures
// less what its enthalpy gained, W: zero at the implicit step's solution.
void ConservativeSolver::residual(int zBegin, int zEnd, float outsideTemp, float alfaOut)
{
    const std::size_t plane = nx_ * ny_, ny = ny_;
    const double* t = t_.data();
    const double* lz = link_[AxisZ].data();
    const double* lx = link_[AxisX].data();
    const double* ly = link_[AxisY].data();
    const double* hOld = hOld_.data();
    const double* h = h_.data();
    const double invDt = 1.0 / dt_;
    double* r = d_.data();  // the first factor solves in place of it
    auto room = firstRoomNode(zBegin);
    // Each node takes the heat of its own six links (a link past the end
    // of a row or a plane has no conductance), so planes are independent;
    // a plane at a time, its nodes' residuals are summed while they are
    // at hand, into the plane's own sums (added up in the order of the
    // planes, whatever the threads: every thread count makes the same
    // decisions and the same field).
    for (int k = zBegin; k < zEnd; ++k) {
        const std::size_t b = static_cast<std::size_t>(k) * plane, e = b + plane;
        ResidualSum& sum = planeSums_[static_cast<std::size_t>(k)];
        sum.clear();
        const bool below = static_cast<std::size_t>(k) + 1 < nz_, above = k > 0;
        // In every node the same order of terms: storage, the link ahead
        // and behind along the width, the length, the depth.
        const auto node = [&]<bool WidthAhead, bool WidthBehind, bool LengthAhead, bool LengthBehind>(std::size_t p)
            __attribute__((always_inline))
        {
            const double tp = t[p];
            double v = (hOld[p] - h[p]) * invDt;
            if constexpr (WidthAhead) v += ly[p] * (t[p + 1] - tp);
            if constexpr (WidthBehind) v += ly[p - 1] * (t[p - 1] - tp);
            if constexpr (LengthAhead) v += lx[p] * (t[p + ny] - tp);
            if constexpr (LengthBehind) v += lx[p - ny] * (t[p - ny] - tp);
            if (below) v += lz[p] * (t[p + plane] - tp);
            if (above) v += lz[p - plane] * (t[p - plane] - tp);
            r[p] = v;
        };
        // A row's nodes; the width's neighbours across the end of a row
        // are the next row's, through a link of no conductance, and only
        // the plane's own ends have none.
        const auto row = [&]<bool LengthAhead, bool LengthBehind>(std::size_t rb, std::size_t re) {
            const std::size_t from = rb == b ? rb + 1 : rb, to = re == e ? re - 1 : re;
            if (rb == b) node.template operator()<true, false, LengthAhead, LengthBehind>(rb);
            for (std::size_t p = from; p < to; ++p) node.template operator()<true, true, LengthAhead, LengthBehind>(p);
            if (re == e) node.template operator()<false, true, LengthAhead, LengthBehind>(re - 1);
        };
        const std::size_t rows = nx_;
        for (std::size_t i = 0; i < rows; ++i) {
            const std::size_t rb = b + i * ny, re = rb + ny;
            if (i == 0)
                row.template operator()<true, false>(rb, re);
            else if (i + 1 == rows)
                row.template operator()<false, true>(rb, re);
            else
                row.template operator()<true, true>(rb, re);
        }
        room = boundaryHeat(k, room, outsideTemp, alfaOut, sum);
        tally(b, e, sum);
    }
}

// The heat the room air gives the plane's nodes and the ground surface
// takes from them, added to their residuals and to the plane's sums;
// `room` is the plane's first node of room air, and the return the next
// plane's.
std::vector<ConservativeSolver::RoomNode>::const_iterator
ConservativeSolver::boundaryHeat(int k, std::vector<RoomNode>::const_iterator room, float outsideTemp, float alfaOut,
                                 ResidualSum& sum)
{
    const std::size_t plane = nx_ * ny_, e = (static_cast<std::size_t>(k) + 1) * plane;
    const double* t = t_.data();
    double* r = d_.data();
    for (; room != roomNodes_.cend() && room->Node < e; ++room) {
        const double gain = room->Conductance * (roomAir(room->Node) - t[room->Node]);
        roomGain_[static_cast<std::size_t>(room - roomNodes_.cbegin())] = gain;
        r[room->Node] += gain;
        sum.RoomGain += gain;
        sum.Flows += std::abs(gain);
    }
    if (k == 0)
        for (std::size_t p = 0; p < plane; ++p) {
            const double out = double(alfaOut) * surfaceArea_[p] * (t[p] - double(outsideTemp));
            surfaceOut_[p] = out;
            r[p] -= out;
            sum.SurfaceLoss += out;
            sum.Flows += std::abs(out);
        }
    return room;
}

// The sums of the residuals of nodes b..e−1 (one plane) and the nodes of
// them whose residual alone would move them beyond LocalTolerance.
void ConservativeSolver::tally(std::size_t b, std::size_t e, ResidualSum& sum)
{
    const std::size_t plane = nx_ * ny_, ny = ny_;
    const double* lz = link_[AxisZ].data();
    const double* lx = link_[AxisX].data();
    const double* ly = link_[AxisY].data();
    const double* cap = cap_.data();
    const double* r = d_.data();
    const double invDt = 1.0 / dt_;
    // What the residual would move a node by on its own, K, is its size
    // over the node's storage and all six links; its storage and the
    // three links ahead alone are a bound from below that clears almost
    // every node, and almost every plane.
    const auto suspect = [&](std::size_t p, double size) {
        return size > LocalTolerance * (cap[p] * invDt + lx[p] + ly[p] + lz[p]);
    };
    // A node of room air has no links and no heat capacity: its residual
    // is 0, and so is what it adds to the sums. Four sums each, taken in
    // turn, so that an addition need not wait for the one before it.
    // Two nodes to a vector register, two registers at a time.
    using Pair = double __attribute__((vector_size(16)));
    const auto load = [](const double* at) {
        Pair v;
        __builtin_memcpy(&v, at, sizeof v);
        return v;
    };
    const Pair tolerance = {LocalTolerance, LocalTolerance}, scale = {invDt, invDt};
    // The largest excess of a residual over its node's bound: a node is
    // suspect where it is positive.
    Pair net[2] = {}, absolute[2] = {}, excess = {-1, -1};
    std::size_t p = b;
    for (; p + 4 <= e; p += 4)
        for (std::size_t j = 0; j < 2; ++j) {
            const std::size_t q = p + 2 * j;
            const Pair v = load(r + q);
            const Pair size = v < 0 ? -v : v;
            net[j] += v;
            absolute[j] += size;
            const Pair over = size - tolerance * (load(cap + q) * scale + load(lx + q) + load(ly + q) + load(lz + q));
            excess = over > excess ? over : excess;
        }
    double restNet = 0, restAbsolute = 0;
    bool any = excess[0] > 0 || excess[1] > 0;
    for (; p < e; ++p) {
        const double size = std::abs(r[p]);
        restNet += r[p];
        restAbsolute += size;
        any = any || suspect(p, size);
    }
    sum.Net += ((net[0][0] + net[1][0]) + (net[0][1] + net[1][1])) + restNet;
    sum.Absolute += ((absolute[0][0] + absolute[1][0]) + (absolute[0][1] + absolute[1][1])) + restAbsolute;
    if (!any) return;
    for (p = b; p < e; ++p) {
        const double size = std::abs(r[p]);
        if (!suspect(p, size)) continue;
        const double own = cap[p] * invDt + lx[p] + ly[p] + lz[p] + (p >= plane ? lz[p - plane] : 0.0) +
                           (p >= ny ? lx[p - ny] : 0.0) + (p >= 1 ? ly[p - 1] : 0.0);
        if (size > LocalTolerance * own) {
            if (sum.Stiff.size() < MostStiffNodes)
                sum.Stiff.push_back(p);
            else
                sum.TooManyStiff = true;
        }
    }
}

// The first node of room air on plane z or below it.
std::vector<ConservativeSolver::RoomNode>::const_iterator ConservativeSolver::firstRoomNode(int z) const
{
    return std::lower_bound(roomNodes_.cbegin(), roomNodes_.cend(), static_cast<std::size_t>(z) * nx_ * ny_,
                            [](const RoomNode& n, std::size_t p) { return n.Node < p; });
}

// The residual a step starts from, out of the last one of the step
// before, which the field has not moved from since: the heat of the
// links is the same, the enthalpy has gained nothing yet, and the room
// air and the outside take their new values. It costs a fraction of
// forming it anew, and so do the capacities and links, which are those
// of the same temperatures.
void ConservativeSolver::carryResidual(int zBegin, int zEnd, double lastDt, float outsideTemp, float alfaOut)
{
    const std::size_t plane = nx_ * ny_;
    const double invLastDt = 1.0 / lastDt;
    auto room = firstRoomNode(zBegin);
    for (int k = zBegin; k < zEnd; ++k) {
        const std::size_t b = static_cast<std::size_t>(k) * plane, e = b + plane;
        ResidualSum& sum = planeSums_[static_cast<std::size_t>(k)];
        sum.clear();
        // Less the last storage term and the last heat of the room air and
        // the ground surface, which are formed anew below.
        for (std::size_t p = b; p < e; ++p) d_[p] -= (hOld_[p] - h_[p]) * invLastDt;
        for (auto n = room; n != roomNodes_.cend() && n->Node < e; ++n)
            d_[n->Node] -= roomGain_[static_cast<std::size_t>(n - roomNodes_.cbegin())];
        if (k == 0)
            for (std::size_t p = 0; p < plane; ++p) d_[p] += surfaceOut_[p];
        room = boundaryHeat(k, room, outsideTemp, alfaOut, sum);
        tally(b, e, sum);
    }
}

// One factor of the correction: (C/Δt + A_axis)·d = C/Δt·d (the residual
// for the first), solved along every line of the axis. Lines are taken
// `lanes` side by side, neighbours along the width, so that each step of
// the elimination reads contiguous memory. A node of room air has no links
// and solves to d = 0.
void ConservativeSolver::sweep(Axis axis)
{
    const std::size_t nAlong = axis == AxisZ ? nz_ : axis == AxisX ? nx_ : ny_;
    const std::size_t stride = axis == AxisZ ? nx_ * ny_ : axis == AxisX ? ny_ : 1;
    const bool first = axis == AxisX;
    const double* link = link_[axis].data();
    const double* room = roomArea_[axis].data();
    const double* cap = cap_.data();
    const double* mask = activeMask_.data();
    const double* rIn = d_.data();  // the residual, read before each node is solved
    double* d = d_.data();
    const double alfaIn = alfaIn_, invDt = 1.0 / dt_;
    const double* surface = surfaceArea_.data();
    // Lines starting at base + l·laneStride for l < lanes, `stride`
    // between nodes.
    const auto lines = [&](std::size_t base, std::size_t lanes, std::size_t laneStride, double* upper,
                           double surfaceG) {
        // Taken by value: the values stay in registers while the solve
        // writes d.
        const auto node = [=](std::size_t m, std::size_t l) { return base + m * stride + l * laneStride; };
        const auto row = [=](std::size_t p, std::size_t m) {
            const double left = m > 0 ? link[p - stride] : 0.0, right = m + 1 < nAlong ? link[p] : 0.0;
            const double storage = cap[p] * invDt;
            double diagonal = storage + left + right + alfaIn * room[p] + (1.0 - mask[p]);
            if (surfaceG > 0 && m == 0) diagonal += surfaceG * surface[p];
            const double rhs = mask[p] * (first ? rIn[p] : storage * d[p]);
            return TridiagonalRow<double>{left, diagonal, right, rhs};
        };
        solveTridiagonal(nAlong, lanes, upper, d, stride, node, row);
    };
    const std::size_t plane = nx_ * ny_;
    // Each thread keeps its scratch from sweep to sweep.
    const auto scratch = [&](std::size_t size) {
        thread_local std::vector<double> upper;
        if (upper.size() < size) upper.resize(size);
        return upper.data();
    };
    if (axis == AxisX) {
        forPlanes([&](int begin, int end) {
            double* upper = scratch(nAlong * ny_);
            for (int z = begin; z < end; ++z) lines(static_cast<std::size_t>(z) * plane, ny_, 1, upper, 0.0);
        });
    } else if (axis == AxisY) {
        forPlanes([&](int begin, int end) {
            double* upper = scratch(nAlong * nx_);
            for (int z = begin; z < end; ++z) lines(static_cast<std::size_t>(z) * plane, nx_, ny_, upper, 0.0);
        });
    } else {
        const auto rows = [&](int begin, int end) {
            double* upper = scratch(nAlong * ny_);
            for (int x = begin; x < end; ++x) lines(static_cast<std::size_t>(x) * ny_, ny_, 1, upper, alfaOut_);
        };
        runShared(workers_.get(), static_cast<int>(nx_), rows);
    }
}

// Temperature of a node holding `h` J: its linear part and its soil,
// solved on the piece of the soil's enthalpy it lies on.
double ConservativeSolver::temperatureOf(std::size_t p, double h) const
{
    const double linear = linearCap_[p], volume = soilVolume_[p];
    if (volume == 0) return h / linear;
    const double f = soil_.FreezingTemperature, band = soil_.HalfBand;
    const double kinks[3] = {f - band, f, f + band};
    const auto total = [&](double t) { return linear * t + volume * soil_.enthalpy(t); };
    int piece = 0;
    while (piece < 3 && h > total(kinks[piece])) ++piece;
    // Slope of the piece: below the band, its lower and upper halves, above.
    const double at = piece == 0 ? kinks[0] : kinks[piece - 1];
    const double probe = piece == 0 ? kinks[0] - band : piece == 3 ? kinks[2] + band : (at + kinks[piece]) / 2;
    const double slope = linear + volume * soil_.capacity(probe);
    return at + (h - total(at)) / slope;
}

// The enthalpy moves by C·d, and the temperature is that of the enthalpy;
// a node whose temperature then lies farther than Converged from the
// linearised one (it crossed a kink of the enthalpy) goes into `crossed`.
void ConservativeSolver::update(int zBegin, int zEnd, std::vector<std::size_t>& crossed)
{
    const double low = soil_.FreezingTemperature - soil_.HalfBand, high = soil_.FreezingTemperature + soil_.HalfBand;
    const std::size_t plane = nx_ * ny_;
    for (std::size_t p = static_cast<std::size_t>(zBegin) * plane; p < static_cast<std::size_t>(zEnd) * plane; ++p) {
        if (activeMask_[p] == 0) continue;
        const double before = t_[p], hBefore = h_[p];
        h_[p] += cap_[p] * d_[p];
        const double linearised = before + d_[p];
        // On one piece of the enthalpy (outside the band, not crossing it)
        // the linearised temperature is the temperature of the enthalpy.
        const bool onePiece = (before > high && linearised > high) || (before < low && linearised < low);
        t_[p] = soilVolume_[p] > 0 && !onePiece ? temperatureOf(p, h_[p]) : linearised;
        if (std::abs(t_[p] - linearised) >= Converged) {
            crossed.push_back(p);
            chord_[p] = t_[p] != before ? (h_[p] - hBefore) / (t_[p] - before) : cap_[p];
        }
    }
}

// Nodes whose step crossed a kink of their enthalpy (entered or left the
// freezing band) are solved again one by one against their neighbours'
// new temperatures, each with the slope of the chord between its last two
// iterates (the slope of one piece alone lets the iterate jump between
// pieces), until each is the temperature of its own enthalpy. The
// linearised step is exact everywhere else; only these few nodes need it.
void ConservativeSolver::settleCrossedNodes(float outsideTemp, float alfaOut)
{
    for (int pass = 0; pass < MostNodePasses && !crossed_.empty(); ++pass) {
        std::vector<std::size_t> still;
        for (std::size_t p : crossed_)
            if (relaxNode(p, outsideTemp, alfaOut)) still.push_back(p);
        crossed_.swap(still);
    }
}

// Solves node p against its neighbours' temperatures with the slope
// chord_[p]; true when the node crossed a kink of its enthalpy on the way
// (its chord then spans its last two iterates).
bool ConservativeSolver::relaxNode(std::size_t p, float outsideTemp, float alfaOut, bool onItsPiece)
{
    const std::size_t strides[3] = {nx_ * ny_, ny_, 1};
    const std::size_t sizes[3] = {nz_, nx_, ny_};
    const double t = t_[p];
    double gain = (hOld_[p] - h_[p]) / dt_, g = 0;
    std::size_t rest = p;
    std::size_t along[3];
    along[2] = rest % ny_;
    rest /= ny_;
    along[1] = rest % nx_;
    along[0] = rest / nx_;
    for (std::size_t a = 0; a < 3; ++a) {
        const std::size_t s = strides[a];
        if (along[a] + 1 < sizes[a]) {
            gain += link_[a][p] * (t_[p + s] - t);
            g += link_[a][p];
        }
        if (along[a] > 0) {
            gain += link_[a][p - s] * (t_[p - s] - t);
            g += link_[a][p - s];
        }
        if (roomArea_[a][p] > 0) {
            gain += alfaIn_ * roomArea_[a][p] * (roomAir(p) - t);
            g += alfaIn_ * roomArea_[a][p];
        }
    }
    if (along[0] == 0) {
        const double surface = double(alfaOut) * surfaceArea_[p];
        gain -= surface * (t - double(outsideTemp));
        g += surface;
    }
    if (onItsPiece) {
        // Outside the band, staying on its side of it: the slope of its
        // piece of the enthalpy is the node's heat capacity there.
        const double low = soil_.FreezingTemperature - soil_.HalfBand,
                     high = soil_.FreezingTemperature + soil_.HalfBand;
        const double volume = soilVolume_[p];
        if (volume == 0 || t > high || t < low) {
            const double slope =
                linearCap_[p] + (volume == 0 ? 0.0 : volume * (t > high ? soil_.ThawedCapacity : soil_.FrozenCapacity));
            const double d = gain / (slope / dt_ + g), next = t + d;
            if (volume == 0 || (t > high && next > high) || (t < low && next < low)) {
                h_[p] += slope * d;
                t_[p] = next;
                return false;
            }
        }
    }
    const double cap = chord_[p];
    const double d = gain / (cap / dt_ + g);
    const double hBefore = h_[p];
    h_[p] += cap * d;
    t_[p] = temperatureOf(p, h_[p]);
    if (std::abs(t_[p] - (t + d)) < Converged) return false;
    if (t_[p] != t) chord_[p] = (h_[p] - hBefore) / (t_[p] - t);
    return true;
}

// A few nodes whose balance is far off while the whole is balanced (cells
// that are small beside their links, where the splitting of the
// directions converges slowest) are solved node by node against each
// other and their neighbours.
void ConservativeSolver::relaxStiffNodes(const std::vector<std::size_t>& nodes, float outsideTemp, float alfaOut)
{
    // With their six neighbours: what a node's correction sends on is
    // taken up around it.
    std::vector<std::size_t> around;
    around.reserve(7 * nodes.size());
    const std::size_t strides[3] = {nx_ * ny_, ny_, 1};
    const std::size_t n = t_.size();
    for (std::size_t p : nodes) {
        around.push_back(p);
        for (std::size_t s : strides) {
            if (p >= s) around.push_back(p - s);
            if (p + s < n) around.push_back(p + s);
        }
    }
    std::sort(around.begin(), around.end());
    around.erase(std::unique(around.begin(), around.end()), around.end());
    std::erase_if(around, [&](std::size_t p) { return activeMask_[p] == 0; });
    for (std::size_t p : around) chord_[p] = cap_[p];
    for (int pass = 0; pass < StiffNodePasses; ++pass)
        for (std::size_t p : around) relaxNode(p, outsideTemp, alfaOut, true);
}

void ConservativeSolver::step(float outsideTemp, float alfaOut)
{
    alfaOut_ = alfaOut;
    const double dt = dt_;
    double surfaceEnergy = 0;
    // The step in 2^halvings_ parts: a step that had to be cut is followed
    // by steps cut as far, until CalmSteps of them went through uncut.
    const int halvingsBefore = halvings_;
    const int parts = 1 << halvingsBefore;
    for (int part = 0; part < parts; ++part) advance(dt / parts, outsideTemp, alfaOut, halvingsBefore, surfaceEnergy);
    if (halvings_ > halvingsBefore)
        calmSteps_ = 0;
    else if (halvings_ > 0 && ++calmSteps_ >= CalmSteps) {
        --halvings_;
        calmSteps_ = 0;
    }
    dt_ = dt;
    surfaceLoss_ = surfaceEnergy / dt;
    float* field = field_.data();
    for (std::size_t p = 0; p < t_.size(); ++p)
        if (activeMask_[p] != 0) field[p] = static_cast<float>(t_[p]);
}

// One implicit step of `dt` s from the current state; where its iteration
// does not converge, the same interval as two steps of half the length.
void ConservativeSolver::advance(double dt, float outsideTemp, float alfaOut, int halvings, double& surfaceEnergy)
{
    const double lastDt = dt_;
    dt_ = dt;
    const bool carried = residualCarried_;
    if (carried) forPlanes([&](int b, int e) { carryResidual(b, e, lastDt, outsideTemp, alfaOut); });
    residualCarried_ = false;
    hOld_ = h_;
    tStart_ = t_;
    if (const std::optional<ResidualSum> done = iterate(outsideTemp, alfaOut, carried)) {
        surfaceEnergy += done->SurfaceLoss * dt;
        energy_.RoomHeat += done->RoomGain * dt;
        energy_.SurfaceHeat -= done->SurfaceLoss * dt;
        energy_.Throughput += done->Flows * dt;
        netSoFar_ += done->Net * dt;
        energy_.LargestResidual =
            std::max(energy_.LargestResidual, done->Absolute / std::max(done->Flows, SmallestFlow));
        ++energy_.SubSteps;
        residualCarried_ = true;
        return;
    }
    if (halvings >= MostHalvings) {
        // The residual of the last pass is still in d_.
        std::size_t worst = 0;
        for (std::size_t p = 0; p < d_.size(); ++p)
            if (std::abs(d_[p]) > std::abs(d_[worst])) worst = p;
        throw StepNotConverged{worst, lastResidual_};
    }
    t_.swap(tStart_);
    h_ = hOld_;
    halvings_ = std::max(halvings_, halvings + 1);
    advance(dt / 2, outsideTemp, alfaOut, halvings + 1, surfaceEnergy);
    advance(dt / 2, outsideTemp, alfaOut, halvings + 1, surfaceEnergy);
}

// Passes of the correction until the residual is within the tolerance
// (the sums of the converged state), or nothing when it will not get there
// in MostPasses.
std::optional<ConservativeSolver::ResidualSum> ConservativeSolver::iterate(float outsideTemp, float alfaOut,
                                                                           bool carried)
{
    std::mutex m;
    double previous = 0;
    iterations_ = 0;
    int localRounds = 0;
    for (int pass = 0;; ++pass) {
        // A node's residual takes the links from the plane above it too:
        // every link is set before any residual is formed.
        if (!carried) {
            forPlanes([&](int b, int e) { updateCapacities(b, e); });
            forPlanes([&](int b, int e) { updateConductances(b, e); });
            state_.swap(stateBefore_);
            forPlanes([&](int b, int e) { residual(b, e, outsideTemp, alfaOut); });
        }
        carried = false;
        ResidualSum sum;
        for (const ResidualSum& plane : planeSums_) sum.add(plane);
        if (sum.Stiff.size() > MostStiffNodes) sum.TooManyStiff = true;
        const double ratio = sum.Absolute / std::max(sum.Flows, SmallestFlow);
        lastResidual_ = ratio;
        if (ratio <= ResidualTolerance) {
            const bool stiff = !sum.Stiff.empty() || sum.TooManyStiff;
            // The heat created or lost so far is what the run's balance
            // sees: a step may leave some, as long as the run stays within
            // its tolerance.
            if (!stiff &&
                std::abs(netSoFar_ + sum.Net * dt_) <= BalanceTolerance * (energy_.Throughput + sum.Flows * dt_))
                return sum;
            if (stiff && !sum.TooManyStiff && localRounds < MostLocalRounds) {
                std::sort(sum.Stiff.begin(), sum.Stiff.end());
                relaxStiffNodes(sum.Stiff, outsideTemp, alfaOut);
                ++localRounds;
                --pass;
                continue;
            }
        }
        if (pass >= MostPasses || (pass >= 2 && ratio > previous * DivergingRatio)) return std::nullopt;
        // From the third pass on the residual falls about geometrically: a
        // step that would need more passes than are left is cut now.
        if (pass >= 3 && ratio > ResidualTolerance &&
            ratio > previous * std::pow(ResidualTolerance / ratio, 1.0 / (MostPasses - pass)))
            return std::nullopt;
        previous = ratio;
        ++iterations_;
        sweep(AxisX);
        sweep(AxisY);
        sweep(AxisZ);
        crossed_.clear();
        forPlanes([&](int b, int e) {
            std::vector<std::size_t> mine;
            update(b, e, mine);
            const std::lock_guard<std::mutex> lock(m);
            crossed_.insert(crossed_.end(), mine.begin(), mine.end());
        });
        // Each node is settled against its neighbours' latest values, so
        // the order counts: the order of the nodes, whichever thread found
        // them first, gives every thread count the values of one.
        std::sort(crossed_.begin(), crossed_.end());
        settleCrossedNodes(outsideTemp, alfaOut);
        // The nodes that were far off before the pass are likely to be
        // still: they are solved one by one now, before the next residual.
        if (!sum.TooManyStiff && !sum.Stiff.empty()) {
            std::sort(sum.Stiff.begin(), sum.Stiff.end());
            relaxStiffNodes(sum.Stiff, outsideTemp, alfaOut);
        }
    }
}

ConservativeSolver::EnergyAccount ConservativeSolver::energyAccount() const
{
    EnergyAccount e = energy_;
    e.Stored = totalEnthalpy() - initialEnthalpy_;
    return e;
}

double ConservativeSolver::totalEnthalpy() const
{
    double sum = 0;
    for (std::size_t p = 0; p < h_.size(); ++p)
        if (activeMask_[p] != 0) sum += h_[p];
    return sum;
}

ConservativeSolver::Place ConservativeSolver::place(std::size_t node) const
{
    const std::size_t y = node % ny_, x = (node / ny_) % nx_, z = node / (nx_ * ny_);
    return {grid_.Z[z], grid_.X[x], grid_.Y[y], t_[node]};
}

float ConservativeSolver::flux(std::size_t p, int axis) const
{
    if (roomArea_[static_cast<std::size_t>(axis)][p] == 0) return 0.0f;
    return static_cast<float>(alfaIn_ * (roomAir(p) - t_[p]));
}

ConservativeSolver::Axis ConservativeSolver::normalAxis(InnerSurface surface)
{
    return surface == InnerSurface::Wall1 ? AxisY : surface == InnerSurface::Wall2 ? AxisX : AxisZ;
}

void ConservativeSolver::surfaceFluxes(InnerSurface surface, Grid2<float>& loss) const
{
    const Axis axis = normalAxis(surface);
    forSurfaceNodes(grid_.Counts, surface, SurfaceNodes::WithEdges,
                    [&](int r, int c, int z, int x, int y) { loss(r, c) = flux(index(z, x, y), axis); });
}

Grid2<double> ConservativeSolver::surfaceAreas(InnerSurface surface) const
{
    const TableShape shape = surfaceTable(grid_.Counts, surface, SurfaceNodes::WithEdges);
    Grid2<double> a(shape.Rows, shape.Columns);
    const std::vector<double>& area = roomArea_[static_cast<std::size_t>(normalAxis(surface))];
    forSurfaceNodes(grid_.Counts, surface, SurfaceNodes::WithEdges,
                    [&](int r, int c, int z, int x, int y) { a(r, c) = area[index(z, x, y)]; });
    return a;
}

void ConservativeSolver::wall1Fluxes(Grid2<float>& loss) const { surfaceFluxes(InnerSurface::Wall1, loss); }
void ConservativeSolver::wall2Fluxes(Grid2<float>& loss) const { surfaceFluxes(InnerSurface::Wall2, loss); }
void ConservativeSolver::floorFluxes(Grid2<float>& loss) const { surfaceFluxes(InnerSurface::Floor, loss); }
Grid2<double> ConservativeSolver::wall1Areas() const { return surfaceAreas(InnerSurface::Wall1); }
Grid2<double> ConservativeSolver::wall2Areas() const { return surfaceAreas(InnerSurface::Wall2); }
Grid2<double> ConservativeSolver::floorAreas() const { return surfaceAreas(InnerSurface::Floor); }

ConservativeSolver::EnclosureLosses ConservativeSolver::losses() const
{
    const auto total = [&](InnerSurface surface) {
        const TableShape shape = surfaceTable(grid_.Counts, surface, SurfaceNodes::WithEdges);
        Grid2<float> q(shape.Rows, shape.Columns);
        surfaceFluxes(surface, q);
        const Grid2<double> a = surfaceAreas(surface);
        double sum = 0;
        for (int r = 0; r < q.rows(); ++r)
            for (int c = 0; c < q.columns(); ++c) sum += double(q(r, c)) * a(r, c);
        return sum;
    };
    return {total(InnerSurface::Wall1), total(InnerSurface::Wall2), total(InnerSurface::Floor)};
}

}  // namespace kellerix
