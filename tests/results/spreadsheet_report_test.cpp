#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "model/calendar.h"
#include "model/number_text.h"
#include "results/energy_balance.h"
#include "results/results_store.h"
#include "results/spreadsheet_report.h"
#include "results/workbook_model.h"

namespace kellerix {
namespace {

// One call on the application object as the report made it.
struct Call {
    std::string what;  // "visible", "workbooks", "add", "cells", "sheet", "release"
    int row = 0;
    int column = 0;
    CellValue value = std::string();
    bool flag = false;

    bool operator==(const Call& o) const
    {
        if (what != o.what || row != o.row || column != o.column || flag != o.flag) return false;
        if (value.index() != o.value.index()) return false;
        if (const auto* s = std::get_if<std::string>(&value)) return *s == std::get<std::string>(o.value);
        // Numbers are rounded to 4 decimals; a wrong rounding is off by 1e-4.
        const double a = std::get<double>(value), b = std::get<double>(o.value);
        return std::fabs(a - b) <= 1e-9 * std::fmax(1.0, std::fabs(a));
    }
};

void PrintTo(const Call& c, std::ostream* os)
{
    *os << c.what;
    if (c.what == "visible") *os << ' ' << (c.flag ? "true" : "false");
    if (c.what == "sheet") *os << ' ' << std::get<std::string>(c.value);
    if (c.what == "cells") {
        *os << ' ' << c.row << ' ' << c.column << ' ';
        if (const auto* s = std::get_if<std::string>(&c.value))
            *os << '"' << *s << '"';
        else
            *os << std::get<double>(c.value);
    }
}

Call Visible(bool v) { return {"visible", 0, 0, std::string(), v}; }
Call Workbooks() { return {"workbooks"}; }
Call Add() { return {"add"}; }
Call Cell(int r, int c, const char* text) { return {"cells", r, c, std::string(text)}; }
Call Cell(int r, int c, double number) { return {"cells", r, c, number}; }
Call Release() { return {"release"}; }

// What the application object was asked to do, and the cells of each
// workbook as a program with the same cell model would hold them. It
// outlives the object, which the report lets go of at its end.
struct Recording {
    std::vector<Call> calls;
    std::vector<WorkbookCells> books;
    bool failRelease = false;
};

class RecordingSpreadsheet : public SpreadsheetApplication, public SpreadsheetWorkbooks {
public:
    explicit RecordingSpreadsheet(Recording& r) : r_(r) {}

    void visible(bool value) override { r_.calls.push_back(Visible(value)); }
    SpreadsheetWorkbooks& workbooks() override
    {
        r_.calls.push_back(Workbooks());
        return *this;
    }
    void add() override
    {
        r_.calls.push_back(Add());
        r_.books.emplace_back();
    }
    void cells(int row, int column, const CellValue& value) override
    {
        r_.calls.push_back({"cells", row, column, value});
        if (r_.books.empty()) throw SpreadsheetError("no workbook");
        r_.books.back()[{row, column}] = value;
    }
    void addWorksheet(const std::string& name) override
    {
        r_.calls.push_back({"sheet", 0, 0, name});
        r_.books.emplace_back();  // the sheet's cells, after its workbook's
    }
    void release() override
    {
        r_.calls.push_back(Release());
        if (r_.failRelease) throw SpreadsheetError("release failed");
    }

private:
    Recording& r_;
};

// The report of a small building: a section of 3 × 2 nodes at Δx 0.3,
// wall 1 and the floor with two nodes, wall 2 with one, two levels.
class SmallReport : public ::testing::Test {
protected:
    SmallReport()
    {
        results.LevelMaxLoss = {-123.45678f, 10.5f};
        results.LevelMaxDate = {"1ч2д3м01г", "2ч2д3м01г"};
        results.FloorTotalMaxLoss = 250.25f;
        results.FloorTotalMaxDate = "6ч1д1м01г";
        slot = std::make_unique<RecordingSpreadsheet>(rec);
    }

    void start() { startReport(*slot, 2, 1, 0.3f, ','); }
    void finish()
    {
        const float temperatures[3][2] = {{2.5f, -0.123456f}, {7.00004f, 0.00004f}, {19.99996f, -3.14159f}};
        TemperatureSection section{2, 1, [&](int i, int k) { return temperatures[i][k]; }};
        finishReport(slot, section, {wall1, wall1Sum}, {wall2, wall2Sum}, {floor, floorSum}, levelNames, results, ',');
    }
    std::vector<Call> callsFrom(std::size_t first) const
    {
        return {rec.calls.begin() + static_cast<std::ptrdiff_t>(first), rec.calls.end()};
    }

