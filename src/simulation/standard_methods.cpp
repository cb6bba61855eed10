#include "simulation/standard_methods.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <limits>
#include <numbers>

namespace kellerix {
namespace {

constexpr double Pi = std::numbers::pi;
constexpr double SecondsPerYear = 365.0 * 86400.0;
constexpr double MonthAngle = 2 * Pi / 12;  // one month of the annual cycle, rad

// The zone method (СНиП 2.04.05-91*, appendix 9: floors and walls on
// ground not insulated): strips 2 m wide along the path from the ground
// surface, zones I–IV, with these resistances, m²·K/W; zone IV is the rest.
constexpr double ZoneWidth = 2.0;  // m
constexpr std::array<double, 4> ZoneResistance{2.1, 4.3, 8.6, 14.2};

// ISO 13370 (heat transfer via the ground), heated basement.
// The basement floor's U when d_t + z/2 ≥ B' (a wide or well insulated
// floor): λ / (WideFloorFactor·B' + d_t + z/2); below that, the narrow
// floor's 2λ/(πB' + d_t + z/2)·ln(πB'/(d_t + z/2) + 1).
constexpr double WideFloorFactor = 0.457;
// The external periodic coefficient of the floor of the monthly method:
// ExternalWaveFactor·P·λ·ln(δ/d_t + 1)·e^(−z/δ), W/K, P the exposed
// perimeter and δ the periodic penetration depth.
constexpr double ExternalWaveFactor = 0.37;
// The months by which the heat flow lags the outside temperature in the
// monthly method: LagAtUnitRatio − LagPerLogRatio·ln(δ/(d_t + 1)).
constexpr double LagAtUnitRatio = 1.5;   // months
constexpr double LagPerLogRatio = 0.42;  // months

// Calls part(top, bottom, upper) for the pieces of the depth interval
// [top, bottom] on the upper wall (above `warm`, the depth where the
// insulated wall starts; upper = true) and on the insulated wall below
// it, in that order.
template <class Part>
void splitAtInsulatedWall(double top, double bottom, double warm, Part part)
{
    if (top < warm) part(top, std::min(bottom, warm), true);
    if (bottom > warm) part(std::max(top, warm), bottom, false);
}

bool positive(double v) { return std::isfinite(v) && v > 0; }

// A depth interval [Top, Bottom] of one level on the walls.
struct Span {
    double Top = 0, Bottom = 0;
};

// The levels' depth intervals, clipped to the building's depth; a level that
// starts at or below the floor, or has a height that is not a number ≥ 0,
// gets the reason it has no value.
struct LevelSpans {
    std::vector<Span> Spans;
    std::vector<const char*> Reason;  // null where the level has a span
};

LevelSpans levelSpans(const StandardMethodsInput& in)
{
    LevelSpans s;
    double top = 0;
    for (double h : in.LevelHeights) {
        const char* reason = nullptr;
        if (!std::isfinite(h) || h < 0)
            reason = QT_TRANSLATE_NOOP("Norms", "высота уровня отрицательна или не число");
        else if (top >= in.HouseDepth)
            reason = QT_TRANSLATE_NOOP("Norms", "уровень лежит ниже пола здания");
        const double bottom = std::isfinite(h) && h > 0 ? top + h : top;
        s.Spans.push_back({std::min(top, in.HouseDepth), std::min(bottom, in.HouseDepth)});
        s.Reason.push_back(reason);
        top = bottom;
    }
    return s;
}

double mean(const std::array<double, 12>& t)
{
    double s = 0;
    for (double v : t) s += v;
    return s / 12;
}

double amplitude(const std::array<double, 12>& t)
{
    const auto [lo, hi] = std::minmax_element(t.begin(), t.end());
    return (*hi - *lo) / 2;
}

int coldestMonth(const std::array<double, 12>& t)
{
    return static_cast<int>(std::min_element(t.begin(), t.end()) - t.begin()) + 1;
}

// Heat flow of one piece of the enclosure (a level's walls, or the floor)
// by the monthly method: its steady coefficient, its internal admittance
// (complex: magnitude W/K, argument the phase lead of the flow over the
// room temperature) and its external periodic coefficient.
struct IsoPiece {
    double Steady = 0;              // W/K
    std::complex<double> Internal;  // W/K
    double External = 0;            // W/K
};

// Monthly value, W, of a piece in month m (1..12).
double monthlyFlow(const IsoPiece& p, const std::array<double, 12>& room, const std::array<double, 12>& outside,
                   int coldest, double externalLag, int m)
{
    const double phase = MonthAngle * (m - coldest);
    const double internal = std::abs(p.Internal) * amplitude(room) * std::cos(phase + std::arg(p.Internal));
    const double external = p.External * amplitude(outside) * std::cos(phase - MonthAngle * externalLag);
    return p.Steady * (mean(room) - mean(outside)) - internal + external;
}

struct IsoModel {
    Iso13370Figures Figures;
    std::vector<IsoPiece> Walls;  // per level
    IsoPiece Floor;
};

constexpr const char* UndefinedEnclosure = QT_TRANSLATE_NOOP(
    "Norms", "толщина или сопротивление ограждения не определены (слой с теплопроводностью не больше нуля?)");
constexpr const char* NoLevel =
    QT_TRANSLATE_NOOP("Norms", "нет ни одного уровня: температура помещения над полом не задана");
constexpr const char* NoFloorArea =
    QT_TRANSLATE_NOOP("Norms", "площадь пола здания равна нулю: длина и ширина здания должны быть больше нуля");

// A value a method does not give, and why (a text marked above).
NormValue missing(const char* why) { return NormValue::none(Message("Norms", why)); }

// Whether the enclosures' values are finite and not negative: all of them,
// or (`insulationOnly`) the insulating resistances the zone method uses.
// Tested without ordered comparisons of a NaN, which would raise the
// invalid-operation flag.
bool enclosuresDefined(const StandardMethodsInput& in, bool insulationOnly)
{
    const auto ok = [](double v) { return std::isfinite(v) && v >= 0; };
    for (const StandardEnclosure* e : {&in.Wall, &in.UpperWall, &in.FloorSlab}) {
        if (!ok(e->InsulationResistance)) return false;
        if (!insulationOnly && (!ok(e->Thickness) || !ok(e->Resistance))) return false;
    }
    return true;
}

const char* isoUndefined(const StandardMethodsInput& in)
{
    if (!positive(in.HouseLength) || !positive(in.HouseWidth)) return NoFloorArea;
    if (!positive(in.HouseDepth))
        return QT_TRANSLATE_NOOP("Norms", "глубина подвала равна нулю: метод для отапливаемого подвала не применим");
    if (!positive(in.SoilConductivity))
        return QT_TRANSLATE_NOOP("Norms", "теплопроводность талого грунта должна быть больше нуля");
    if (!positive(in.SoilDiffusivity))
        return QT_TRANSLATE_NOOP(
            "Norms",
            "температуропроводность талого грунта должна быть больше нуля (плотность, влажность, теплоемкость)");
    if (!positive(in.InsideTransfer) || !positive(in.OutsideTransfer))
        return QT_TRANSLATE_NOOP("Norms", "коэффициенты теплообмена на поверхностях должны быть больше нуля");
    if (!enclosuresDefined(in, false)) return UndefinedEnclosure;
    if (in.JunctionPsi && !std::isfinite(*in.JunctionPsi)) return QT_TRANSLATE_NOOP("Norms", "ψ примыкания не число");
    return nullptr;
}

IsoModel buildIso(const StandardMethodsInput& in, const LevelSpans& spans)
{
    IsoModel m;
    Iso13370Figures& f = m.Figures;
    const double lambda = in.SoilConductivity;
    const double surfaces = 1 / in.InsideTransfer + 1 / in.OutsideTransfer;  // R_si + R_se
    const double blockArea = in.HouseLength * in.HouseWidth;
    const double blockPerimeter = in.HouseLength + in.HouseWidth;
    f.FloorArea = 4 * blockArea;
    f.Perimeter = 4 * blockPerimeter;
    f.CharacteristicDimension = f.FloorArea / (0.5 * f.Perimeter);
    f.Depth = in.HouseDepth;
    const double z = f.Depth, b = f.CharacteristicDimension;
    f.FloorThickness = in.Wall.Thickness + lambda * (surfaces + in.FloorSlab.Resistance);
    f.WallThickness = lambda * (surfaces + in.Wall.Resistance);
    f.UpperWallThickness = lambda * (surfaces + in.UpperWall.Resistance);
    const double floorThickness = f.FloorThickness;  // the standard's d_t

    // Floor: the narrow and the wide floor formula, chosen by B' against
    // d_t + z/2.
    const double dz = floorThickness + 0.5 * z;
    f.FloorU = dz < b ? 2 * lambda / (Pi * b + dz) * std::log(Pi * b / dz + 1) : lambda / (WideFloorFactor * b + dz);

    // Walls: the coefficient per metre of perimeter of the wall from the
    // ground surface down to depth s, (2λ/π)(1 + 0.5 d/(d + z)) ln(s/d_w + 1)
    // with d = d_t, or d_w where the wall is the thinner; a depth interval
    // takes the difference, so the intervals add up to z · U_bw.
    const auto downTo = [&](double s, double dw) {
        const double d = dw < floorThickness ? dw : floorThickness;
        return 2 * lambda / Pi * (1 + 0.5 * d / (d + z)) * std::log(s / dw + 1);
    };
    const double warm = std::clamp(in.WarmWallDepth, 0.0, z);
    const auto thicknessOf = [&](bool upper) { return upper ? f.UpperWallThickness : f.WallThickness; };
    const auto wallBetween = [&](double top, double bottom) {  // W/(m·K) per metre of perimeter
        double h = 0;
        splitAtInsulatedWall(top, bottom, warm, [&](double a, double c, bool upper) {
            h += downTo(c, thicknessOf(upper)) - downTo(a, thicknessOf(upper));
        });
        return h;
    };
    f.WallU = wallBetween(0, z) / z;

    // Periodic parts: the annual wave reaches δ into the soil.
    const double delta = std::sqrt(SecondsPerYear * in.SoilDiffusivity / Pi);
    f.PenetrationDepth = delta;
    // The admittance of a surface behind an equivalent soil thickness d on
    // soil as deep as the wave reaches: λ / (d + δ(1 − i)/2) per m²; its
    // magnitude is (λ/d)·√(2 / ((1 + δ/d)² + 1)) and its argument the phase
    // lead of the flow.
    const auto admittance = [&](double d) { return lambda / std::complex<double>(d + delta / 2, -delta / 2); };
    // The outside wave: 0.37 P λ ln(δ/d + 1) at the floor, damped by e^(−z/δ),
    // and twice that per wall depth of δ, damped alike; β from d_t.
    f.ExternalLag = LagAtUnitRatio - LagPerLogRatio * std::log(delta / (floorThickness + 1));
    const auto externalBetween = [&](double top, double bottom) {
        double h = 0;
        splitAtInsulatedWall(top, bottom, warm, [&](double a, double c, bool upper) {
            if (c > a)
                h += ExternalWaveFactor * blockPerimeter * lambda * 2 * (std::exp(-a / delta) - std::exp(-c / delta)) *
                     std::log(delta / thicknessOf(upper) + 1);
        });
        return h;
    };
    const auto internalBetween = [&](double top, double bottom) {
        std::complex<double> y;
        splitAtInsulatedWall(top, bottom, warm, [&](double a, double c, bool upper) {
            y += blockPerimeter * (c - a) * admittance(thicknessOf(upper));
        });
        return y;
    };

    for (const Span& s : spans.Spans)
        m.Walls.push_back({blockPerimeter * wallBetween(s.Top, s.Bottom), internalBetween(s.Top, s.Bottom),
                           externalBetween(s.Top, s.Bottom)});
    m.Floor = {blockArea * f.FloorU, blockArea * admittance(floorThickness),
               ExternalWaveFactor * blockPerimeter * lambda * std::exp(-z / delta) *
                   std::log(delta / floorThickness + 1)};

    // The junction, ψ · P: shared among the pieces in proportion to their
    // steady coefficients.
    double steady = m.Floor.Steady;
    for (const IsoPiece& w : m.Walls) steady += w.Steady;
    f.JunctionPsiGiven = in.JunctionPsi.has_value();
    f.JunctionPsi = in.JunctionPsi ? *in.JunctionPsi : defaultJunctionPsi(in);
    const double scale = steady > 0 ? 1 + f.JunctionPsi * blockPerimeter / steady : 1;
    for (IsoPiece& w : m.Walls) w.Steady *= scale;
    m.Floor.Steady *= scale;
    f.SteadyCoefficient = steady * scale;
    return m;
}

// The zone method's conductance, W/K, of a strip of area `area` lying
// between path distances [from, to] from the ground surface, through an
// enclosure whose insulating layers add `insulation`.
double zoneConductance(double from, double to, double insulation, const std::function<double(double, double)>& area)
{
    double g = 0;
    for (int zone = 0; zone < 4; ++zone) {
        const double lo = std::max(from, zone * ZoneWidth);
        const double hi = zone == 3 ? to : std::min(to, (zone + 1) * ZoneWidth);
        if (hi > lo) g += area(lo, hi) / (ZoneResistance[static_cast<std::size_t>(zone)] + insulation);
    }
    return g;
}

// The level of index v's room temperatures (zero where none is given).
std::array<double, 12> roomOf(const StandardMethodsInput& in, std::size_t v)
{
    return v < in.LevelTemperature.size() ? in.LevelTemperature[v] : std::array<double, 12>{};
}

// ISO 13370's monthly method for a heated basement: each level's walls
// (the lowest with the floor) and the floor in the coldest month, and the
// monthly total.
void isoMethod(const StandardMethodsInput& in, const LevelSpans& spans, StandardMethodsResult& r)
{
    const std::size_t levels = in.LevelHeights.size();
    if (const char* why = isoUndefined(in)) {
        r.IsoReason = why;
        r.IsoLevel.assign(levels, missing(why));
        r.IsoFloor = missing(why);
        return;
    }
    const IsoModel iso = buildIso(in, spans);
    Iso13370Figures f = iso.Figures;
    f.ColdestMonth = r.ColdestMonth;
    r.Iso = f;
    const auto flow = [&](const IsoPiece& p, std::size_t v, int m) {
        return monthlyFlow(p, roomOf(in, v), in.OutsideTemperature, r.ColdestMonth, f.ExternalLag, m);
    };
    r.IsoMonthlyTotal.assign(12, 0.0);
    for (std::size_t v = 0; v < levels; ++v) {
        double value = flow(iso.Walls[v], v, r.ColdestMonth);
        for (int m = 1; m <= 12; ++m) r.IsoMonthlyTotal[m - 1] += flow(iso.Walls[v], v, m);
        if (v + 1 == levels) value += flow(iso.Floor, v, r.ColdestMonth);
        r.IsoLevel.push_back(spans.Reason[v] ? missing(spans.Reason[v]) : NormValue::of(value));
    }
    if (levels == 0) {
        r.IsoFloor = missing(NoLevel);
        r.IsoMonthlyTotal.clear();
    } else {
        r.IsoFloor = NormValue::of(flow(iso.Floor, levels - 1, r.ColdestMonth));
        for (int m = 1; m <= 12; ++m) r.IsoMonthlyTotal[m - 1] += flow(iso.Floor, levels - 1, m);
    }
}

// Why the zone method gives no value, or nothing.
const char* zoneUndefined(const StandardMethodsInput& in, double designOutsideTemperature)
{
    if (!positive(in.HouseLength) || !positive(in.HouseWidth)) return NoFloorArea;
    if (!(in.HouseDepth >= 0) || !std::isfinite(in.HouseDepth))
        return QT_TRANSLATE_NOOP("Norms", "глубина здания не определена");
    if (!enclosuresDefined(in, true)) return UndefinedEnclosure;
    if (!std::isfinite(designOutsideTemperature))
        return QT_TRANSLATE_NOOP("Norms", "расчетная наружная температура не число");
    return nullptr;
}

// The zone method at the design outside temperature: each level's walls
// (the lowest with the floor) and the floor.
void zoneMethod(const StandardMethodsInput& in, const LevelSpans& spans, StandardMethodsResult& r)
{
    const std::size_t levels = in.LevelHeights.size();
    if (const char* why = zoneUndefined(in, r.DesignOutsideTemperature)) {
        r.ZoneLevel.assign(levels, missing(why));
        r.ZoneFloor = missing(why);
        return;
    }
    const double z = in.HouseDepth, lh = in.HouseLength, wh = in.HouseWidth;
    const double perimeter = lh + wh;
    const double warm = std::clamp(in.WarmWallDepth, 0.0, z);
    const auto wallArea = [&](double lo, double hi) { return perimeter * (hi - lo); };
    // Floor points at a distance t from the nearest wall lie on the path
    // at z + t; the floor area nearer than t to a wall:
    const auto nearer = [&](double t) {
        if (t <= 0) return 0.0;
        return lh * wh - std::max(0.0, lh - t) * std::max(0.0, wh - t);
    };
    const auto floorArea = [&](double lo, double hi) { return nearer(hi - z) - nearer(lo - z); };
    const double far = z + lh + wh;  // beyond every floor point
    double floorConductance = zoneConductance(z, far, in.FloorSlab.InsulationResistance, floorArea);
    // The corner square of zone I on the floor counts twice.
    const double cornerSide = std::min({std::max(0.0, ZoneWidth - z), lh, wh});
    floorConductance += cornerSide * cornerSide / (ZoneResistance[0] + in.FloorSlab.InsulationResistance);
    const auto design = [&](std::size_t v) {
        return roomOf(in, v)[static_cast<std::size_t>(r.ColdestMonth - 1)] - r.DesignOutsideTemperature;
    };
    for (std::size_t v = 0; v < levels; ++v) {
        const Span s = spans.Spans[v];
        double g = 0;
        splitAtInsulatedWall(s.Top, s.Bottom, warm, [&](double a, double c, bool upper) {
            g += zoneConductance(a, c, (upper ? in.UpperWall : in.Wall).InsulationResistance, wallArea);
        });
        if (v + 1 == levels) g += floorConductance;
        r.ZoneLevel.push_back(spans.Reason[v] ? missing(spans.Reason[v]) : NormValue::of(g * design(v)));
    }
    r.ZoneFloor = levels == 0 ? missing(NoLevel) : NormValue::of(floorConductance * design(levels - 1));
}

}  // namespace

double junctionPsiShape(const StandardMethodsInput& in)
{
    // B' = A / (0.5 P) of the building, 4·L·W / (2·(L + W)) of the block's halves.
    const double characteristic = 2 * in.HouseLength * in.HouseWidth / (in.HouseLength + in.HouseWidth);
    return in.HouseDepth / characteristic;
}

double junctionEnclosureRatio(const StandardMethodsInput& in)
{
    if (isoUndefined(in)) return std::numeric_limits<double>::quiet_NaN();
    // The steady coefficient of the whole depth and the floor, without ψ.
    const auto steady = [](StandardMethodsInput i) {
        i.JunctionPsi = 0.0;
        i.LevelHeights = {i.HouseDepth};
        const Iso13370Figures f = buildIso(i, levelSpans(i)).Figures;
        return f.FloorArea * f.FloorU + f.Perimeter * f.Depth * f.WallU;
    };
    StandardMethodsInput open = in;
    open.Wall = open.UpperWall = open.FloorSlab = StandardEnclosure{};
    return steady(in) / steady(open);
}

double defaultJunctionPsi(const StandardMethodsInput& in)
{
    const double x = junctionPsiShape(in), rho = junctionEnclosureRatio(in);
    if (!positive(x) || !positive(rho) || !positive(in.SoilConductivity))
        return std::numeric_limits<double>::quiet_NaN();
    return JunctionPsiFactor * std::pow(in.SoilConductivity, JunctionPsiSoilExponent) *
           std::pow(x, JunctionPsiDepthExponent) * std::pow(rho, JunctionPsiEnclosureExponent);
}

StandardMethodsResult computeStandardMethods(const StandardMethodsInput& in)
{
    StandardMethodsResult r;
    r.ColdestMonth = coldestMonth(in.OutsideTemperature);
    r.DesignOutsideTemperature = in.DesignOutsideTemperature.value_or(in.OutsideTemperature[r.ColdestMonth - 1]);
    const LevelSpans spans = levelSpans(in);
    isoMethod(in, spans, r);
    zoneMethod(in, spans, r);
    return r;
}

}  // namespace kellerix
