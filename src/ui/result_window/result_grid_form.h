// The results window: per-node tables, range sums and level totals of the
// two walls and the floor (one TResultsPanel each), the pictures (the page
// "Графики") and the energy by month (the page "Энергия"). It holds the
// ResultsView they draw, which the spreadsheet report reads too, and runs
// the panels' actions. Created hidden at start-up; every completed run
// shows it; closing only hides it.
#pragma once

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "plots/calculation_report.h"
#include "plots/pictures.h"
#include "result_window/plots_page.h"
#include "results/results_view.h"
#include "results/workbook_model.h"

class QLabel;
class QPushButton;
class QTabWidget;
class TPlotWidget;
class TResultsPanel;
class TEnergyPage;
class TNormsTable;

namespace kellerix {
class ResultsStore;
}

class TResultGridForm : public QWidget {
    Q_OBJECT
public:
    // `store` is the program's results store, read by every action;
    // numbers are written and read with `decimalSeparator`.
    TResultGridForm(const kellerix::ResultsStore& store, char decimalSeparator, QWidget* parent = nullptr);

    // The names of the levels as the main window's level table holds them
    // at the moment "По уровням" is pressed (level 1 first).
    void setLevelNamesSource(std::function<std::vector<std::string>()> source);

    // What the window shows; the report reads its tables and sum texts.
    const kellerix::ResultsView& view() const { return View; }
    // The view itself, for the closing sequence of a run; refresh() then
    // shows what it holds.
    kellerix::ResultsView& view() { return View; }
    void refresh();

    // The steps a run takes. These throw (ConversionError for a range edit
    // that is not a number), so the closing sequence stops where it fails;
    // the buttons catch and show the message instead.
    void PrepareResults(const kellerix::ResultsGeometry& geometry);
    void byKnots(int panel);
    void sum(int panel);
    void byLevels1(const std::vector<std::string>& levelNames);
    void byLevels3();
    // Non-modal; raises the window when it is open already and restores it
    // when it was minimised.
    void showResults();

    // The pictures of the page "Графики", in its order: the temperature
    // section, the peak flux maps, the level losses.
    static constexpr int PictureCount = TPlotsPage::PictureCount;
    void setPictures(const std::vector<std::shared_ptr<const kellerix::plots::Picture>>& pictures);
    // The line above the pages that names the model and the grid of the
    // results shown.
    void setRunDescription(const QString& text);
    // The title names the parameter file the results were calculated from:
    // "Результаты — имя.gvp"; just "Результаты" for a record never saved.
    void setParameterFile(const QString& path);
    // The main window opened the parameter file `path`: results calculated
    // from another file (or from a record never saved) are marked as not
    // those of the open file, in the title and in a line above the pages,
    // until the next run's setParameterFile().
    void documentOpened(const QString& path);
    bool isStale() const { return Stale; }
    TPlotWidget* plotWidget(int index) const { return PlotsPage->plotWidget(index); }
    // Writes picture `index` as PNG or SVG (by the suffix); throws IoError.
    void savePicture(int index, const QString& path) const;

    // The page "Энергия": the energy of the results period by month, from
    // the view.
    TEnergyPage* energyPage() const { return EnergyPage; }
    TNormsTable* normsTable() const { return NormsTable; }

    // The calculation report of the results shown: made from the run that
    // made them, the parameters it started from, the level names, the
    // parameter file (`saved`: the run's record is the file as it stands).
    // Without it the report commands say there is nothing to report.
    void setReportRun(const kellerix::RunResults& run, const kellerix::CalculationParameters& parameters,
                      const std::vector<std::string>& levelNames, const QString& parameterFile, bool saved,
                      const kellerix::NormsOptions& norms = {});
    const kellerix::plots::ReportSource* reportSource() const { return Report.get(); }
    // Writes the report as a PDF file; throws IoError naming the file (and
    // leaves none). Returns the number of pages.
    int writeReport(const QString& path) const;

    // Writes every table the window shows into `folder`, whichever view a
    // panel has now: the node tables as wall1.csv, wall2.csv, floor.csv,
    // the level totals with the floor's as level_totals.csv, and the
    // workbook tables.xlsx with those tables, the energy by month and the
    // comparison with the design methods; throws IoError or
    // SpreadsheetError.
    void exportTables(const QString& folder) const;
    static constexpr const char* LevelTotalsFileName = "level_totals.csv";
    // The workbook exportTables() writes.
    kellerix::Workbook exportWorkbook() const;
    // The files exportTables() writes.
    static std::vector<std::string> exportFileNames();

public slots:
    void ByKnots1ButtonClick();
    void ByKnots2ButtonClick();
    void ByKnots3ButtonClick();
    void ByLevels1ButtonClick();
    void ByLevels3ButtonClick();
    void Wall1ButtonClick();
    void Wall2ButtonClick();
    void Wall3ButtonClick();
    // "Экспорт таблиц…": asks for a folder and exports the tables there.
    void ExportTablesButtonClick();
    // «Отчет PDF…»: asks for a file and writes the report there.
    void ReportButtonClick();
    // «Печать…»: the report to a printer through the system's print dialog.
    void PrintButtonClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // What the export writes: the node tables, the level totals.
    kellerix::ResultsView exportedNodes() const;
    std::vector<kellerix::ResultsView::Row> exportedTotals() const;
    // Runs a button's action; an error goes to a message box.
    void runAction(const std::function<void()>& action);

    const kellerix::ResultsStore& Store;
    kellerix::ResultsView View;
    std::function<std::vector<std::string>()> LevelNames;
    QTabWidget* PageControl = nullptr;
    QLabel* RunDescription = nullptr;
    QLabel* StaleNote = nullptr;
    QString ResultsFile;  // the parameter file of the results shown
    bool HasResults = false;
    bool Stale = false;
    std::array<TResultsPanel*, kellerix::ResultsView::PanelCount> Panels{};
    TPlotsPage* PlotsPage = nullptr;
    TEnergyPage* EnergyPage = nullptr;
    TNormsTable* NormsTable = nullptr;
    bool Placed = false;
    std::shared_ptr<const kellerix::plots::ReportSource> Report;
    QPushButton* ReportButton = nullptr;
    QPushButton* PrintButton = nullptr;
};
