// The Start command from the window: the run goes on a worker thread, the
// inputs wait for it, the progress bar counts the months, and Стоп ends it
// at once.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "model/number_text.h"
#include "model/parameter_file.h"
#include "simulation/grid_convergence.h"
#include "support/sample_parameters.h"
#include "ui_test_support.h"

namespace kellerix::test {
namespace {

class StartCommand : public FormTest {
protected:
    // The controls a user edits, all of them enabled or all disabled.
    void expectInputsEnabled(bool enabled)
    {
        for (const char* name : {"DepthEdit", "Zraschetniy", "OpenButton", "SaveButton", "CalkButton", "TempInsideGrid",
                                 "SoilLayerParsGrid", "TempGrid", "LayerListBox", "AddLayerButton"})
            EXPECT_EQ(control<QWidget>(*form_, name)->isEnabled(), enabled) << name;
        EXPECT_EQ(control<QPushButton>(*form_, "StopButton")->isVisibleTo(form_.get()), !enabled);
    }

};

TEST_F(StartCommand, ARunFinishesAndGivesTheWindowBack)
{
    QSignalSpy finished(&form_->calculationJob(), &CalculationJob::finished);
    QSignalSpy months(&form_->calculationJob(), &CalculationJob::progress);
    start(smallCalculation(2));
    expectInputsEnabled(false);
    ASSERT_TRUE(finished.wait(120000));
    expectInputsEnabled(true);
    // One step of the bar per month. A calculation period of 2 runs from
    // 16 January to 16 March: 59 days, one whole average month of
    // 30.4375 days between start and end, so 2 months.
    ASSERT_EQ(months.size(), 2);
    for (int m = 0; m < 2; ++m) EXPECT_EQ(months[m][0].toInt(), m + 1);
    auto* bar = control<QProgressBar>(*form_, "ProgressBar");
    EXPECT_EQ(bar->maximum(), 2);
    EXPECT_EQ(bar->value(), 2);
    EXPECT_EQ(bar->text(), q("Месяц 2 из 2"));
    auto* status = control<QLabel>(*form_, "RunStatusLabel");
    EXPECT_EQ(status->accessibleName(), q("Состояние расчета"));
    EXPECT_TRUE(status->text().startsWith(q("Расчет завершен за "))) << status->text().toStdString();
    EXPECT_TRUE(status->text().endsWith(q(" с"))) << status->text().toStdString();
    const auto outcome = finished[0][0].value<std::shared_ptr<CalculationOutcome>>();
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->Results);
    EXPECT_EQ(outcome->Parameters.CalculationPeriod, "2");
    EXPECT_TRUE(answerer_.Boxes.empty());

    // The closing sequence has filled the results window and shown it:
    // panel 1 on its levels, panels 2 and 3 on their nodes, the sums over
    // the whole enclosures.
    TResultGridForm& results = form_->resultGridForm();
    EXPECT_TRUE(results.isVisible());
    EXPECT_EQ(results.windowTitle(), q("Результаты"));  // the record is in no file
    EXPECT_EQ(results.view().view(1), PanelView::Levels);
    EXPECT_EQ(results.view().view(3), PanelView::Nodes);
    auto* wall1 = results.findChild<QTableWidget*>(QStringLiteral("Wall1StringGrid"));
    ASSERT_NE(wall1, nullptr);
    EXPECT_EQ(wall1->item(0, 2)->text().toStdString(), results.view().table(1)[1][2]);
    EXPECT_EQ(results.findChild<QLineEdit*>(QStringLiteral("Wall3HeatLossEdit"))->text().toStdString(),
              results.view().sumText(3));
    EXPECT_NE(results.view().sumText(3), "");
    EXPECT_GT(form_->results().FloorTotalMaxLoss, 0.0f);
    // The results window says which model and grid made them.
    auto* made = results.findChild<QLabel*>(QStringLiteral("RunDescriptionLabel"));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->isVisibleTo(&results));
    EXPECT_EQ(made->text(), q("Модель: по методике, шаг сетки 0,5 м"));
    // The page "Энергия" holds the run's months, from 16 January to
    // 16 March: January, February and March, then the totals.
    EXPECT_EQ(results.view().energy().Months.size(), 3u);
    auto* energy = results.findChild<QTableWidget*>(QStringLiteral("EnergyTable"));
    ASSERT_NE(energy, nullptr);
    ASSERT_EQ(energy->rowCount(), 4);
    EXPECT_EQ(energy->item(3, 0)->text(), q("Итого"));
    // Below it, the comparison with the design methods: a row for each
    // level and the floor, the first cell of a level its simulated peak.
    auto* norms = results.findChild<QTableWidget*>(QStringLiteral("NormsGrid"));
    ASSERT_NE(norms, nullptr);
    EXPECT_EQ(norms->rowCount(), static_cast<int>(results.view().norms().Rows.size()));
    EXPECT_GE(norms->rowCount(), 2);
}

