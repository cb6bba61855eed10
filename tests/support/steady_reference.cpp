#include "support/steady_reference.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>

namespace kellerix::test {

SteadyReferenceCase heatedBasementCase() { return SteadyReferenceCase{}; }

SteadyReferenceCase insulatedUpperWallCase()
{
    SteadyReferenceCase c;
    c.upperDepth = 1.5;
    c.wall1Upper = {{0.4, 2.04}, {0.1, 0.04}};
    c.wall2Upper = c.wall1Upper;
    return c;
}

namespace {

void addBox(std::vector<ReferenceBox>& boxes, std::array<double, 3> lo, std::array<double, 3> hi, double conductivity,
            bool soil)
{
    for (int a = 0; a < 3; ++a) {
        if (!(hi[a] > lo[a])) return;  // a layer of zero thickness paints nothing
    }
    boxes.push_back({lo, hi, conductivity, soil});
}

double totalThickness(const std::vector<ReferenceLayer>& layers)
{
    double t = 0;
    for (const ReferenceLayer& l : layers) t += l.thickness;
    return t;
}

// One part of the walls (a depth range with one pair of layer lists).
// Layer k of wall 2 spans x between its inner and outer offsets from the
// room and y from the symmetry plane to the outer face of wall 1's layer k;
// wall 1's layer k likewise with x and y swapped, painted last at the
// corner. So each layer turns the corner as an L around the inner ones.
void addWallPart(std::vector<ReferenceBox>& boxes, const SteadyReferenceCase& c,
                 const std::vector<ReferenceLayer>& wall1, const std::vector<ReferenceLayer>& wall2, double zTop,
                 double zBottom)
{
    if (wall1.size() != wall2.size()) throw std::invalid_argument("wall 1 and wall 2 need the same number of layers");
    const std::size_t n = wall1.size();
    std::vector<double> outer1(n + 1, 0), outer2(n + 1, 0);  // offsets from the room's faces
    for (std::size_t k = 0; k < n; ++k) {
        outer1[k + 1] = outer1[k] + wall1[k].thickness;
        outer2[k + 1] = outer2[k] + wall2[k].thickness;
    }
    for (std::size_t k = n; k-- > 0;) {
        addBox(boxes, {c.roomLength + outer2[k], 0, zTop},
               {c.roomLength + outer2[k + 1], c.roomWidth + outer1[k + 1], zBottom}, wall2[k].conductivity, false);
        addBox(boxes, {0, c.roomWidth + outer1[k], zTop},
               {c.roomLength + outer2[k + 1], c.roomWidth + outer1[k + 1], zBottom}, wall1[k].conductivity, false);
    }
}

}  // namespace

ReferenceGeometry basementGeometry(const SteadyReferenceCase& c)
{
    ReferenceGeometry g;
    g.size = {c.blockLength, c.blockWidth, c.blockDepth};
    g.roomLo = {0, 0, 0};
    g.roomHi = {c.roomLength, c.roomWidth, c.roomDepth};
    g.roomTemperature = c.roomTemperature;
    g.insideTransfer = c.insideTransfer;
    g.outsideTemperature = c.outsideTemperature;
    g.outsideTransfer = c.outsideTransfer;
    g.bandEdges = c.bandEdges;

    addBox(g.boxes, {0, 0, 0}, g.size, c.soilConductivity, true);

    // The floor under the room and the walls; the walls, painted after it,
    // own the strip where they stand on it.
    const double floorBottom = c.roomDepth + totalThickness(c.floor);
    double top = c.roomDepth;
    for (const ReferenceLayer& l : c.floor) {
        addBox(g.boxes, {0, 0, top},
               {c.roomLength + totalThickness(c.wall2), c.roomWidth + totalThickness(c.wall1), top + l.thickness},
               l.conductivity, false);
        top += l.thickness;
    }

    const bool upper = c.upperDepth > 0 && (!c.wall1Upper.empty() || !c.wall2Upper.empty());
    if (upper) {
        if (c.upperDepth >= floorBottom)
            throw std::invalid_argument("the walls' upper part must end above the floor's underside");
        addWallPart(g.boxes, c, c.wall1Upper, c.wall2Upper, 0, c.upperDepth);
    }
    addWallPart(g.boxes, c, c.wall1, c.wall2, upper ? c.upperDepth : 0, floorBottom);
    return g;
}

namespace {

bool inside(const std::array<double, 3>& p, const std::array<double, 3>& lo, const std::array<double, 3>& hi)
{
    return p[0] > lo[0] && p[0] < hi[0] && p[1] > lo[1] && p[1] < hi[1] && p[2] > lo[2] && p[2] < hi[2];
}

}  // namespace

const ReferenceBox* referenceBoxAt(const ReferenceGeometry& g, const std::array<double, 3>& p)
{
    if (inside(p, g.roomLo, g.roomHi)) return nullptr;
    const ReferenceBox* found = nullptr;
    for (const ReferenceBox& b : g.boxes) {
        if (inside(p, b.lo, b.hi)) found = &b;
    }
    return found;
}

std::vector<double> referenceMeshPlanes(const ReferenceGeometry& g, int axis, const ReferenceMeshOptions& m)
{
    if (!(m.finestCell > 0) || !(m.growth >= 1) || !(m.coarsestCell >= m.finestCell) || m.halvings < 0)
        throw std::invalid_argument("bad mesh options");
    const double size = g.size[axis];
    std::vector<double> required{0, size, g.roomLo[axis], g.roomHi[axis]};
    for (const ReferenceBox& b : g.boxes) {
        required.push_back(b.lo[axis]);
        required.push_back(b.hi[axis]);
    }
    if (axis == 2) required.insert(required.end(), g.bandEdges.begin(), g.bandEdges.end());
    for (double& p : required) p = std::clamp(p, 0.0, size);
    std::sort(required.begin(), required.end());
    const double tiny = 1e-9 * size;
    required.erase(std::unique(required.begin(), required.end(), [&](double a, double b) { return b - a < tiny; }),
                   required.end());
    required.back() = size;

    // The cells are finest at the planes where materials or boundary
    // conditions change (every required plane but the band edges and the
    // block's faces other than the ground surface) and grow away from them
    // as a geometric series would: a cell at distance d from the nearest of
    // them is about finest + (growth − 1)·d wide, at most coarsest.
    std::vector<double> finePlanes;
    for (double p : required) {
        const auto at = [&](double q) { return std::abs(q - p) < tiny; };
        const bool blockFace = at(0) || at(size);
        const bool boundary = at(g.roomLo[axis]) || at(g.roomHi[axis]) ||
                              std::any_of(g.boxes.begin(), g.boxes.end(),
                                          [&](const ReferenceBox& b) { return at(b.lo[axis]) || at(b.hi[axis]); });
        if ((axis == 2 && at(0)) || (!blockFace && boundary)) finePlanes.push_back(p);
    }
    auto cellSize = [&](double x) {
        double d = size;
        for (double f : finePlanes) d = std::min(d, std::abs(x - f));
        return std::min(m.coarsestCell, m.finestCell + (m.growth - 1) * d);
    };

    // Between two required planes: cells at equal steps of the integral of
    // the density ρ = (growth − 1) / (ln growth · cellSize), rounded up to a
    // whole number of cells. A geometric series of cells from a plane takes
    // exactly 1 of it per cell, so the first cell is `finestCell` wide.
    const double perCell = m.growth > 1 ? (m.growth - 1) / std::log(m.growth) : 1;
    std::vector<double> planes{0};
    const int samples = 4000;
    for (std::size_t s = 0; s + 1 < required.size(); ++s) {
        const double a = required[s], b = required[s + 1], dx = (b - a) / samples;
        std::vector<double> cumulative(samples + 1, 0);  // ∫ ρ from a
        for (int i = 0; i < samples; ++i)
            cumulative[i + 1] =
                cumulative[i] + 0.5 * dx * perCell * (1 / cellSize(a + i * dx) + 1 / cellSize(a + (i + 1) * dx));
        const int cells = std::max(1, static_cast<int>(std::ceil(cumulative.back() - 1e-6)));
        int i = 0;
        for (int c = 1; c < cells; ++c) {
            const double target = cumulative.back() * c / cells;
            while (cumulative[i + 1] < target) ++i;
            const double w = (target - cumulative[i]) / (cumulative[i + 1] - cumulative[i]);
            planes.push_back(a + (i + w) * dx);
        }
        planes.push_back(b);
    }

    // Each cell split into 2^halvings equal ones.
    const int parts = 1 << m.halvings;
    std::vector<double> split{0};
    for (std::size_t i = 0; i + 1 < planes.size(); ++i) {
        for (int p = 1; p < parts; ++p) split.push_back(planes[i] + (planes[i + 1] - planes[i]) * p / parts);
        split.push_back(planes[i + 1]);
    }
    return split;
}

namespace {

// A symmetric linear system on a rectilinear grid of cells, seven points to a
// row: (A·t)_c = diagonal_c·t_c − Σ link·t_neighbour. link[a][c] joins cell c
// to the next cell along axis a (0 at the grid's last cell and wherever a
// cell takes no part). A cell with a zero diagonal takes no part: its row and
// column are empty and its value stays 0.
struct ConductanceSystem {
    std::array<int, 3> n{};
    std::array<std::size_t, 3> stride{};
    std::vector<double> diagonal;             // [W/K]
    std::array<std::vector<double>, 3> link;  // [W/K]