    ResultTable wall1{
        {"Координата", "Дата", "Теплопотери"}, {"0;0 м", "12ч16д1м00г", "-12,5"}, {"0;0,3 м", "0ч15д2м00г", "3,1416"}};
    ResultTable wall2{{"Координата", "Дата", "Теплопотери"}, {"0;0 м", "3ч1д1м01г", "7"}};
    ResultTable floor{
        {"Координата", "Дата", "Теплопотери"}, {"0;0 м", "4ч1д1м01г", "1E-5"}, {"0,3;0 м", "5ч1д1м01г", "-0,5"}};
    std::string wall1Sum = "1,75", wall2Sum = "0", floorSum = "-0,0001";
    std::vector<std::string> levelNames{"Подвал", ""};
    ResultsStore results;
    Recording rec;
    std::unique_ptr<SpreadsheetApplication> slot;
};

TEST_F(SmallReport, StartHidesTheProgramAndLabelsTheSection)
{
    start();
    // i·0.3f is 0.6000000238… for i = 2: the labels show it rounded to 2 decimals.
    const std::vector<Call> expected{Visible(false),    Workbooks(),         Add(),
                                     Cell(2, 1, "0 м"), Cell(3, 1, "0,3 м"), Cell(4, 1, "0,6 м"),
                                     Cell(1, 2, "0 м"), Cell(1, 3, "0,3 м")};
    EXPECT_EQ(rec.calls, expected);
}

// A graded grid labels the section with its own node coordinates.
TEST_F(SmallReport, GradedGridLabelsTheSectionWithItsCoordinates)
{
    startReport(*slot, 2, 1, 0.5f, ',', {0.0, 0.114, 0.2684}, {0.0, 0.456});
    const std::vector<Call> expected{Visible(false),    Workbooks(),          Add(),
                                     Cell(2, 1, "0 м"), Cell(3, 1, "0,11 м"), Cell(4, 1, "0,27 м"),
                                     Cell(1, 2, "0 м"), Cell(1, 3, "0,46 м")};
    EXPECT_EQ(rec.calls, expected);
}

TEST_F(SmallReport, FinishWritesSectionThenResultsInOrder)
{
    start();
    const std::size_t started = rec.calls.size();
    finish();

    const std::vector<Call> expected{
        Visible(true),
        // Section, depth outer: rounded to 4 decimals (-0.123456 → -0.1235,
        // 7.00004 → 7, 0.00004 → 0, 19.99996 → 20, -3.14159 → -3.1416).
        Cell(2, 2, 2.5), Cell(2, 3, -0.1235), Cell(3, 2, 7.0), Cell(3, 3, 0.0), Cell(4, 2, 20.0), Cell(4, 3, -3.1416),
        Workbooks(), Add(),
        // Wall 1: two nodes, the sum two rows below the last, then the levels (name, loss, date).
        Cell(1, 1, "0;0 м"), Cell(1, 2, "12ч16д1м00г"), Cell(1, 3, -12.5), Cell(2, 1, "0;0,3 м"),
        Cell(2, 2, "0ч15д2м00г"), Cell(2, 3, 3.1416), Cell(4, 1, "сумма пиковых теплопотерь по узлам"),
        Cell(4, 3, 1.75), Cell(5, 1, "Подвал"), Cell(5, 3, -123.4568), Cell(5, 2, "1ч2д3м01г"), Cell(6, 1, ""),
        Cell(6, 3, 10.5), Cell(6, 2, "2ч2д3м01г"),
        // Wall 2 in columns 5–7.
        Cell(1, 5, "0;0 м"), Cell(1, 6, "3ч1д1м01г"), Cell(1, 7, 7.0), Cell(3, 5, "сумма пиковых теплопотерь по узлам"),
        Cell(3, 7, 0.0),
        // Floor in columns 9–11, its total below the sum (name, loss, date).
        Cell(1, 9, "0;0 м"), Cell(1, 10, "4ч1д1м01г"), Cell(1, 11, 1e-5), Cell(2, 9, "0,3;0 м"),
        Cell(2, 10, "5ч1д1м01г"), Cell(2, 11, -0.5), Cell(4, 9, "сумма пиковых теплопотерь по узлам"),
        Cell(4, 11, -0.0001), Cell(5, 9, "Пол"), Cell(5, 11, 250.25), Cell(5, 10, "6ч1д1м01г"), Release()};
    EXPECT_EQ(callsFrom(started), expected);
    EXPECT_EQ(slot, nullptr);
}

// Further worksheets come after the results, each named and filled, and
// then the program is let go of.
TEST_F(SmallReport, MoreSheetsFollowTheResults)
{
    start();
    const float temperatures[3][2] = {};
    TemperatureSection section{2, 1, [&](int i, int k) { return temperatures[i][k]; }};
    const std::vector<ReportSheet> more{{"Энергия", {{{1, 1}, std::string("Месяц")}, {{2, 2}, 4.8}}},
                                        {"Другой", {{{3, 1}, -1.0}}}};
    finishReport(slot, section, {wall1, wall1Sum}, {wall2, wall2Sum}, {floor, floorSum}, levelNames, results, ',',
                 nullptr, more);
    const std::vector<Call> tail(rec.calls.end() - 7, rec.calls.end());
    const std::vector<Call> expected{Cell(5, 10, "6ч1д1м01г"),
                                     {"sheet", 0, 0, std::string("Энергия")},
                                     Cell(1, 1, "Месяц"),
                                     Cell(2, 2, 4.8),
                                     {"sheet", 0, 0, std::string("Другой")},
                                     Cell(3, 1, -1.0),
                                     Release()};
    EXPECT_EQ(tail, expected);
    ASSERT_EQ(rec.books.size(), 4u);
    EXPECT_EQ(rec.books[2], more[0].Cells);
}

// The energy worksheet: a header of titles with their units, a row per
// month and the totals, numbers rounded to 4 decimals.
TEST(EnergyReportSheet, HeaderMonthsAndTotals)
{
    // Daily steps ending at midnight: the first two in January, the third
    // in February.
    LevelLossHistory h;
    h.reset(1);
    h.StepSeconds = 86400;
    h.StepDate = {encodeDate(1902, 1, 31), encodeDate(1902, 2, 1), encodeDate(1902, 2, 2)};
    h.LevelLoss[0] = {100.00001f, 200.00002f, 300.00003f};
    h.FloorTotal = {10, 10, 10};
    h.Wall1Total = {40, 40, 40};
    h.Wall2Total = {50, 50, 50};
    const ReportSheet sheet = energyReportSheet(energyBalance(h), {""});
    EXPECT_EQ(sheet.Name, "Энергия");
    const WorkbookCells& c = sheet.Cells;
    EXPECT_EQ(c.size(), 12u * 4);
    const auto text = [&](int r, int col) { return std::get<std::string>(c.at({r, col})); };
    const auto number = [&](int r, int col) { return std::get<double>(c.at({r, col})); };
    EXPECT_EQ(text(1, 1), "Месяц");
    EXPECT_EQ(text(1, 2), "Уровень 1, кВт·ч");
    EXPECT_EQ(text(1, 3), "Пол, кВт·ч");
    EXPECT_EQ(text(1, 6), "Пол (ограждение), кВт·ч");
    EXPECT_EQ(text(1, 7), "Уровень 1, Вт");
    EXPECT_EQ(text(1, 12), "Часы");
    EXPECT_EQ(text(2, 1), "январь 02г (30–31)");  // the two days of January the steps cover
    EXPECT_DOUBLE_EQ(number(2, 2), 7.2);  // 100 W and 200 W for a day each, rounded to 4 decimals
    EXPECT_DOUBLE_EQ(number(2, 7), 150.0);
    EXPECT_DOUBLE_EQ(number(2, 12), 48.0);
    EXPECT_EQ(text(3, 1), "февраль 02г (1)");  // its first day
    EXPECT_EQ(text(4, 1), "Итого");
    EXPECT_DOUBLE_EQ(number(4, 2), 14.4);
    EXPECT_DOUBLE_EQ(number(4, 4), 2.88);  // wall 1: 40 W for three days
}

TEST_F(SmallReport, WorkbooksReceiveTheirCells)
{
    start();
    finish();
    ASSERT_EQ(rec.books.size(), 2u);
    const WorkbookCells& section = rec.books[0];
    EXPECT_EQ(section.count({1, 1}), 0u);
    EXPECT_EQ(section.size(), 3u + 2u + 6u);
    const WorkbookCells& results = rec.books[1];
    for (int row = 1; row <= 6; ++row) {
        EXPECT_EQ(results.count({row, 4}), 0u) << "row " << row;
        EXPECT_EQ(results.count({row, 8}), 0u) << "row " << row;
    }
    EXPECT_EQ(results.count({3, 1}), 0u);  // row N1 + 1 stays empty
    EXPECT_EQ(results.count({4, 2}), 0u);  // the sum row has no date
    EXPECT_EQ(results.count({2, 5}), 0u);  // row N2 + 1
    EXPECT_EQ(results.count({3, 9}), 0u);  // row N3 + 1
}

// A text of the results window that is not a number stops the report at
// that cell; the reference is kept.
TEST_F(SmallReport, BadNumberTextStopsTheReport)
{
    struct Case {
        const char* name;
        std::string* text;
        const char* bad;
        Call lastWritten;
    } cases[] = {
        {"wall 2 node value", &wall2[1][2], "7.5", Cell(1, 6, "3ч1д1м01г")},
        {"floor sum", &floorSum, "Пол", Cell(4, 9, "сумма пиковых теплопотерь по узлам")},
        {"wall 1 sum", &wall1Sum, "1,7,5", Cell(4, 1, "сумма пиковых теплопотерь по узлам")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rec = Recording();
        slot = std::make_unique<RecordingSpreadsheet>(rec);
        const SpreadsheetApplication* held = slot.get();
        const std::string good = *c.text;
        *c.text = c.bad;
        start();
        try {
            finish();
            ADD_FAILURE() << "no error";
        } catch (const ConversionError& e) {
            EXPECT_EQ(std::string(e.what()), "'" + std::string(c.bad) + "' is not a valid floating point value");
        }
        *c.text = good;
        ASSERT_FALSE(rec.calls.empty());
        EXPECT_EQ(rec.calls.back(), c.lastWritten);
        EXPECT_EQ(slot.get(), held);
    }
}

TEST_F(SmallReport, FailedReleaseStillDropsTheReference)
{
    start();
    rec.failRelease = true;
    EXPECT_THROW(finish(), SpreadsheetError);
    EXPECT_EQ(slot, nullptr);
}

TEST_F(SmallReport, NothingHappensWithoutAStartedReport)
{
    slot.reset();
    finish();  // must neither throw nor touch anything
    EXPECT_EQ(slot, nullptr);
}

// The default geometry: Depth 16, Width 6, Δx 0.5 give DepthKnots 33 and
// WidthKnots 13; the building 12 × 6 × 4 m gives 25 × 13 × 9 nodes, so
// N1 = 325, N2 = 225, N3 = 117; four levels.
class DefaultGeometryReport : public ::testing::Test {
protected:
    static ResultTable table(int nodes, const char* tag)
    {
        ResultTable t{{"Координата", "Дата", "Теплопотери"}};
        for (int r = 1; r <= nodes; ++r)
            t.push_back({std::string(tag) + std::to_string(r), "0ч1д1м01г", std::to_string(r) + ",5"});
        return t;
    }

    void SetUp() override
    {
        grid.DepthKnots = 33;
        grid.LengthKnots = 14;
        grid.WidthKnots = 13;
        grid.HouseDepthKnots = 25;
        grid.HouseLengthKnots = 13;
        grid.HouseWidthKnots = 9;
        field = Field3D(grid);
        // A value that tells the node: 1000·length + depth + width/100.
        for (int i = 0; i <= grid.DepthKnots; ++i)
            for (int j = 0; j <= grid.LengthKnots; ++j)
                for (int k = 0; k <= grid.WidthKnots; ++k)
                    field(i, j, k) = static_cast<float>(1000 * j + i) + static_cast<float>(k) / 100.0f;

        results.ResetResults(grid.HouseDepthKnots, grid.HouseLengthKnots, grid.HouseWidthKnots, 4, 0.5f);
        std::unique_ptr<SpreadsheetApplication> slot = std::make_unique<RecordingSpreadsheet>(rec);
        startReport(*slot, grid.DepthKnots, grid.WidthKnots, 0.5f, ',');
        const ResultTable w1 = table(325, "a"), w2 = table(225, "b"), fl = table(117, "c");
        const std::string sum = "1";
        finishReport(slot, finalFieldSection(field, grid), {w1, sum}, {w2, sum}, {fl, sum},
                     {"Подвал", "1 этаж", "2 этаж", "3 этаж"}, results, ',');
    }

    static bool isText(const WorkbookCells& book, int row, int column)
    {
        auto it = book.find({row, column});
        return it != book.end() && std::holds_alternative<std::string>(it->second);
    }
    static bool isNumber(const WorkbookCells& book, int row, int column)
    {
        auto it = book.find({row, column});
        return it != book.end() && std::holds_alternative<double>(it->second);
    }

    GridCounts grid;
    Field3D field;
    ResultsStore results;
    Recording rec;
};

TEST_F(DefaultGeometryReport, SectionCoversTheBlockAtTheMiddleLength)
{
    ASSERT_EQ(rec.books.size(), 2u);
    const WorkbookCells& s = rec.books[0];
    EXPECT_EQ(s.size(), 34u + 14u + 34u * 14u);
    EXPECT_EQ(s.count({1, 1}), 0u);
    EXPECT_EQ(std::get<std::string>(s.at({2, 1})), "0 м");
    EXPECT_EQ(std::get<std::string>(s.at({35, 1})), "16,5 м");  // A35: depth index 33
    EXPECT_EQ(std::get<std::string>(s.at({1, 15})), "6,5 м");   // O1: width index 13
    for (int row = 2; row <= 35; ++row)
        for (int column = 2; column <= 15; ++column) {
            ASSERT_TRUE(isNumber(s, row, column)) << row << ' ' << column;
            // Length index 13 div 2 = 6.
            const double expected = 6000 + (row - 2) + (column - 2) / 100.0;
            EXPECT_NEAR(std::get<double>(s.at({row, column})), expected, 1e-3) << row << ' ' << column;
        }
}

TEST_F(DefaultGeometryReport, ResultRowsSitWhereTheBlocksEnd)
{
    const WorkbookCells& b = rec.books[1];
    struct Expect {
        int row, column;
        char kind;  // 't' text, 'n' number, '-' empty
    } cells[] = {
        {325, 1, 't'}, {325, 3, 'n'},  {326, 1, '-'},  {326, 3, '-'},  // last wall-1 node, empty row
        {327, 1, 't'}, {327, 2, '-'},  {327, 3, 'n'},                  // wall-1 sum
        {328, 1, 't'}, {328, 2, 't'},  {328, 3, 'n'},  {331, 1, 't'},  {331, 3, 'n'},  {332, 1, '-'},  // levels
        {225, 5, 't'}, {226, 5, '-'},  {227, 5, 't'},  {227, 6, '-'},  {227, 7, 'n'},  {228, 5, '-'},  // wall 2
        {117, 9, 't'}, {118, 9, '-'},  {119, 9, 't'},  {119, 10, '-'}, {119, 11, 'n'},                 // floor
        {120, 9, 't'}, {120, 10, 't'}, {120, 11, 'n'}, {121, 9, '-'},                                  // floor total
    };
    for (const Expect& e : cells) {
        SCOPED_TRACE(std::to_string(e.row) + ", " + std::to_string(e.column));
        if (e.kind == 't') {
            EXPECT_TRUE(isText(b, e.row, e.column));
        } else if (e.kind == 'n') {
            EXPECT_TRUE(isNumber(b, e.row, e.column));
        } else {
            EXPECT_EQ(b.count({e.row, e.column}), 0u);
        }
    }
    EXPECT_EQ(std::get<std::string>(b.at({325, 1})), "a325");
    EXPECT_EQ(std::get<double>(b.at({325, 3})), 325.5);
    EXPECT_EQ(std::get<std::string>(b.at({331, 1})), "3 этаж");
    EXPECT_EQ(std::get<double>(b.at({328, 3})), -9000.0);  // the level start value
    EXPECT_EQ(std::get<std::string>(b.at({120, 9})), "Пол");
    EXPECT_EQ(std::get<double>(b.at({120, 11})), -5000.0);  // the floor total start value
    for (const auto& [at, value] : b) {
        EXPECT_NE(at.second, 4);
        EXPECT_NE(at.second, 8);
        EXPECT_LE(at.second, 11);
    }
    // 3 cells per node and level, 2 per sum row, 3 for the floor total.
    EXPECT_EQ(b.size(), 3u * (325 + 225 + 117 + 4) + 2u * 3 + 3u);
}

}  // namespace
}  // namespace kellerix
