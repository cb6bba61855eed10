// The two design methods an engineer checks a basement's heat loss with,
// computed for the same building, soil and climate as the simulation:
//
// * ISO 13370 for a heated basement: the steady transfer coefficients of the
//   basement floor and of the walls below ground from the characteristic
//   dimension B' = A / (0.5 P), the depth z and the equivalent thicknesses
//   d_t and d_w, the junction of the walls as ψ · P, and the monthly method
//   (the steady part plus the periodic parts driven by the inside and the
//   outside temperatures, each with its phase lag).
// * The zone method of Russian design practice: strips 2 m wide measured
//   from the ground surface down the walls and on across the floor, zones
//   I–IV with fixed resistances, each increased by the resistance of the
//   insulating layers of the enclosure; design loss at the room temperature
//   and the outdoor design temperature.
//
// Both are computed for the calculation block, one corner of the building:
// the building is the block's corner mirrored about the two symmetry planes
// of the block, so it is 2·HouseLength by 2·HouseWidth, A = 4·HouseLength·
// HouseWidth and P = 4·(HouseLength + HouseWidth); every value reported
// here is a quarter of the whole building's, as the simulated ones are.
//
// Each level is the part of the walls between its top and bottom depth; the
// lowest level also holds the floor (as in the simulation's level sums).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "results/norms_table.h"

