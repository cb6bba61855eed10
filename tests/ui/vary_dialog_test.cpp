// The dialog "Вариантный расчет": the same variant files and summary as
// the runner's `vary`, a value that does not read refused naming its
// entry and value with the focus in its field, more than 10 000 variants
// only when confirmed, and the summary shown as a table and a chart.
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>

#include "model/file_io.h"
#include "model/parameter_file.h"
#include "result_window/plot_widget.h"
#include "plots/study_chart.h"
#include "studies/study_job.h"
#include "studies/study_results_view.h"
#include "support/sample_parameters.h"
#include "ui_test_support.h"
#include "studies/vary_dialog.h"

namespace kellerix::test {
namespace {

// The small block with two levels of 0.5 m: a calculation of two months
// takes a moment.
CalculationParameters twoLevels()
{
    CalculationParameters p = smallCalculation(2);
    setLevels(p, 2, "0,5", "20");
    return p;
}

std::vector<std::string> gvpFiles(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().extension() == ".gvp") names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The summary without the columns that differ between two studies of the
// same files: where the files lie and how long they took.
std::string withoutPlaceAndTime(const std::string& summary)
{
    std::istringstream lines(summary);
    std::string out, line;
    std::vector<bool> keep;
    while (std::getline(lines, line)) {
        std::vector<std::string> fields;
        std::stringstream parts(line);
        for (std::string f; std::getline(parts, f, ',');) fields.push_back(f);
        if (keep.empty())
            for (const std::string& f : fields) keep.push_back(f != "file" && f != "seconds");
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (i >= keep.size() || keep[i]) out += fields[i] + ',';
        out += '\n';
    }
    return out;
}

class VaryDialogTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        base_ = parameterFileBytes(twoLevels(), std::nullopt, ',');
        basePath_ = work_->file("base.gvp");
        writeBytes(basePath_, base_);
        dialog_ = std::make_unique<VaryDialog>(base_, QString::fromStdString(basePath_), ',');
    }
    void TearDown() override
    {
        dialog_.reset();
        WindowTest::TearDown();
    }

public:
    template <class T>
    T* child(const char* name)
    {
        T* widget = dialog_->findChild<T*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    void showActive()
    {
        dialog_->show();
        QApplication::setActiveWindow(dialog_.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog_.get()));
    }
    VaryDialog& dialog() { return *dialog_; }
    // Старт pressed; true when the study ended within the time.
    bool runStudy(const std::string& folder)
    {
        dialog_->setOutputFolder(QString::fromStdString(folder));
        QSignalSpy finished(&dialog_->job(), &StudyJob::finished);
        QTest::mouseClick(child<QPushButton>("StudyStartButton"), Qt::LeftButton);
        return finished.wait(240000);
    }

protected:
    std::string base_, basePath_;
    std::unique_ptr<VaryDialog> dialog_;
};

// The process's numbers in the conventions of ru_RU (a decimal comma), as
// the window has them from the user's settings: LC_NUMERIC of every thread,
// from a locale built out of the system's sources into `folder` (LOCPATH);
// inactive when the locale cannot be built.
class ProcessDecimalComma {
public:
    explicit ProcessDecimalComma(const std::string& folder) : folder_(folder)
    {
        std::filesystem::create_directory(folder);
        const CommandResult made =
            runCommand("localedef -i ru_RU -f UTF-8 " + shellQuote(folder + "/ru_RU.UTF-8") + " 2>&1");
        if (made.exitCode != 0) return;
        previous_ = setlocale(LC_NUMERIC, nullptr);
        const char* path = std::getenv("LOCPATH");
        const std::optional<std::string> oldPath = path ? std::optional<std::string>(path) : std::nullopt;
        setenv("LOCPATH", folder.c_str(), 1);
        active_ = setlocale(LC_NUMERIC, "ru_RU.UTF-8") != nullptr;
        if (oldPath)
            setenv("LOCPATH", oldPath->c_str(), 1);
        else
            unsetenv("LOCPATH");
    }
    ~ProcessDecimalComma()
    {
        if (active_) setlocale(LC_NUMERIC, previous_.c_str());
    }
    ProcessDecimalComma(const ProcessDecimalComma&) = delete;
    ProcessDecimalComma& operator=(const ProcessDecimalComma&) = delete;

