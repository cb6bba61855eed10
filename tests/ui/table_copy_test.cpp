#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTest>

#include "result_window/table_copy.h"

namespace {

// A 4 × 4 table whose cells read "r,c" (row 2, column 1 holds a tab and a
// line break) under the titles A to D, copy-enabled, with `top`..`bottom` ×
// `left`..`right` selected.
class TableCopyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        table.setObjectName(QStringLiteral("CopyGrid"));
        table.setSelectionMode(QAbstractItemView::ContiguousSelection);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                table.setItem(r, c, new QTableWidgetItem(QStringLiteral("%1,%2").arg(r).arg(c)));
        table.item(2, 1)->setText(QStringLiteral("a\tb\nc"));
        table.setHorizontalHeaderLabels(
            {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
        kellerix::ui::enableBlockCopy(&table);
    }

    void select(int top, int left, int bottom, int right)
    {
        table.clearSelection();
        table.setRangeSelected(QTableWidgetSelectionRange(top, left, bottom, right), true);
    }

    QTableWidget table{4, 4};
};

TEST_F(TableCopyTest, CtrlCPutsTheSelectedBlockOnTheClipboardAsTabSeparatedText)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    select(1, 1, 3, 3);
    table.setCurrentCell(3, 3, QItemSelectionModel::NoUpdate);
    QTest::keyClick(&table, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("B\tC\tD\n"
                                                                   "1,1\t1,2\t1,3\n"
                                                                   "a b c\t2,2\t2,3\n"
                                                                   "3,1\t3,2\t3,3\n"));
    // The context menu's command copies the same block.
    QAction* copy = table.findChild<QAction*>(QStringLiteral("CopyGridCopyAction"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->text(), QStringLiteral("Копировать"));
    select(0, 0, 0, 1);
    copy->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("A\tB\n0,0\t0,1\n"));
    // Nothing selected: the clipboard stays as it was.
    table.clearSelection();
    QTest::keyClick(&table, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("A\tB\n0,0\t0,1\n"));
}

// Ctrl+A, Ctrl+C: every cell under its title; a table without a header row
// copies its cells alone.
TEST_F(TableCopyTest, CtrlAThenCtrlCCopiesTheWholeTableWithItsTitles)
{
    table.setSelectionMode(QAbstractItemView::ExtendedSelection);
    QTest::keyClick(&table, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&table, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("A\tB\tC\tD\n"
                                                                   "0,0\t0,1\t0,2\t0,3\n"
                                                                   "1,0\t1,1\t1,2\t1,3\n"
                                                                   "2,0\ta b c\t2,2\t2,3\n"
                                                                   "3,0\t3,1\t3,2\t3,3\n"));
    table.horizontalHeader()->hide();
    select(3, 2, 3, 3);
    QTest::keyClick(&table, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("3,2\t3,3\n"));
}

// Cells missing from a ragged list are left empty in their rectangle, and
// the order of the list does not matter.
TEST(TabSeparatedBlock, FillsTheRectangleOfTheCellsInTableOrder)
{
    QStandardItemModel model(3, 3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) model.setItem(r, c, new QStandardItem(QStringLiteral("%1%2").arg(r).arg(c)));
    const QModelIndexList cells{model.index(2, 2), model.index(0, 1), model.index(1, 2), model.index(2, 1)};
    EXPECT_EQ(kellerix::ui::tabSeparatedBlock(cells), QStringLiteral("01\t\n\t12\n21\t22\n"));
    EXPECT_EQ(kellerix::ui::tabSeparatedBlock({model.index(1, 0)}), QStringLiteral("10\n"));
    EXPECT_EQ(kellerix::ui::tabSeparatedBlock({}), QString());
    model.setHorizontalHeaderLabels({QStringLiteral("x"), QStringLiteral("y\tz"), QStringLiteral("w")});
    EXPECT_EQ(kellerix::ui::tabSeparatedBlock(cells, true), QStringLiteral("y z\tw\n01\t\n\t12\n21\t22\n"));
}

}  // namespace
