// The main window: five tabs that edit the one CalculationParameters record
// of the program, the parameter file commands, the Start command, help and
// the update reminder.
#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "calculation_job.h"
#include "convergence_dialog.h"
#include "level_rows.h"
#include "model/calculation_parameters.h"
#include "model/parameter_file.h"
#include "results/results_store.h"
#include "result_grid_form.h"
#include "spreadsheet_launcher.h"

class QCheckBox;
class QFrame;
class QComboBox;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolButton;
class QValidator;

// A line of text that acts as a link: bold, underlined, in the highlight
// colour, with a hand cursor; clicked by the mouse or by Enter or Space.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(const QString& text, QWidget* parent = nullptr);
signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    // Builds the window and runs FormCreate. dataDirectory is the folder of
    // the files installed with the program (default.gvp, help.html).
    explicit TMainForm(QWidget* parent = nullptr, const QString& dataDirectory = installedDataDirectory());
    ~TMainForm() override;

    // The folder of the files installed with the program, found from the
    // folder of the executable.
    static QString installedDataDirectory();
    // The decimal separator of the user's locale settings.
    static char decimalSeparator();

    kellerix::CalculationParameters& parameters() { return Parameters; }
    // Replaces the record and shows it in the controls.
    void setParameters(const kellerix::CalculationParameters& p);

    // Runs a command; an error it raises is shown in a message box and the
    // program goes on. Every command of the window goes through here.
    void runCommand(const std::function<void()>& command);

    // The run job.
    CalculationJob& calculationJob() { return *Job; }
    // The results window: created hidden with the main window, shown by
    // every completed run.
    TResultGridForm& resultGridForm() { return *ResultGridForm; }
    // The program's results store, replaced by every completed run.
    const kellerix::ResultsStore& results() const { return Results; }

    // Commands, named after their controls.
    void FormCreate();
    void OpenButtonClick();
    void SaveButtonClick();
    void HelpButtonClick();
    void Label23Click();
    void CalkButtonClick();
    void StopButtonClick();
    // The grid error estimate: three calculations on a worker thread, then
    // their table in a dialog of its own.
    void ConvergeButtonClick();
    void BorderComboBoxChange();
    void LayerListBoxClick();
    void AddLayerButtonClick();
    void RemoveLayerButtonClick();
    void SaveChangesButtonClick();
    void TempInsideNumberEditChange();
    void SaveTempLevelsButtonClick();
    void SoilLayerParsGridExit();
    // Climate from an EnergyPlus weather file: the hourly file of the
    // typical or the extreme year in the working folder, or the monthly
    // table (air temperature, amplitude, wind, irradiance).
    void EpwImportButtonClick();

    // The end of a run that finished, on the window's thread: the closing
    // sequence, then the results window.
    void runFinished(const std::shared_ptr<CalculationOutcome>& outcome);
    // The end of a grid error estimate: its table.
    void convergenceFinished(const std::shared_ptr<const kellerix::GridConvergenceStudy>& study);
    // The dialog of the last estimate; null before the first.
    ConvergenceDialog* convergenceDialog() const { return Convergence; }

