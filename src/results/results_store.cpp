/*
 * Holds the current heat losses of two walls and a floor, and the peaks with their dates since the
 * last reset. After ResetResults, each step fills the flux grids and then records wall 1, wall 2
 * and the floor: wall 1 takes no level peaks, wall 2 takes those of all levels but the lowest, and
 * the floor takes the lowest one's. Sums run in one of two ways, flux times area at each node when
 * node areas were given, otherwise the mean of four corner nodes times the square cell's area.
 */
#include "results/results_store.h"

#include <algorithm>

#include "model/number_text.h"

namespace kellerix {

void ResultsStore::ResetResults(NodeAreas areas, int levelCount)
{
    const int D = areas.Wall1.rows(), L = areas.Wall1.columns(), W = areas.Wall2.columns();
    // The other overload clears `areas_`, so the areas are stored only after it returns, and the
    // sizes are read before the move. The spacing of 0 is harmless here because cellLoss is not
    // used when node areas are present.
    ResetResults(D, L, W, levelCount, 0.0f);
    areas_ = std::move(areas);
}

void ResultsStore::ResetResults(int D, int L, int W, int levelCount, float dx)
{
    areas_ = NodeAreas();
    houseDepthKnots_ = D;
    dx_ = dx;
    Wall1Loss = Grid2<float>(D, L);
    Wall2Loss = Grid2<float>(D, W);
    FloorLoss = Grid2<float>(W, L);
    // A peak date stays empty until some loss exceeds the start value set here.
    Wall1MaxLoss = Grid2<float>(D, L, NodeStartValue);
    Wall2MaxLoss = Grid2<float>(D, W, NodeStartValue);
    FloorMaxLoss = Grid2<float>(W, L, NodeStartValue);
    Wall1MaxDate = Grid2<std::string>(D, L);
    Wall2MaxDate = Grid2<std::string>(D, W);
    FloorMaxDate = Grid2<std::string>(W, L);
    // A negative level count is treated as no levels.
    const auto n = static_cast<std::size_t>(std::max(levelCount, 0));
    LevelWall1Loss.assign(n, 0.0f);
    LevelWall2Loss.assign(n, 0.0f);
    LevelMaxLoss.assign(n, LevelStartValue);
    LevelMaxDate.assign(n, std::string());
    FloorTotalMaxLoss = FloorTotalStartValue;
    FloorTotalMaxDate.clear();
    FloorTotalLoss = 0;
}

// The cell's loss is the mean of its four corner fluxes times dx²: corners 10, 12, 14 and 16 with
// dx 0.5 give 13 × 0.25 = 3.25. `a` and `b` may go no further than the second-last row and column.
float ResultsStore::cellLoss(const Grid2<float>& q, int a, int b) const
{
    const Ext sum = Ext(q(a, b)) + Ext(q(a, b + 1)) + Ext(q(a + 1, b)) + Ext(q(a + 1, b + 1));
    return static_cast<float>(sum / 4.0L * Ext(dx_) * Ext(dx_));
}

void ResultsStore::updatePeaks(const Grid2<float>& current, Grid2<float>& peak, Grid2<std::string>& date,
                               StepDate& when)
{
    // The strict comparison keeps the date of the first step that reached a peak when a later one
    // only equals it.
    for (int r = 0; r < current.rows(); ++r)
        for (int c = 0; c < current.columns(); ++c)
            if (current(r, c) > peak(r, c)) {
                peak(r, c) = current(r, c);
                date(r, c) = when.text();
            }
}

// Level 1 sums cell rows 0 .. 1 + LevelKnots[1], every further level the
// cell rows of its own node rows. No level reads past the wall's last cell
// row (D − 2); row indices above the ground plane are skipped.
void ResultsStore::sumLevels(const Grid2<float>& flux, std::vector<float>& levelLoss,
                             const std::vector<std::int64_t>& levelKnots, bool recordPeaks, StepDate& when)
{
    const int lastCellRow = houseDepthKnots_ - 2;
    const int cellsPerRow = flux.columns() - 1;
    float sum = 0;
    auto addRow = [&](int a) {
        // The sum is narrowed to float after every cell, so the order of the additions affects the
        // last digits of the result.
        for (int b = 0; b < cellsPerRow; ++b) sum = static_cast<float>(Ext(sum) + Ext(cellLoss(flux, a, b)));
    };
    // Row 0 goes into the sum before the loop, and since the sum is cleared only at the end of a
    // pass, it counts towards level 1.
    addRow(0);
    std::int64_t r = 1;
    const int levels = static_cast<int>(levelLoss.size());
    for (int v = 1; v <= levels; ++v) {
        const std::int64_t knots = levelKnots[static_cast<std::size_t>(v - 1)];
        // With knots {3, 4} and 10 node rows the last cell row is 8: level 1 takes rows 0..4, then
        // r = 5 and level 2 takes 5..8, cut from 9. A level lying wholly below the wall gets 0.
        const std::int64_t last = std::min<std::int64_t>(r + knots, lastCellRow);
        for (std::int64_t a = std::max<std::int64_t>(r, 0); a <= last; ++a) addRow(static_cast<int>(a));
        const auto i = static_cast<std::size_t>(v - 1);
        levelLoss[i] = sum;
        // The lowest level is left out because its peak includes the floor, which RecordFloorStep
        // handles.
        if (recordPeaks && v < levels) {
            const Ext both = simultaneousLoss(i, false);
            if (both > Ext(LevelMaxLoss[i])) {
                LevelMaxLoss[i] = static_cast<float>(both);
                LevelMaxDate[i] = when.text();
            }
        }
        sum = 0;
        r += knots + 1;
    }
}

void ResultsStore::sumLevelsOnAreas(const Grid2<float>& flux, const Grid2<double>& area, std::vector<float>& levelLoss,
                                    bool recordPeaks, StepDate& when)
{
    std::vector<double> sums(levelLoss.size(), 0.0);
    for (int r = 0; r < flux.rows(); ++r) {
        const int v = areas_.WallRowLevel[static_cast<std::size_t>(r)];
        // A negative level marks a node row that counts towards no level.
        if (v < 0) continue;
        double row = 0;
        for (int c = 0; c < flux.columns(); ++c) row += double(flux(r, c)) * area(r, c);
        const auto at = static_cast<std::size_t>(r);
        // A row can be split between two levels: with a share of 0.25, a row losing 40 W gives 10
        // W to its own level and 30 W to the other. Without a share entry, or with a share of 1,
        // the whole row stays with its level.
        if (at < areas_.WallRowShare.size() && areas_.WallRowShare[at] < 1) {
            sums[static_cast<std::size_t>(v)] += areas_.WallRowShare[at] * row;
            sums[static_cast<std::size_t>(areas_.WallRowOtherLevel[at])] += (1 - areas_.WallRowShare[at]) * row;
        } else {
            sums[static_cast<std::size_t>(v)] += row;
        }
    }
    // Needs a pass of its own: a split row can add to another level, so no sum is final before all
    // rows are read.
    for (std::size_t v = 0; v < levelLoss.size(); ++v) {
        levelLoss[v] = static_cast<float>(sums[v]);
        if (recordPeaks && v + 1 < levelLoss.size()) {
            const Ext both = simultaneousLoss(v, false);
            if (both > Ext(LevelMaxLoss[v])) {
                LevelMaxLoss[v] = static_cast<float>(both);
                LevelMaxDate[v] = when.text();
            }
        }
    }
}

float ResultsStore::floorTotalOnAreas() const
{
    double total = 0;
    for (int r = 0; r < FloorLoss.rows(); ++r)
        for (int c = 0; c < FloorLoss.columns(); ++c) total += double(FloorLoss(r, c)) * areas_.Floor(r, c);
    return static_cast<float>(total);
}

// `area` is read only when node areas are present. The cell sum stays in Ext until the end, unlike
// the one in RecordFloorStep, so the two can differ in the last digits for the same floor.
float ResultsStore::enclosureLoss(const Grid2<float>& flux, const Grid2<double>& area) const
{
    if (hasNodeAreas()) {
        double total = 0;
        for (int r = 0; r < flux.rows(); ++r)
            for (int c = 0; c < flux.columns(); ++c) total += double(flux(r, c)) * area(r, c);
        return static_cast<float>(total);
    }
    Ext total = 0;
    for (int a = 0; a + 1 < flux.rows(); ++a)
        for (int b = 0; b + 1 < flux.columns(); ++b) total += Ext(cellLoss(flux, a, b));
    return static_cast<float>(total);
}

void ResultsStore::RecordWall1Step(Date currentDate, const std::vector<std::int64_t>& levelKnots)
{
    StepDate when(currentDate);
    updatePeaks(Wall1Loss, Wall1MaxLoss, Wall1MaxDate, when);
    // `levelKnots` matters only for the cell sums; with node areas the rows carry their own
    // levels.
    if (hasNodeAreas())
        sumLevelsOnAreas(Wall1Loss, areas_.Wall1, LevelWall1Loss, false, when);
    else
        sumLevels(Wall1Loss, LevelWall1Loss, levelKnots, false, when);
}

void ResultsStore::RecordWall2Step(Date currentDate, const std::vector<std::int64_t>& levelKnots)
{
    StepDate when(currentDate);
    updatePeaks(Wall2Loss, Wall2MaxLoss, Wall2MaxDate, when);
    if (hasNodeAreas())
        sumLevelsOnAreas(Wall2Loss, areas_.Wall2, LevelWall2Loss, true, when);
    else
        sumLevels(Wall2Loss, LevelWall2Loss, levelKnots, true, when);
}

void ResultsStore::RecordFloorStep(Date currentDate)
{
    StepDate when(currentDate);
    updatePeaks(FloorLoss, FloorMaxLoss, FloorMaxDate, when);
    float total = 0;
    if (hasNodeAreas())
        total = floorTotalOnAreas();
    else
        for (int k = 0; k + 1 < FloorLoss.rows(); ++k)
            for (int j = 0; j + 1 < FloorLoss.columns(); ++j)
                total = static_cast<float>(Ext(total) + Ext(cellLoss(FloorLoss, k, j)));
    // Stored before the level peak below is taken, so that the floor's loss of this step is in
    // place.
    FloorTotalLoss = total;
    if (total > FloorTotalMaxLoss) {
        FloorTotalMaxLoss = total;
        FloorTotalMaxDate = when.text();
    }
    // Without levels, size() − 1 would wrap round to a huge index.
    if (LevelMaxLoss.empty()) return;
    const std::size_t v = LevelMaxLoss.size() - 1;
    const Ext all = simultaneousLoss(v, true);
    if (all > Ext(LevelMaxLoss[v])) {
        LevelMaxLoss[v] = static_cast<float>(all);
        LevelMaxDate[v] = when.text();
    }
}

}  // namespace kellerix
