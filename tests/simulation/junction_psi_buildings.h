// The buildings the default junction ψ of ISO 13370 is fitted on and tested
// against, and how each becomes a steady reference problem: a quarter of a
// heated basement in a block of soil reaching far enough beyond the walls
// and below the floor to stand for the unbounded ground the standard
// assumes. Shared by the study that solves them (tests/study) and the test
// that checks the stored table (junction_psi_test.cpp).
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <istream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "simulation/standard_methods.h"
#include "support/steady_reference.h"

namespace kellerix::test {

// The enclosures: 0.4 m concrete walls and floor (λ 2.04), insulation of
// λ 0.04 outside the walls down to `insulatedDepth` and under the floor slab.
inline constexpr double ConcreteThickness = 0.4;        // m
inline constexpr double ConcreteConductivity = 2.04;    // W/(m·K)
inline constexpr double InsulationConductivity = 0.04;  // W/(m·K)
inline constexpr double WallInsulationThickness = 0.1;  // m

struct JunctionBuilding {
    const char* name;
    double length, width;     // the whole building's inner extent, m
    double depth;             // floor below the ground surface, m
    double soilConductivity;  // W/(m·K)
    double insulatedDepth;    // walls insulated outside from the surface to here, m (0: bare)
    double floorInsulation;   // thickness of the insulation under the slab, m
    bool heldOut;             // not used to fit the formula
};

// The room and the outside air of every reference, and the surfaces'
// exchange (as the program's defaults).
inline constexpr double JunctionRoom = 20, JunctionOutside = 0;  // °C
inline constexpr double JunctionInsideTransfer = 8.7;            // W/(m²·K)
inline constexpr double JunctionOutsideTransfer = 23;            // W/(m²·K)

// clang-format off
inline const std::vector<JunctionBuilding>& junctionBuildings()
{
    static const std::vector<JunctionBuilding> buildings{
        //  name               length width depth  λ     insulated floor  held out
        {"12x8-z3-l1.45",       12,    8,    3,    1.45, 0,        0,     false},
        {"24x16-z3-l1.45",      24,   16,    3,    1.45, 0,        0,     false},
        {"12x8-z6-l1.45",       12,    8,    6,    1.45, 0,        0,     false},
        {"8x6-z2-l1.0",          8,    6,    2,    1.0,  0,        0,     false},
        {"24x16-z6-l2.0",       24,   16,    6,    2.0,  0,        0,     false},
        {"12x8-z12-l1.45",      12,    8,   12,    1.45, 0,        0,     false},
        {"12x8-z3-l2.0-ins1.5", 12,    8,    3,    2.0,  1.5,      0,     false},
        {"12x8-z3-l1.45-insall",12,    8,    3,    1.45, 3,        0.1,   false},
        {"20x10-z5-l1.0-ins1.5",20,   10,    5,    1.0,  1.5,      0,     true},
        {"10x8-z9-l2.0",        10,    8,    9,    2.0,  0,        0,     true},
        {"36x12-z3-l1.2",       36,   12,    3,    1.2,  0,        0,     true},
    };
    return buildings;
}
// clang-format on

// The references' block and meshes. Soil reaching 80 m past the walls and
// below the floor: the loss of the 12 × 8 m, 3 m deep building on the
// halved mesh was 727.57, 733.25, 734.19 and 734.33 W with 20, 40, 80 and
// 160 m, so 80 m is within 0.02 % of the unbounded ground; on the base
// mesh, 80 against 160 m: 36 × 12 m 3 m deep 0.07 %, 24 × 16 m 6 m deep
// 0.12 %, 12 × 8 m 12 m deep 0.14 % less. The base mesh: 0.1 m at every
// boundary, growing by 1.2 a cell up to 8 m far off; then halved twice.
// The three grids converge at an order of 1.4 to 1.8, the finest within
// 0.33 % of the extrapolated loss (the table). A coarser family (0.2 m,
// growth 1.3, halved twice) extrapolates the 12 × 8 m, 3 m deep building in
// 20 m of soil to 731.06 W against this family's 730.80 W (0.04 %).
inline constexpr double JunctionSoilBeyond = 80;  // m
inline ReferenceMeshOptions junctionBaseMesh()
{
    ReferenceMeshOptions m;
    m.finestCell = 0.1;
    m.growth = 1.2;
    m.coarsestCell = 8;
    return m;
}

// The reference problem of a building: its quarter in a block reaching
// `soilBeyond` past the walls and below the floor.
inline SteadyReferenceCase junctionReferenceCase(const JunctionBuilding& b, double soilBeyond)
{
    SteadyReferenceCase c;
    c.roomLength = b.length / 2;
    c.roomWidth = b.width / 2;
    c.roomDepth = b.depth;
    const double wall = ConcreteThickness + (b.insulatedDepth > 0 ? WallInsulationThickness : 0);
    c.blockLength = c.roomLength + wall + soilBeyond;
    c.blockWidth = c.roomWidth + wall + soilBeyond;
    c.blockDepth = b.depth + ConcreteThickness + b.floorInsulation + soilBeyond;
    c.wall1 = c.wall2 = {{ConcreteThickness, ConcreteConductivity}};
    if (b.insulatedDepth > 0) {
        c.upperDepth = b.insulatedDepth;
        c.wall1Upper = c.wall2Upper = {{ConcreteThickness, ConcreteConductivity},
                                       {WallInsulationThickness, InsulationConductivity}};
    }
    c.floor = {{ConcreteThickness, ConcreteConductivity}};
    if (b.floorInsulation > 0) c.floor.push_back({b.floorInsulation, InsulationConductivity});
    c.soilConductivity = b.soilConductivity;
    c.roomTemperature = JunctionRoom;
    c.outsideTemperature = JunctionOutside;
    c.insideTransfer = JunctionInsideTransfer;
    c.outsideTransfer = JunctionOutsideTransfer;
    c.bandEdges = {0, b.depth};
    return c;
}

// The same building as ISO 13370 sees it (the program's StandardMethodsInput
// of the block, steady: the room and the outside air constant all year),
// with the junction ψ given.
inline StandardMethodsInput junctionIsoInput(const JunctionBuilding& b, double psi)
{
    StandardMethodsInput in;
    in.HouseLength = b.length / 2;
    in.HouseWidth = b.width / 2;
    in.HouseDepth = b.depth;
    const double concrete = ConcreteThickness / ConcreteConductivity;
    in.Wall = {ConcreteThickness, concrete, 0};
    in.UpperWall = in.Wall;
    if (b.insulatedDepth > 0) {
        const double insulation = WallInsulationThickness / InsulationConductivity;
        in.WarmWallDepth = b.insulatedDepth;
        in.UpperWall = {ConcreteThickness + WallInsulationThickness, concrete + insulation, insulation};
    }
    const double floorInsulation = b.floorInsulation / InsulationConductivity;
    in.FloorSlab = {ConcreteThickness + b.floorInsulation, concrete + floorInsulation, floorInsulation};
    in.SoilConductivity = b.soilConductivity;
    in.SoilDiffusivity = b.soilConductivity / 2e6;  // the periodic parts vanish with constant temperatures
    in.InsideTransfer = JunctionInsideTransfer;
    in.OutsideTransfer = JunctionOutsideTransfer;
    in.LevelHeights = {b.depth};
    in.LevelTemperature = {std::array<double, 12>{}};
    in.LevelTemperature[0].fill(JunctionRoom);
    in.OutsideTemperature.fill(JunctionOutside);
    in.JunctionPsi = psi;
    return in;
}

// The steady loss of the block, W, by ISO 13370 with the junction ψ given,
// or with the default formula's when absent.
inline double junctionIsoLoss(const JunctionBuilding& b, std::optional<double> psi)
{
    StandardMethodsInput in = junctionIsoInput(b, 0);
    in.JunctionPsi = psi;
    const StandardMethodsResult r = computeStandardMethods(in);
    return r.Iso ? r.Iso->SteadyCoefficient * (JunctionRoom - JunctionOutside) : std::nan("");
}

// The perimeter of the block ISO 13370 takes ψ along (a quarter of the
// building's), m.
inline double junctionPerimeter(const JunctionBuilding& b) { return (b.length + b.width) / 2; }

// One row of the study's table: the building's loss on the three grids
// (what the reference solved) and what follows from it.
struct JunctionReference {
    JunctionBuilding building;
    std::array<long long, 3> cells{};  // the grids: base, halved, halved twice
    std::array<double, 3> loss{};      // the quarter building's steady loss on each, W