    bool active() const { return active_; }
    // The same locale for a program started from a shell.
    std::string environment() const { return "LOCPATH=" + shellQuote(folder_) + " LC_ALL=ru_RU.UTF-8 "; }

private:
    std::string folder_;
    std::string previous_;
    bool active_ = false;
};

// The regular files of a folder, by name.
std::vector<std::string> filesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.is_regular_file()) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The study moisture × initial temperature through the dialog into
// "dialog" and through the runner's `vary --run`, started with
// `environment` before it, into "runner": the same variant files, the
// same summary but for places and times, and every variant's folder with
// the same files byte for byte.
void expectTheRunnersFiles(VaryDialogTest& t, const std::string& work, const std::string& basePath,
                           const std::string& environment)
{
    ASSERT_TRUE(t.dialog().addParameter(q("Soil moisture"), q("0,15; 0,25")));
    ASSERT_TRUE(t.dialog().addParameter(q("initial soil temperature"), q("3, 7")));
    ASSERT_TRUE(t.runStudy(work + "/dialog"));
    EXPECT_EQ(t.child<QProgressBar>("StudyProgressBar")->text(), q("Рассчитано вариантов: 4 из 4"));

    const CommandResult runner = runCommand(environment + shellQuote(KELLERIX_CLI_PATH) + " vary " +
                                            shellQuote(basePath) +
                                            " --set 'Soil moisture=0,15;0,25' --set 'Initial soil temperature=3,7'"
                                            " --out " +
                                            shellQuote(work + "/runner") + " --run");
    ASSERT_EQ(runner.exitCode, 0) << runner.err;
    const std::vector<std::string> files = gvpFiles(work + "/dialog");
    EXPECT_EQ(files, (std::vector<std::string>{"0.15_3.gvp", "0.15_7.gvp", "0.25_3.gvp", "0.25_7.gvp"}));
    EXPECT_EQ(files, gvpFiles(work + "/runner"));
    for (const std::string& f : files)
        EXPECT_EQ(readBytes(work + "/dialog/" + f), readBytes(work + "/runner/" + f)) << f;
    const std::string summary = readBytes(work + "/dialog/summary.csv");
    EXPECT_EQ(withoutPlaceAndTime(summary), withoutPlaceAndTime(readBytes(work + "/runner/summary.csv")));
    EXPECT_NO_THROW(parseStudySummary(summary)) << summary;
    // Every variant's results folder, as the runner makes it.
    for (const std::string& f : files) {
        const std::string folder = f.substr(0, f.size() - 4);
        const std::vector<std::string> written = filesIn(work + "/dialog/" + folder);
        EXPECT_EQ(written, filesIn(work + "/runner/" + folder)) << f;
        EXPECT_NE(std::find(written.begin(), written.end(), "levels.csv"), written.end()) << f;
        EXPECT_NE(std::find(written.begin(), written.end(), "floor_total.csv"), written.end()) << f;
        for (const std::string& name : written) {
            const std::string dialogFile = readBytes(work + "/dialog/" + folder + "/" + name);
            const std::string runnerFile = readBytes(work + "/runner/" + folder + "/" + name);
            // The study's record of the variant holds its run time last.
            if (name == "study_record.csv")
                EXPECT_EQ(dialogFile.substr(0, dialogFile.rfind(',')), runnerFile.substr(0, runnerFile.rfind(',')));
            else
                EXPECT_EQ(dialogFile, runnerFile) << folder << "/" << name;
        }
        EXPECT_NE(std::find(written.begin(), written.end(), "study_record.csv"), written.end()) << f;
    }
    EXPECT_NE(summary.find("Soil moisture,Initial soil temperature,file"), std::string::npos) << summary;
}

TEST_F(VaryDialogTest, WritesAndCalculatesTheSameFilesAsTheRunner)
{
    expectTheRunnersFiles(*this, work_->path(), basePath_, "");
}

