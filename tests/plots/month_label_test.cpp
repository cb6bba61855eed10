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

// A month the results period covers in part carries the days it covers,
// so a period that starts on the 16th shows two Januaries told apart; a
// whole month (or one whose days are not known) carries none.
TEST(ShownMonthLabel, APartialMonthCarriesItsDays)
{
    struct Case {
        int year, month, first, last;
        const char* russian;
        const char* english;
    };
    const Case cases[] = {
        {1902, 1, 16, 31, "январь 02г (16–31)", "January '02 (16–31)"},
        {1903, 1, 1, 16, "январь 03г (1–16)", "January '03 (1–16)"},
        {1904, 2, 1, 29, "февраль 04г", "February '04"},  // a leap February, whole
        {1903, 2, 1, 28, "февраль 03г", "February '03"},
        {1903, 2, 0, 0, "февраль 03г", "February '03"},
        {1903, 3, 9, 9, "март 03г (9)", "March '03 (9)"},  // a single day
    };
    for (const Case& c : cases) {
        EnergyRow row = month(c.year, c.month);
        row.FirstDay = c.first;
        row.LastDay = c.last;
        setInterfaceLanguage(InterfaceLanguage::Russian);
        EXPECT_EQ(qtext(monthLabel(row)), QString::fromUtf8(c.russian));
        EXPECT_EQ(shownMonthLabel(row), QString::fromUtf8(c.russian));
        setInterfaceLanguage(InterfaceLanguage::English);
        EXPECT_EQ(shownMonthLabel(row), QString::fromUtf8(c.english));
    }
    setInterfaceLanguage(InterfaceLanguage::Russian);
}

}  // namespace
}  // namespace kellerix::plots
