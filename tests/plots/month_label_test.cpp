// The months of the energy table and chart: in Russian exactly the
// balance's own labels (which files keep), in English the month's name
// and the year's last two digits.
#include <gtest/gtest.h>

#include "plots/energy_chart.h"
#include "plots/interface_language.h"
#include "plots/qt_text.h"

namespace kellerix::plots {
namespace {

EnergyRow month(int year, int number)
{
    EnergyRow row;
    row.Year = year;
    row.Month = number;
    return row;
}

TEST(ShownMonthLabel, InRussianIsTheBalancesOwnLabel)
{
    setInterfaceLanguage(InterfaceLanguage::Russian);
    for (int year : {1902, 2000, 2099})
        for (int m = 0; m <= 12; ++m) EXPECT_EQ(shownMonthLabel(month(year, m)), qtext(monthLabel(month(year, m))));
    EXPECT_EQ(shownMonthLabel(month(1902, 9)), QString::fromUtf8("сентябрь 02г"));
}

TEST(ShownMonthLabel, InEnglishNamesTheMonthAndTheYear)
{
    setInterfaceLanguage(InterfaceLanguage::English);
    EXPECT_EQ(shownMonthLabel(month(1902, 1)), QStringLiteral("January '02"));
    EXPECT_EQ(shownMonthLabel(month(2000, 12)), QStringLiteral("December '00"));
    EXPECT_EQ(shownMonthLabel(month(2000, 0)), QStringLiteral("Total"));
    setInterfaceLanguage(InterfaceLanguage::Russian);
}

}  // namespace
}  // namespace kellerix::plots
