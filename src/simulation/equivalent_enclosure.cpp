#include "simulation/equivalent_enclosure.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "model/number_text.h"

namespace kellerix {
namespace {

constexpr Ext Pi = std::numbers::pi_v<long double>;
constexpr Ext HalfPiLiteral = 1.5707963267948966L;
constexpr Ext ScanStep = 1e-7L;

// Characteristic function of the two-layer slab with both faces held at a
// fixed temperature; its first root above lo is the slowest mode.
float characteristic(const EnclosureLayer& l1, const EnclosureLayer& l2, float omega)
{
    const Ext sqrtA1 = std::sqrt(Ext(l1.Diffusivity));
    const Ext sqrtA2 = std::sqrt(Ext(l2.Diffusivity));
    const Ext theta1 = (Ext(omega) * Ext(l1.Thickness)) / sqrtA1;
    const Ext theta2 = (Ext(omega) * Ext(l2.Thickness)) / sqrtA2;
    return static_cast<float>(sqrtA1 / Ext(l1.Conductivity) * std::sin(theta1) * std::cos(theta2) +
                              sqrtA2 / Ext(l2.Conductivity) * std::cos(theta1) * std::sin(theta2));
}

bool withinScanTolerance(float f) { return -ScanStep < Ext(f) && Ext(f) < ScanStep; }

// The root of the characteristic function between `from` (where it is
// `fFrom`, outside the tolerance) and `to`, by bisection on its sign
// change, to the scan's tolerance or to adjacent single-precision values.
// Without a sign change in the bracket the scan would have run to its
// end: the result is then `to`.
float bisectRoot(const EnclosureLayer& l1, const EnclosureLayer& l2, float from, float fFrom, float to)
{
    const float fTo = characteristic(l1, l2, to);
    if (withinScanTolerance(fTo)) return to;
    if ((fFrom < 0) == (fTo < 0)) return to;
    float a = from, b = to;
    // Each pass halves the bracket; single precision has fewer than 2^32
    // values between any two.
    for (int pass = 0; pass < 64; ++pass) {
        const float middle = static_cast<float>((Ext(a) + Ext(b)) / 2);
        if (middle == a || middle == b) break;
        const float f = characteristic(l1, l2, middle);
        if (withinScanTolerance(f)) return middle;
        if ((f < 0) == (fFrom < 0))
            a = middle;
        else
            b = middle;
    }
    // Adjacent values on both sides of the sign change: the nearer one.
    return std::fabs(characteristic(l1, l2, a)) <= std::fabs(characteristic(l1, l2, b)) ? a : b;
}

// Scan points after ω_k (which has |f| = `magnitude`) that cannot reach
// the tolerance, at most `most`: the characteristic function changes by at
// most `slope` per unit of ω, so within (|f| − tolerance)/slope of ω_k its
// value stays outside the tolerance. Skipped only where the scan's step
// `step` = next − ω_k is the same for every skipped point: within ω_k's
// binade, and the same from `next` on.
std::int64_t safelySkipped(float omega, float next, Ext magnitude, Ext slope, std::int64_t most)
{
    if (!(magnitude > 0) || !(slope > 0) || !std::isfinite(magnitude) || !std::isfinite(slope) || most <= 0) return 0;
    const Ext step = Ext(next) - Ext(omega);
    const float after = static_cast<float>(Ext(next) + ScanStep);
    if (!(step > 0) || Ext(after) - Ext(next) != step) return 0;
    // A wide margin against the rounding of f and of the bound.
    const Ext reach = (magnitude * (1 - 1e-6L) - 2 * ScanStep) / (slope * 1.01L);
    if (!(reach > 0)) return 0;
    const Ext binadeEnd = std::ldexp(1.0L, std::ilogb(Ext(omega)) + 1);
    // Points ω_k + i·step, i = 1 .. skipped + 1, all below the binade's end.
    const Ext inBinade = std::ceil((binadeEnd - Ext(omega)) / step) - 2;
    const Ext skipped = std::min({std::floor(reach / step), inBinade, Ext(most)});
    return skipped > 0 ? static_cast<std::int64_t>(skipped) : 0;
}

}  // namespace

EnclosureLayer combineLayers(const EnclosureLayer& l1, const EnclosureLayer& l2)
{
    return combineLayers(l1, l2, RootScan::SkipAhead);
}

EnclosureLayer combineLayers(const EnclosureLayer& l1, const EnclosureLayer& l2, RootScan scan)
{
    const float d = static_cast<float>(Ext(l1.Thickness) + Ext(l2.Thickness));
    const Ext sqrtA1 = std::sqrt(Ext(l1.Diffusivity));
    const Ext sqrtA2 = std::sqrt(Ext(l2.Diffusivity));
    const float t1 = static_cast<float>(Ext(l1.Thickness) / sqrtA1);
    const float t2 = static_cast<float>(Ext(l2.Thickness) / sqrtA2);

    // lo: the thermally thicker layer's phase reaches π/2; hi: it reaches π,
    // or the thinner layer's phase reaches π/2, whichever comes first.
    float lo, hi;
    if (t1 >= t2) {
        lo = static_cast<float>(HalfPiLiteral * sqrtA1 / Ext(l1.Thickness));
        hi = static_cast<float>(std::min(Pi * sqrtA1 / Ext(l1.Thickness), Pi / 2 * sqrtA2 / Ext(l2.Thickness)));
    } else {
        lo = static_cast<float>(HalfPiLiteral * sqrtA2 / Ext(l2.Thickness));
        hi = static_cast<float>(std::min(Pi * sqrtA2 / Ext(l2.Thickness), Pi / 2 * sqrtA1 / Ext(l1.Thickness)));
    }

    // The most the characteristic function changes per unit of ω:
    // |f'| ≤ (|c1| + |c2|)·(t1 + t2) with c = √a/λ and t = d/√a.
    const Ext slope = (sqrtA1 / std::fabs(Ext(l1.Conductivity)) + sqrtA2 / std::fabs(Ext(l2.Conductivity))) *
                      (Ext(l1.Thickness) / sqrtA1 + Ext(l2.Thickness) / sqrtA2);

    float omega = lo;
    const std::int64_t evaluations = roundHalfEven((Ext(hi) - Ext(lo)) / ScanStep) + 2;
    for (std::int64_t n = 0; n < evaluations; ++n) {
        const float f = characteristic(l1, l2, omega);
        if (withinScanTolerance(f)) break;
        const float next = static_cast<float>(Ext(omega) + ScanStep);
        if (next == omega) {
            // From here on the step no longer moves ω (single precision
            // beyond ω ≈ 2, as with thin layers): the rest of the scan
            // would stand still. The rest of the bracket, which holds the
            // slowest mode's root, is searched by bisection instead.
            omega = bisectRoot(l1, l2, omega, f, hi);
            break;
        }
        // Points far from the root are passed over: the scan stops at the
        // same point as if each had been evaluated.
        const std::int64_t skipped =
            scan == RootScan::SkipAhead ? safelySkipped(omega, next, std::fabs(Ext(f)), slope, evaluations - n - 1) : 0;
        omega = static_cast<float>(Ext(next) + Ext(skipped) * (Ext(next) - Ext(omega)));
        n += skipped;
    }

    EnclosureLayer e;
    e.Thickness = d;
    const Ext root = Ext(omega) * Ext(d) / Pi;
    e.Diffusivity = static_cast<float>(root * root);
    e.Conductivity = static_cast<float>(
        Ext(d) / (Ext(l1.Thickness) / Ext(l1.Conductivity) + Ext(l2.Thickness) / Ext(l2.Conductivity)));
    return e;
}

EquivalentEnclosure EquiWall(const CalculationParameters& p, int border, float dx)
{
    const int n = layerCount(p, border);
    if (n == 0) return {};
    const LayerPars& pars = p.LayerParsArray[static_cast<std::size_t>(border)];

    float total = 0;
    for (int l = 0; l < n; ++l)
        total = static_cast<float>(Ext(total) + Ext(pars[static_cast<std::size_t>(l)][Thickness]));
    const float g = static_cast<float>(Ext(total) / Ext(dx));

    // Every layer scaled to the total thickness Δx, keeping its resistance
    // and its heat capacity per area.
    std::vector<EnclosureLayer> layers;
    for (int l = 0; l < n; ++l) {
        const auto& v = pars[static_cast<std::size_t>(l)];
        EnclosureLayer s;
        s.Thickness = static_cast<float>(Ext(v[Thickness]) / Ext(g));
        const float density = static_cast<float>(Ext(v[Density]) * Ext(g));
        s.Conductivity = static_cast<float>(Ext(v[Conductivity]) / Ext(g));
        s.Diffusivity = static_cast<float>(Ext(s.Conductivity) / (Ext(v[HeatCapacity]) * Ext(density)));
        layers.push_back(s);
    }

    EnclosureLayer e = layers[0];
    for (std::size_t l = 1; l < layers.size(); ++l) e = combineLayers(e, layers[l]);
    return {e.Diffusivity, e.Conductivity};
}

}  // namespace kellerix
