// The page "Расчет": the parameter file buttons, the switches of a run,
// the dimensions of the block and the building corner, periods and steps,
// the conservative model's grid, the warning banner, the progress bar and
// the buttons that start and stop a run.
#pragma once

#include <QElapsedTimer>
#include <QWidget>

#include <optional>
#include <vector>

#include "window/form_setup.h"
#include "window/input_problem_place.h"
#include "window/parameter_document.h"

class QCheckBox;
class QComboBox;
class QVBoxLayout;
class QValidator;
class QFrame;
class QLabel;
class QMenu;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;
class TGeometryView;

class CalculationPage : public QWidget, public FieldLocator {
    Q_OBJECT
public:
    explicit CalculationPage(ParameterDocument& document, QWidget* parent = nullptr);

    // Shows the document's record (also whenever it is replaced or edited).
    void showParameters();
    // Enables or disables the inputs; while they are disabled (a run goes)
    // the stop button shows and takes the focus.
    void setInputsEnabled(bool enabled);
    // Shows the banner with `text`, or hides it when `text` is empty.
    void showWarning(const QString& text);
    void hideWarning();
    // Draws the schematic of the block again from the record.
    void showGeometry();
    // The field that edits `field` of the record; null for none.
    QLineEdit* fieldFor(std::string kellerix::CalculationParameters::*field) const;
    std::optional<FieldPlace> locate(const kellerix::InputField& field) const override;
    // Whether `widget` is the button that starts a run.
    bool isStartButton(const QWidget* widget) const;

    // The progress of a run: the bar counts the months done (its value) and
    // says "Месяц N из M" with the time left; the label beside it says how
    // the last run ended.
    void runStarted();
    void setRunMonths(int months);
    void monthDone(int month);
    void runStopped();
    void runFinished();
    // A failed run: its error is reported elsewhere; the label is cleared.
    void runFailed();
    // The menu of the parameter files used last, on the button beside
    // the open button.
    void setRecentMenu(QMenu* menu);

signals:
    // What the user asked for with the page's buttons.
    void openRequested();
    void saveRequested();
    void helpRequested();
    void startRequested();
    void stopRequested();
    void convergenceRequested();
    void studyRequested();

private:
    void buildFileRow(QVBoxLayout* layout);
    void buildGeometry(QVBoxLayout* layout);
    // The schematic of the block beside the dimension and setting fields,
    // and the dimension fields' tooltips that point into it.
    void buildGeometryView(QVBoxLayout* layout);
    void buildSettings(QVBoxLayout* layout);
    void buildModelRow(QVBoxLayout* layout);
    void buildBottom(QVBoxLayout* layout);
    QLineEdit* addEdit(const char* name, QValidator* validator, const QString& hint);
    // The graded grid's fields take input only with the conservative model.
    void updateGridGradingEdits();

    ParameterDocument& Document;
    bool Filling = false;  // the controls are being filled from the record
    QValidator* Digits = nullptr;
    QValidator* Reals = nullptr;

    QToolButton* OpenButton = nullptr;
    QToolButton* RecentButton = nullptr;
    QToolButton* SaveButton = nullptr;
    QToolButton* HelpButton = nullptr;
    QCheckBox* SurfTempCheckBox = nullptr;
    QCheckBox* ClimateImportCheckBox = nullptr;
    QComboBox* SoilModelCombo = nullptr;  // AccurateModelIndex: the conservative model
    QLabel* SoilModelAccuracy = nullptr;  // what the chosen model was measured to give
    static constexpr int AccurateModelIndex = 0, StandardModelIndex = 1;
    QLineEdit* FinestStepEdit = nullptr;
    QLineEdit* GridGrowthEdit = nullptr;
    QLineEdit* CoarsestStepEdit = nullptr;
    QPushButton* ConvergeButton = nullptr;
    QPushButton* VaryButton = nullptr;  // opens the dialog of a sweep of variants
    QCheckBox* ReportCheckBox = nullptr;
    QLineEdit* DepthEdit = nullptr;
    QLineEdit* LengthEdit = nullptr;
    QLineEdit* WidthEdit = nullptr;
    QLineEdit* HouseDepthEdit = nullptr;
    QLineEdit* HouseLengthEdit = nullptr;
    QLineEdit* HouseWidthEdit = nullptr;
    QLineEdit* Zraschetniy = nullptr;
    QLineEdit* ShowResultEdit = nullptr;
    QLineEdit* deltaZedit = nullptr;  // the time step, s (the window's name for it)
    QLineEdit* DeltaXedit = nullptr;
    QLineEdit* DeltaEdit = nullptr;
    QLineEdit* StartTempEdit = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QLabel* RunStatusLabel = nullptr;
    QElapsedTimer RunClock;  // started with the run
    QPushButton* CalkButton = nullptr;
    QPushButton* StopButton = nullptr;
    QFrame* BlockSizeWarning = nullptr;  // shown by Start when the results may be doubtful
    QLabel* BlockSizeWarningText = nullptr;
    TGeometryView* GeometryView = nullptr;  // beside the dimension fields

    std::vector<kellerix::ui::TextBinding> TextBindings;
    std::vector<QWidget*> Inputs;  // disabled while a run goes
};
