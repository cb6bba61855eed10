// Both windows resize with their tables and pictures; the level table
// fits a screen 1 280 pixels wide; a cut-off text and a long hint are
// shown whole, wrapped into lines.
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolTip>

#include "window/form_setup.h"
#include "result_window/plot_widget.h"
#include "support/sample_parameters.h"
#include "ui_test_support.h"

namespace kellerix::test {
namespace {

class WindowSize : public FormTest {
protected:
    WindowSize() : FormTest(true) {}
    void TearDown() override
    {
        QToolTip::hideText();
        FormTest::TearDown();
    }
    // Resizes `window` and lets its layouts follow.
    static void resizeTo(QWidget* window, QSize size)
    {
        window->resize(size);
        QTest::qWait(20);
    }
    // Hides the hint shown and waits until it is gone.
    static void hideHint()
    {
        QToolTip::hideText();
        for (int i = 0; i < 100 && QToolTip::isVisible(); ++i) QTest::qWait(10);
    }
    // A hint asked for at the middle of `widget`, as the mouse resting there does.
    static void askHint(QWidget* widget, QPoint at = QPoint(-1, -1))
    {
        if (at.x() < 0) at = widget->rect().center();
        QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
        QApplication::sendEvent(widget, &help);
    }
};

TEST_F(WindowSize, TheMainWindowGrowsItsLevelTable)
{
    form_->setParameters(smallCalculation(1));
    control<QTabWidget>(*form_, "PageControl")->setCurrentIndex(1);
    auto* levels = control<QTableWidget>(*form_, "TempInsideGrid");
    resizeTo(form_.get(), QSize(900, 600));
    const QSize before = levels->size();
    resizeTo(form_.get(), QSize(1200, 900));
    EXPECT_GT(levels->width(), before.width());
    EXPECT_GT(levels->height(), before.height() + 200);
    // Its minimum is what its pages need, no more than it opens with.
    EXPECT_LE(form_->minimumSizeHint().width(), form_->sizeHint().width());
    EXPECT_EQ(form_->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

// At its first size, within a screen 1 280 × 1 024, the level table shows
// all fourteen columns.
TEST_F(WindowSize, TheLevelTableNeedsNoHorizontalScrolling)
{
    form_->setParameters(smallCalculation(1));
    control<QTabWidget>(*form_, "PageControl")->setCurrentIndex(1);
    auto* levels = control<QTableWidget>(*form_, "TempInsideGrid");
    int columns = 0;
    for (int c = 0; c < levels->columnCount(); ++c) columns += levels->columnWidth(c);
    EXPECT_LT(columns + 60, 1280);  // with the window's frame and margins
    resizeTo(form_.get(), form_->sizeHint().boundedTo(QSize(1280, 1024)));
    EXPECT_LE(form_->width(), 1280);
    EXPECT_EQ(levels->horizontalScrollBar()->maximum(), 0);
    EXPECT_FALSE(levels->horizontalScrollBar()->isVisible());
}

TEST_F(WindowSize, TheResultsWindowGrowsItsTablesAndPictures)
{
    TResultGridForm& results = form_->resultGridForm();
    results.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&results));
    auto* wall = results.findChild<QTableWidget*>(QStringLiteral("Wall1StringGrid"));
    ASSERT_NE(wall, nullptr);
    const QSize opened = results.size();
    const QSize table = wall->size();
    resizeTo(&results, opened + QSize(300, 250));
    EXPECT_GT(wall->width(), table.width());
    EXPECT_GT(wall->height(), table.height() + 150);

    auto* pages = results.findChild<QTabWidget*>(QStringLiteral("PageControl"));
    pages->setCurrentIndex(1);
    QTest::qWait(20);
    const QSize picture = results.plotWidget(0)->size();
    resizeTo(&results, opened + QSize(600, 400));
    EXPECT_GT(results.plotWidget(0)->width(), picture.width());
    EXPECT_GT(results.plotWidget(0)->height(), picture.height());
    EXPECT_LE(results.minimumSizeHint().width(), opened.width());
}

// Long hints are shown wrapped into lines; short ones as they are.
TEST_F(WindowSize, ALongHintIsWrapped)
{
    EXPECT_EQ(ui::wrappedToolTip(q("Прервать расчет")), q("Прервать расчет"));
    auto* converge = control<QPushButton>(*form_, "ConvergeButton");
    ASSERT_GT(converge->toolTip().size(), 60);
    askHint(converge);
    ASSERT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(),
              q("<p style='white-space:pre-wrap'>") + converge->toolTip().toHtmlEscaped() + q("</p>"));
    QLabel* tip = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible()) tip = qobject_cast<QLabel*>(w);
    ASSERT_NE(tip, nullptr);
    // In more than one line, narrower than the text in one.
    EXPECT_GE(tip->height(), 2 * tip->fontMetrics().lineSpacing());
    EXPECT_LT(tip->width(), tip->fontMetrics().horizontalAdvance(converge->toolTip()));

    hideHint();
    auto* stop = control<QPushButton>(*form_, "StopButton");
    stop->show();
    askHint(stop);
    EXPECT_EQ(QToolTip::text(), q("Прервать расчет"));
}

// A level title shows whole as its hint; a level name cut off by its
// column too.
TEST_F(WindowSize, CutOffNamesShowWholeAsHints)
{
    CalculationParameters p = smallCalculation(1);
    p.Levels[0].Name = "Технический этаж под подземной автостоянкой с насосной и тепловым пунктом";
    form_->setParameters(p);
    control<QTabWidget>(*form_, "PageControl")->setCurrentIndex(1);
    auto* levels = control<QTableWidget>(*form_, "TempInsideGrid");
    QTest::qWait(20);
    for (int c = 0; c < levels->columnCount(); ++c)
        EXPECT_EQ(levels->horizontalHeaderItem(c)->toolTip(), levels->horizontalHeaderItem(c)->text()) << c;
    ASSERT_LT(levels->columnWidth(0), levels->fontMetrics().horizontalAdvance(q(p.Levels[0].Name.c_str())));
    askHint(levels->viewport(), levels->visualItemRect(levels->item(0, 0)).center());
    ASSERT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), ui::wrappedToolTip(q(p.Levels[0].Name.c_str())));
    // A text that fits has no hint of its own.
    hideHint();
    askHint(levels->viewport(), levels->visualItemRect(levels->item(0, 1)).center());
    QTest::qWait(50);
    EXPECT_FALSE(QToolTip::isVisible());
}

}  // namespace
}  // namespace kellerix::test
