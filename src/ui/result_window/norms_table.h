// The table "Сравнение с нормативными методиками": for every level and the
// floor the run's peak and coldest-month mean beside ISO 13370 and the zone
// method, with their ratios. A value a method does not give is shown as a
// dash, its reason in the row's last column and in the cell's tooltip; the
// inputs the methods took are listed below the table.
#pragma once

#include <QWidget>

#include "results/norms_table.h"

class QLabel;
class QTableWidget;

class TNormsTable : public QWidget {
    Q_OBJECT
public:
    explicit TNormsTable(QWidget* parent = nullptr);

    // Shows `table`, numbers with `decimalSeparator`: watts to one decimal,
    // ratios to three.
    void showTable(const kellerix::NormsTable& table, char decimalSeparator);
    // Empties the table (no results yet).
    void clearTable();

    QTableWidget* table() const { return Table; }
    QLabel* notes() const { return Notes; }

private:
    QTableWidget* Table;
    QLabel* Notes;
};