// The same calculation from the window and from the runner gives the same
// numbers, bit for bit: the window's results against the runner's stored
// result files of the hourly-climate calculation (peaks written with nine
// significant digits, which give back the same float).
TEST_F(StartCommand, TheWindowComputesWhatTheRunnerComputes)
{
    const std::filesystem::path stored = std::filesystem::path(KELLERIX_TEST_DATA_DIR) / "stored" / "hourly";
    for (const auto& input : std::filesystem::directory_iterator(stored / "input"))
        std::filesystem::copy_file(input.path(), std::filesystem::path(work_->path()) / input.path().filename());
    CalculationParameters p;
    loadParameters(p, (stored / "input" / "hourly.gvp").string(), ',');
    QSignalSpy finished(&form_->calculationJob(), &CalculationJob::finished);
    start(p);
    ASSERT_TRUE(finished.wait(120000));
    // The stored climate files hold 2400 records each: each is told once.
    ASSERT_EQ(answerer_.Boxes.size(), 2u);
    EXPECT_TRUE(answerer_.Boxes[0].Text.contains(q("/Climate.csv» содержит 2400 записей из 8760")));
    EXPECT_TRUE(answerer_.Boxes[1].Text.contains(q("/extremeclimate.csv» содержит 2400 записей из 8760")));

    const ResultsStore& r = form_->results();
    struct Table {
        const char* file;
        const Grid2<float>& peak;
        const Grid2<std::string>& date;
    };
    for (const Table& t :
         {Table{"wall1.csv", r.Wall1MaxLoss, r.Wall1MaxDate}, Table{"wall2.csv", r.Wall2MaxLoss, r.Wall2MaxDate},
          Table{"floor.csv", r.FloorMaxLoss, r.FloorMaxDate}}) {
        std::istringstream in(readBytes((stored / "expected" / t.file).string()));
        std::string line;
        std::getline(in, line);  // header
        int rows = 0;
        while (std::getline(in, line)) {
            int a, b;
            char peak[32], date[64];
            ASSERT_EQ(std::sscanf(line.c_str(), "%d,%d,%31[^,],%63s", &a, &b, peak, date), 4) << line;
            EXPECT_EQ(t.peak(a, b), std::strtof(peak, nullptr)) << t.file << " " << line;
            EXPECT_EQ(t.date(a, b), date) << t.file << " " << line;
            ++rows;
        }
        EXPECT_EQ(rows, t.peak.rows() * t.peak.columns()) << t.file;
    }
    const std::string total = readBytes((stored / "expected" / "floor_total.csv").string());
    EXPECT_EQ(r.FloorTotalMaxLoss, std::strtof(total.substr(total.find('\n') + 1).c_str(), nullptr));
    // The surface temperature files, byte for byte.
    const CommandResult digests =
        runCommand("cd " + shellQuote(work_->path()) + " && grep SurfTemp " +
                   shellQuote((stored / "expected" / "digests.txt").string()) + " | sha256sum --check --strict");
    EXPECT_EQ(digests.exitCode, 0) << digests.out << digests.err;
}