// The C library's numbers follow LC_NUMERIC, which the window takes from
// the user's settings; the files are the runner's all the same.
TEST_F(VaryDialogTest, WritesTheRunnersFilesUnderADecimalCommaLocale)
{
    ProcessDecimalComma russian(work_->file("locales"));
    if (!russian.active()) GTEST_SKIP() << "the ru_RU locale cannot be built";
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%g", 12.5);
    ASSERT_STREQ(buffer, "12,5");  // the process does use the comma
    expectTheRunnersFiles(*this, work_->path(), basePath_, russian.environment());
}

// The progress tells done, failed and left; Продолжить takes the
// variants already calculated and calculates only a changed one.
TEST_F(VaryDialogTest, ResumesTakingTheVariantsAlreadyCalculated)
{
    ASSERT_TRUE(dialog_->addParameter(q("Soil moisture"), q("0.1, 0.2, 0.3")));
    QSignalSpy progress(&dialog_->job(), &StudyJob::progress);
    ASSERT_TRUE(runStudy(work_->file("study")));
    ASSERT_EQ(progress.count(), 3);
    EXPECT_EQ(progress.last().at(0).toInt(), 3);
    EXPECT_EQ(progress.last().at(2).toString(), q("готово 3 из 3, с ошибкой 0, осталось 0"));
    EXPECT_TRUE(progress.first().at(2).toString().contains(q("осталось 2, еще около ")))
        << progress.first().at(2).toString().toStdString();
    const std::string summary = readBytes(work_->file("study/summary.csv"));

    QSignalSpy finished(&dialog_->job(), &StudyJob::finished);
    QPushButton* resume = child<QPushButton>("StudyResumeButton");
    EXPECT_EQ(resume->text(), q("Про&должить"));
    QTest::mouseClick(resume, Qt::LeftButton);
    ASSERT_TRUE(finished.wait(240000));
    EXPECT_EQ(finished.last().at(4).toInt(), 3);
    EXPECT_EQ(readBytes(work_->file("study/summary.csv")), summary);
    const QString status = child<QLabel>("StudyStatusLabel")->text();
    EXPECT_TRUE(status.contains(q("из прежних расчетов взято 3"))) << status.toStdString();

    // A third value: only it is calculated.
    dialog_->valuesEdit(q("Soil moisture"))->setText(q("0.1, 0.2, 0.3, 0.4"));
    QTest::mouseClick(resume, Qt::LeftButton);
    ASSERT_TRUE(finished.wait(240000));
    EXPECT_EQ(finished.last().at(4).toInt(), 3);
    EXPECT_EQ(finished.last().at(2).toInt(), 0);
    EXPECT_EQ(parseStudySummary(readBytes(work_->file("study/summary.csv"))).Rows.size(), 4u);
}

TEST_F(VaryDialogTest, FillsTheTableWithTheSummaryAndTheChartWithOneCurvePerLevel)
{
    ASSERT_TRUE(dialog_->addParameter(q("Soil moisture"), q("0.1, 0.2, 0.3")));
    ASSERT_TRUE(runStudy(work_->file("study")));
    const StudySummary written = parseStudySummary(readBytes(work_->file("study/summary.csv")));
    ASSERT_EQ(written.Rows.size(), 3u);

    QTableWidget* table = dialog_->results().summaryTable();
    ASSERT_EQ(table->rowCount(), 3);
    ASSERT_EQ(table->columnCount(), 4);  // the varied entry, two levels, the floor
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), q("Soil moisture"));
    EXPECT_EQ(table->horizontalHeaderItem(1)->text(), q("Уровень 1, Вт"));
    EXPECT_EQ(table->horizontalHeaderItem(3)->text(), q("Пол, Вт"));
    for (int r = 0; r < 3; ++r) {
        const StudySummaryRow& row = written.Rows[static_cast<std::size_t>(r)];
        ASSERT_TRUE(row.Ok) << row.Message;
        EXPECT_EQ(table->item(r, 0)->text(), QString::fromStdString(row.Varied[0]).replace('.', ','));
        for (int v = 0; v < 2; ++v)
            EXPECT_NEAR(table->item(r, 1 + v)->text().replace(',', '.').toDouble(),
                        std::stod(row.LevelPeaks[static_cast<std::size_t>(v)]), 0.005);
        EXPECT_NEAR(table->item(r, 3)->text().replace(',', '.').toDouble(), std::stod(row.FloorTotal), 0.005);
    }

    const auto* chart = dynamic_cast<const plots::StudyChartPicture*>(dialog_->results().chart()->picture());
    ASSERT_NE(chart, nullptr);
    ASSERT_EQ(chart->curves().size(), 2u);
    for (int v = 0; v < 2; ++v) {
        const auto& curve = chart->curves()[static_cast<std::size_t>(v)];
        EXPECT_EQ(curve.Level, v);
        ASSERT_EQ(curve.Points.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_DOUBLE_EQ(curve.Points[i].y(), std::stod(written.Rows[i].LevelPeaks[static_cast<std::size_t>(v)]));
    }
    // One entry varied: nothing to choose for the axis.
    EXPECT_TRUE(dialog_->results().xAxisCombo()->isHidden());
}