    explicit ConductanceSystem(std::array<int, 3> cells) : n(cells)
    {
        stride = {1, static_cast<std::size_t>(n[0]), static_cast<std::size_t>(n[0]) * n[1]};
        diagonal.assign(count(), 0);
        for (auto& l : link) l.assign(count(), 0);
    }

    std::size_t count() const { return static_cast<std::size_t>(n[0]) * n[1] * n[2]; }
    std::size_t cell(int i, int j, int k) const { return i * stride[0] + j * stride[1] + k * stride[2]; }

    // Σ link·t over the neighbours of cell (i, j, k) before it in storage
    // order (lower) or after it (upper).
    double lowerSum(const std::vector<double>& t, int i, int j, int k) const
    {
        const std::size_t c = cell(i, j, k);
        double v = 0;
        if (i > 0) v += link[0][c - stride[0]] * t[c - stride[0]];
        if (j > 0) v += link[1][c - stride[1]] * t[c - stride[1]];
        if (k > 0) v += link[2][c - stride[2]] * t[c - stride[2]];
        return v;
    }
    double upperSum(const std::vector<double>& t, int i, int j, int k) const
    {
        const std::size_t c = cell(i, j, k);
        double v = 0;
        if (i < n[0] - 1) v += link[0][c] * t[c + stride[0]];
        if (j < n[1] - 1) v += link[1][c] * t[c + stride[1]];
        if (k < n[2] - 1) v += link[2][c] * t[c + stride[2]];
        return v;
    }

