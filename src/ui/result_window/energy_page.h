// The page "Энергия" of the results window: the heat lost in every month
// of the results period as a table (months as rows, the levels and the
// three enclosures as columns, the totals last), in kWh or as the month's
// mean power in W, and the monthly energy of each level as a bar chart
// beside it, saved as PNG or SVG. Below the table there is room for a
// further table of the results, which another widget fills.
#pragma once

#include <QWidget>

#include <string>
#include <vector>

#include "results/energy_balance.h"

class QComboBox;
class QLabel;
class QTableWidget;
class QVBoxLayout;
class TPlotWidget;

class TEnergyPage : public QWidget {
    Q_OBJECT
public:
    // Numbers are written with `decimalSeparator`.
    explicit TEnergyPage(char decimalSeparator, QWidget* parent = nullptr);

    // Shows a run's balance with the names of its levels (level 1 first);
    // an empty balance shows that there are no results yet.
    void setBalance(const kellerix::EnergyBalance& balance, const std::vector<std::string>& levelNames);

    // What the table shows: the energy of each month (kWh) or its mean
    // power (W).
    enum class Quantity { Energy = 0, MeanPower = 1 };
    void setQuantity(Quantity quantity);

    // The widget below the table; the page owns it from then on and
    // replaces an earlier one.
    void setComparisonWidget(QWidget* widget);

    QTableWidget* table() const { return Table; }
    TPlotWidget* chart() const { return Chart; }
    // Writes the chart as PNG or SVG (by the suffix); throws IoError.
    void saveChart(const QString& path) const;

private:
    void fillTable();
    void askAndSaveChart(const QString& suffix);
    QString number(double value) const;

    char Separator;
    kellerix::EnergyBalance Balance;
    std::vector<std::string> LevelNames;
    bool Shown = false;  // a balance has been set
    QComboBox* QuantityBox = nullptr;
    QTableWidget* Table = nullptr;
    QLabel* Note = nullptr;
    QVBoxLayout* ComparisonSlot = nullptr;
    QWidget* Comparison = nullptr;
    TPlotWidget* Chart = nullptr;
};
