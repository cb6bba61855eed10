// The dialog "Вариантный расчет": entries of the parameter record chosen
// for variation with their values, the folder of the variants, the study
// run on a worker thread with its progress, and its summary as a table
// and as a chart of the levels' peaks against a varied entry. A summary
// written earlier (by the window or by the runner) can be opened too.
#pragma once

#include <QDialog>
#include <QString>

#include <string>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class StudyJob;
class StudyResultsView;
class VaryParameters;

class VaryDialog : public QDialog {
    Q_OBJECT
public:
    // `baseBytes`: the parameter file the variants are made from (the
    // record as a save would write it); `baseFile`: where it is saved, or
    // empty, so that no variant replaces it.
    VaryDialog(std::string baseBytes, const QString& baseFile, char decimalSeparator, QWidget* parent = nullptr);
    ~VaryDialog() override;

    // Adds the entry `key` to the varied ones with `values` typed (see
    // VaryParameters).
    bool addParameter(const QString& key, const QString& values = QString());
    QLineEdit* valuesEdit(const QString& key) const;
    QString outputFolder() const;
    void setOutputFolder(const QString& folder);

    // Старт: checks, asks before more than SweepConfirmationLimit files,
    // and starts the study; false when it did not start. Продолжить
    // (`resume`): the same, but the variants whose results in the folder
    // are whole and made from the same file are taken as they are.
    bool startStudy(bool resume = false);
    void stopStudy();
    bool isRunning() const;
    // Shows a summary written by a study; false (with a message) when it
    // cannot be read.
    bool showSummaryFile(const QString& path);

    StudyJob& job() { return *Job; }
    StudyResultsView& results() { return *Results; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    QWidget* buildRunPart();
    void chooseFolder();
    void openSummary();
    void setRunning(bool running);
    void studyFinished(const QString& summaryPath, bool cancelled, int failed, const QString& notes, int reused);
    // A variant the input rules refuse: told, with the focus in the
    // values of its entry when that entry is varied.
    void variantRefused(const QString& message, const QString& key);
    // A study going is stopped when the user agrees; false when not.
    bool stopAsked();

    std::string BaseBytes;
    QString BaseFile;
    char Separator;
    StudyJob* Job = nullptr;

    VaryParameters* Parameters = nullptr;
    QLineEdit* FolderEdit = nullptr;
    QPushButton* FolderButton = nullptr;
    QPushButton* StartButton = nullptr;
    QPushButton* ResumeButton = nullptr;
    QPushButton* StopButton = nullptr;
    QPushButton* OpenSummaryButton = nullptr;
    QProgressBar* Progress = nullptr;
    QLabel* StatusLabel = nullptr;
    StudyResultsView* Results = nullptr;
};
