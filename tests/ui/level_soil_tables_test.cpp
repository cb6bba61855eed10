// The level table that follows the number of levels, the depth of the
// building from the level heights, and the soil table's conversion.
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "pages/level_rows.h"
#include "support/sample_parameters.h"
#include "ui_test_support.h"

namespace kellerix::test {
namespace {

// The tests drive the level table and the soil table through the window's own widgets and compare
// what the grids show with the record that parameters() returns. LevelTable gives its form four
// levels of height 3 and looks up the count field and the grid; the later fixtures derive from it
// and so start from the same four rows. A text set in a cell or in the count reaches the record at
// once, while a soil text becomes a number when the table is left. Refusals arrive as entries in
// answerer_.Boxes. LevelRowsMemory tests the row memory alone, without a window.
class LevelTable : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        form_ = makeForm();
        CalculationParameters p = smallCalculation(2);
        setLevels(p, 4, "3", "18");
        form_->setParameters(p);
        count_ = control<QLineEdit>(*form_, "TempInsideNumberEdit");
        grid_ = control<QTableWidget>(*form_, "TempInsideGrid");
    }
    std::unique_ptr<TMainForm> form_;
    // Both pointers refer to widgets inside form_ and are valid only as long as that form lives.
    QLineEdit* count_ = nullptr;
    QTableWidget* grid_ = nullptr;
};

TEST_F(LevelTable, FollowsTheCountAndBringsRemovedRowsBack)
{
    EXPECT_EQ(grid_->rowCount(), 4);
    grid_->item(3, 0)->setText(q("Насосная"));
    // Column 13 is December and lands in Temp[12]: month m sits in column m + 1 and in Temp[m].
    grid_->item(3, 13)->setText(q("12"));
    EXPECT_EQ(form_->parameters().Levels[3].Temp[12], "12");

    count_->setText(q("2"));
    EXPECT_EQ(grid_->rowCount(), 2);
    EXPECT_EQ(form_->parameters().Levels.size(), 2u);
    EXPECT_EQ(form_->parameters().TemperatureLevelsCount, "2");

    // Going from 2 to 5 rows passes the two removed positions, which come back with their texts,
    // and adds a fifth that starts blank.
    count_->setText(q("5"));
    ASSERT_EQ(grid_->rowCount(), 5);
    EXPECT_EQ(grid_->item(3, 0)->text(), q("Насосная"));
    EXPECT_EQ(grid_->item(3, 13)->text(), q("12"));
    EXPECT_EQ(grid_->item(2, 1)->text(), q("3"));
    EXPECT_TRUE(grid_->item(4, 0)->text().isEmpty());  // never held anything
    EXPECT_EQ(form_->parameters().Levels[3].Name, "Насосная");
    EXPECT_TRUE(answerer_.Boxes.empty());
}

TEST_F(LevelTable, ZeroLeavesTheTableAndAnEmptyCountIsAnError)
{
    // Zero is accepted silently but does not remove rows: the grid keeps its four. Clearing the
    // field also keeps them, but reports an error.
    count_->setText(q("0"));
    EXPECT_EQ(grid_->rowCount(), 4);
    EXPECT_TRUE(answerer_.Boxes.empty());
    count_->clear();
    EXPECT_EQ(grid_->rowCount(), 4);
    ASSERT_EQ(answerer_.Boxes.size(), 1u);
    EXPECT_TRUE(answerer_.Boxes[0].Text.endsWith(q("Значение не задано.")));
    EXPECT_EQ(answerer_.Boxes[0].Icon, QMessageBox::Critical);
}

// Shrinking to 1 stores "b" and "c" under their positions. Shrinking again after the rename
// replaces "b" by "b2" and leaves "c" stored, so growing to 4 yields "b2", "c" and a blank row.
// After clear() nothing stored may return: the second row grown back is blank.
TEST(LevelRowsMemory, RemembersRowsByPosition)
{
    std::vector<TemperatureLevel> levels(3);
    levels[1].Name = "b";
    levels[2].Name = "c";
    LevelRows rows;
    rows.resize(levels, 1);
    rows.resize(levels, 2);  // row 2 back, row 3 still remembered
    EXPECT_EQ(levels[1].Name, "b");
    levels[1].Name = "b2";
    rows.resize(levels, 1);
    rows.resize(levels, 4);
    EXPECT_EQ(levels[1].Name, "b2");
    EXPECT_EQ(levels[2].Name, "c");
    EXPECT_EQ(levels[3].Name, "");
    rows.clear();
    rows.resize(levels, 1);
    rows.clear();
    rows.resize(levels, 2);
    EXPECT_EQ(levels[1].Name, "");
}

struct DepthCase {
    // Typed last, and may differ from the number of Heights, as in the "0" case.
    const char* Count;
    std::vector<const char*> Heights;
    const char* HouseDepth;
};

class HouseDepthFromLevels : public LevelTable, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(HouseDepthFromLevels, SumsRoundsAndShows)
{
    const DepthCase& c = GetParam();
    // The rows must exist before heights can be written, so the count first matches the heights
    // and only then takes the case's own value.
    count_->setText(QString::number(c.Heights.size()));
    for (std::size_t r = 0; r < c.Heights.size(); ++r) grid_->item(static_cast<int>(r), 1)->setText(q(c.Heights[r]));
    count_->setText(q(c.Count));
    QTest::mouseClick(control<QPushButton>(*form_, "SaveTempLevelsButton"), Qt::LeftButton);
    EXPECT_TRUE(answerer_.Boxes.empty());
    EXPECT_EQ(control<QLineEdit>(*form_, "HouseDepthEdit")->text(), q(c.HouseDepth));
    EXPECT_EQ(form_->parameters().HouseDepth, c.HouseDepth);
}