struct BadValueCase {
    const char* key;
    const char* values;
    const char* named;  // the value the message quotes
};
void PrintTo(const BadValueCase& c, std::ostream* os) { *os << c.key << '=' << c.values; }

class VaryDialogBadValueTest : public VaryDialogTest, public ::testing::WithParamInterface<BadValueCase> {};

TEST_P(VaryDialogBadValueTest, IsRefusedNamingKeyAndValueWithTheFocusInItsField)
{
    const BadValueCase& c = GetParam();
    showActive();
    ASSERT_TRUE(dialog_->addParameter(q("Soil moisture"), q("0,1; 0,2")));
    ASSERT_TRUE(dialog_->addParameter(q(c.key), q(c.values)));
    ASSERT_TRUE(dialog_->addParameter(q("Time step"), q("3600")));
    QLineEdit* field = dialog_->valuesEdit(q(c.key));
    ASSERT_NE(field, nullptr);
    const QString key = QStringLiteral("«%1»").arg(q(c.key)), value = QStringLiteral("«%1»").arg(q(c.named));
    // Told as typed, beside the list.
    const QString shown = child<QLabel>("VariantCountLabel")->text();
    EXPECT_TRUE(shown.contains(key) && shown.contains(value)) << shown.toStdString();

    dialog_->setOutputFolder(QString::fromStdString(work_->file("refused")));
    QTest::mouseClick(child<QPushButton>("StudyStartButton"), Qt::LeftButton);
    ASSERT_EQ(answerer_.Boxes.size(), 1u);
    const QString told = answerer_.Boxes[0].Text;
    EXPECT_TRUE(told.contains(key)) << told.toStdString();
    EXPECT_TRUE(told.contains(value)) << told.toStdString();
    // The dialog's focus, where the keyboard goes when it is active again.
    EXPECT_EQ(dialog_->focusWidget(), field);
    EXPECT_FALSE(dialog_->isRunning());
    EXPECT_FALSE(std::filesystem::exists(work_->file("refused")));
}

INSTANTIATE_TEST_SUITE_P(Values, VaryDialogBadValueTest,
                         ::testing::Values(BadValueCase{"Frozen soil heat", "900; 9oo", "9oo"},
                                           BadValueCase{"Calculation period", "12; 12,5", "12,5"},
                                           BadValueCase{"Surface 0 layer count", "0, 11", "11"},
                                           BadValueCase{"Level1 Name", "a-b; a/b", "a/b"}));

// A value that reads but that the input rules refuse is refused for its
// variant before any file is written, in the runner's words (the
// variant's file, the entry and the value), with the focus in its field.
struct RefusedVariantCase {
    const char* key;
    const char* values;
    const char* file;   // the variant refused first
    const char* words;  // what the message says of the value
};
void PrintTo(const RefusedVariantCase& c, std::ostream* os) { *os << c.key << '=' << c.values; }

class VaryDialogRefusedVariantTest : public VaryDialogTest,
                                     public ::testing::WithParamInterface<RefusedVariantCase> {};