    // out = A·t
    void apply(const std::vector<double>& t, std::vector<double>& out) const
    {
        for (int k = 0; k < n[2]; ++k)
            for (int j = 0; j < n[1]; ++j)
                for (int i = 0; i < n[0]; ++i) {
                    const std::size_t c = cell(i, j, k);
                    out[c] = diagonal[c] > 0 ? diagonal[c] * t[c] - lowerSum(t, i, j, k) - upperSum(t, i, j, k) : 0;
                }
    }

    // One Gauss–Seidel sweep on A·t = b, cells in storage order (forward)
    // or in reverse (backward); a forward sweep then a backward one is a
    // symmetric smoothing.
    void sweepForward(const std::vector<double>& b, std::vector<double>& t) const
    {
        for (int k = 0; k < n[2]; ++k)
            for (int j = 0; j < n[1]; ++j)
                for (int i = 0; i < n[0]; ++i) {
                    const std::size_t c = cell(i, j, k);
                    if (diagonal[c] > 0) t[c] = (b[c] + lowerSum(t, i, j, k) + upperSum(t, i, j, k)) / diagonal[c];
                }
    }
    void sweepBackward(const std::vector<double>& b, std::vector<double>& t) const
    {
        for (int k = n[2]; k-- > 0;)
            for (int j = n[1]; j-- > 0;)
                for (int i = n[0]; i-- > 0;) {
                    const std::size_t c = cell(i, j, k);
                    if (diagonal[c] > 0) t[c] = (b[c] + lowerSum(t, i, j, k) + upperSum(t, i, j, k)) / diagonal[c];
                }
    }

