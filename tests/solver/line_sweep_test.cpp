#include "solver/line_sweep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kellerix {
namespace {

// Three lines of six nodes, stored lane after lane at each node as the
// conservative model stores neighbouring lines: conductances that differ
// from link to link and lane to lane, one line with a node held by a
// large diagonal, one with heat from a boundary at its first node.
struct Lines {
    static constexpr std::size_t N = 6, Lanes = 3;
    std::vector<TridiagonalRow<double>> rows;
    Lines()
    {
        for (std::size_t m = 0; m < N; ++m)
            for (std::size_t l = 0; l < Lanes; ++l) {
                const double left = m > 0 ? 0.5 + 0.1 * double(m + l) : 0.0;
                const double right = m + 1 < N ? 0.4 + 0.2 * double(m * l % 3) : 0.0;
                double diagonal = left + right + 0.3 + 0.05 * double(l);
                if (l == 1 && m == 3) diagonal += 1e6;
                if (l == 2 && m == 0) diagonal += 20.0;
                rows.push_back({left, diagonal, right, std::sin(double(7 * m + l)) * 5.0});
            }
    }
    const TridiagonalRow<double>& row(std::size_t m, std::size_t l) const { return rows[m * Lanes + l]; }
    // Row m of lane l with x put in: what is left of the balance.
    double imbalance(const std::vector<double>& x, std::size_t m, std::size_t l) const
    {
        const TridiagonalRow<double>& r = row(m, l);
        double lhs = r.Diagonal * x[m * Lanes + l];
        if (m > 0) lhs -= r.Left * x[(m - 1) * Lanes + l];
        if (m + 1 < N) lhs -= r.Right * x[(m + 1) * Lanes + l];
        return lhs - r.Rhs;
    }
};

// Row m of lane l lies at m·Lanes + l, its unknown too.
const auto node = [](std::size_t m, std::size_t l) { return m * Lines::Lanes + l; };

TEST(SolveTridiagonalTest, EveryLaneSatisfiesItsOwnRows)
{
    const Lines lines;
    std::vector<double> x(Lines::N * Lines::Lanes, 99.0), upper(Lines::N * Lines::Lanes);
    solveTridiagonal(Lines::N, Lines::Lanes, upper.data(), x.data(), Lines::Lanes, node,
                     [&](std::size_t p, std::size_t) { return lines.rows[p]; });
    for (std::size_t m = 0; m < Lines::N; ++m)
        for (std::size_t l = 0; l < Lines::Lanes; ++l)
            EXPECT_NEAR(lines.imbalance(x, m, l), 0.0, 1e-9) << "node " << m << ", lane " << l;
    // The node held by its large diagonal barely moves from Rhs/Diagonal.
    EXPECT_NEAR(x[3 * Lines::Lanes + 1], lines.row(3, 1).Rhs / lines.row(3, 1).Diagonal, 1e-5);
}

// A row may be formed from what x holds on entry (a correction in delta
// form scales the last one): each row is read before its unknown is
// written.
TEST(SolveTridiagonalTest, RowsFormedFromTheValuesOnEntry)
{
    const Lines lines;
    std::vector<double> x(Lines::N * Lines::Lanes);
    for (std::size_t i = 0; i < x.size(); ++i) x[i] = lines.rows[i].Rhs / 2;
    std::vector<double> upper(x.size());
    solveTridiagonal(Lines::N, Lines::Lanes, upper.data(), x.data(), Lines::Lanes, node,
                     [&](std::size_t p, std::size_t) {
                         TridiagonalRow<double> r = lines.rows[p];
                         r.Rhs = 2 * x[p];
                         return r;
                     });
    for (std::size_t m = 0; m < Lines::N; ++m)
        for (std::size_t l = 0; l < Lines::Lanes; ++l) EXPECT_NEAR(lines.imbalance(x, m, l), 0.0, 1e-9);
}

// One node alone: x = Rhs / Diagonal.
TEST(SolveTridiagonalTest, SingleNode)
{
    float x = 0, upper = 0;
    solveTridiagonal(
        1, 1, &upper, &x, 1, [](std::size_t, std::size_t) { return std::size_t{0}; },
        [](std::size_t, std::size_t) {
            return TridiagonalRow<float>{0, 4, 0, 2};
        });
    EXPECT_EQ(x, 0.5f);
}

}  // namespace
}  // namespace kellerix
