/*
 * Turns a parsed study summary into a read-only table and a chart, both filled from one call of
 * showSummary. That call keeps its own copy of the summary, because the chart is drawn again later
 * from the copy when another axis is picked. The index in the axis combo is used directly as the
 * position in VariedKeys, so the combo must list the keys in that same order. Picking an axis
 * redraws the chart alone; the table changes only with a new summary.
 */
#include "studies/study_results_view.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

#include "window/form_setup.h"
#include "model/number_text.h"
#include "result_window/plot_widget.h"
#include "plots/qt_text.h"
#include "plots/study_chart.h"

using namespace kellerix;

namespace {

// A value of the summary as the window shows numbers: the locale's
// separator; peaks rounded to hundredths. Texts stay as they are.
QString shownNumber(const std::string& text, char sep, std::optional<int> decimals)
{
    // The summary is parsed with a point whatever the window's separator is; the separator enters
    // only when the number is written out again.
    Ext value = 0;
    if (!tryParseReal(text, '.', value)) return qtext(text);
    // roundTo takes a power of ten, hence the minus: 2 decimals become -2, and 12.3456 becomes
    // 12.35.
    if (decimals) value = roundTo(value, -*decimals);
    return qtext(formatGeneral(value, sep));
}

}  // namespace

StudyResultsView::StudyResultsView(char decimalSeparator, QWidget* parent)
    : QTabWidget(parent), Separator(decimalSeparator)
{
    setObjectName(QStringLiteral("StudyResultTabs"));
    SummaryTable = new QTableWidget;
    SummaryTable->setObjectName(QStringLiteral("SummaryTable"));
    SummaryTable->setAccessibleName(tr("Сводка вариантного расчета"));
    SummaryTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SummaryTable->verticalHeader()->hide();
    addTab(SummaryTable, tr("Та&блица"));

    auto* chartPage = new QWidget;
    auto* chartLayout = new QVBoxLayout(chartPage);
    XAxisCombo = new QComboBox;
    XAxisCombo->setObjectName(QStringLiteral("XAxisCombo"));
    XAxisLabel = ui::labelFor(tr("По &оси X:"), XAxisCombo);
    auto* axisRow = new QHBoxLayout;
    axisRow->addWidget(XAxisLabel);
    axisRow->addWidget(XAxisCombo);
    axisRow->addStretch(1);
    chartLayout->addLayout(axisRow);
    Chart = new TPlotWidget;
    Chart->setObjectName(QStringLiteral("StudyChart"));
    chartLayout->addWidget(Chart, 1);
    connect(XAxisCombo, &QComboBox::currentIndexChanged, this, [this] { showChart(); });
    addTab(chartPage, tr("&График"));
    XAxisLabel->hide();
    XAxisCombo->hide();
}

void StudyResultsView::showSummary(const StudySummary& summary)
{
    // Stored before anything else, since showChart reads the member and not the argument.
    Summary = summary;
    // Decides whether the message column exists. Headers, cells and alignment below must all
    // follow this one flag, or the columns would no longer match their headers.
    const bool anyMessage = std::any_of(summary.Rows.begin(), summary.Rows.end(),
                                        [](const StudySummaryRow& r) { return !r.Message.empty(); });
    QStringList headers;
    for (const std::string& key : summary.VariedKeys) headers << qtext(key);
    for (std::size_t v = 1; v <= summary.LevelCount; ++v) headers << tr("Уровень %1, Вт").arg(v);
    headers << tr("Пол, Вт");
    if (anyMessage) headers << tr("Сообщение");
    // clear() drops the items and headers but keeps the table's dimensions, so both counts are set
    // anew.
    SummaryTable->clear();
    SummaryTable->setColumnCount(static_cast<int>(headers.size()));
    SummaryTable->setRowCount(static_cast<int>(summary.Rows.size()));
    SummaryTable->setHorizontalHeaderLabels(headers);
    for (int r = 0; r < SummaryTable->rowCount(); ++r) {
        const StudySummaryRow& row = summary.Rows[static_cast<std::size_t>(r)];
        QStringList cells;
        for (const std::string& value : row.Varied) cells << shownNumber(value, Separator, std::nullopt);
        // A row with fewer peaks than LevelCount is padded with blanks, which keeps the floor
        // total under its own header: one peak of three levels gives a number and two empty cells.
        for (std::size_t v = 0; v < summary.LevelCount; ++v)
            cells << (v < row.LevelPeaks.size() ? shownNumber(row.LevelPeaks[v], Separator, 2) : QString());
        cells << shownNumber(row.FloorTotal, Separator, 2);
        if (anyMessage) cells << qtext(row.Message);
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c < cells.size() - (anyMessage ? 1 : 0)) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            SummaryTable->setItem(r, c, item);
        }
    }
    SummaryTable->resizeColumnsToContents();

    {
        // Clearing and refilling the combo would otherwise redraw the chart from a half-filled
        // list. The blocker ends with this scope, and the chart is then drawn once below.
        const QSignalBlocker quiet(XAxisCombo);
        XAxisCombo->clear();
        for (const std::string& key : summary.VariedKeys) XAxisCombo->addItem(qtext(key));
        XAxisCombo->setCurrentIndex(0);
    }
    const bool choice = summary.VariedKeys.size() > 1;
    XAxisLabel->setVisible(choice);
    XAxisCombo->setVisible(choice);
    showChart();
}

void StudyResultsView::showChart()
{
    if (Summary.VariedKeys.empty()) {
        Chart->setPicture(nullptr);
        return;
    }
    // A combo without a selection gives -1; column 0 is taken then, which exists because empty
    // VariedKeys returned above.
    const auto column = static_cast<std::size_t>(std::max(0, XAxisCombo->currentIndex()));
    Chart->setPicture(std::make_shared<plots::StudyChartPicture>(Summary, column, Separator));
}
