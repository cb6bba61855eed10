#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "model/number_text.h"
#include "results/spreadsheet_report.h"
#include "results/workbook_model.h"
#include "simulation/run.h"
#include "simulation/run_completion.h"
#include "support/sample_parameters.h"
#include "support/test_files.h"

namespace kellerix {
namespace {

// Hands out workbook models and keeps what a released one held.
class RecordingFactory : public SpreadsheetFactory {
public:
    std::unique_ptr<SpreadsheetApplication> createApplication() override
    {
        ++created;
        if (fail) throw SpreadsheetError("нет программы электронных таблиц");
        return std::make_unique<WorkbookModel>([this](const std::vector<Workbook>& books) { released = books; });
    }
    int created = 0;
    bool fail = false;
    std::vector<Workbook> released;
};

class NoProgress : public RunProgress {
public:
    void setMaximum(int) override {}
    void setPosition(int p) override { positions.push_back(p); }
    bool cancelRequested() override { return false; }
    std::vector<int> positions;
};

class RunCompletionTest : public ::testing::Test {
protected:
    RunResults run(const CalculationParameters& p)
    {
        RunContext ctx{climate, dir.path(), &progress};
        ctx.Report = &factory;
        return runCalculation(p, ',', ctx);
    }

    test::TempDir dir;
    HourlyClimate climate;
    NoProgress progress;
    RecordingFactory factory;
    ResultsView view{','};
};

TEST_F(RunCompletionTest, TheSequenceFillsTheViewWritesTheFilesAndTheReport)
{
    CalculationParameters p = test::smallCalculation(2);
    p.ResultsPeriod = "1";
    p.SurfTempWrite = true;
    p.Report = true;
    p.Levels[0].Name = "Подвал";
    RunResults r = run(p);
    ASSERT_EQ(factory.created, 1);
    ASSERT_TRUE(r.Report);

    const auto errors = completeRun(r, p, levelNames(p, 1), view, dir.path(), ',');
    EXPECT_TRUE(errors.empty());
    // Panels 2 and 3 show their nodes and every sum is the whole enclosure;
    // panel 1 ends on its levels.
    EXPECT_EQ(view.view(1), PanelView::Levels);
    EXPECT_EQ(view.view(2), PanelView::Nodes);
    EXPECT_EQ(view.table(1)[1][0], "Подвал");
    for (int panel = 1; panel <= 3; ++panel) EXPECT_NE(view.sumText(panel), "") << panel;
    // The surface files are written and the lists let go; the report is
    // made visible, finished and let go of.
    EXPECT_TRUE(std::filesystem::exists(dir.file("SurfTempFile1.txt")));
    EXPECT_FALSE(r.SurfaceLines);
    EXPECT_FALSE(r.Report);
    ASSERT_EQ(factory.released.size(), 2u);
    // Workbook 2 carries the wall-1 sum as written in the view: row N1 + 2.
    const int n1 = r.Grid.HouseDepthKnots * r.Grid.HouseLengthKnots;
    const CellValue sum = factory.released[1].cells().at({n1 + 2, 3});
    EXPECT_EQ(std::get<double>(sum), static_cast<double>(parseReal(view.sumText(1), ',')));
    // The energy of the results period: in the view for the window, and on
    // a worksheet of its own in workbook 2, the totals in its last row.
    EXPECT_EQ(view.energy(), energyBalance(r.History));
    EXPECT_EQ(view.energyLevelNames(), std::vector<std::string>{"Подвал"});
    ASSERT_EQ(factory.released[1].Sheets.size(), 3u);
    const Worksheet& energy = factory.released[1].Sheets[1];
    EXPECT_EQ(energy.Name, "Энергия");
    EXPECT_EQ(energy.Cells.at({1, 2}), CellValue(std::string("Подвал, кВт·ч")));
    const int totals = static_cast<int>(view.energy().Months.size()) + 2;
    EXPECT_EQ(energy.Cells.at({totals, 1}), CellValue(std::string("Итого")));
    EXPECT_GT(view.energy().Total.Energy[0], 0.0);
    EXPECT_NEAR(std::get<double>(energy.Cells.at({totals, 2})), view.energy().Total.Energy[0], 0.00005);
    // The last worksheet says how the results were made, a line of
    // run_info.txt to a row.
    const Worksheet& calculation = factory.released[1].Sheets[2];
    EXPECT_EQ(calculation.Name, "Расчет");
    EXPECT_EQ(calculation.Cells.at({1, 1}), CellValue(r.ModelAndGrid));
    EXPECT_EQ(calculation.Cells.size(), 1u);  // the standard model: no heat balance
    // The comparison with the design methods: made for the run, and in
    // workbook 2 from column M, the level's row with the run's peak.
    ASSERT_EQ(r.Norms.Rows.size(), 2u);  // the level and the floor
    EXPECT_EQ(*r.Norms.Rows[0].SimulatedPeak.Value, r.Results.LevelMaxLoss[0]);
    EXPECT_TRUE(r.Norms.Rows[0].Iso13370) << r.Norms.Rows[0].Iso13370.Reason;
    EXPECT_TRUE(r.Norms.Rows[0].ZoneMethod) << r.Norms.Rows[0].ZoneMethod.Reason;
    EXPECT_EQ(std::get<std::string>(factory.released[1].cells().at({1, NormsReportColumn})), NormsTableTitle);
    EXPECT_EQ(std::get<std::string>(factory.released[1].cells().at({3, NormsReportColumn})), "Подвал");
    EXPECT_NEAR(std::get<double>(factory.released[1].cells().at({3, NormsReportColumn + 1})), r.Results.LevelMaxLoss[0],
                5e-4);
}

// A sum that fails reports its message; the files, the report and the
// level view still follow.
TEST_F(RunCompletionTest, AFailingSumLosesNoOtherOutput)
{
    CalculationParameters p = test::smallCalculation(2);
    p.ResultsPeriod = "1";
    p.SurfTempWrite = true;
    p.Report = true;
    RunResults r = run(p);
    view.setRangeText(2, FirstFrom, "глубина");
    const auto errors = completeRun(r, p, levelNames(p, 1), view, dir.path(), ',');
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "'глубина' is not a valid floating point value");
    EXPECT_TRUE(std::filesystem::exists(dir.file("SurfTempFile2.txt")));
    ASSERT_EQ(factory.released.size(), 2u);
    // The failed sum leaves its field and its report cell empty; the
    // others are written.
    EXPECT_EQ(view.sumText(2), "");
    const int n1 = r.Grid.HouseDepthKnots * r.Grid.HouseLengthKnots;
    const int n2 = r.Grid.HouseDepthKnots * r.Grid.HouseWidthKnots;
    EXPECT_EQ(factory.released[1].cells().count({n2 + 2, 7}), 0u);
    EXPECT_EQ(factory.released[1].cells().count({n1 + 2, 3}), 1u);
    EXPECT_EQ(view.view(1), PanelView::Levels);
}

TEST_F(RunCompletionTest, ReportOffCreatesNoApplication)
{
    CalculationParameters p = test::smallCalculation(1);
    RunResults r = run(p);
    EXPECT_EQ(factory.created, 0);
    EXPECT_FALSE(r.Report);
    completeRun(r, p, levelNames(p, 1), view, dir.path(), ',');
    EXPECT_TRUE(factory.released.empty());
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// No spreadsheet program: the run ends before its first time step.
TEST_F(RunCompletionTest, AReportThatCannotStartEndsTheRunBeforeItsFirstStep)
{
    CalculationParameters p = test::smallCalculation(1);
    p.Report = true;
    factory.fail = true;
    EXPECT_THROW(run(p), SpreadsheetError);
    EXPECT_TRUE(progress.positions.empty());
}

}  // namespace
}  // namespace kellerix