// The sum is shown with one decimal. 2,25 and 3 give an exact tie at 5.25, which becomes 5,2,
// while 2,25 and 3,5 give 5.75, which becomes 5,8; both end in an even digit. With count 0 the two
// rows stay in the grid but add nothing to the depth.
INSTANTIATE_TEST_SUITE_P(Cases, HouseDepthFromLevels,
                         ::testing::Values(DepthCase{"4", {"3", "3", "3", "3"}, "12"},
                                           // 5.25 goes to the even digit
                                           DepthCase{"2", {"2,25", "3"}, "5,2"}, DepthCase{"2", {"2,25", "3,5"}, "5,8"},
                                           // the float sum lies just below 8.4
                                           DepthCase{"3", {"2,8", "2,8", "2,8"}, "8,4"},
                                           DepthCase{"0", {"2", "2"}, "0"}));

TEST_F(LevelTable, ABadHeightOrTooLargeACountLeavesTheDepth)
{
    auto* depth = control<QLineEdit>(*form_, "HouseDepthEdit");
    const QString before = depth->text();
    // Typing a bad height is silent; the button click below is what reports it.
    grid_->item(1, 1)->setText(q("high"));
    EXPECT_EQ(depth->text(), before);
    QTest::mouseClick(control<QPushButton>(*form_, "SaveTempLevelsButton"), Qt::LeftButton);
    // The heights all numbers again: the depth follows them.
    grid_->item(1, 1)->setText(q("3"));
    EXPECT_EQ(depth->text(), q("12"));
    // Raising the count adds rows without heights: the sum meets an
    // empty text.
    count_->setText(q("9"));
    QTest::mouseClick(control<QPushButton>(*form_, "SaveTempLevelsButton"), Qt::LeftButton);
    // One box for each button click, none from the edits in between.
    ASSERT_EQ(answerer_.Boxes.size(), 2u);
    EXPECT_TRUE(answerer_.Boxes[0].Text.endsWith(q("«high» не число.")));
    EXPECT_TRUE(answerer_.Boxes[1].Text.endsWith(q("Значение не задано.")));
    EXPECT_EQ(depth->text(), q("12"));
}

// ---------------------------------------------------------------- soil

class SoilTable : public LevelTable {
protected:
    // Fills the value column from the top; rows beyond the given texts keep theirs. There must be
    // no more texts than rows, as item() returns null outside the table.
    void setSoil(std::initializer_list<const char*> texts)
    {
        auto* soil = control<QTableWidget>(*form_, "SoilLayerParsGrid");
        int r = 0;
        for (const char* t : texts) soil->item(r++, 1)->setText(q(t));
    }
};

TEST_F(SoilTable, ConversionStopsAtTheBadRow)
{
    const auto before = form_->parameters().SoilLayerParsArray;  // 1600, 0.2, -50, 1000, 1.5, 900, 2
    setSoil({"1700", "0,25", "-0,5", "wet", "1,6", "950", "2,1"});
    EXPECT_EQ(form_->parameters().SoilTexts[ThawedSoilHeat], "wet");
    form_->runCommand([&] { form_->SoilLayerParsGridExit(); });
    ASSERT_EQ(answerer_.Boxes.size(), 1u);
    EXPECT_EQ(answerer_.Boxes[0].Text,
              q("Вкладка «Параметры», таблица «Параметры грунта», строка «Теплоемкость талого грунта( Дж/(кг*К) )»:\n"
                "«wet» не число."));
    const auto& now = form_->parameters().SoilLayerParsArray;
    EXPECT_EQ(now[SoilDensity], 1700.0f);
    EXPECT_EQ(now[SoilMoisture], 0.25f);
    EXPECT_EQ(now[FreezingTemperature], -0.5f);
    // The texts after "wet" are valid numbers, yet they stay unconverted, because the conversion
    // runs from the top and ends at the first failure.
    for (int i = ThawedSoilHeat; i < SoilParameterCount; ++i)
        EXPECT_EQ(now[static_cast<std::size_t>(i)], before[static_cast<std::size_t>(i)]) << i;
}

TEST_F(SoilTable, LeavingTheTableConvertsIt)
{
    form_->show();
    // Focus changes are delivered only in an active window, and the conversion here hangs on the
    // table losing focus.
    QApplication::setActiveWindow(form_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    control<QTabWidget>(*form_, "PageControl")->setCurrentIndex(1);
    auto* soil = control<QTableWidget>(*form_, "SoilLayerParsGrid");
    soil->setFocus();
    setSoil({"1900"});
    EXPECT_EQ(form_->parameters().SoilLayerParsArray[SoilDensity], 1600.0f);  // not yet
    count_->setFocus();
    EXPECT_EQ(form_->parameters().SoilLayerParsArray[SoilDensity], 1900.0f);
    EXPECT_TRUE(answerer_.Boxes.empty());
}

}  // namespace
}  // namespace kellerix::test
