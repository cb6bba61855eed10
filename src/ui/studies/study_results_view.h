// A study's summary in two tabs: a table of the varied values, each
// level's peak and the floor total of every file, and the chart of the
// levels' peaks against the varied entry chosen above it.
#pragma once

#include <QTabWidget>

#include "simulation/study.h"

class QComboBox;
class QLabel;
class QTableWidget;
class TPlotWidget;

class StudyResultsView : public QTabWidget {
    Q_OBJECT
public:
    explicit StudyResultsView(char decimalSeparator, QWidget* parent = nullptr);

    void showSummary(const kellerix::StudySummary& summary);
    const kellerix::StudySummary& summary() const { return Summary; }

    QTableWidget* summaryTable() const { return SummaryTable; }
    TPlotWidget* chart() const { return Chart; }
    // The varied entry on the chart's axis; shown when there is a choice.
    QComboBox* xAxisCombo() const { return XAxisCombo; }

private:
    void showChart();

    char Separator;
    kellerix::StudySummary Summary;
    QTableWidget* SummaryTable = nullptr;
    QComboBox* XAxisCombo = nullptr;
    QLabel* XAxisLabel = nullptr;
    TPlotWidget* Chart = nullptr;
};