namespace kellerix {

// One enclosure as the methods see it.
struct StandardEnclosure {
    double Thickness = 0;             // total of its layers, m
    double Resistance = 0;            // Σ d/λ of its layers, m²·K/W
    double InsulationResistance = 0;  // Σ d/λ of its insulating layers (λ below InsulatingConductivity), m²·K/W
};

// A layer conducting less than this insulates in the zone method's sense:
// the floors and walls on ground of the Russian heating code (СНиП
// 2.04.05-91*, appendix 9) count as "insulated" the layers with λ below
// 1.2 W/(m·K), and add their d/λ to each zone's resistance.
inline constexpr double InsulatingConductivity = 1.2;  // W/(m·K)

// The junction ψ a calculation takes unless it is told another value
// (defaultJunctionPsi): what closes the gap between the formulas, whose
// walls and floor meet nowhere and which have no corner, and the converged
// steady 3-D loss of the building:
//
//   ψ = JunctionPsiFactor · λ^JunctionPsiSoilExponent · (z/B')^JunctionPsiDepthExponent
//       · ρ^JunctionPsiEnclosureExponent   [W/(m·K), λ in W/(m·K)]
//
// with ρ = junctionEnclosureRatio, the standard's steady coefficient over
// the one of walls and floor without their layers. Each factor was needed:
// ψ/λ grows with z/B' (0.47 at 0.31, 1.55 at 2.5); at the same z/B' it
// falls as λ grows (the concrete walls carry relatively less heat round the
// junction: 0.78 against 0.64 for λ 1.0 and 1.45 in one building); and the
// walls' and floor's insulation lowers ψ along with the standard's own
// loss (0.70 against 1.00 W/(m·K) for a 12 × 8 m, 3 m deep basement
// insulated all over, ρ 0.31 against 0.78). Least squares of ln ψ on
// ln λ, ln(z/B') and ln ρ over eight of the basements of
// tests/data/junction_psi/references.csv (8 × 6 to 24 × 16 m, 2 to 12 m
// deep, λ 1.0 to 2.0, bare and insulated; steady references converged to
// 0.33 % or better on three grids, extrapolated), written and checked by
// tests/study/junction_psi_study.cpp and tests/simulation/junction_psi_test.cpp.
inline constexpr double JunctionPsiFactor = 1.173;             // W/(m·K) at λ 1 W/(m·K), z = B', ρ 1
inline constexpr double JunctionPsiSoilExponent = 0.583;       // of λ in W/(m·K)
inline constexpr double JunctionPsiDepthExponent = 0.564;      // of z/B'
inline constexpr double JunctionPsiEnclosureExponent = 0.394;  // of ρ
// What the formula leaves of the difference from the references, as the
// largest relative error of the steady loss (rounded up to 0.1 %): on the
// eight buildings it was fitted on, on the three held out of the fit
// (20 × 10 m 5 m deep, λ 1.0, walls insulated to 1.5 m: +3.4 %; 10 × 8 m
// 9 m deep, λ 2.0: −2.2 %; 36 × 12 m 3 m deep, λ 1.2: +1.6 %) and on all
// of them; and the error the former fixed ψ of 1.0 W/(m·K) left on the same
// eleven buildings, from low (−23.5 %, 10 × 8 m 9 m deep) to high (+17.2 %,
// 12 × 8 m 3 m deep insulated all over).
inline constexpr double JunctionPsiFittedSpread = 0.008;
inline constexpr double JunctionPsiHeldOutSpread = 0.035;
inline constexpr double JunctionPsiLossSpread = 0.035;
inline constexpr double FixedJunctionPsiLossLow = -0.2345;
inline constexpr double FixedJunctionPsiLossHigh = 0.172;

struct StandardMethodsInput {
    double HouseLength = 0;       // the block's building extent along the length, m
    double HouseWidth = 0;        // along the width, m
    double HouseDepth = 0;        // depth z of the floor below the ground surface, m
    double WarmWallDepth = 0;     // the upper wall reaches down to here, m
    StandardEnclosure Wall;       // below WarmWallDepth
    StandardEnclosure UpperWall;  // from the ground surface to WarmWallDepth
    StandardEnclosure FloorSlab;
    double SoilConductivity = 0;                           // λ of the thawed soil, W/(m·K)
    double SoilDiffusivity = 0;                            // of the thawed soil, m²/s
    double InsideTransfer = 0;                             // α_in, W/(m²·K); R_si = 1/α_in
    double OutsideTransfer = 0;                            // α_out of the ground surface, W/(m²·K); R_se = 1/α_out
    std::vector<double> LevelHeights;                      // m, level 1 (uppermost) first
    std::vector<std::array<double, 12>> LevelTemperature;  // °C, [level][month 0..11]
    std::array<double, 12> OutsideTemperature{};           // monthly mean air, °C
    std::optional<double> JunctionPsi;                     // W/(m·K); defaultJunctionPsi when absent
    std::optional<double> DesignOutsideTemperature;        // °C; the coldest month when absent
};

// The intermediate values of ISO 13370 for the block.
struct Iso13370Figures {
    double FloorArea = 0;                // A of the whole building, m²
    double Perimeter = 0;                // P of the whole building, m
    double CharacteristicDimension = 0;  // B' = A / (0.5 P), m
    double Depth = 0;                    // z, m
    double FloorThickness = 0;           // d_t, m
    double WallThickness = 0;            // d_w of the wall below WarmWallDepth, m
    double UpperWallThickness = 0;       // d_w of the upper wall, m
    double FloorU = 0;                   // U_bf, W/(m²·K)
    double WallU = 0;                    // U_bw over the whole depth, W/(m²·K)
    double JunctionPsi = 0;              // ψ, W/(m·K), as given or by defaultJunctionPsi
    bool JunctionPsiGiven = false;       // ψ was given (--psi), not the default formula's
    double SteadyCoefficient = 0;        // H_g of the block with ψ·P, W/K
    double PenetrationDepth = 0;         // δ, m
    double ExternalLag = 0;              // β, months
    int ColdestMonth = 0;                // τ, 1..12
};

struct StandardMethodsResult {
    std::vector<NormValue> IsoLevel;   // W, the coldest month, per level
    NormValue IsoFloor;                // W, the floor alone
    std::vector<NormValue> ZoneLevel;  // W, design loss per level
    NormValue ZoneFloor;
    // ISO 13370's monthly values of the whole block, W, months 1..12 at 0..11;
    // empty when the method is not defined.
    std::vector<double> IsoMonthlyTotal;
    std::optional<Iso13370Figures> Iso;   // absent when ISO 13370 is not defined
    std::string IsoReason;                // why, then
    int ColdestMonth = 0;                 // 1..12
    double DesignOutsideTemperature = 0;  // °C
};

// The variable of the default ψ: z / B' of the building.
double junctionPsiShape(const StandardMethodsInput& input);

// How much the walls' and the floor's layers lower the standard's loss: its
// steady coefficient without ψ over the one of walls and floor without
// layers (R_si and R_se kept), (0, 1]; NaN where ISO 13370 gives no value.
double junctionEnclosureRatio(const StandardMethodsInput& input);

// The default ψ, W/(m·K), of the building: JunctionPsiFactor ·
// λ^JunctionPsiSoilExponent · (z/B')^JunctionPsiDepthExponent ·
// junctionEnclosureRatio^JunctionPsiEnclosureExponent, λ in W/(m·K); NaN
// where ISO 13370 gives no value.
double defaultJunctionPsi(const StandardMethodsInput& input);

StandardMethodsResult computeStandardMethods(const StandardMethodsInput& input);

}  // namespace kellerix
