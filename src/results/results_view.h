// What the results window shows, kept as texts: the three panels (wall 1,
// wall 2, floor) with their tables, range edits, sum fields and sum
// buttons, and the three labels. The window draws it and the spreadsheet
// report reads the same texts, so both always agree.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/error.h"
#include "results/energy_balance.h"
#include "results/norms_table.h"

namespace kellerix {

class ResultsStore;

// The building as a run sees it: the dimension texts as the user typed
// them, the node counts of the three directions and the grid spacing.
struct ResultsGeometry {
    std::string HouseDepth;
    std::string HouseLength;
    std::string HouseWidth;
    int HouseDepthKnots = 0;
    int HouseLengthKnots = 0;
    int HouseWidthKnots = 0;
    float DimensionStep = 0;  // Δx, m
    // A grid whose nodes lie where the building's planes are (the
    // conservative model): the nodes' own coordinates, m, depth, length
    // and width, each table one node larger in both directions (the
    // corner lines included). Empty for the uniform grid of spacing Δx.
    std::array<std::vector<double>, 3> NodeCoordinates;
};

// What a panel's table holds.
enum class PanelView {
    Empty,   // nothing written yet
    Nodes,   // one row per node of the enclosure
    Levels,  // level totals (panel 1) or the floor total (panel 3)
};

// The four range edits of a panel: first range (depth on the walls, length
// on the floor), second range (length on wall 1, width on wall 2 and the
// floor).
enum RangeEdit : int { FirstFrom = 0, FirstTo = 1, SecondFrom = 2, SecondTo = 3 };

// An action that the panel's current contents do not allow, for example a
// sum while the table shows level totals.
class ResultsViewError : public Error {
public:
    using Error::Error;
};

class ResultsView {
public:
    using Row = std::array<std::string, 3>;  // coordinates or name, date, value

    static constexpr int PanelCount = 3;  // panels are numbered 1..3
    static constexpr int InitialRowCount = 15;

    // Every number text is written and read with this decimal separator.
    explicit ResultsView(char decimalSeparator);

    // At the start of a run: the labels, the "to" edits (the far end of
    // each direction), the header rows and the row counts. The "from"
    // edits and the cells below the headers are kept.
    void PrepareResults(const ResultsGeometry& geometry);

    // Per-node view of a panel (1 wall 1, 2 wall 2, 3 floor): enables the
    // panel's sum button and writes every node's coordinates, peak date
    // and peak flux (W/m², 4 decimals). The store must have the node
    // counts the view was prepared with.
    void ByKnots(int panel, const ResultsStore& store);

    // Per-level view of panel 1: disables its sum button; row n holds the
    // name of level n (from the main window's level table, level 1 first),
    // its peak simultaneous loss and the date.
    void ByLevels1(const ResultsStore& store, const std::vector<std::string>& levelNames);

    // Floor total of panel 3: disables its sum button; row 1 holds "Пол",
    // the peak loss of the whole floor and its date.
    void ByLevels3(const ResultsStore& store);

    // Sum of the peak losses of the cells in the panel's ranges, W, from
    // the per-node texts of the table. The ranges are clipped to the
    // enclosure; a clipped end's text becomes the coordinate of the edge
    // it was clipped to, so the fields show the range that was summed. A
    // range edit that is not a number throws ConversionError and leaves
    // the sum text and the range texts as they were; a panel that does not
    // show its nodes throws ResultsViewError.
    void Sum(int panel);

    // Empties the panel's sum field: a sum of the current run that failed
    // must not leave the previous run's sum standing.
    void clearSum(int panel);

    // The table of a panel; row 0 is the header.
    const std::vector<Row>& table(int panel) const;
    // The text of the panel's sum field ("Теплопотери, Вт:").
    const std::string& sumText(int panel) const;
    // Wall1Label, Wall2Label, Wall3Label.
    const std::string& label(int panel) const;
    const std::string& rangeText(int panel, RangeEdit edit) const;
    void setRangeText(int panel, RangeEdit edit, std::string text);
    // Wall1Button, Wall2Button, Wall3Button.
    bool sumEnabled(int panel) const;
    PanelView view(int panel) const;

    // The heat lost by month over the results period of the last completed
    // run, and the names of its levels (level 1 first), for the page
    // "Энергия"; empty before the first run.
    void setEnergy(EnergyBalance balance, std::vector<std::string> levelNames);
    const EnergyBalance& energy() const { return energy_; }
    const std::vector<std::string>& energyLevelNames() const { return energyLevelNames_; }
    // The comparison of the last completed run with the design methods,
    // for the same page; no rows before the first run.
    void setNorms(NormsTable table) { norms_ = std::move(table); }
    const NormsTable& norms() const { return norms_; }

    char decimalSeparator() const { return separator_; }
    // Node counts of the panel's two directions (first, second).
    std::array<int, 2> nodeCounts(int panel) const;

private:
    struct Panel {
        std::vector<Row> rows = std::vector<Row>(InitialRowCount);
        std::array<std::string, 4> range{"0", "0", "0", "0"};
        std::string sum;
        std::string label;
        bool sumEnabled = true;
        PanelView view = PanelView::Empty;
    };

    Panel& panelAt(int panel);
    const Panel& panelAt(int panel) const;
    std::string number(long double value, int digit) const;
    std::string coordinate(int index) const;
    // Coordinate of node `index` along axis 0 (depth), 1 (length) or 2
    // (width) of a grid with node coordinates.
    std::string coordinate(int axis, int index) const;
    // The two axes of a panel's table: wall 1 depth × length, wall 2
    // depth × width, floor length × width.
    static std::array<int, 2> panelAxes(int panel);
    float gradedSum(int panel, const std::array<float, 4>& metres) const;
    static void clearBody(Panel& p);

    char separator_;
    float dx_ = 0;
    std::array<std::vector<double>, 3> coordinates_;
    int depthKnots_ = 0, lengthKnots_ = 0, widthKnots_ = 0;
    std::array<Panel, PanelCount> panels_;
    EnergyBalance energy_;
    std::vector<std::string> energyLevelNames_;
    NormsTable norms_;
};

}  // namespace kellerix