    // The parent of cell (i, j, k) on the grid of 2 × 2 × 2 blocks.
    std::size_t parent(const ConductanceSystem& coarse, int i, int j, int k) const
    {
        return coarse.cell(i / 2, j / 2, k / 2);
    }
};

// The system of the grid of 2 × 2 × 2 blocks of cells (fewer at an odd
// end), its unknown being one value per block: Aᶜ = Pᵀ·A·P with P copying a
// block's value to its cells. A link inside a block drops out; links
// crossing between two blocks add up.
ConductanceSystem coarsen(const ConductanceSystem& fine)
{
    ConductanceSystem coarse({(fine.n[0] + 1) / 2, (fine.n[1] + 1) / 2, (fine.n[2] + 1) / 2});
    for (int k = 0; k < fine.n[2]; ++k)
        for (int j = 0; j < fine.n[1]; ++j)
            for (int i = 0; i < fine.n[0]; ++i) {
                const std::size_t c = fine.cell(i, j, k), pc = fine.parent(coarse, i, j, k);
                coarse.diagonal[pc] += fine.diagonal[c];
                const std::array<int, 3> idx{i, j, k};
                for (int a = 0; a < 3; ++a) {
                    if (idx[a] == fine.n[a] - 1 || fine.link[a][c] == 0) continue;
                    if (idx[a] % 2 == 0)
                        coarse.diagonal[pc] -= 2 * fine.link[a][c];  // inside the block
                    else
                        coarse.link[a][pc] += fine.link[a][c];
                }
            }
    return coarse;
}

// A multigrid V-cycle as the preconditioner of conjugate gradients: on every
// grid one forward Gauss–Seidel sweep, the residual summed onto the grid of
// blocks, the correction solved there, copied back to the cells, and one
// backward sweep; on the coarsest grid symmetric sweeps alone. The cycle is
// a fixed symmetric positive linear operator, as conjugate gradients need.
class MultigridPreconditioner {
public:
    explicit MultigridPreconditioner(const ConductanceSystem& fine)
    {
        levels_.push_back(&fine);
        while (levels_.back()->count() > 2000) {
            owned_.push_back(std::make_unique<ConductanceSystem>(coarsen(*levels_.back())));
            levels_.push_back(owned_.back().get());
        }
        for (const ConductanceSystem* l : levels_) {
            rhs_.emplace_back(l->count(), 0.0);
            value_.emplace_back(l->count(), 0.0);
            residual_.emplace_back(l->count(), 0.0);
        }
    }

    // z = M⁻¹·r
    void apply(const std::vector<double>& r, std::vector<double>& z)
    {
        rhs_[0] = r;
        cycle(0);
        z = value_[0];
    }

private:
    void cycle(std::size_t level)
    {
        const ConductanceSystem& a = *levels_[level];
        std::vector<double>& t = value_[level];
        const std::vector<double>& b = rhs_[level];
        std::fill(t.begin(), t.end(), 0.0);
        if (level + 1 == levels_.size()) {
            for (int s = 0; s < 20; ++s) {
                a.sweepForward(b, t);
                a.sweepBackward(b, t);
            }
            return;
        }
        a.sweepForward(b, t);
        std::vector<double>& r = residual_[level];
        a.apply(t, r);
        for (std::size_t c = 0; c < r.size(); ++c) r[c] = b[c] - r[c];

        const ConductanceSystem& coarse = *levels_[level + 1];
        std::vector<double>& rc = rhs_[level + 1];
        std::fill(rc.begin(), rc.end(), 0.0);
        forEachCell(a, [&](std::size_t c, int i, int j, int k) { rc[a.parent(coarse, i, j, k)] += r[c]; });
        cycle(level + 1);
        const std::vector<double>& tc = value_[level + 1];
        forEachCell(a, [&](std::size_t c, int i, int j, int k) {
            if (a.diagonal[c] > 0) t[c] += tc[a.parent(coarse, i, j, k)];
        });
        a.sweepBackward(b, t);
    }