// The results window names the file its results were calculated from; it
// keeps that name when another file is opened afterwards.
TEST_F(StartCommand, TheResultsWindowNamesTheFileOfItsRun)
{
    const std::string cellar = work_->file("подвал.gvp");
    const std::string other = work_->file("other.gvp");
    saveParameters(smallCalculation(1), cellar, ',');
    saveParameters(smallCalculation(2), other, ',');
    form_->openFile(QString::fromStdString(cellar));
    QSignalSpy finished(&form_->calculationJob(), &CalculationJob::finished);
    QTest::mouseClick(control<QPushButton>(*form_, "CalkButton"), Qt::LeftButton);
    ASSERT_TRUE(finished.wait(120000));
    EXPECT_EQ(form_->resultGridForm().windowTitle(), q("Результаты — подвал.gvp"));
    // Another file opened: the results still name their file and say they
    // are not the open file's.
    form_->openFile(QString::fromStdString(other));
    EXPECT_EQ(form_->resultGridForm().windowTitle(), q("Результаты — подвал.gvp (не для открытого файла)"));
    EXPECT_TRUE(form_->resultGridForm().isStale());
}

// A block whose faces are close to the building runs with a warning on
// the calculation tab that the user closes; a large enough block runs
// without one.
TEST_F(StartCommand, ASmallBlockRunsWithAWarningTheUserCloses)
{
    QSignalSpy finished(&form_->calculationJob(), &CalculationJob::finished);
    start(smallCalculation(1));
    auto* banner = control<QWidget>(*form_, "BlockSizeWarning");
    EXPECT_TRUE(banner->isVisibleTo(form_.get()));
    EXPECT_TRUE(control<QLabel>(*form_, "BlockSizeWarningText")->text().contains(q("ближе 12 м к зданию")));
    ASSERT_TRUE(finished.wait(120000));  // the run went on
    EXPECT_TRUE(answerer_.Boxes.empty());
    QTest::mouseClick(control<QToolButton>(*form_, "BlockSizeWarningCloseButton"), Qt::LeftButton);
    EXPECT_FALSE(banner->isVisibleTo(form_.get()));

    CalculationParameters p = smallCalculation(1);
    p.Depth = "13";
    p.Length = "13";
    p.Width = "13";
    p.TimeStep = "13800";  // daily steps put the 0.4 m concrete walls beyond the standard model (a·Δt/d² 0.52)
    start(p);
    EXPECT_FALSE(banner->isVisibleTo(form_.get()));
    ASSERT_TRUE(finished.wait(120000));
}

// Walls beyond what the standard model follows are named in the banner
// before the run; the conservative model needs no such warning.
TEST_F(StartCommand, AThinWallIsWarnedOfBeforeTheRun)
{
    CalculationParameters p = smallCalculation(1);
    p.TimeStep = "13800";
    p.LayerParsArray[Floor][0][Thickness] = 0.1f;  // concrete: a·Δt/d² = 1.34
    QSignalSpy finished(&form_->calculationJob(), &CalculationJob::finished);
    start(p);
    auto* banner = control<QWidget>(*form_, "BlockSizeWarning");
    EXPECT_TRUE(banner->isVisibleTo(form_.get()));
    const QString text = control<QLabel>(*form_, "BlockSizeWarningText")->text();
    EXPECT_TRUE(text.contains(q("«Пол» — 1,34"))) << text.toStdString();
    EXPECT_TRUE(text.contains(q("Выберите точную модель грунта"))) << text.toStdString();
    ASSERT_TRUE(finished.wait(120000));

    p.ConservativeModel = true;
    start(p);
    EXPECT_FALSE(control<QLabel>(*form_, "BlockSizeWarningText")->text().contains(q("Фурье")));
    ASSERT_TRUE(finished.wait(120000));
}

TEST_F(StartCommand, StartConvertsTheSoilTableFirst)
{
    CalculationParameters p = smallCalculation(1);
    form_->setParameters(p);
    control<QTableWidget>(*form_, "SoilLayerParsGrid")->item(0, 1)->setText(q("1750"));
    QSignalSpy finished(&form_->calculationJob(), &CalculationJob::finished);
    QTest::mouseClick(control<QPushButton>(*form_, "CalkButton"), Qt::LeftButton);
    EXPECT_EQ(form_->parameters().SoilLayerParsArray[SoilDensity], 1750.0f);
    ASSERT_TRUE(finished.wait(120000));
    EXPECT_EQ(finished[0][0].value<std::shared_ptr<CalculationOutcome>>()->Parameters.SoilLayerParsArray[SoilDensity],
              1750.0f);
}

