// The table of a grid error estimate: for every level's peak loss and the
// floor total the values on the three grids, how they converge, the
// observed order, Richardson's value and the GCI of the user's grid.
#pragma once

#include <QDialog>

namespace kellerix {
struct GridConvergenceStudy;
}

class QTableWidget;

class ConvergenceDialog : public QDialog {
    Q_OBJECT
public:
    ConvergenceDialog(const kellerix::GridConvergenceStudy& study, char decimalSeparator, QWidget* parent = nullptr);
    QTableWidget* table() const { return Table; }

private:
    QTableWidget* Table = nullptr;
};