    template <class F>
    static void forEachCell(const ConductanceSystem& a, F f)
    {
        for (int k = 0; k < a.n[2]; ++k)
            for (int j = 0; j < a.n[1]; ++j)
                for (int i = 0; i < a.n[0]; ++i) f(a.cell(i, j, k), i, j, k);
    }

    std::vector<const ConductanceSystem*> levels_;
    std::vector<std::unique_ptr<ConductanceSystem>> owned_;
    std::vector<std::vector<double>> rhs_, value_, residual_;
};

// The mesh, the materials and the linear system A·T = b of the solid cells'
// temperatures. A cell's row: its own conductance total on the diagonal,
// minus the conductance to each solid neighbour; the exchanges with the room
// air and the outside air add to the diagonal and, times the air's
// temperature, to b. Room cells take no part (their row is empty).
class SteadyProblem {
public:
    SteadyProblem(const ReferenceGeometry& g, const ReferenceMeshOptions& m) : g_(g), system_(cellCounts(g, m))
    {
        for (int a = 0; a < 3; ++a) {
            planes_[a] = referenceMeshPlanes(g, a, m);
            n_[a] = system_.n[a];
            for (int i = 0; i < n_[a]; ++i) {
                width_[a].push_back(planes_[a][i + 1] - planes_[a][i]);
                centre_[a].push_back(0.5 * (planes_[a][i + 1] + planes_[a][i]));
            }
        }
        stride_ = system_.stride;
        const std::size_t count = system_.count();
        conductivity_.assign(count, 0);
        soil_.assign(count, 0);
        room_.assign(count, 0);
        paintMaterials();
        assemble();
    }

    std::size_t count() const { return conductivity_.size(); }
    const std::array<int, 3>& cells() const { return n_; }

    const ConductanceSystem& system() const { return system_; }
    const std::vector<double>& rightHandSide() const { return rhs_; }

    // The flows out of the solution into the result.
    void measure(const std::vector<double>& t, SteadyReferenceResult& r) const
    {
        const std::size_t bands = g_.bandEdges.size() > 1 ? g_.bandEdges.size() - 1 : 0;
        r.wall1Bands.assign(bands, 0);
        r.wall2Bands.assign(bands, 0);
        for (std::size_t c = 0; c < count(); ++c) {
            for (int a = 0; a < 3; ++a) {
                if (index(c, a) == n_[a] - 1) continue;
                const std::size_t d = c + stride_[a];
                if (room_[c] == room_[d]) continue;
                const std::size_t solid = room_[c] ? d : c;
                const int side = room_[c] ? 1 : 0;
                const double q = roomConductance(solid, a) * (g_.roomTemperature - t[solid]);
                r.roomFaces[2 * a + side] += q;
                if (side == 1 && a < 2) {
                    const int band = bandOf(centre_[2][index(solid, 2)]);
                    if (band >= 0) (a == 0 ? r.wall2Bands : r.wall1Bands)[band] += q;
                }
            }
            if (index(c, 2) == 0 && soil_[c] && !room_[c])
                r.toOutsideAir += outsideConductance(c) * (t[c] - g_.outsideTemperature);
        }
        r.wall2 = r.roomFaces[1];
        r.wall1 = r.roomFaces[3];
        r.floor = r.roomFaces[5];
        for (double q : r.roomFaces) r.fromRoom += q;
        r.balanceResidual = (r.fromRoom - r.toOutsideAir) / r.fromRoom;
        r.cells = n_;
    }

private:
    static std::array<int, 3> cellCounts(const ReferenceGeometry& g, const ReferenceMeshOptions& m)
    {
        std::array<int, 3> n;
        for (int a = 0; a < 3; ++a) n[a] = static_cast<int>(referenceMeshPlanes(g, a, m).size()) - 1;
        return n;
    }

