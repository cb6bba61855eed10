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

std::vector<double> gradedCoordinates(std::vector<MeshPlane> planes, const GridGrading& grading)
{
    std::sort(planes.begin(), planes.end(),
              [](const MeshPlane& a, const MeshPlane& b) { return a.Position < b.Position; });
    const double merge = grading.FinestStep * 1e-3;
    std::vector<MeshPlane> unique;
    for (const MeshPlane& p : planes) {
        if (!unique.empty() && p.Position - unique.back().Position < merge)
            unique.back().Refined = unique.back().Refined || p.Refined;
        else
            unique.push_back(p);
    }
    std::vector<double> refined;
    for (const MeshPlane& p : unique)
        if (p.Refined) refined.push_back(p.Position);

    const auto spacing = [&](double s) {
        double d = 1e300;
        for (double r : refined) d = std::min(d, std::abs(s - r));
        if (refined.empty()) return grading.CoarsestStep;
        return std::min(grading.CoarsestStep, grading.FinestStep + (grading.Growth - 1) * d);
    };

    std::vector<double> nodes;
    if (unique.empty()) return nodes;
    nodes.push_back(unique.front().Position);
    std::vector<double> cumulative(IntegralSamples + 1);
    for (std::size_t p = 1; p < unique.size(); ++p) {
        const double a = unique[p - 1].Position, b = unique[p].Position, width = (b - a) / IntegralSamples;
        cumulative[0] = 0;
        for (int k = 0; k < IntegralSamples; ++k)
            cumulative[static_cast<std::size_t>(k) + 1] =
                cumulative[static_cast<std::size_t>(k)] + width / spacing(a + (k + 0.5) * width);
        const double total = cumulative.back();
        const int cells = std::max(1, static_cast<int>(std::ceil(total - 1e-6)));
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