// A layer's value typed but not stored with «Сохранить» is no draft that
// Старт passes by: the run and the record take it.
TEST_F(StartCommand, StartAppliesAnOpenEditOfTheLayerShown)
{
    form_->setParameters(smallCalculation(1));
    control<QTabWidget>(*form_, "PageControl")->setCurrentIndex(3);
    control<QListWidget>(*form_, "LayerListBox")->setCurrentRow(0);
    auto* conductivity = control<QLineEdit>(*form_, "LayerTeploprovEdit");
    ASSERT_NE(conductivity->text(), q("0,2"));
    conductivity->setFocus();
    conductivity->selectAll();
    QTest::keyClicks(conductivity, q("0,2"));
    EXPECT_NE(form_->parameters().LayerParsArray[0][0][3], 0.2f);  // not stored yet
    QSignalSpy finished(&form_->calculationJob(), &CalculationJob::finished);
    QTest::mouseClick(control<QPushButton>(*form_, "CalkButton"), Qt::LeftButton);
    EXPECT_EQ(form_->parameters().LayerParsArray[0][0][3], 0.2f);
    ASSERT_TRUE(finished.wait(120000));
    EXPECT_EQ(finished[0][0].value<std::shared_ptr<CalculationOutcome>>()->Parameters.LayerParsArray[0][0][3], 0.2f);
}

TEST_F(StartCommand, StopEndsTheRunAtOnceWithoutResults)
{
    QSignalSpy finished(&form_->calculationJob(), &CalculationJob::finished);
    QSignalSpy cancelled(&form_->calculationJob(), &CalculationJob::cancelled);
    start(smallCalculation(1200));
    expectInputsEnabled(false);
    auto* status = control<QLabel>(*form_, "RunStatusLabel");
    EXPECT_EQ(status->text(), QString());
    // Let the first month come in, so the stop names a month past the first.
    QSignalSpy months(&form_->calculationJob(), &CalculationJob::progress);
    ASSERT_TRUE(months.wait(120000));
    const int done = control<QProgressBar>(*form_, "ProgressBar")->value();
    ASSERT_GE(done, 1);
    EXPECT_TRUE(control<QProgressBar>(*form_, "ProgressBar")
                    ->text()
                    .startsWith(q("Месяц %1 из 1200, осталось около ").arg(done)))
        << control<QProgressBar>(*form_, "ProgressBar")->text().toStdString();
    QTest::mouseClick(control<QPushButton>(*form_, "StopButton"), Qt::LeftButton);
    EXPECT_EQ(cancelled.size(), 1);
    expectInputsEnabled(true);
    EXPECT_EQ(control<QProgressBar>(*form_, "ProgressBar")->value(), 0);
    EXPECT_EQ(status->text(), q("Расчет прерван на месяце %1").arg(done + 1));
    // Whatever the worker still reports is not heard of.
    form_->calculationJob().waitForThreads();
    QCoreApplication::processEvents();
    EXPECT_TRUE(finished.isEmpty());
    EXPECT_EQ(control<QProgressBar>(*form_, "ProgressBar")->value(), 0);
    EXPECT_TRUE(answerer_.Boxes.empty());
}

TEST_F(StartCommand, AFailingRunIsShownAndTheWindowStaysUsable)
{
    CalculationParameters p = smallCalculation(2);
    // Within the input rules, but its grid does not fit in memory: the
    // run refuses it as it prepares.
    p.DimensionStep = "0,001";
    QSignalSpy failed(&form_->calculationJob(), &CalculationJob::failed);
    start(p);
    ASSERT_TRUE(failed.wait(120000));
    ASSERT_EQ(answerer_.Boxes.size(), 1u);
    EXPECT_TRUE(answerer_.Boxes[0].Text.contains(q("Расчетная сетка слишком велика")))
        << answerer_.Boxes[0].Text.toStdString();
    expectInputsEnabled(true);
}

