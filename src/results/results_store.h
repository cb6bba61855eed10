// What a run finds out about the heat losses: the peak flux of every
// enclosure node with its date, the peak simultaneous loss of every level
// and the peak loss of the whole floor.
#pragma once

#include <string>
#include <vector>

#include "model/calendar.h"
#include "model/floating_point.h"
#include "solver/field.h"

namespace kellerix {

class ResultsStore {
public:
    static constexpr float NodeStartValue = -300.0f;
    static constexpr float LevelStartValue = -9000.0f;
    static constexpr float FloorTotalStartValue = -5000.0f;

    // Sizes every table for the building of D × L × W nodes and levelCount
    // levels and sets the start values and empty dates.
    void ResetResults(int houseDepthKnots, int houseLengthKnots, int houseWidthKnots, int levelCount, float dx);

    // A grid whose nodes carry their own face areas (the conservative
    // model's graded grid): every table is sized by its area table, and a
    // sum is each node's flux times its own area, in double precision. The
    // walls' row r belongs to level WallRowLevel[r] (index v − 1; −1: to
    // none); where a boundary between levels crosses the row's patch (a
    // node plane of the building lies on it), only WallRowShare[r] of the
    // row does, the rest to level WallRowOtherLevel[r] (both empty: every
    // row whole).
    struct NodeAreas {
        Grid2<double> Wall1, Wall2, Floor;  // m², shaped as the flux tables
        std::vector<int> WallRowLevel;
        std::vector<double> WallRowShare;
        std::vector<int> WallRowOtherLevel;
    };
    void ResetResults(NodeAreas areas, int levelCount);
    bool hasNodeAreas() const { return areas_.Wall1.rows() > 0; }
    const NodeAreas& nodeAreas() const { return areas_; }

    // The bookkeeping of one step of the results period, each right after
    // the current fluxes of its enclosure were written; in this order.
    void RecordWall1Step(Date currentDate, const std::vector<std::int64_t>& levelKnots);
    void RecordWall2Step(Date currentDate, const std::vector<std::int64_t>& levelKnots);
    void RecordFloorStep(Date currentDate);

    // The simultaneous loss of level v (index v − 1) in the current step,
    // W: walls 1 and 2, and for the lowest level the floor total too, the
    // very sum the peak is compared with, rounded to single precision as
    // the peak stores it. Valid after RecordFloorStep of the step.
    float levelStepLoss(std::size_t v) const { return static_cast<float>(simultaneousLoss(v, true)); }

    // The loss through the whole of wall 1 or wall 2 in the current step,
    // W: every cell of the wall (on a grid whose nodes carry their own
    // areas, every node's flux times its area), summed in extended
    // precision, so the cell rows below the last level count too. Valid
    // after the wall's Record call of the step; the peaks and level sums
    // do not use it.
    float wall1StepLoss() const { return enclosureLoss(Wall1Loss, areas_.Wall1); }
    float wall2StepLoss() const { return enclosureLoss(Wall2Loss, areas_.Wall2); }

    // Heat loss of cell (a, b) of an enclosure's flux table, W.
    float cellLoss(const Grid2<float>& flux, int a, int b) const;

    // Current fluxes, W/m², written by the solver.
    Grid2<float> Wall1Loss, Wall2Loss, FloorLoss;  // [depth][length], [depth][width], [width][length]
    // Peaks and their dates.
    Grid2<float> Wall1MaxLoss, Wall2MaxLoss, FloorMaxLoss;
    Grid2<std::string> Wall1MaxDate, Wall2MaxDate, FloorMaxDate;

    // Per level, index v − 1.
    std::vector<float> LevelWall1Loss, LevelWall2Loss, LevelMaxLoss;
    std::vector<std::string> LevelMaxDate;

    float FloorTotalMaxLoss = FloorTotalStartValue;
    std::string FloorTotalMaxDate;
    // The whole floor's loss in the current step, W, written by
    // RecordFloorStep.
    float FloorTotalLoss = 0;

private:
    // The step's date text, formatted once and only when a value is raised.
    class StepDate {
    public:
        explicit StepDate(Date d) : date_(d) {}
        const std::string& text()
        {
            if (text_.empty()) text_ = dateText(date_);
            return text_;
        }

    private:
        Date date_;
        std::string text_;
    };

    // Walls 1 and 2 of level index v, and with `withFloor` the floor total
    // too when v is the lowest level; in extended precision.
    Ext simultaneousLoss(std::size_t v, bool withFloor) const
    {
        const Ext walls = Ext(LevelWall1Loss[v]) + Ext(LevelWall2Loss[v]);
        if (withFloor && v + 1 == LevelWall1Loss.size()) return walls + Ext(FloorTotalLoss);
        return walls;
    }

    static void updatePeaks(const Grid2<float>& current, Grid2<float>& peak, Grid2<std::string>& date, StepDate& when);
    void sumLevels(const Grid2<float>& flux, std::vector<float>& levelLoss, const std::vector<std::int64_t>& levelKnots,
                   bool recordPeaks, StepDate& when);

    // The walls' level sums and the floor total over the nodes' own areas.
    void sumLevelsOnAreas(const Grid2<float>& flux, const Grid2<double>& area, std::vector<float>& levelLoss,
                          bool recordPeaks, StepDate& when);
    float floorTotalOnAreas() const;
    float enclosureLoss(const Grid2<float>& flux, const Grid2<double>& area) const;

    int houseDepthKnots_ = 0;
    float dx_ = 0;
    NodeAreas areas_;
};

}  // namespace kellerix