    int index(std::size_t c, int axis) const
    {
        const std::size_t i = c / stride_[axis];
        return static_cast<int>(axis == 2 ? i : i % n_[axis]);
    }

    double faceArea(std::size_t c, int axis) const
    {
        const int b = (axis + 1) % 3, d = (axis + 2) % 3;
        return width_[b][index(c, b)] * width_[d][index(c, d)];
    }

    double halfResistance(std::size_t c, int axis) const  // [m²K/W] per unit area
    {
        return 0.5 * width_[axis][index(c, axis)] / conductivity_[c];
    }

    double roomConductance(std::size_t solid, int axis) const  // [W/K]
    {
        return faceArea(solid, axis) / (halfResistance(solid, axis) + 1 / g_.insideTransfer);
    }

    double outsideConductance(std::size_t c) const  // [W/K]
    {
        return faceArea(c, 2) / (halfResistance(c, 2) + 1 / g_.outsideTransfer);
    }

    bool inRoom(const std::array<double, 3>& p) const { return inside(p, g_.roomLo, g_.roomHi); }

    int bandOf(double z) const
    {
        const std::vector<double>& e = g_.bandEdges;
        for (std::size_t b = 0; b + 1 < e.size(); ++b) {
            if (z >= e[b] && z < e[b + 1]) return static_cast<int>(b);
        }
        return -1;
    }

    void paintMaterials()
    {
        for (std::size_t c = 0; c < count(); ++c) {
            const std::array<double, 3> centre{centre_[0][index(c, 0)], centre_[1][index(c, 1)],
                                               centre_[2][index(c, 2)]};
            const ReferenceBox* box = referenceBoxAt(g_, centre);
            room_[c] = inRoom(centre);
            if (room_[c]) continue;
            if (box == nullptr) throw std::invalid_argument("a cell outside the room and every box");
            conductivity_[c] = box->conductivity;
            soil_[c] = box->soil;
        }
    }

    void assemble()
    {
        std::vector<double>& diagonal = system_.diagonal;
        rhs_.assign(count(), 0);
        for (std::size_t c = 0; c < count(); ++c) {
            for (int a = 0; a < 3; ++a) {
                if (index(c, a) == n_[a] - 1) continue;
                const std::size_t d = c + stride_[a];
                if (room_[c] && room_[d]) continue;
                if (room_[c] || room_[d]) {
                    const std::size_t solid = room_[c] ? d : c;
                    const double gRoom = roomConductance(solid, a);
                    diagonal[solid] += gRoom;
                    rhs_[solid] += gRoom * g_.roomTemperature;
                    continue;
                }
                // Two solids in series, each over half its cell: the harmonic
                // mean of their conductivities weighted by the half widths.
                const double g = faceArea(c, a) / (halfResistance(c, a) + halfResistance(d, a));
                system_.link[a][c] = g;
                diagonal[c] += g;
                diagonal[d] += g;
            }
            if (index(c, 2) == 0 && soil_[c] && !room_[c]) {
                const double gOut = outsideConductance(c);
                diagonal[c] += gOut;
                rhs_[c] += gOut * g_.outsideTemperature;
            }
        }
    }

