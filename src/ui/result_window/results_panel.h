// One panel of the results window's page "Теплопотери": wall 1, wall 2 or
// the floor. Its title with the building's dimensions, the table of the
// view, the two ranges of the peak-loss sum, the sum and its button, and
// the buttons that fill the table by levels (or for the floor) and by
// nodes. The panel only shows a ResultsView and reports what the user
// does; the window runs the actions.
#pragma once

#include <QWidget>

#include <array>
#include <string>

#include "window/form_setup.h"
#include "results/results_view.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// How the window shows the view's cell texts, in the interface's language
// (the files keep the view's own texts). A date text "13ч16д2м02г" reads
// "16 фев, 13:00, год 3": the year is counted from the run's first (every
// run starts in January 1900, the date texts' year 00). A node's
// coordinates "0,5;1 м" get the unit in the interface's language. A text
// of another shape is shown as it stands.
QString shownDate(const std::string& text);
QString shownCoordinates(const std::string& text);

class TResultsPanel : public QWidget {
    Q_OBJECT
public:
    // `panel`: 1 (wall 1), 2 (wall 2) or 3 (the floor); it numbers the
    // object names of the panel's controls. The range fields take numbers
    // with `decimalSeparator`.
    explicit TResultsPanel(int panel, char decimalSeparator = kellerix::ui::decimalSeparator(),
                           QWidget* parent = nullptr);

    int panel() const { return Panel; }
    // Shows panel() of `view`: title, range texts, sum, table.
    void refresh(const kellerix::ResultsView& view);
    // The field of a range end.
    QLineEdit* rangeField(kellerix::RangeEdit edit) const { return Range[static_cast<std::size_t>(edit)]; }
    // "Стена 1: 12 на 6 м." and the like, as the panel's title reads.
    QString title() const;

signals:
    // The user typed into a range field.
    void rangeEdited(kellerix::RangeEdit edit, const QString& text);
    void byKnotsClicked();
    // "По уровням" on wall 1, "Для пола" on the floor (wall 2's stays
    // disabled).
    void byLevelsClicked();
    void sumClicked();

private:
    void refreshTable(const kellerix::ResultsView& view);

    const int Panel;
    QFrame* Frame = nullptr;
    QLabel* Title = nullptr;  // Wall1Label, Wall2Label, Wall3Label
    QTableWidget* Grid = nullptr;
    std::array<QLineEdit*, 4> Range{};  // indexed by kellerix::RangeEdit
    QLineEdit* HeatLoss = nullptr;
    QPushButton* SumButton = nullptr;
    QPushButton* ByLevels = nullptr;
    QPushButton* ByKnots = nullptr;
};