TEST_P(VaryDialogRefusedVariantTest, IsRefusedBeforeAnyFileNamingFileEntryAndValue)
{
    const RefusedVariantCase& c = GetParam();
    showActive();
    ASSERT_TRUE(dialog_->addParameter(q("Soil moisture"), q("0,1; 0,2")));
    ASSERT_TRUE(dialog_->addParameter(q(c.key), q(c.values)));
    QLineEdit* field = dialog_->valuesEdit(q(c.key));
    ASSERT_NE(field, nullptr);
    dialog_->setOutputFolder(QString::fromStdString(work_->file("refused")));
    QSignalSpy refused(&dialog_->job(), &StudyJob::variantRefused);
    QSignalSpy finished(&dialog_->job(), &StudyJob::finished);
    QTest::mouseClick(child<QPushButton>("StudyStartButton"), Qt::LeftButton);
    ASSERT_TRUE(refused.wait(60000));
    ASSERT_EQ(answerer_.Boxes.size(), 1u);
    const QString told = answerer_.Boxes[0].Text;
    for (const QString& words : {QStringLiteral("Файл «%1»").arg(q(c.file)),
                                 QStringLiteral("параметр «%1»: ").arg(q(c.key)), q(c.words)})
        EXPECT_TRUE(told.contains(words)) << told.toStdString() << "\nlacks " << words.toStdString();
    EXPECT_EQ(dialog_->focusWidget(), field);
    EXPECT_FALSE(dialog_->isRunning());
    EXPECT_TRUE(finished.isEmpty());
    EXPECT_FALSE(std::filesystem::exists(work_->file("refused")));
}

INSTANTIATE_TEST_SUITE_P(
    Rules, VaryDialogRefusedVariantTest,
    ::testing::Values(RefusedVariantCase{"Soil density", "1800; 10", "0.1_10.gvp", "плотность грунта «10» кг/м³ вне возможного"},
                      RefusedVariantCase{"Convective heat transfer coefficient", "8,7; -1", "0.1_-1.gvp",
                                         "«-1» Вт/(м²·К) вне возможного"},
                      RefusedVariantCase{"Level2 Depth", "0,5; 3", "0.1_3.gvp",
                                         "сумма высот 2 уровней 3,5 м не равна глубине здания «1» м"}));

TEST_F(VaryDialogTest, MoreThanTenThousandVariantsAreCalculatedOnlyWhenConfirmed)
{
    QStringList moisture, temperature;
    for (int i = 1; i <= 101; ++i) moisture << QString::number(i * 0.001, 'f', 3);
    for (int i = 1; i <= 100; ++i) temperature << QString::number(i);
    ASSERT_TRUE(dialog_->addParameter(q("Soil moisture"), moisture.join(QLatin1Char(','))));
    ASSERT_TRUE(dialog_->addParameter(q("Initial soil temperature"), temperature.join(QLatin1Char(','))));
    EXPECT_EQ(child<QLabel>("VariantCountLabel")->text(), q("Вариантов: 10100"));
    dialog_->setOutputFolder(QString::fromStdString(work_->file("many")));
    answerer_.NextAnswers = {QMessageBox::No};
    EXPECT_FALSE(dialog_->startStudy());
    ASSERT_EQ(answerer_.Boxes.size(), 1u);
    EXPECT_TRUE(answerer_.Boxes[0].Text.contains(q("10100"))) << answerer_.Boxes[0].Text.toStdString();
    EXPECT_FALSE(dialog_->isRunning());
    EXPECT_FALSE(std::filesystem::exists(work_->file("many")));

    // 10 000 exactly asks nothing: the study starts (and fails at once
    // here, its folder being a file).
    moisture.removeLast();
    dialog_->valuesEdit(q("Soil moisture"))->setText(moisture.join(QLatin1Char(',')));
    writeBytes(work_->file("a file"), "");
    dialog_->setOutputFolder(QString::fromStdString(work_->file("a file")));
    QSignalSpy failed(&dialog_->job(), &StudyJob::failed);
    ASSERT_TRUE(dialog_->startStudy());
    ASSERT_TRUE(failed.wait(60000));
    ASSERT_EQ(answerer_.Boxes.size(), 2u);
    EXPECT_EQ(answerer_.Boxes[1].Icon, QMessageBox::Critical);
    EXPECT_TRUE(answerer_.Boxes[1].Text.contains(q("a file"))) << answerer_.Boxes[1].Text.toStdString();
}

