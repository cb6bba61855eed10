#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/io_error.h"
#include "results/results_store.h"
#include "results/results_tables_export.h"
#include "results/results_view.h"
#include "support/test_files.h"

namespace kellerix {
namespace {

using Rows = std::vector<ResultsView::Row>;

const std::string Bom = "\xEF\xBB\xBF";

TEST(ResultTableCsv, CellsAsShownQuotedWhereTheyHoldACommaTrailingEmptyRowsLeftOut)
{
    const Rows rows{{"Координата", "Дата", "Теплопотери"},
                    {"0;0,5 м", "12ч16д1м00г", "4"},
                    {"", "", ""},  // a gap inside the table stays
                    {"Гараж \"2\"", "", "-0,25"},
                    {"", "", ""},
                    {"", "", ""}};
    EXPECT_EQ(resultTableCsv(rows), Bom + "Координата,Дата,Теплопотери\n"
                                          "\"0;0,5 м\",12ч16д1м00г,4\n"
                                          ",,\n"
                                          "\"Гараж \"\"2\"\"\",,\"-0,25\"\n");
}

TEST(ResultTableCsv, AnEmptyTableKeepsItsHeader)
{
    EXPECT_EQ(resultTableCsv(Rows{{"Уровень", "Дата", "Теплопотери"}, {"", "", ""}}),
              Bom + "Уровень,Дата,Теплопотери\n");
    EXPECT_EQ(resultTableCsv(Rows{}), Bom);
}

// A small run: 2 × 1.5 × 1 m with Δx 0.5, wall 1 showing its levels, the
// others their nodes.
class ResultTablesFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        store.ResetResults(5, 4, 3, 2, 0.5f);
        store.Wall2MaxLoss(2, 1) = 4.5f;
        store.Wall2MaxDate(2, 1) = "12ч16д1м00г";
        store.LevelMaxLoss = {10.5f, 20.25f};
        store.LevelMaxDate = {"1ч2д3м01г", "4ч5д6м01г"};
        view.PrepareResults(ResultsGeometry{"2", "1,5", "1", 5, 4, 3, 0.5f, {}});
        for (int panel = 1; panel <= 3; ++panel) view.ByKnots(panel, store);
        view.ByLevels1(store, {"Подвал", "Гараж"});
    }

    ResultsStore store;
    ResultsView view{','};
    test::TempDir dir;
};

TEST_F(ResultTablesFiles, EachTableGoesToItsFileReplacingAnOldOne)
{
    test::writeBytes(dir.file("wall2.csv"), "old contents that must go\n");
    writeResultTablesCsv(view, dir.path());

    const std::vector<std::string>& names = resultTableFileNames();
    ASSERT_EQ(names, (std::vector<std::string>{"wall1.csv", "wall2.csv", "floor.csv"}));
    for (int panel = 1; panel <= 3; ++panel)
        EXPECT_EQ(test::readBytes(dir.file(names[static_cast<std::size_t>(panel - 1)])),
                  resultTableCsv(view.table(panel)))
            << panel;

    const std::string wall1 = test::readBytes(dir.file("wall1.csv"));
    EXPECT_NE(wall1.find("\nПодвал,1ч2д3м01г,\"10,5\"\nГараж,4ч5д6м01г,\"20,25\"\n"), std::string::npos) << wall1;
    EXPECT_EQ(wall1.size(), wall1.find("Гараж") + std::string("Гараж,4ч5д6м01г,\"20,25\"\n").size());
    // Wall 2, node (2, 1): the eighth node row, after the header.
    const std::string wall2 = test::readBytes(dir.file("wall2.csv"));
    EXPECT_NE(wall2.find("\n\"1;0,5 м\",12ч16д1м00г,\"4,5\"\n"), std::string::npos) << wall2;
    EXPECT_EQ(static_cast<int>(std::count(wall2.begin(), wall2.end(), '\n')), 1 + 5 * 3);
}

// The workbook: a worksheet per table, the values of the third column as
// numbers, the rest as the texts shown, empty cells and rows left out.
TEST_F(ResultTablesFiles, WorkbookHoldsTheTablesWithTheirValuesAsNumbers)
{
    const Workbook book = resultTablesWorkbook(view);
    ASSERT_EQ(book.Sheets.size(), 3u);
    EXPECT_EQ(book.Sheets[0].Name, "Стена 1");
    EXPECT_EQ(book.Sheets[1].Name, "Стена 2");
    EXPECT_EQ(book.Sheets[2].Name, "Пол");

    const WorkbookCells& wall1 = book.Sheets[0].Cells;
    EXPECT_EQ(wall1.size(), 3u * 3u);  // header and two levels
    for (int c = 1; c <= 3; ++c)
        EXPECT_EQ(wall1.at({1, c}), CellValue(view.table(1)[0][static_cast<std::size_t>(c - 1)])) << c;
    EXPECT_EQ(wall1.at({2, 1}), CellValue(std::string("Подвал")));
    EXPECT_EQ(wall1.at({2, 2}), CellValue(std::string("1ч2д3м01г")));
    EXPECT_EQ(wall1.at({2, 3}), CellValue(10.5));
    EXPECT_EQ(wall1.at({3, 3}), CellValue(20.25));

    const WorkbookCells& wall2 = book.Sheets[1].Cells;
    // The header, then every node's coordinates and value; of the dates
    // only the one the store holds.
    EXPECT_EQ(wall2.size(), 3u + 5u * 3u * 2u + 1u);
    EXPECT_EQ(wall2.at({9, 2}), CellValue(std::string("12ч16д1м00г")));
    EXPECT_EQ(wall2.at({9, 1}), CellValue(std::string("1;0,5 м")));
    EXPECT_EQ(wall2.at({9, 3}), CellValue(4.5));

    writeResultTablesXlsx(view, dir.path());
    const std::string bytes = test::readBytes(dir.file(ResultTablesWorkbookName));
    EXPECT_EQ(bytes.substr(0, 2), "PK");  // a zip container, as .xlsx is
}

TEST_F(ResultTablesFiles, AMissingFolderIsReportedWithTheFile)
{
    try {
        writeResultTablesCsv(view, dir.file("no such folder"));
        FAIL() << "no error";
    } catch (const IoError& e) {
        EXPECT_NE(std::string(e.what()).find("wall1.csv"), std::string::npos) << e.what();
    }
    try {
        writeResultTablesXlsx(view, dir.file("no such folder"));
        FAIL() << "no error";
    } catch (const SpreadsheetError& e) {
        EXPECT_NE(std::string(e.what()).find(ResultTablesWorkbookName), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace kellerix
