// The main window: five pages that edit the one parameter document of the
// program, the parameter file commands, the Start command with its run,
// help and the update reminder.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

#include "jobs/calculation_job.h"
#include "studies/convergence_dialog.h"
#include "window/input_problem_place.h"
#include "model/calculation_parameters.h"
#include "model/parameter_file.h"
#include "window/page_host.h"
#include "window/parameter_document.h"
#include "result_window/result_grid_form.h"
#include "results/results_store.h"
#include "result_window/spreadsheet_launcher.h"

class AboutPage;
class CalculationPage;
class ClimatePage;
class EnclosurePage;
class LevelsSoilPage;
class QTabWidget;
class VaryDialog;

class TMainForm : public QMainWindow, public PageHost {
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

    // The document the pages edit.
    ParameterDocument& document() { return *Document; }
    const kellerix::CalculationParameters& parameters() const { return Document->record(); }
    // Replaces the record; the pages show it.
    void setParameters(const kellerix::CalculationParameters& p);

    // Runs a command; an error it raises is shown in a message box and the
    // program goes on. Every command of the window goes through here.
    void runCommand(const std::function<void()>& command) override;

    // The parameter file the window edits; empty before the first file is
    // opened or saved (the start-up load gives an untitled record).
    QString currentFile() const { return Document->fileName(); }
    // Loads the parameter file at `path` (a failed load leaves the record
    // as it was) and makes it the current file.
    void openFile(const QString& path);
    // The program's arguments: a parameter file after the program's name
    // is opened.
    void openArguments(const QStringList& arguments);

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
    // The dialog of a sweep of variants of the record, modeless.
    void VaryButtonClick();
    // Converts the soil table into the record's numbers.
    void SoilLayerParsGridExit();

    // The end of a run that finished, on the window's thread: the closing
    // sequence, then the results window.
    void runFinished(const std::shared_ptr<CalculationOutcome>& outcome);
    // The end of a grid error estimate: its table.
    void convergenceFinished(const std::shared_ptr<const kellerix::GridConvergenceStudy>& study);
    // The dialog of the last estimate; null before the first.
    ConvergenceDialog* convergenceDialog() const { return Convergence; }
    // The sweep dialog; null before the first.
    VaryDialog* varyDialog() const { return Vary; }

protected:
    // Asks before a run or unsaved changes are lost.
    void closeEvent(QCloseEvent* event) override;
    // The update question, when the reminder has one, comes once the
    // window is on screen.
    void showEvent(QShowEvent* event) override;

private:
    void connectCalculationPage();
    // The tabs and the pages that find the fields of a refusal.
    InputProblemPlace::Pages problemPages() const;
    // Ctrl+O, Ctrl+S, Ctrl+Shift+S and the menu of recent files.
    void addFileCommands();
    void fillRecentMenu();
    void openRecentFile(const QString& path);
    // Saves to the current file, or to one the user names (`askName`, or
    // no current file yet); false when the user cancelled.
    bool saveDocument(bool askName);
    // Unsaved changes are saved or given up, as the user answers; false
    // when the user keeps them (Отмена) or cancels the save.
    bool changesSettled();
    // The title: the file's name, the program, a mark for unsaved changes.
    void updateTitle();
    // Checks the input before a run: a refusal is shown naming its field,
    // which gets the focus; a warning asks whether to go on.
    bool inputAccepted();
    // Hourly climate with a step other than an hour: offers to set 3600 s
    // (Отмена is the default); false when the user keeps the step.
    bool hourlyStepSet(const kellerix::InputProblem& problem);
    // The window's first size.
    void fixWindowSize();
    // Shows an error message (the one place that does).
    void reportError(const QString& message);
    // Shows the defaults a load took for missing or unreadable entries, in
    // one warning box.
    void reportLoadWarnings(const QString& path, const kellerix::ParameterLoadReport& report);
    void setInputsEnabled(bool enabled);
    // Opens a page of the program's web host (the shipped help page when
    // no host is set), at `section` when one is given.
    void openWebPage(const QString& path, const QString& section = QString());
    // Counts the starts; at the count that asks, the question is due.
    void runUpdateReminder();
    // "Проверить обновнение программы?": Да opens the help at the section on
    // the version and starts the count again.
    void askUpdateQuestion();
    void focusChanged(QWidget* old, QWidget* now);
    QString askParameterFile(bool save);
    // Loads the parameter file at `path` into `into`; a text that stops the
    // load is reported with the file and the entry that hold it.
    kellerix::ParameterLoadReport loadFile(kellerix::CalculationParameters& into, const QString& path);

    ParameterDocument* Document = nullptr;
    QString RunFile;  // the current file when the last run started
    QPointer<QWidget> FocusBeforeRun;  // the control with the focus when a run started
    class QMenu* RecentMenu = nullptr;
    QString DataDirectory;
    bool StartupLoad = false;  // the open command loads default.gvp
    QString StartupTemplate;   // the name of the file the start-up loaded, while the document is untitled
    bool UpdateQuestionDue = false;
    bool InputsEnabled = true;  // false while a run goes
    CalculationJob* Job = nullptr;
    kellerix::ResultsStore Results;
    kellerix::SpreadsheetLauncher ReportLauncher;
    TResultGridForm* ResultGridForm = nullptr;
    ConvergenceDialog* Convergence = nullptr;
    VaryDialog* Vary = nullptr;

    QTabWidget* Tabs = nullptr;
    CalculationPage* Calculation = nullptr;  // "Расчет"
    LevelsSoilPage* LevelsSoil = nullptr;    // "Параметры"
    ClimatePage* Climate = nullptr;          // "Климатические данные"
    EnclosurePage* Enclosure = nullptr;      // "Ограждение"
    AboutPage* About = nullptr;              // "О программе"
};