private:
    void buildCalculationTab();
    void buildParametersTab();
    void buildClimateTab();
    void buildEnclosureTab();
    void buildAboutTab();
    void fixWindowSize();
    // The number edits: the two validators, made once, and a new edit with
    // its object name, validator and width.
    void createValidators();
    QLineEdit* numberEdit(const char* name, QValidator* validator, int width);
    int numberFieldWidth() const;

    // Shows an error message (the one place that does).
    void reportError(const QString& message);
    // Shows the defaults a load took for missing or unreadable entries, in
    // one warning box.
    void reportLoadWarnings(const QString& path, const kellerix::ParameterLoadReport& report);
    // Connects a signal to a command run through runCommand.
    template <class Sender, class Signal>
    void onCommand(Sender* sender, Signal signal, void (TMainForm::*command)());

    // Controls <-> record.
    void showParameters();
    void showLevelTable();
    void fitLevelColumns();
    void setLevelRowCount(int count);
    void refillLayerList(bool selectFirst);
    int selectedLayer() const;
    void selectLayer(int position);
    void storeLayerValues(int slot);
    void setInputsEnabled(bool enabled);
    // The graded grid's fields take input only with the conservative model.
    void updateGridGradingEdits();
    void openWebPage(const QString& path);
    void runUpdateReminder();
    void levelCellChanged(int row, int column);
    void soilCellChanged(int row, int column);
    void focusChanged(QWidget* old, QWidget* now);
    QString askParameterFile(bool save);

    kellerix::CalculationParameters Parameters;
    LevelRows RemovedLevelRows;
    QString DataDirectory;
    bool StartupLoad = false;  // the open command loads default.gvp
    bool Filling = false;      // the controls are being filled from the record
    CalculationJob* Job = nullptr;
    kellerix::ResultsStore Results;
    kellerix::SpreadsheetLauncher ReportLauncher;
    TResultGridForm* ResultGridForm = nullptr;

    QTabWidget* Tabs = nullptr;
    // "Расчет"
    QToolButton* OpenButton = nullptr;
    QToolButton* SaveButton = nullptr;
    QToolButton* HelpButton = nullptr;
    QCheckBox* SurfTempCheckBox = nullptr;
    QCheckBox* ClimateImportCheckBox = nullptr;
    QCheckBox* ConservativeModelCheckBox = nullptr;
    QLineEdit* FinestStepEdit = nullptr;
    QLineEdit* GridGrowthEdit = nullptr;
    QLineEdit* CoarsestStepEdit = nullptr;
    QPushButton* ConvergeButton = nullptr;
    ConvergenceDialog* Convergence = nullptr;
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
    QPushButton* CalkButton = nullptr;
    QPushButton* StopButton = nullptr;
    QFrame* BlockSizeWarning = nullptr;  // shown by Start when the block is too small
    QLabel* BlockSizeWarningText = nullptr;
    // "Параметры"
    QLineEdit* TempInsideNumberEdit = nullptr;
    QPushButton* SaveTempLevelsButton = nullptr;
    QTableWidget* TempInsideGrid = nullptr;
    QTableWidget* SoilLayerParsGrid = nullptr;
    // "Климатические данные"
    QTableWidget* TempGrid = nullptr;
    QTableWidget* AmplGrid = nullptr;
    QTableWidget* WindVelGrid = nullptr;
    QTableWidget* RadGrid = nullptr;
    QTableWidget* PoglGrid = nullptr;
    QPushButton* EpwImportButton = nullptr;
    // "Ограждение"
    QComboBox* BorderComboBox = nullptr;
    QListWidget* LayerListBox = nullptr;
    QLineEdit* LayerName = nullptr;
    QPushButton* AddLayerButton = nullptr;
    QPushButton* RemoveLayerButton = nullptr;
    QPushButton* SaveChangesButton = nullptr;
    QLineEdit* LayerThicknessEdit = nullptr;
    QLineEdit* LayerTeploemkEdit = nullptr;
    QLineEdit* LayerPlotnEdit = nullptr;
    QLineEdit* LayerTeploprovEdit = nullptr;
    QLineEdit* AlfaInsideEdit = nullptr;
    QLineEdit* WarmWallDepth = nullptr;
    // "О программе"
    LinkLabel* Label23 = nullptr;

    // The scalar text fields and the record's texts they edit.
    struct TextBinding {
        QLineEdit* Edit;
        std::string kellerix::CalculationParameters::*Field;
    };
    std::vector<TextBinding> TextBindings;
    // The climate tables and the series they edit.
    struct ClimateBinding {
        QTableWidget* Grid;
        kellerix::Monthly<std::string> kellerix::CalculationParameters::*Series;
    };
    std::vector<ClimateBinding> ClimateBindings;
    std::vector<QWidget*> Inputs;  // disabled while a run goes
    QValidator* DigitsValidator = nullptr;  // digits only
    QValidator* RealsValidator = nullptr;   // digits, minus and the locale's separator
};