TEST_F(VaryDialogTest, ShowsASummaryWrittenEarlierWithTheAxisToChoose)
{
    writeBytes(work_->file("summary.csv"),
               "Surface 1 layer2 width,Soil moisture,file,folder,status,level1_max_loss,level1_date,"
               "floor_total_max_loss,floor_total_date,sum_wall1,sum_wall2,sum_floor,seconds,message\n"
               "0.05,0.15,a.gvp,a,ok,469.80011,d,57.1316566,d,1,2,3,4,\n"
               "0.05,0.25,b.gvp,b,ok,458.823486,d,57.9580231,d,1,2,3,4,\n"
               "0.1,0.15,c.gvp,c,ok,385.560303,d,57.1271744,d,1,2,3,4,\n"
               "0.1,0.25,d.gvp,d,error,,,,,,,,4,\"Расчет прерван\"\n");
    ASSERT_TRUE(dialog_->showSummaryFile(QString::fromStdString(work_->file("summary.csv"))));
    QTableWidget* table = dialog_->results().summaryTable();
    ASSERT_EQ(table->rowCount(), 4);
    ASSERT_EQ(table->columnCount(), 5);  // two varied, one level, the floor, the message
    EXPECT_EQ(table->item(0, 2)->text(), q("469,8"));
    EXPECT_EQ(table->item(3, 4)->text(), q("Расчет прерван"));

    QComboBox* axis = dialog_->results().xAxisCombo();
    EXPECT_FALSE(axis->isHidden());
    ASSERT_EQ(axis->count(), 2);
    const auto curves = [&] {
        return dynamic_cast<const plots::StudyChartPicture*>(dialog_->results().chart()->picture())->curves();
    };
    EXPECT_EQ(curves().size(), 2u);  // one level, per moisture
    axis->setCurrentIndex(1);
    ASSERT_EQ(curves().size(), 2u);  // one level, per thickness
    EXPECT_EQ(curves()[0].Label, q("Уровень 1; Surface 1 layer2 width = 0,05"));
    EXPECT_EQ(curves()[1].Points.size(), 1u);  // the failed file left out

    writeBytes(work_->file("other.csv"), "i,j,peak,date\n");
    EXPECT_FALSE(dialog_->showSummaryFile(QString::fromStdString(work_->file("other.csv"))));
    ASSERT_EQ(answerer_.Boxes.size(), 1u);
    EXPECT_EQ(table->rowCount(), 4);  // the shown summary stays
}

class VaryButtonTest : public FormTest {};

TEST_F(VaryButtonTest, OpensTheDialogWithTheRecordsEntriesAndTheirValues)
{
    CalculationParameters p = twoLevels();
    p.SoilTexts[1] = "0,27";
    form_->setParameters(p);
    auto* button = control<QPushButton>(*form_, "VaryButton");
    EXPECT_EQ(button->text(), q("Вариантный расчет…"));
    QTest::mouseClick(button, Qt::LeftButton);
    VaryDialog* dialog = form_->varyDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    auto* tree = dialog->findChild<QTreeWidget*>(QStringLiteral("ParameterTree"));
    ASSERT_NE(tree, nullptr);
    // Found by the file's key (its third column).
    const QList<QTreeWidgetItem*> found = tree->findItems(q("Soil moisture"), Qt::MatchExactly | Qt::MatchRecursive, 2);
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0]->text(1), q("0,27"));  // the record's value, not the file's
    EXPECT_EQ(found[0]->parent()->text(0), q("Параметры грунта"));
    // Every input has a name for assistive technology.
    for (const char* name : {"ParameterTree", "VariedTable", "OutputFolderEdit", "XAxisCombo"}) {
        auto* w = dialog->findChild<QWidget*>(QLatin1String(name));
        ASSERT_NE(w, nullptr) << name;
        EXPECT_FALSE(w->accessibleName().isEmpty()) << name;
    }
    dialog->close();
}

}  // namespace
}  // namespace kellerix::test
