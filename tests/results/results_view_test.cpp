#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "model/number_text.h"
#include "results/results_store.h"
#include "results/results_view.h"
#include "support/peak_pattern.h"

namespace kellerix {
namespace {

// The building of the initial parameters: 12 × 6 × 4 m with Δx 0.5 m, so
// 25 node rows, 13 nodes along the length and 9 along the width.
ResultsGeometry defaultGeometry()
{
    ResultsGeometry g;
    g.HouseDepth = "12";
    g.HouseLength = "6";
    g.HouseWidth = "4";
    g.HouseDepthKnots = 25;
    g.HouseLengthKnots = 13;
    g.HouseWidthKnots = 9;
    g.DimensionStep = 0.5f;
    return g;
}

using test::expectedSum;
using test::nodeValue;

class ResultsViewTest : public ::testing::Test {
protected:
    void SetUp() override { prepare(defaultGeometry()); }

    void prepare(const ResultsGeometry& g)
    {
        geometry = g;
        store.ResetResults(g.HouseDepthKnots, g.HouseLengthKnots, g.HouseWidthKnots, 4, g.DimensionStep);
        for (int i = 0; i < g.HouseDepthKnots; ++i)
            for (int j = 0; j < g.HouseLengthKnots; ++j) store.Wall1MaxLoss(i, j) = nodeValue(i, j);
        for (int i = 0; i < g.HouseDepthKnots; ++i)
            for (int k = 0; k < g.HouseWidthKnots; ++k) store.Wall2MaxLoss(i, k) = nodeValue(i, k);
        // The floor is stored [width][length] but shown length first.
        for (int k = 0; k < g.HouseWidthKnots; ++k)
            for (int j = 0; j < g.HouseLengthKnots; ++j) store.FloorMaxLoss(k, j) = nodeValue(j, k);
        view.PrepareResults(g);
    }

    // The run's closing sequence up to the report.
    void closingSequence()
    {
        for (int panel = 1; panel <= 3; ++panel) view.ByKnots(panel, store);
        for (int panel = 1; panel <= 3; ++panel) view.Sum(panel);
    }

    double sumValue(int panel) const { return static_cast<double>(parseReal(view.sumText(panel), ',')); }

