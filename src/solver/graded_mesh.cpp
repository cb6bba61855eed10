#include "solver/graded_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kellerix {

namespace {

// Samples per interval for the integral of 1/spacing; the node positions
// are exact at the given planes whatever the sampling.
constexpr int IntegralSamples = 4000;

}  // namespace

namespace {

// The spacing a refined plane starts from, m.
double startingStep(const MeshPlane& p, const GridGrading& grading)
{
    return p.Step > 0 ? p.Step : grading.FinestStep;
}

// The given planes sorted, those closer than a thousandth of the finest
// step merged (a refined plane keeps the smaller starting step).
std::vector<MeshPlane> distinctPlanes(std::vector<MeshPlane> planes, const GridGrading& grading)
{
    std::sort(planes.begin(), planes.end(),
              [](const MeshPlane& a, const MeshPlane& b) { return a.Position < b.Position; });
    const double merge = grading.FinestStep * 1e-3;
    std::vector<MeshPlane> unique;
    for (const MeshPlane& p : planes) {
        if (!unique.empty() && p.Position - unique.back().Position < merge) {
            MeshPlane& kept = unique.back();
            if (p.Refined && kept.Refined)
                kept.Step = std::min(startingStep(kept, grading), startingStep(p, grading));
            else if (p.Refined)
                kept.Step = p.Step;
            kept.Refined = kept.Refined || p.Refined;
        } else
            unique.push_back(p);
    }
    return unique;
}

// The wanted spacing at s.
struct Spacing {
    std::vector<std::pair<double, double>> refined;  // position, starting step
    GridGrading grading;
    double operator()(double s) const
    {
        double spacing = grading.CoarsestStep;
        for (const auto& [at, step] : refined) spacing = std::min(spacing, step + (grading.Growth - 1) * std::abs(s - at));
        return spacing;
    }
};

Spacing spacingOf(const std::vector<MeshPlane>& planes, const GridGrading& grading)
{
    Spacing s{{}, grading};
    for (const MeshPlane& p : planes)
        if (p.Refined) s.refined.emplace_back(p.Position, startingStep(p, grading));
    return s;
}

// ∫ ds/spacing over [a, b] in samples of equal width: cumulative[k] up to
// sample k.
void integrate(const Spacing& spacing, double a, double b, std::vector<double>& cumulative)
{
    const double width = (b - a) / IntegralSamples;
    cumulative.assign(IntegralSamples + 1, 0.0);
    for (int k = 0; k < IntegralSamples; ++k)
        cumulative[static_cast<std::size_t>(k) + 1] =
            cumulative[static_cast<std::size_t>(k)] + width / spacing(a + (k + 0.5) * width);
}

// Cells of an interval whose integral is `total` (capped far beyond any
// grid that fits in memory).
double cellsOf(double total) { return std::max(1.0, std::ceil(std::min(total, 1e15) - 1e-6)); }

}  // namespace

double gradedNodeCount(std::vector<MeshPlane> planes, const GridGrading& grading)
{
    const std::vector<MeshPlane> unique = distinctPlanes(std::move(planes), grading);
    const Spacing spacing = spacingOf(unique, grading);
    double nodes = unique.empty() ? 0 : 1;
    std::vector<double> cumulative;
    for (std::size_t p = 1; p < unique.size(); ++p) {
        integrate(spacing, unique[p - 1].Position, unique[p].Position, cumulative);
        nodes += cellsOf(cumulative.back());
    }
    return nodes;
}

std::vector<double> gradedCoordinates(std::vector<MeshPlane> planes, const GridGrading& grading)
{
    const std::vector<MeshPlane> unique = distinctPlanes(std::move(planes), grading);
    const Spacing spacing = spacingOf(unique, grading);
    std::vector<double> nodes;
    if (unique.empty()) return nodes;
    nodes.push_back(unique.front().Position);
    std::vector<double> cumulative;
    for (std::size_t p = 1; p < unique.size(); ++p) {
        const double a = unique[p - 1].Position, b = unique[p].Position, width = (b - a) / IntegralSamples;
        integrate(spacing, a, b, cumulative);
        const double total = cumulative.back();
        const int cells = static_cast<int>(cellsOf(total));
        std::size_t k = 0;
        for (int c = 1; c < cells; ++c) {
            const double target = total * c / cells;
            while (cumulative[k + 1] < target) ++k;
            const double part = (target - cumulative[k]) / (cumulative[k + 1] - cumulative[k]);
            nodes.push_back(a + (static_cast<double>(k) + part) * width);
        }
        nodes.push_back(b);
    }
    return nodes;
}

int nearestIndex(const std::vector<double>& coordinates, double position)
{
    int best = 0;
    for (int i = 1; i < static_cast<int>(coordinates.size()); ++i)
        if (std::abs(coordinates[static_cast<std::size_t>(i)] - position) <
            std::abs(coordinates[static_cast<std::size_t>(best)] - position))
            best = i;
    return best;
}

}  // namespace kellerix
