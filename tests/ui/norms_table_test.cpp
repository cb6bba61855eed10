// The comparison table of the results window: one row per level and the
// floor, numbers with the user's separator, dashes with their reasons
// where a method gives no value, nothing editable.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

#include "result_window/norms_table.h"

namespace {

// Builds one row where every method has a value and one where ISO 13370 has only a reason, so a
// single table covers both numbers and dashes. The expected texts below are worked out from these
// figures, so changing one means recalculating them.
kellerix::NormsTable sample()
{
    using kellerix::NormValue;
    kellerix::NormsTable t;
    kellerix::NormsRow level;
    level.Name = "Подвал";
    level.SimulatedPeak = NormValue::of(330.0912);
    level.SimulatedColdestMonth = NormValue::of(309.297);
    level.Iso13370 = NormValue::of(234.729);
    level.ZoneMethod = NormValue::of(266.185);
    kellerix::NormsRow floor;
    floor.Name = "Пол";
    floor.SimulatedPeak = NormValue::of(4.391);
    floor.SimulatedColdestMonth = NormValue::of(3.011);
    floor.Iso13370 = NormValue::none("теплопроводность талого грунта должна быть больше нуля");
    floor.ZoneMethod = NormValue::of(58.111);
    // The order fixes the row indices used below: the level is row 0, the floor row 1.
    t.Rows = {level, floor};
    t.Notes = {"Самый холодный месяц климатической таблицы: январь", "ISO 13370: A = 96 м²"};
    return t;
}

TEST(NormsTableWidget, ShowsEveryRowWithTheUsersSeparatorAndTheReasons)
{
    TNormsTable w;
    w.showTable(sample(), ',');
    QTableWidget* t = w.table();
    // Fatal checks, because item() returns null outside the table and the lines below dereference
    // it.
    ASSERT_EQ(t->rowCount(), 2);
    ASSERT_EQ(t->columnCount(), 9);
    EXPECT_EQ(t->horizontalHeaderItem(3)->text(), QStringLiteral("ISO 13370: холодный месяц, Вт"));
    EXPECT_EQ(t->item(0, 0)->text(), QStringLiteral("Подвал"));
    // Powers are rounded to one decimal, 330.0912 to 330,1, while the ratios keep three.
    EXPECT_EQ(t->item(0, 1)->text(), QStringLiteral("330,1"));
    EXPECT_EQ(t->item(0, 5)->text(), QStringLiteral("1,406"));  // 330.0912 / 234.729
    // With a value from every method, the reasons column stays empty.
    EXPECT_EQ(t->item(0, 8)->text(), QString());
    // The floor: ISO 13370 and its two ratios missing, one reason.
    for (int c : {3, 5, 6}) {
        EXPECT_EQ(t->item(1, c)->text(), QStringLiteral("—")) << c;
        EXPECT_EQ(t->item(1, c)->toolTip(), QStringLiteral("теплопроводность талого грунта должна быть больше нуля"));
    }
    EXPECT_EQ(t->item(1, 7)->text(), QStringLiteral("0,076"));  // 4.391 / 58.111
    // The reasons column puts the method's name before the reason; the dashes' hints carry the
    // reason alone.
    EXPECT_EQ(t->item(1, 8)->text(),
              QStringLiteral("ISO 13370: теплопроводность талого грунта должна быть больше нуля"));
    // Editability is a flag of each item, so dashes and empty cells are checked too.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 9; ++c) EXPECT_FALSE(t->item(r, c)->flags() & Qt::ItemIsEditable) << r << ", " << c;
    EXPECT_TRUE(w.notes()->text().contains(QStringLiteral("январь")));
    EXPECT_EQ(t->accessibleName(), QStringLiteral("Сравнение с нормативными методиками"));

    // The same table pointer is read afterwards: clearing removes the rows and the notes, not the
    // widget.
    w.clearTable();
    EXPECT_EQ(t->rowCount(), 0);
    EXPECT_TRUE(w.notes()->text().isEmpty());
}

}  // namespace
