#include "results/spreadsheet_report.h"

#include <cstddef>
#include <utility>

#include "model/number_text.h"
#include "results/energy_balance.h"
#include "results/results_store.h"

namespace kellerix {
namespace {

// index·Δx rounded to 2 decimals, as the results window writes coordinates.
std::string coordinateText(int index, float dx, char separator)
{
    return formatGeneral(roundTo(static_cast<Ext>(index) * static_cast<Ext>(dx), -2), separator) + " м";
}

// A loss or temperature as the report passes it: rounded to 4 decimals.
double rounded4(float value) { return static_cast<double>(roundTo(static_cast<Ext>(value), -4)); }

double numberOf(const std::string& text, char separator) { return static_cast<double>(parseReal(text, separator)); }

// Rows 1 .. N of a table (row 0 is the header) into the three columns
// starting at `firstColumn`, then the sum row N + 2. Returns N.
int writePanel(SpreadsheetApplication& app, const ResultsPanelTexts& panel, int firstColumn, char separator)
{
    const int nodes = panel.Table.empty() ? 0 : static_cast<int>(panel.Table.size()) - 1;
    for (int r = 1; r <= nodes; ++r) {
        const auto& row = panel.Table[static_cast<std::size_t>(r)];
        app.cells(r, firstColumn, row[0]);
        app.cells(r, firstColumn + 1, row[1]);
        app.cells(r, firstColumn + 2, numberOf(row[2], separator));
    }
    app.cells(nodes + 2, firstColumn, std::string(ReportNodeSumCaption));
    // An empty sum field is a sum of this run that failed (and was
    // reported): its cell stays empty.
    if (!panel.HeatLoss.empty()) app.cells(nodes + 2, firstColumn + 2, numberOf(panel.HeatLoss, separator));
    return nodes;
}

}  // namespace

TemperatureSection finalFieldSection(const Field3D& field, const GridCounts& grid)
{
    const int length = grid.HouseLengthKnots / 2;
    return {grid.DepthKnots, grid.WidthKnots,
            [&field, length](int depth, int width) { return field(depth, length, width); }};
}

ReportSheet calculationReportSheet(const std::string& text)
{
    ReportSheet sheet{"Расчет", {}};
    int row = 1;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        if (end > at) sheet.Cells[{row++, 1}] = text.substr(at, end - at);
        at = end + 1;
    }
    return sheet;
}

ReportSheet energyReportSheet(const EnergyBalance& balance, const std::vector<std::string>& levelNames)
{
    ReportSheet sheet{"Энергия", {}};
    WorkbookCells& c = sheet.Cells;
    const std::vector<std::string> titles = energyColumnTitles(balance, levelNames);
    const int columns = static_cast<int>(titles.size());
    c[{1, 1}] = std::string("Месяц");
    for (int n = 0; n < columns; ++n) {
        c[{1, 2 + n}] = titles[static_cast<std::size_t>(n)] + ", кВт·ч";
        c[{1, 2 + columns + n}] = titles[static_cast<std::size_t>(n)] + ", Вт";
    }
    c[{1, 2 + 2 * columns}] = std::string("Часы");
    int row = 2;
    const auto put = [&](const EnergyRow& r) {
        const auto rounded = [](double v) { return static_cast<double>(roundTo(static_cast<Ext>(v), -4)); };
        c[{row, 1}] = monthLabel(r);
        for (int n = 0; n < columns; ++n) {
            const auto i = static_cast<std::size_t>(n);
            c[{row, 2 + n}] = rounded(r.Energy[i]);
            c[{row, 2 + columns + n}] = rounded(r.meanPower(i));
        }
        c[{row, 2 + 2 * columns}] = rounded(r.hours());
        ++row;
    };
    for (const EnergyRow& m : balance.Months) put(m);
    put(balance.Total);
    return sheet;
}

void startReport(SpreadsheetApplication& app, int depthKnots, int widthKnots, float dx, char decimalSeparator,
                 const std::vector<double>& depths, const std::vector<double>& widths)
{
    app.visible(false);
    app.workbooks().add();
    const auto text = [&](const std::vector<double>& at, int index) {
        if (at.empty()) return coordinateText(index, dx, decimalSeparator);
        return formatGeneral(roundTo(static_cast<Ext>(at[static_cast<std::size_t>(index)]), -2), decimalSeparator) +
               " м";
    };
    for (int i = 0; i <= depthKnots; ++i) app.cells(i + 2, 1, text(depths, i));
    for (int k = 0; k <= widthKnots; ++k) app.cells(1, k + 2, text(widths, k));
}

void finishReport(std::unique_ptr<SpreadsheetApplication>& app, const TemperatureSection& section,
                  const ResultsPanelTexts& wall1, const ResultsPanelTexts& wall2, const ResultsPanelTexts& floor,
                  const std::vector<std::string>& levelNames, const ResultsStore& results, char decimalSeparator,
                  const NormsTable* norms, const std::vector<ReportSheet>& moreSheets)
{
    if (!app) return;
    SpreadsheetApplication& a = *app;

    a.visible(true);
    for (int i = 0; i <= section.DepthKnots; ++i)
        for (int k = 0; k <= section.WidthKnots; ++k) a.cells(i + 2, k + 2, rounded4(section.Temperature(i, k)));

    a.workbooks().add();

    const int wall1Nodes = writePanel(a, wall1, 1, decimalSeparator);
    const std::size_t levelCount = results.LevelMaxLoss.size();
    for (std::size_t n = 1; n <= levelCount; ++n) {
        const int row = wall1Nodes + 2 + static_cast<int>(n);
        a.cells(row, 1, n <= levelNames.size() ? levelNames[n - 1] : std::string());
        a.cells(row, 3, rounded4(results.LevelMaxLoss[n - 1]));
        a.cells(row, 2, n <= results.LevelMaxDate.size() ? results.LevelMaxDate[n - 1] : std::string());
    }

    writePanel(a, wall2, 5, decimalSeparator);

    const int floorNodes = writePanel(a, floor, 9, decimalSeparator);
    a.cells(floorNodes + 3, 9, std::string(ReportFloorCaption));
    a.cells(floorNodes + 3, 11, rounded4(results.FloorTotalMaxLoss));
    a.cells(floorNodes + 3, 10, results.FloorTotalMaxDate);

    if (norms) writeNormsSection(a, *norms, 1, NormsReportColumn);
    for (const ReportSheet& sheet : moreSheets) {
        a.addWorksheet(sheet.Name);
        for (const auto& [at, value] : sheet.Cells) a.cells(at.first, at.second, value);
    }

    // The reference goes whether or not the program accepts the release.
    std::unique_ptr<SpreadsheetApplication> held = std::move(app);
    held->release();
}

}  // namespace kellerix
