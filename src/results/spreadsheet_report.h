// The report a run writes into the spreadsheet program when `Report` is
// on: workbook 1 with the final temperatures in the vertical section at the
// middle of the building's length, workbook 2 with the node tables and sums
// of the results window, the level totals and the floor total.
//
// The report is started when the run is prepared (workbook 1 with its
// coordinate labels, the program still invisible) and finished in the
// run's closing sequence (the program made visible, the temperatures, then
// workbook 2); then the run lets go of the application object.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "results/norms_table.h"
#include "results/spreadsheet.h"
#include "solver/field.h"

namespace kellerix {

class ResultsStore;
struct EnergyBalance;

inline constexpr const char* ReportNodeSumCaption = "сумма пиковых теплопотерь по узлам";
inline constexpr const char* ReportFloorCaption = "Пол";

// A table of the results window: rows of coordinates text, date text and
// value text; row 0 is the header.
using ResultTable = std::vector<std::array<std::string, 3>>;

// The temperatures of the section, °C, at depth 0 .. DepthKnots and width
// 0 .. WidthKnots (the last indices of the field).
struct TemperatureSection {
    int DepthKnots = 0;
    int WidthKnots = 0;
    std::function<float(int depth, int width)> Temperature;
};

// The section of the final field at length index HouseLengthKnots div 2.
// The field must outlive the section.
TemperatureSection finalFieldSection(const Field3D& field, const GridCounts& grid);

// One panel of the results window as the closing sequence leaves it: the
// per-node table and the text of its sum edit.
struct ResultsPanelTexts {
    const ResultTable& Table;
    const std::string& HeatLoss;
};

// A further worksheet of workbook 2, written after the results: its name
// and its cells.
struct ReportSheet {
    std::string Name;
    WorkbookCells Cells;
};

// The worksheet "Энергия": the energy balance as energy.csv holds it, for
// people. Row 1: "Месяц", each column's title with ", кВт·ч", the same
// titles with ", Вт" (mean power), "Часы"; then a row per month (its label,
// numbers rounded to 4 decimals) and the row "Итого".
ReportSheet energyReportSheet(const EnergyBalance& balance, const std::vector<std::string>& levelNames);

// The worksheet "Расчет": how the results were made (the model, the grid,
// the run's heat balance), a line of `text` to a row of column 1.
ReportSheet calculationReportSheet(const std::string& text);

// visible := false, a new workbook, and its labels: the depth coordinates
// i·Δx into column 1 (rows 2 .. depthKnots + 2), then the width coordinates
// k·Δx into row 1 (columns 2 .. widthKnots + 2), each rounded to 2 decimals
// and followed by " м".
void startReport(SpreadsheetApplication& app, int depthKnots, int widthKnots, float dx, char decimalSeparator,
                 const std::vector<double>& depths = {}, const std::vector<double>& widths = {});

// visible := true, the temperatures of the section into workbook 1
// (rounded to 4 decimals), a new workbook 2 with the results; then the run
// lets go of the program: release(), and `app` is emptied even when
// release() throws. Does nothing when `app` holds no application object
// (no report was started).
//
// Workbook 2: the nodes of wall 1, wall 2 and the floor in columns 1–3,
// 5–7 and 9–11 (row r of a table into row r; its value text converted to a
// number with the separator), each block's sum row two rows below its last
// node, the levels below the sum of wall 1 (name, loss, date: columns 1,
// 3, 2) and the floor total below the floor's sum (columns 9, 11, 10). The
// level count is that of the results store; a level without a name in
// `levelNames` gets an empty name.
//
// With `norms`, the comparison with the design methods follows as a section
// of its own from column NormsReportColumn (M) of row 1, right of the floor.
// `moreSheets` follow in workbook 2, each a worksheet of its own
// (addWorksheet, then its cells by row and column), before the release.
//
// A value text that is not a number throws ConversionError; a failing call
// throws SpreadsheetError. Either stops the report where it occurs; before
// the release the reference is then kept.
void finishReport(std::unique_ptr<SpreadsheetApplication>& app, const TemperatureSection& section,
                  const ResultsPanelTexts& wall1, const ResultsPanelTexts& wall2, const ResultsPanelTexts& floor,
                  const std::vector<std::string>& levelNames, const ResultsStore& results, char decimalSeparator,
                  const NormsTable* norms = nullptr, const std::vector<ReportSheet>& moreSheets = {});

inline constexpr int NormsReportColumn = 13;

}  // namespace kellerix