    // The loss extrapolated to a zero spacing and the observed order.
    RichardsonEstimate limit() const { return richardsonEstimate(loss[0], loss[1], loss[2]); }
    double reference() const { return limit().extrapolated; }  // Q_ref, W
    // The finest grid's distance from the limit, relative.
    double fineError() const { return std::abs(loss[2] - reference()) / reference(); }
    double iso() const { return junctionIsoLoss(building, 0.0); }  // Q_iso without ψ, W
    // The ψ that closes the gap, W/(m·K).
    double psi() const
    {
        return (reference() - iso()) / (junctionPerimeter(building) * (JunctionRoom - JunctionOutside));
    }
    // The default formula's ψ, and the relative error of the loss with it
    // and with a ψ given.
    double formulaPsi() const { return defaultJunctionPsi(junctionIsoInput(building, 0)); }
    double formulaError() const { return junctionIsoLoss(building, std::nullopt) / reference() - 1; }
    double errorWith(double psi) const { return junctionIsoLoss(building, psi) / reference() - 1; }
};

// ln ψ = ln factor + soilExponent · ln λ + depthExponent · ln(z/B') +
// enclosureExponent · ln ρ (ψ and λ in W/(m·K), ρ junctionEnclosureRatio)
// by least squares on the fitting buildings (not held out): the relative
// errors of ψ weigh alike.
struct JunctionPsiCoefficients {
    double factor = 0, soilExponent = 0, depthExponent = 0, enclosureExponent = 0;
};
inline JunctionPsiCoefficients fitJunctionPsi(const std::vector<JunctionReference>& rows)
{
    constexpr std::size_t n = 4;
    // The normal equations, solved by elimination.
    std::array<std::array<double, n + 1>, n> m{};  // [row][column], the right-hand side last
    for (const JunctionReference& r : rows) {
        if (r.building.heldOut) continue;
        const StandardMethodsInput in = junctionIsoInput(r.building, 0);
        const std::array<double, n> x{1, std::log(r.building.soilConductivity), std::log(junctionPsiShape(in)),
                                      std::log(junctionEnclosureRatio(in))};
        const double y = std::log(r.psi());
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t j = 0; j < n; ++j) m[i][j] += x[i] * x[j];
            m[i][n] += x[i] * y;
        }
    }
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t k = i + 1; k < n; ++k) {
            const double f = m[k][i] / m[i][i];
            for (std::size_t j = i; j <= n; ++j) m[k][j] -= f * m[i][j];
        }
    std::array<double, n> c{};
    for (std::size_t i = n; i-- > 0;) {
        double v = m[i][n];
        for (std::size_t j = i + 1; j < n; ++j) v -= m[i][j] * c[j];
        c[i] = v / m[i][i];
    }
    return {std::exp(c[0]), c[1], c[2], c[3]};
}

