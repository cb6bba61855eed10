// The page "Климатические данные": five one-row tables of monthly values
// under the Roman month numerals, and the import of an EnergyPlus weather
// file.
#pragma once

#include <QWidget>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "window/input_problem_place.h"
#include "window/page_host.h"
#include "window/parameter_document.h"

class QPushButton;
class QTableWidget;

class ClimatePage : public QWidget, public FieldLocator {
    Q_OBJECT
public:
    ClimatePage(ParameterDocument& document, PageHost& host, QWidget* parent = nullptr);

    // Shows the document's record (also whenever it is replaced or edited).
    void showParameters();
    void setInputsEnabled(bool enabled);
    // The table that edits `series`; null for none.
    QTableWidget* tableFor(kellerix::Monthly<std::string> kellerix::CalculationParameters::*series) const;
    std::optional<FieldPlace> locate(const kellerix::InputField& field) const override;

    // Climate from an EnergyPlus weather file: the hourly file of the
    // typical or the extreme year in the working folder, or the monthly
    // table (air temperature, amplitude, wind, irradiance).
    void EpwImportButtonClick();
    // Gives the monthly table back the values a fill from a weather file
    // replaced, while it still holds what the fill wrote (also Ctrl+Z on
    // the page).
    void UndoFillButtonClick();
    bool canUndoFill() const;

private:
    // Says where the hourly file went and offers the settings that use it.
    void reportWritten(const QString& target);
    void updateUndoFill();

    // The series a fill from a weather file writes, as they were before
    // and as the fill left them.
    using FilledSeries = std::array<kellerix::Monthly<std::string>, 4>;
    static FilledSeries filledSeries(const kellerix::CalculationParameters& p);
    std::optional<FilledSeries> BeforeFill;
    FilledSeries AfterFill;

    ParameterDocument& Document;
    PageHost& Host;
    bool Filling = false;  // the controls are being filled from the record

    // The climate tables and the series they edit.
    struct ClimateBinding {
        QTableWidget* Grid;
        kellerix::Monthly<std::string> kellerix::CalculationParameters::*Series;
    };
    std::vector<ClimateBinding> ClimateBindings;
    QPushButton* EpwImportButton = nullptr;
    QPushButton* UndoFillButton = nullptr;
};
