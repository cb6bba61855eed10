// The building's depth follows the level heights as they are typed, with
// the schematic; a level that takes the building below the block is
// refused at Старт, naming the block's depth, which gets the focus.
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "pages/geometry_view.h"
#include "support/sample_parameters.h"
#include "ui_test_support.h"

namespace kellerix::test {
namespace {

// The shipped block: 24 m deep around a 12 m deep corner of four 3 m
// levels.
class LevelDepth : public FormTest {
protected:
    LevelDepth() : FormTest(true) {}
    void SetUp() override
    {
        FormTest::SetUp();
        form_->setParameters(shippedBlock(2));
        count_ = control<QLineEdit>(*form_, "TempInsideNumberEdit");
        grid_ = control<QTableWidget>(*form_, "TempInsideGrid");
        houseDepth_ = control<QLineEdit>(*form_, "HouseDepthEdit");
        view_ = control<TGeometryView>(*form_, "GeometryView");
    }
    // The building's depth and the level heights the schematic draws.
    double drawnDepth() const
    {
        const plots::GeometryPicture* picture = view_->picture();
        EXPECT_TRUE(picture && picture->reading().Geometry);
        return picture && picture->reading().Geometry ? picture->reading().Geometry->HouseDepth : -1;
    }
    std::size_t drawnLevels() const
    {
        const plots::GeometryPicture* picture = view_->picture();
        return picture && picture->reading().Geometry ? picture->reading().Geometry->LevelHeights.size() : 0;
    }
    void typeFifthLevel(const char* height)
    {
        control<QTabWidget>(*form_, "PageControl")->setCurrentIndex(1);
        count_->selectAll();
        QTest::keyClicks(count_, q("5"));
        grid_->item(4, 0)->setText(q("Насосная"));
        grid_->item(4, 1)->setText(q(height));
        for (int c = 2; c < 14; ++c) grid_->item(4, c)->setText(q("18"));
    }

    QLineEdit* count_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QLineEdit* houseDepth_ = nullptr;
    TGeometryView* view_ = nullptr;
};

TEST_F(LevelDepth, FollowsTheHeightsAsTypedWithTheSchematic)
{
    // A fifth row without its height yet: the depth waits for it.
    control<QTabWidget>(*form_, "PageControl")->setCurrentIndex(1);
    count_->selectAll();
    QTest::keyClicks(count_, q("5"));
    EXPECT_EQ(houseDepth_->text(), q("12"));
    grid_->item(4, 1)->setText(q("2,5"));
    EXPECT_EQ(houseDepth_->text(), q("14,5"));
    EXPECT_EQ(form_->parameters().HouseDepth, "14,5");
    EXPECT_DOUBLE_EQ(drawnDepth(), 14.5);
    EXPECT_EQ(drawnLevels(), 5u);
    // A height being typed ("2," on the way to "2,8") is not a number yet.
    grid_->item(1, 1)->setText(q("high"));
    EXPECT_EQ(houseDepth_->text(), q("14,5"));
    grid_->item(1, 1)->setText(q("2,8"));
    EXPECT_EQ(houseDepth_->text(), q("14,3"));
    // Fewer levels: the depth of those left.
    count_->selectAll();
    QTest::keyClicks(count_, q("3"));
    EXPECT_EQ(houseDepth_->text(), q("8,8"));
    EXPECT_DOUBLE_EQ(drawnDepth(), 8.8);
    EXPECT_TRUE(answerer_.Boxes.empty());
    EXPECT_TRUE(form_->isWindowModified());
}

// 4 × 3 m and a fifth level of 13 m: 25 m, below the 24 m block. Старт
// refuses naming the block's depth, runs nothing, and leaves the focus in
// that field.
TEST_F(LevelDepth, AFifthLevelBelowTheBlockIsRefusedAtStart)
{
    typeFifthLevel("13");
    EXPECT_EQ(houseDepth_->text(), q("25"));
    QTest::mouseClick(control<QPushButton>(*form_, "CalkButton"), Qt::LeftButton);
    EXPECT_FALSE(form_->calculationJob().isRunning());
    ASSERT_EQ(answerer_.Boxes.size(), 1u);
    EXPECT_EQ(answerer_.Boxes[0].Icon, QMessageBox::Critical);
    EXPECT_TRUE(answerer_.Boxes[0].Text.startsWith(q("Вкладка «Расчет», поле «Расчетный массив: глубина, м»:")))
        << answerer_.Boxes[0].Text.toStdString();
    EXPECT_TRUE(answerer_.Boxes[0].Text.contains(q("«25»"))) << answerer_.Boxes[0].Text.toStdString();
    QTest::qWait(20);
    EXPECT_EQ(control<QTabWidget>(*form_, "PageControl")->currentIndex(), 0);
    EXPECT_EQ(form_->focusWidget(), control<QLineEdit>(*form_, "DepthEdit"));
}

// A fifth level within the block runs as five levels: the building as
// deep as the five heights, not the four the depth was saved with.
TEST_F(LevelDepth, AFifthLevelWithinTheBlockRunsWithItsDepth)
{
    typeFifthLevel("2,5");
    form_->runCommand([&] { form_->CalkButtonClick(); });
    for (const auto& box : answerer_.Boxes) EXPECT_NE(box.Icon, QMessageBox::Critical) << box.Text.toStdString();
    EXPECT_TRUE(form_->calculationJob().isRunning());
    QTest::mouseClick(control<QPushButton>(*form_, "StopButton"), Qt::LeftButton);
    form_->calculationJob().waitForThreads();
    QCoreApplication::processEvents();
    EXPECT_EQ(form_->parameters().HouseDepth, "14,5");
}

}  // namespace
}  // namespace kellerix::test