// A soil started at a billion degrees is refused before the run, naming
// the field and the value: no run starts, no results, no pictures whose
// isotherms fill the memory.
TEST_F(StartCommand, AnAbsurdTemperatureIsRefusedBeforeTheRun)
{
    CalculationParameters p = smallCalculation(2);
    p.InitialSoilTemperature = "1E9";
    QSignalSpy failed(&form_->calculationJob(), &CalculationJob::failed);
    QSignalSpy finished(&form_->calculationJob(), &CalculationJob::finished);
    start(p);
    EXPECT_FALSE(form_->calculationJob().isRunning());
    form_->calculationJob().waitForThreads();
    ASSERT_EQ(answerer_.Boxes.size(), 1u);
    EXPECT_TRUE(answerer_.Boxes[0].Text.startsWith(
        q("Вкладка «Расчет», поле «Начальная тем-ра грунта(°C)»:\nТемпература «1E9» °C вне возможного: от -100 до "
          "100 °C")))
        << answerer_.Boxes[0].Text.toStdString();
    EXPECT_FALSE(answerer_.Boxes[0].Text.contains(q("Initial soil temperature")));
    QCoreApplication::processEvents();  // a run's end would come through the event loop
    EXPECT_TRUE(failed.isEmpty());
    EXPECT_TRUE(finished.isEmpty());
    EXPECT_FALSE(form_->resultGridForm().isVisible());
    expectInputsEnabled(true);
}

// A run whose peaks kept their start values (a frozen cellar under a
// desert sun: the uninsulated walls' top nodes never lose heat to the
// rooms) ends with the runner's message; the start values are not shown
// as results, the earlier results stay.
TEST_F(StartCommand, StartValuesAreNotShownAsResults)
{
    QSignalSpy finished(&form_->calculationJob(), &CalculationJob::finished);
    start(smallCalculation(1));
    ASSERT_TRUE(finished.wait(120000));
    ASSERT_TRUE(answerer_.Boxes.empty());
    const float earlier = form_->results().FloorTotalMaxLoss;
    const std::string earlierSum = form_->resultGridForm().view().sumText(3);
    ASSERT_GT(earlier, 0.0f);

    CalculationParameters p = smallCalculation(1, -100, 100, 100);
    p.TimeStep = "13800";
    for (int m = 1; m <= 12; ++m) {
        p.Irradiance[m] = "1500";
        p.SoilSolarEmissivity[m] = "1";
        p.WindVelocity[m] = "0";
    }
    start(p);
    ASSERT_TRUE(finished.wait(120000));
    ASSERT_EQ(answerer_.Boxes.size(), 1u);
    EXPECT_TRUE(answerer_.Boxes[0].Text.startsWith(
        q("Расчет завершен без результата: ни один шаг периода вывода не превысил начальных значений (")))
        << answerer_.Boxes[0].Text.toStdString();
    EXPECT_EQ(form_->results().FloorTotalMaxLoss, earlier);
    EXPECT_EQ(form_->resultGridForm().view().sumText(3), earlierSum);
    expectInputsEnabled(true);
}

// A working folder that cannot take the surface files stops Start before
// the run.
TEST_F(StartCommand, AWorkingFolderThatCannotTakeTheSurfaceFilesStopsStart)
{
    std::filesystem::create_directory(work_->file("SurfTempFile2.txt"));
    CalculationParameters p = smallCalculation(2);
    p.SurfTempWrite = true;
    start(p);
    ASSERT_EQ(answerer_.Boxes.size(), 1u);
    EXPECT_TRUE(answerer_.Boxes[0].Text.contains(q("SurfTempFile2.txt»: это папка, а не файл")))
        << answerer_.Boxes[0].Text.toStdString();
    EXPECT_FALSE(form_->calculationJob().isRunning());
    expectInputsEnabled(true);
}