    ResultsGeometry geometry;
    ResultsStore store;
    ResultsView view{','};
};

TEST(ResultsViewStart, FifteenEmptyRowsAndZeroRanges)
{
    const ResultsView view(',');
    for (int panel = 1; panel <= 3; ++panel) {
        EXPECT_EQ(view.table(panel).size(), 15u);
        EXPECT_EQ(view.table(panel)[0], (ResultsView::Row{}));
        for (RangeEdit e : {FirstFrom, FirstTo, SecondFrom, SecondTo}) EXPECT_EQ(view.rangeText(panel, e), "0");
        EXPECT_EQ(view.sumText(panel), "");
        EXPECT_EQ(view.view(panel), PanelView::Empty);
    }
    EXPECT_THROW(view.table(0), std::out_of_range);
    EXPECT_THROW(view.table(4), std::out_of_range);
}

TEST_F(ResultsViewTest, PrepareSetsLabelsToEditsHeadersAndRowCounts)
{
    // Row counts: nodes of the enclosure plus the header.
    EXPECT_EQ(view.table(1).size(), 25u * 13u + 1u);
    EXPECT_EQ(view.table(2).size(), 25u * 9u + 1u);
    EXPECT_EQ(view.table(3).size(), 9u * 13u + 1u);
    EXPECT_EQ(view.label(1), "12 на 6 м.");
    EXPECT_EQ(view.label(2), "12 на 4 м.");
    EXPECT_EQ(view.label(3), "6 на 4 м.");
    // The far end of each direction: (count − 1) · Δx.
    EXPECT_EQ(view.rangeText(1, FirstTo), "12");
    EXPECT_EQ(view.rangeText(1, SecondTo), "6");
    EXPECT_EQ(view.rangeText(2, FirstTo), "12");
    EXPECT_EQ(view.rangeText(2, SecondTo), "4");
    EXPECT_EQ(view.rangeText(3, FirstTo), "6");
    EXPECT_EQ(view.rangeText(3, SecondTo), "4");
    for (int panel = 1; panel <= 3; ++panel)
        EXPECT_EQ(view.table(panel)[0], (ResultsView::Row{"Координата", "Дата", "Теплопотери"}));
}

TEST_F(ResultsViewTest, LabelsKeepTheTextsAsTyped)
{
    ResultsGeometry g = defaultGeometry();
    g.HouseDepth = "5,20";
    g.HouseLength = " 6";
    view.PrepareResults(g);
    EXPECT_EQ(view.label(1), "5,20 на  6 м.");
    EXPECT_EQ(view.label(3), " 6 на 4 м.");
}

TEST_F(ResultsViewTest, ToEditsAreRoundedToTwoDecimals)
{
    // 0.3 as a float is 0.300000011920929; 14 · that is 4.2000001668930054.
    ResultsGeometry g = defaultGeometry();
    g.DimensionStep = 0.3f;
    g.HouseDepthKnots = 15;
    view.PrepareResults(g);
    EXPECT_EQ(view.rangeText(1, FirstTo), "4,2");
    EXPECT_EQ(view.rangeText(1, SecondTo), "3,6");
}

TEST_F(ResultsViewTest, PrepareKeepsFromEditsAndTheCellsBelowTheHeader)
{
    closingSequence();
    view.setRangeText(1, FirstFrom, "1,5");
    view.setRangeText(3, SecondFrom, "abc");
    const ResultsView::Row row5 = view.table(2)[5];
    ResultsGeometry smaller = defaultGeometry();
    smaller.HouseDepthKnots = 5;
    view.PrepareResults(smaller);
    EXPECT_EQ(view.rangeText(1, FirstFrom), "1,5");
    EXPECT_EQ(view.rangeText(3, SecondFrom), "abc");
    EXPECT_EQ(view.rangeText(1, FirstTo), "2");
    EXPECT_EQ(view.table(1).size(), 5u * 13u + 1u);
    EXPECT_EQ(view.table(2)[5], row5);
}

TEST_F(ResultsViewTest, NodeRowsOfTheWalls)
{
    store.Wall1MaxLoss(2, 1) = 12.34567f;  // 12.3456697... rounds to 12.3457
    store.Wall1MaxDate(2, 1) = "12ч16д1м00г";
    view.ByKnots(1, store);
    // Node (2, 1): row 2 · 13 + 1 + 1, coordinates 2 · 0.5 and 1 · 0.5.
    EXPECT_EQ(view.table(1)[28], (ResultsView::Row{"1;0,5 м", "12ч16д1м00г", "12,3457"}));
    EXPECT_EQ(view.table(1)[1], (ResultsView::Row{"0;0 м", "", "0"}));
    EXPECT_EQ(view.table(1)[325], (ResultsView::Row{"12;6 м", "", "48"}));  // node (24, 12): 24 + 2·12

    store.Wall2MaxLoss(3, 8) = -300.0f;  // a start value is shown as it is
    view.ByKnots(2, store);
    // Node (3, 8): row 3 · 9 + 8 + 1.
    EXPECT_EQ(view.table(2)[36], (ResultsView::Row{"1,5;4 м", "", "-300"}));
    EXPECT_EQ(view.table(2).size(), 226u);
    EXPECT_EQ(view.view(2), PanelView::Nodes);
}

TEST_F(ResultsViewTest, FloorWalksLengthFirst)
{
    store.FloorMaxLoss(1, 2) = 7.25f;  // width 1, length 2
    store.FloorMaxDate(1, 2) = "0ч15д2м00г";
    view.ByKnots(3, store);
    // Length 2, width 1: row 2 · 9 + 1 + 1.
    EXPECT_EQ(view.table(3)[20], (ResultsView::Row{"1;0,5 м", "0ч15д2м00г", "7,25"}));
    // Length 1, width 2 is the other node: row 1 · 9 + 2 + 1, value 1 + 2·2.
    EXPECT_EQ(view.table(3)[12], (ResultsView::Row{"0,5;1 м", "", "5"}));
}

TEST_F(ResultsViewTest, NodesOfAnotherBuildingAreRefused)
{
    store.ResetResults(3, 3, 3, 1, 0.5f);
    EXPECT_THROW(view.ByKnots(1, store), ResultsViewError);
    EXPECT_EQ(view.view(1), PanelView::Empty);
}

TEST_F(ResultsViewTest, ClosingSequenceSumsTheWholeEnclosures)
{
    closingSequence();
    EXPECT_EQ(sumValue(1), expectedSum(0, 24, 0, 12));
    EXPECT_EQ(sumValue(2), expectedSum(0, 24, 0, 8));
    EXPECT_EQ(sumValue(3), expectedSum(0, 12, 0, 8));
}

TEST_F(ResultsViewTest, SumOfTheTableTexts)
{
    // Peaks that need rounding: the sum works on the 4-decimal texts.
    for (int i = 0; i < 25; ++i)
        for (int j = 0; j < 13; ++j) store.Wall1MaxLoss(i, j) = static_cast<float>(i * 13 + j) / 3.0f + 0.00004f;
    closingSequence();
    // The same sum, formed here from the texts in column 2.
    const auto& rows = view.table(1);
    auto q = [&](int a, int b) { return parseReal(rows[static_cast<std::size_t>(a * 13 + b + 1)][2], ','); };
    float expected = 0;
    for (int a = 0; a < 24; ++a)
        for (int b = 0; b < 12; ++b) {
            const Ext cell = (q(a, b) + q(a, b + 1) + q(a + 1, b) + q(a + 1, b + 1)) / 4.0L * 0.5L * 0.5L;
            expected = static_cast<float>(Ext(expected) + Ext(static_cast<float>(cell)));
        }
    EXPECT_EQ(view.sumText(1), formatGeneral(roundTo(expected, -4), ','));
    // And it is not the sum of the stored values: a peak such as 1/3 + 0.00004 is
    // read back as 0.3334.
    EXPECT_EQ(rows[2][2], "0,3334");
}

struct RangeCase {
    int panel;
    const char *firstFrom, *firstTo, *secondFrom, *secondTo;
    int a0, a1, b0, b1;  // the cells expected in the sum
};

class ResultsViewRangeTest : public ResultsViewTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(ResultsViewRangeTest, SumOverTheRange)
{
    const RangeCase& c = GetParam();
    closingSequence();
    view.setRangeText(c.panel, FirstFrom, c.firstFrom);
    view.setRangeText(c.panel, FirstTo, c.firstTo);
    view.setRangeText(c.panel, SecondFrom, c.secondFrom);
    view.setRangeText(c.panel, SecondTo, c.secondTo);
    view.Sum(c.panel);
    EXPECT_EQ(sumValue(c.panel), expectedSum(c.a0, c.a1, c.b0, c.b1)) << view.sumText(c.panel);
}

// Node counts: wall 1 25 × 13, wall 2 25 × 9, floor 13 × 9 (length × width).
INSTANTIATE_TEST_SUITE_P(
    Ranges, ResultsViewRangeTest,
    ::testing::Values(
        //        panel  first from/to      second from/to   cells a0 a1 b0 b1
        RangeCase{1, "1", "2,5", "0,5", "3", 2, 5, 1, 6}, RangeCase{2, "0", "12", "1", "4", 0, 24, 2, 8},
        RangeCase{3, "0,5", "6", "0", "1", 1, 12, 0, 2},           // length first on the floor
        RangeCase{1, "0,25", "1,25", "0,75", "1,75", 0, 2, 2, 4},  // halves of a node round to even
        RangeCase{1, "-3", "100", "-1", "1E3", 0, 24, 0, 12},      // clipped to the wall
        RangeCase{1, "0", "12", "5", "9", 0, 24, 10, 12},          // second range past the length: no next row
        RangeCase{2, "11", "30", "3,5", "3,5", 22, 24, 7, 7},      // equal ends: no cells
        RangeCase{3, "4", "2", "0", "4", 8, 4, 0, 8}               // "to" before "from": no cells
        ));

// An end beyond the enclosure is clipped to its edge node, and its field
// then shows that edge; ends within it keep the text typed, also where
// they lie between nodes.
struct ClippedCase {
    int panel;
    std::array<const char*, 4> typed;  // first from/to, second from/to
    std::array<const char*, 4> shown;
};

class ResultsViewClippedTest : public ResultsViewTest, public ::testing::WithParamInterface<ClippedCase> {};

TEST_P(ResultsViewClippedTest, ClippedEndsShowTheEdge)
{
    const ClippedCase& c = GetParam();
    closingSequence();
    for (RangeEdit e : {FirstFrom, FirstTo, SecondFrom, SecondTo}) view.setRangeText(c.panel, e, c.typed[e]);
    view.Sum(c.panel);
    for (RangeEdit e : {FirstFrom, FirstTo, SecondFrom, SecondTo})
        EXPECT_EQ(view.rangeText(c.panel, e), c.shown[e]) << "edit " << e;
}

// Wall 1 is 12 × 6 m, wall 2 12 × 4 m, the floor 6 × 4 m.
INSTANTIATE_TEST_SUITE_P(Ranges, ResultsViewClippedTest,
                         ::testing::Values(ClippedCase{1, {"-3", "100", "-1", "1E3"}, {"0", "12", "0", "6"}},
                                           ClippedCase{2, {"0,3", "12,2", "1", "4,4"}, {"0,3", "12", "1", "4"}},
                                           ClippedCase{3, {"1,26", "5", "-0,01", "2"}, {"1,26", "5", "0", "2"}},
                                           ClippedCase{3, {"7", "8", "5", "4"}, {"6", "6", "4", "4"}}));

TEST_F(ResultsViewTest, AFailedSumKeepsTheRangeTexts)
{
    closingSequence();
    view.setRangeText(1, FirstFrom, "-3");
    view.setRangeText(1, SecondTo, "x");
    EXPECT_THROW(view.Sum(1), ConversionError);
    EXPECT_EQ(view.rangeText(1, FirstFrom), "-3");
}

TEST_F(ResultsViewTest, EqualEndsGiveZero)
{
    closingSequence();
    view.setRangeText(2, FirstFrom, "3");
    view.setRangeText(2, FirstTo, "3");
    view.Sum(2);
    EXPECT_EQ(view.sumText(2), "0");
}

TEST_F(ResultsViewTest, BadRangeTextStopsTheSumAndKeepsTheField)
{
    closingSequence();
    const std::string before = view.sumText(1);
    ASSERT_FALSE(before.empty());
    const char* bad[] = {"abc", "", "1.5", "1,5,"};
    for (const char* text : bad) {
        view.setRangeText(1, SecondTo, text);
        try {
            view.Sum(1);
            ADD_FAILURE() << "no error for '" << text << "'";
        } catch (const ConversionError& e) {
            EXPECT_EQ(std::string(e.what()), "'" + std::string(text) + "' is not a valid floating point value");
        }
        EXPECT_EQ(view.sumText(1), before);
    }
}

TEST_F(ResultsViewTest, EmptyNodeCellStopsTheSum)
{
    // Panel 2 still shows the nodes of the previous, shallower building
    // when a new run has made its table longer.
    ResultsGeometry shallow = defaultGeometry();
    shallow.HouseDepthKnots = 3;
    prepare(shallow);
    closingSequence();
    const std::string before = view.sumText(2);
    view.PrepareResults(defaultGeometry());
    try {
        view.Sum(2);
        ADD_FAILURE() << "an empty cell was read as a number";
    } catch (const ConversionError& e) {
        EXPECT_EQ(std::string(e.what()), "'' is not a valid floating point value");
    }
    EXPECT_EQ(view.sumText(2), before);
}

TEST_F(ResultsViewTest, LevelViewOfPanel1)
{
    store.LevelMaxLoss = {1234.56789f, -9000.0f, 3.0f, 0.5f};
    store.LevelMaxDate = {"3ч1д2м02г", "", "4ч1д2м02г", "5ч1д2м02г"};
    closingSequence();
    view.ByLevels1(store, {"Подвал", "", "Гараж"});  // the level table lost a name and a row
    const auto& rows = view.table(1);
    EXPECT_EQ(rows.size(), 326u);
    EXPECT_EQ(rows[1], (ResultsView::Row{"Подвал", "3ч1д2м02г", "1234,5679"}));
    EXPECT_EQ(rows[2], (ResultsView::Row{"", "", "-9000"}));
    EXPECT_EQ(rows[3], (ResultsView::Row{"Гараж", "4ч1д2м02г", "3"}));
    EXPECT_EQ(rows[4], (ResultsView::Row{"", "5ч1д2м02г", "0,5"}));
    for (std::size_t r = 5; r < rows.size(); ++r) EXPECT_EQ(rows[r], ResultsView::Row{}) << "row " << r;
    EXPECT_EQ(view.view(1), PanelView::Levels);
}

TEST_F(ResultsViewTest, LevelViewsDisableTheSumAndNodesEnableIt)
{
    closingSequence();
    const std::string sum1 = view.sumText(1), sum3 = view.sumText(3);
    store.FloorTotalMaxLoss = 98.76543f;  // 98.7654266... rounds to 98.7654
    store.FloorTotalMaxDate = "0ч2д3м02г";

    view.ByLevels1(store, {"a", "b", "c", "d"});
    view.ByLevels3(store);
    EXPECT_FALSE(view.sumEnabled(1));
    EXPECT_TRUE(view.sumEnabled(2));
    EXPECT_FALSE(view.sumEnabled(3));
    EXPECT_EQ(view.table(3)[1], (ResultsView::Row{"Пол", "0ч2д3м02г", "98,7654"}));
    EXPECT_EQ(view.table(3)[2], ResultsView::Row{});
    EXPECT_EQ(view.table(3).size(), 118u);
    // A sum cannot read level totals as nodes.
    EXPECT_THROW(view.Sum(1), ResultsViewError);
    EXPECT_THROW(view.Sum(3), ResultsViewError);
    EXPECT_EQ(view.sumText(1), sum1);
    EXPECT_EQ(view.sumText(3), sum3);

    view.ByKnots(1, store);
    view.ByKnots(3, store);
    EXPECT_TRUE(view.sumEnabled(1));
    EXPECT_TRUE(view.sumEnabled(3));
    EXPECT_EQ(view.table(1)[28][0], "1;0,5 м");
    EXPECT_EQ(view.table(3)[1], (ResultsView::Row{"0;0 м", "", "0"}));
    view.Sum(1);
    EXPECT_EQ(view.sumText(1), sum1);
}

TEST(ResultsViewLevels, ManyLevelsInATinyBuildingAllGetARow)
{
    ResultsGeometry g{"1", "0,5", "0,5", 3, 2, 2, 0.5f};  // 3 · 2 + 1 = 7 rows
    ResultsStore store;
    store.ResetResults(3, 2, 2, 8, 0.5f);
    ResultsView view(',');
    view.PrepareResults(g);
    ASSERT_EQ(view.table(1).size(), 7u);
    view.ByLevels1(store, {});
    ASSERT_EQ(view.table(1).size(), 9u);
    EXPECT_EQ(view.table(1)[8][2], "-9000");
}

TEST(ResultsViewSeparator, PointSeparator)
{
    ResultsGeometry g{"1,5", "1", "1", 4, 3, 3, 0.5f};
    ResultsStore store;
    store.ResetResults(4, 3, 3, 1, 0.5f);
    store.Wall1MaxLoss(3, 1) = 2.5f;
    ResultsView view('.');
    view.PrepareResults(g);
    view.ByKnots(1, store);
    EXPECT_EQ(view.rangeText(1, FirstTo), "1.5");
    EXPECT_EQ(view.table(1)[3 * 3 + 1 + 1], (ResultsView::Row{"1.5;0.5 м", "", "2.5"}));
    view.setRangeText(1, FirstTo, "1,5");  // a comma is no number with a point separator
    EXPECT_THROW(view.Sum(1), ConversionError);
}

}  // namespace
}  // namespace kellerix
