/*
 * Drives TResultsPanel through its child widgets and checks which signals come out, for panel
 * numbers 1 to 3. Widgets are looked up by Qt object name, so renaming one in the panel breaks
 * these tests even if its behaviour is unchanged. The range tests type into one field of a fresh
 * panel and inspect the recorded rangeEdited reports. The button tests click through clickAll,
 * which returns a tally per signal for the caller to compare.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTest>

#include <vector>

#include "results/results_view.h"
#include "result_window/results_panel.h"

namespace {

using kellerix::RangeEdit;

// One test case: the panel number, the object name of the field in it, and the edit it must
// report. The same edit values recur in every panel, so FirstFrom is expected from Depth1FromEdit
// in panel 1 but from Length3FromEdit in panel 3.
struct RangeField {
    int panel;
    const char* name;
    RangeEdit edit;
};

class ResultsPanelRange : public testing::TestWithParam<RangeField> {};

// Each range field reports itself as its own edit, so the sum reads the
// bound the user typed, not its neighbour.
TEST_P(ResultsPanelRange, TypingReportsItsEditAndText)
{
    const RangeField& f = GetParam();
    TResultsPanel panel(f.panel, ',');  // numbers with a decimal comma
    std::vector<std::pair<RangeEdit, QString>> seen;
    QObject::connect(&panel, &TResultsPanel::rangeEdited,
                     [&seen](RangeEdit edit, const QString& text) { seen.emplace_back(edit, text); });
    auto* field = panel.findChild<QLineEdit*>(QString::fromLatin1(f.name));
    ASSERT_NE(field, nullptr);
    QTest::keyClicks(field, "2,5");
    // Fatal on mismatch, because calling back() on an empty vector below would be undefined.
    ASSERT_EQ(seen.size(), 3u);  // one report per key
    EXPECT_EQ(seen.back().first, f.edit);
    EXPECT_EQ(seen.back().second, QStringLiteral("2,5"));
}

INSTANTIATE_TEST_SUITE_P(
    AllFields, ResultsPanelRange,
    testing::Values(
        RangeField{1, "Depth1FromEdit", kellerix::FirstFrom}, RangeField{1, "Depth1ToEdit", kellerix::FirstTo},
        RangeField{1, "Length1FromEdit", kellerix::SecondFrom}, RangeField{1, "Length1ToEdit", kellerix::SecondTo},
        RangeField{2, "Depth2FromEdit", kellerix::FirstFrom}, RangeField{2, "Depth2ToEdit", kellerix::FirstTo},
        RangeField{2, "Width2FromEdit", kellerix::SecondFrom}, RangeField{2, "Width2ToEdit", kellerix::SecondTo},
        RangeField{3, "Length3FromEdit", kellerix::FirstFrom}, RangeField{3, "Length3ToEdit", kellerix::FirstTo},
        RangeField{3, "Width3FromEdit", kellerix::SecondFrom}, RangeField{3, "Width3ToEdit", kellerix::SecondTo}));

struct Clicks {
    int byKnots = 0, byLevels = 0, sum = 0;
};

// Returns a value, so it can't use the ASSERT macros, which need a void function; a missing button
// is recorded as a failure and skipped instead.
Clicks clickAll(int number)
{
    TResultsPanel panel(number);
    const QString n = QString::number(number);
    Clicks clicks;
    QObject::connect(&panel, &TResultsPanel::byKnotsClicked, [&clicks] { ++clicks.byKnots; });
    QObject::connect(&panel, &TResultsPanel::byLevelsClicked, [&clicks] { ++clicks.byLevels; });
    QObject::connect(&panel, &TResultsPanel::sumClicked, [&clicks] { ++clicks.sum; });
    for (const QString& name : {QStringLiteral("ByKnots%1Button").arg(n), QStringLiteral("ByLevels%1Button").arg(n),
                                QStringLiteral("Wall%1Button").arg(n)}) {
        auto* button = panel.findChild<QPushButton*>(name);
        EXPECT_NE(button, nullptr) << name.toStdString();
        // The view enables the sum button; here every button is tried.
        if (button) {
            // Qt ignores mouse clicks on a disabled button, which would leave the count at 0
            // whatever the signal wiring.
            button->setEnabled(true);
            QTest::mouseClick(button, Qt::LeftButton);
        }
    }
    return clicks;
}

TEST(ResultsPanel, EachButtonReportsItsOwnAction)
{
    for (int number : {1, 3}) {
        const Clicks c = clickAll(number);
        EXPECT_EQ(c.byKnots, 1) << number;
        EXPECT_EQ(c.byLevels, 1) << number;
        EXPECT_EQ(c.sum, 1) << number;
    }
    // Wall 2 has no level view: its button neither works nor reports,
    // even when something enables it.
    TResultsPanel wall2(2);
    // Checked on a fresh panel, since clickAll enables each button it finds.
    EXPECT_FALSE(wall2.findChild<QPushButton*>(QStringLiteral("ByLevels2Button"))->isEnabled());
    const Clicks c = clickAll(2);
    EXPECT_EQ(c.byKnots, 1);
    EXPECT_EQ(c.byLevels, 0);
    EXPECT_EQ(c.sum, 1);
}

}  // namespace