    const ReferenceGeometry& g_;
    std::array<std::vector<double>, 3> planes_, width_, centre_;
    std::array<int, 3> n_{};
    std::array<std::size_t, 3> stride_{};
    std::vector<double> conductivity_;  // [W/m-K], 0 in the room
    std::vector<char> soil_, room_;     // flags per cell
    ConductanceSystem system_;
    std::vector<double> rhs_;  // [W]
};

double dot(const std::vector<double>& a, const std::vector<double>& b)
{
    double s = 0;
    for (std::size_t i = 0; i < a.size(); ++i) s += a[i] * b[i];
    return s;
}

// Conjugate gradients preconditioned by the multigrid cycle, from `t`,
// until the residual is `tolerance` of the right-hand side.
int solveConjugateGradients(const ConductanceSystem& a, const std::vector<double>& b, std::vector<double>& t,
                            double tolerance, double& residual)
{
    const std::size_t n = a.count();
    MultigridPreconditioner preconditioner(a);
    std::vector<double> r(n), z(n), d(n), q(n);
    a.apply(t, q);
    for (std::size_t i = 0; i < n; ++i) r[i] = b[i] - q[i];
    const double bNorm = std::sqrt(dot(b, b));
    preconditioner.apply(r, z);
    d = z;
    double rz = dot(r, z);
    const int limit = 2000;
    for (int k = 0; k < limit; ++k) {
        residual = std::sqrt(dot(r, r)) / bNorm;
        if (residual <= tolerance) return k;
        a.apply(d, q);
        const double step = rz / dot(d, q);
        for (std::size_t i = 0; i < n; ++i) {
            t[i] += step * d[i];
            r[i] -= step * q[i];
        }
        preconditioner.apply(r, z);
        const double rzNext = dot(r, z);
        const double beta = rzNext / rz;
        rz = rzNext;
        for (std::size_t i = 0; i < n; ++i) d[i] = z[i] + beta * d[i];
    }
    throw std::runtime_error("conjugate gradients did not converge in " + std::to_string(limit) + " iterations");
}

}  // namespace

SteadyReferenceResult solveSteadyReference(const ReferenceGeometry& g, const ReferenceMeshOptions& m)
{
    const SteadyProblem problem(g, m);
    std::vector<double> t(problem.count(), 0.0);
    SteadyReferenceResult r;
    r.iterations = solveConjugateGradients(problem.system(), problem.rightHandSide(), t, 1e-10, r.solverResidual);
    problem.measure(t, r);
    return r;
}

SteadyReferenceResult solveSteadyReference(const SteadyReferenceCase& c, double finestCell, double growth, int halvings)
{
    ReferenceMeshOptions m;
    m.finestCell = finestCell;
    m.growth = growth;
    m.halvings = halvings;
    return solveSteadyReference(basementGeometry(c), m);
}

RichardsonEstimate richardsonEstimate(double coarse, double medium, double fine, double ratio)
{
    const double q = (coarse - medium) / (medium - fine);
    if (!(q > 0) || !std::isfinite(q)) return {std::nan(""), fine};
    const double order = std::log(q) / std::log(ratio);
    return {order, fine + (fine - medium) / (std::pow(ratio, order) - 1)};
}

namespace {

std::vector<double> extrapolateBands(const std::vector<double>& medium, const std::vector<double>& fine, double order)
{
    std::vector<double> bands(fine.size());
    const double factor = std::isfinite(order) ? 1 / (std::pow(2.0, order) - 1) : 0;
    for (std::size_t b = 0; b < fine.size(); ++b) bands[b] = fine[b] + (fine[b] - medium[b]) * factor;
    return bands;
}

}  // namespace

ConvergedSteadyReference convergedSteadyReference(const SteadyReferenceCase& c, ReferenceMeshOptions base)
{
    const ReferenceGeometry g = basementGeometry(c);
    ConvergedSteadyReference r;
    for (int level = 0; level < 3; ++level) {
        ReferenceMeshOptions m = base;
        m.halvings = base.halvings + level;
        r.grids[level] = solveSteadyReference(g, m);
    }
    const auto& [coarse, medium, fine] = r.grids;
    r.wall1 = richardsonEstimate(coarse.wall1, medium.wall1, fine.wall1);
    r.wall2 = richardsonEstimate(coarse.wall2, medium.wall2, fine.wall2);
    r.floor = richardsonEstimate(coarse.floor, medium.floor, fine.floor);
    r.wall1Bands = extrapolateBands(medium.wall1Bands, fine.wall1Bands, r.wall1.order);
    r.wall2Bands = extrapolateBands(medium.wall2Bands, fine.wall2Bands, r.wall2.order);
    return r;
}

}  // namespace kellerix::test