// The table as tests/data/junction_psi/references.csv holds it: what the
// reference solved, then what follows (the test recomputes those).
inline constexpr const char* JunctionTableHeader =
    "building,held_out,cells_base,cells_halved,cells_halved_twice,loss_base_W,loss_halved_W,loss_halved_twice_W,"
    "order,loss_limit_W,finest_grid_error_pct,iso_without_psi_W,psi_closing_W_per_mK,psi_formula_W_per_mK,"
    "loss_error_formula_pct,loss_error_psi_1_pct";

inline void writeJunctionTable(std::FILE* out, const std::vector<JunctionReference>& rows)
{
    std::fprintf(out, "%s\n", JunctionTableHeader);
    for (const JunctionReference& r : rows)
        std::fprintf(out, "%s,%d,%lld,%lld,%lld,%.4f,%.4f,%.4f,%.3f,%.3f,%.3f,%.3f,%.4f,%.4f,%.2f,%.2f\n",
                     r.building.name, r.building.heldOut ? 1 : 0, r.cells[0], r.cells[1], r.cells[2], r.loss[0],
                     r.loss[1], r.loss[2], r.limit().order, r.reference(), 100 * r.fineError(), r.iso(), r.psi(),
                     r.formulaPsi(), 100 * r.formulaError(), 100 * r.errorWith(1.0));
}

// The table read back: the measured columns into rows, every column as
// written into `text`. A line that is not a row of a known building is
// named in `faults`.
struct JunctionTable {
    std::vector<JunctionReference> rows;
    std::vector<std::vector<std::string>> text;
    std::vector<std::string> faults;
    std::string header;
};

inline JunctionTable readJunctionTable(std::istream& in)
{
    JunctionTable t;
    std::getline(in, t.header);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> f;
        std::stringstream s(line);
        for (std::string x; std::getline(s, x, ',');) f.push_back(x);
        const auto& all = junctionBuildings();
        const auto b = std::find_if(all.begin(), all.end(),
                                    [&](const JunctionBuilding& x) { return !f.empty() && f[0] == x.name; });
        if (f.size() != 16 || b == all.end()) {
            t.faults.push_back(line);
            continue;
        }
        JunctionReference r;
        r.building = *b;
        for (std::size_t g = 0; g < 3; ++g) {
            r.cells[g] = std::stoll(f[2 + g]);
            r.loss[g] = std::stod(f[5 + g]);
        }
        t.rows.push_back(r);
        t.text.push_back(f);
    }
    return t;
}

}  // namespace kellerix::test