// The grid error estimate from the window: three calculations on the
// worker, the bar over the months of all three, the inputs back at the
// end and the table in a dialog; the values are those of the study itself.
TEST_F(StartCommand, TheGridErrorEstimateShowsItsTable)
{
    CalculationParameters p = smallCalculation(2);
    p.DimensionStep = "0,25";
    form_->setParameters(p);
    QSignalSpy done(&form_->calculationJob(), &CalculationJob::convergenceFinished);
    auto* button = control<QPushButton>(*form_, "ConvergeButton");
    EXPECT_EQ(button->text(), q("Оц&енить погрешность сетки…"));
    QTest::mouseClick(button, Qt::LeftButton);
    expectInputsEnabled(false);
    EXPECT_FALSE(button->isEnabled());
    ASSERT_TRUE(done.wait(120000));
    expectInputsEnabled(true);
    EXPECT_TRUE(answerer_.Boxes.empty());
    auto* bar = control<QProgressBar>(*form_, "ProgressBar");
    EXPECT_EQ(bar->maximum(), 6);
    EXPECT_EQ(bar->value(), 6);

    const auto study = done[0][0].value<std::shared_ptr<const GridConvergenceStudy>>();
    ASSERT_TRUE(study);
    ConvergenceDialog* dialog = form_->convergenceDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    QTableWidget* table = dialog->table();
    ASSERT_EQ(table->rowCount(), 2);  // the one level and the floor total
    EXPECT_EQ(table->item(0, 0)->text().toStdString(), p.Levels[0].Name);
    EXPECT_EQ(table->item(1, 0)->text(), q("Пол (всего)"));
    for (int row = 0; row < 2; ++row)
        for (int grid = 0; grid < 3; ++grid)
            EXPECT_EQ(table->item(row, 1 + grid)->text().toStdString(),
                      formatGeneral(roundTo(study->Quantities[static_cast<std::size_t>(row)].Values[grid], -2), ','))
                << row << ' ' << grid;
    const QString grids = dialog->findChild<QLabel*>(QStringLiteral("ConvergenceGrids"))->text();
    EXPECT_TRUE(grids.contains(q("Сетка 3: Модель: по методике, шаг сетки 0,5 м"))) << grids.toStdString();
    EXPECT_TRUE(grids.contains(q("в 1,4142 раза"))) << grids.toStdString();
}

// A coarser grid the building does not fit: the message names it and the
// window is usable again.
TEST_F(StartCommand, AGridTooCoarseForTheEstimateIsShown)
{
    form_->setParameters(smallCalculation(1));  // Δx 0.5: the coarsest grid 1 m, a building 1 m deep
    QSignalSpy failed(&form_->calculationJob(), &CalculationJob::failed);
    QTest::mouseClick(control<QPushButton>(*form_, "ConvergeButton"), Qt::LeftButton);
    ASSERT_TRUE(failed.wait(120000));
    ASSERT_EQ(answerer_.Boxes.size(), 1u);
    EXPECT_TRUE(answerer_.Boxes[0].Text.contains(q("Сетка, в 2 раза более грубая, чем заданная (шаг 1 м)")))
        << answerer_.Boxes[0].Text.toStdString();
    expectInputsEnabled(true);
    EXPECT_EQ(form_->convergenceDialog(), nullptr);
}

TEST_F(StartCommand, ABadSoilTextStopsStartBeforeTheRun)
{
    CalculationParameters p = smallCalculation(2);
    p.SoilTexts[SoilMoisture] = "damp";
    form_->setParameters(p);
    QTest::mouseClick(control<QPushButton>(*form_, "CalkButton"), Qt::LeftButton);
    ASSERT_EQ(answerer_.Boxes.size(), 1u);
    EXPECT_TRUE(answerer_.Boxes[0].Text.contains(
        q("Вкладка «Параметры», таблица «Параметры грунта», строка «Суммарная влажность грунта»:\n«damp» не число.")))
        << answerer_.Boxes[0].Text.toStdString();
    EXPECT_FALSE(form_->calculationJob().isRunning());
    expectInputsEnabled(true);
}

}  // namespace
}  // namespace kellerix::test
