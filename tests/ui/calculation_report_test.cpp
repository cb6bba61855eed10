// The calculation report from the results window: «Отчет PDF…» writes the
// same report the runner's `run --pdf` writes for the same file, page for
// page, but for the last page (the files written and the command line,
// which the window has none of).
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <filesystem>
#include <string>
#include <vector>

#include "support/sample_parameters.h"
#include "support/test_files.h"
#include "ui_test_support.h"

namespace kellerix::test {
namespace {

// The pages of a PDF as pdftotext lays them out.
std::vector<std::string> pdfPages(const std::string& path)
{
    const CommandResult r = runCommand("pdftotext -layout " + shellQuote(path) + " -");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> pages(1);
    for (const char c : r.out) {
        if (c == '\f')
            pages.emplace_back();
        else
            pages.back() += c;
    }
    if (pages.back().empty()) pages.pop_back();
    return pages;
}

class ReportFromTheWindow : public FormTest {};

TEST_F(ReportFromTheWindow, IsTheRunnersReportOfTheSameFile)
{
    const std::string gvp = work_->file("default.gvp");
    std::filesystem::copy_file(std::filesystem::path(KELLERIX_SOURCE_DATA) / "default.gvp", gvp);
    form_->openFile(QString::fromStdString(gvp));
    TResultGridForm& results = form_->resultGridForm();
    auto* report = results.findChild<QPushButton*>(QStringLiteral("ReportButton"));
    auto* print = results.findChild<QPushButton*>(QStringLiteral("PrintButton"));
    ASSERT_NE(report, nullptr);
    ASSERT_NE(print, nullptr);
    EXPECT_FALSE(report->isEnabled());  // no run yet
    EXPECT_FALSE(print->isEnabled());

    QSignalSpy finished(&form_->calculationJob(), &CalculationJob::finished);
    QTest::mouseClick(control<QPushButton>(*form_, "CalkButton"), Qt::LeftButton);
    ASSERT_TRUE(finished.wait(600000));
    ASSERT_TRUE(report->isEnabled());
    EXPECT_TRUE(print->isEnabled());

    const std::string window = work_->file("из окна.pdf");
    answerer_.FileAnswer = QString::fromStdString(window);
    QTest::mouseClick(report, Qt::LeftButton);
    ASSERT_EQ(answerer_.Dialogs.size(), 1u);
    EXPECT_EQ(answerer_.Dialogs[0].Accept, QFileDialog::AcceptSave);
    EXPECT_EQ(answerer_.Dialogs[0].DefaultSuffix, QStringLiteral("pdf"));
    EXPECT_TRUE(answerer_.Dialogs[0].ConfirmOverwrite);
    EXPECT_TRUE(answerer_.Boxes.empty()) << answerer_.Boxes.front().Text.toStdString();
    ASSERT_TRUE(std::filesystem::is_regular_file(window));

    // The runner on the same file, in Russian as the window is.
    const CommandResult r =
        runCommand("cd " + shellQuote(work_->path()) + " && LC_ALL=C.UTF-8 LANGUAGE= " + shellQuote(KELLERIX_CLI_PATH) +
                   " run default.gvp --out runner --pdf");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<std::string> fromWindow = pdfPages(window);
    const std::vector<std::string> fromRunner = pdfPages(work_->file("runner/report.pdf"));
    ASSERT_EQ(fromWindow.size(), fromRunner.size());
    ASSERT_GT(fromWindow.size(), 2u);
    for (std::size_t page = 0; page + 1 < fromWindow.size(); ++page)
        EXPECT_EQ(fromWindow[page], fromRunner[page]) << "page " << page + 1;
    EXPECT_NE(fromWindow.back().find("Отчет сделан в окне результатов"), std::string::npos) << fromWindow.back();
    EXPECT_NE(fromWindow.back().find("kellerix-cli run default.gvp --pdf"), std::string::npos) << fromWindow.back();
    EXPECT_NE(fromRunner.back().find("report.pdf"), std::string::npos) << fromRunner.back();
}

// A report that cannot be written (here: its folder is a file) is refused
// with the path named, and nothing is left in its place.
TEST_F(ReportFromTheWindow, AReportThatCannotBeWrittenIsRefusedWithItsPath)
{
    TResultGridForm& results = form_->resultGridForm();
    QSignalSpy finished(&form_->calculationJob(), &CalculationJob::finished);
    start(smallCalculation(2));
    ASSERT_TRUE(finished.wait(120000));
    const std::string blocker = work_->file("not-a-folder");
    writeBytes(blocker, "x");
    const std::string path = blocker + "/report.pdf";
    try {
        results.writeReport(QString::fromStdString(path));
        ADD_FAILURE() << "written";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
    EXPECT_EQ(readBytes(blocker), "x");
    // The same through the button: a message box names the file.
    answerer_.FileAnswer = QString::fromStdString(path);
    QTest::mouseClick(results.findChild<QPushButton*>(QStringLiteral("ReportButton")), Qt::LeftButton);
    ASSERT_FALSE(answerer_.Boxes.empty());
    EXPECT_TRUE(answerer_.Boxes.back().Text.contains(QString::fromStdString(path)))
        << answerer_.Boxes.back().Text.toStdString();
}

}  // namespace
}  // namespace kellerix::test
