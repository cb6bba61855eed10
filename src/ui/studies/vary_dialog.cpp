/*
 * Takes the sweep from the parameter part, checks the run's conditions, hands the sweep to the job
 * and shows the summary file it leaves. startStudy locks the controls, and each of the job's three
 * endings (finished, failed, variantRefused) unlocks them through setRunning(false). Results are
 * read back from the summary on disk, so a study just ended and one opened from earlier take the
 * same path. Closing the dialog goes through stopAsked first, which keeps it open unless the user
 * agrees to stop a study at work.
 */
#include "studies/vary_dialog.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

#include "window/document_settings.h"
#include "window/form_setup.h"
#include "window/program_settings.h"
#include "model/parameter_sweep.h"
#include "plots/qt_text.h"
#include "simulation/study.h"
#include "studies/study_job.h"
#include "studies/study_results_view.h"
#include "studies/vary_parameters.h"

using namespace kellerix;

VaryDialog::VaryDialog(std::string baseBytes, const QString& baseFile, char decimalSeparator, QWidget* parent)
    : QDialog(parent), BaseBytes(std::move(baseBytes)), BaseFile(baseFile), Separator(decimalSeparator)
{
    setObjectName(QStringLiteral("VaryDialog"));
    setWindowTitle(tr("Вариантный расчет"));
    // The dialog is the job's parent and deletes it, and the job's destructor stops a study still
    // going and waits for its thread.
    Job = new StudyJob(this);

    // The member is passed here, because the argument of nearly the same name was moved from in
    // the initialiser list.
    Parameters = new VaryParameters(BaseBytes, Separator);
    auto* top = new QWidget;
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addWidget(Parameters, 1);
    // Creates Progress, StatusLabel and the buttons, which the slots and the setRunning call below
    // need.
    topLayout->addWidget(buildRunPart());
    auto* all = new QSplitter(Qt::Vertical);
    all->addWidget(top);
    Results = new StudyResultsView(Separator);
    all->addWidget(Results);
    all->setStretchFactor(0, 2);
    all->setStretchFactor(1, 3);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    buttons->button(QDialogButtonBox::Close)->setText(tr("Закрыть"));
    // The Close button has the reject role. The call is virtual, so it lands in the override below
    // and asks about a study at work.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(all, 1);
    layout->addWidget(buttons);

    // The number of files actually written replaces the count that startStudy put in as the range.
    connect(Job, &StudyJob::filesWritten, this, [this](int count) {
        Progress->setRange(0, count);
        Progress->setValue(0);
        Progress->setFormat(tr("Рассчитано вариантов: %1 из %2").arg(0).arg(count));
    });
    // The maximum set here is read back by studyFinished as the total. While a stop is pending the
    // tally is held back, so that the text set by stopStudy stays in view.
    connect(Job, &StudyJob::progress, this, [this](int finished, int total, const QString& tally) {
        Progress->setRange(0, total);
        Progress->setValue(finished);
        Progress->setFormat(tr("Рассчитано вариантов: %1 из %2").arg(finished).arg(total));
        // Done, failed, left and the time left, as the runner's lines say it.
        if (!Job->isStopping()) StatusLabel->setText(tally);
    });
    connect(Job, &StudyJob::finished, this, &VaryDialog::studyFinished);
    // The controls are released before the message box, which returns only when the user closes
    // it.
    connect(Job, &StudyJob::failed, this, [this](const QString& message) {
        setRunning(false);
        StatusLabel->setText(tr("Вариантный расчет не выполнен"));
        QMessageBox::critical(this, tr("Вариантный расчет"), message);
    });
    connect(Job, &StudyJob::variantRefused, this, &VaryDialog::variantRefused);

    // The folder of the last started study is offered again; without one, a subfolder of the last
    // folder used, which need not exist yet.
    const QString folder = ui::ProgramSettings::sweepFolder();
    setOutputFolder(folder.isEmpty() ? QDir(ui::lastFolder()).filePath(tr("варианты")) : folder);
    setRunning(false);
    resize(960, 820);
}

VaryDialog::~VaryDialog() = default;

QWidget* VaryDialog::buildRunPart()
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    FolderEdit = new QLineEdit;
    FolderEdit->setObjectName(QStringLiteral("OutputFolderEdit"));
    FolderEdit->setToolTip(tr("Папка файлов вариантов, их результатов и сводки summary.csv"));
    FolderButton = new QPushButton(tr("&Обзор…"));
    FolderButton->setObjectName(QStringLiteral("OutputFolderButton"));
    FolderButton->setAccessibleName(tr("Выбрать папку вариантов"));
    connect(FolderButton, &QPushButton::clicked, this, [this] { chooseFolder(); });
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(ui::labelFor(tr("Папка &вариантов:"), FolderEdit));
    folderRow->addWidget(FolderEdit, 1);
    folderRow->addWidget(FolderButton);
    layout->addLayout(folderRow);

    Progress = new QProgressBar;
    Progress->setObjectName(QStringLiteral("StudyProgressBar"));
    Progress->setAccessibleName(tr("Ход вариантного расчета"));
    // A range of 0 to 1 with value 0 shows an empty bar; a range of 0 to 0 would make Qt show a
    // busy indicator.
    Progress->setRange(0, 1);
    Progress->setValue(0);
    Progress->setFormat(QString());
    StatusLabel = new QLabel;
    StatusLabel->setObjectName(QStringLiteral("StudyStatusLabel"));
    StatusLabel->setAccessibleName(tr("Состояние вариантного расчета"));
    StatusLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    StartButton = new QPushButton(tr("&Старт"));
    StartButton->setObjectName(QStringLiteral("StudyStartButton"));
    StartButton->setToolTip(tr("Записать файлы вариантов и рассчитать их"));
    ResumeButton = new QPushButton(tr("Про&должить"));
    ResumeButton->setObjectName(QStringLiteral("StudyResumeButton"));
    ResumeButton->setToolTip(tr("Рассчитать только те варианты, чьих целых результатов в папке нет или которые "
                                "изменились; прежние результаты взять как есть"));
    StopButton = new QPushButton(tr("С&топ"));
    StopButton->setObjectName(QStringLiteral("StudyStopButton"));
    StopButton->setToolTip(tr("Прервать вариантный расчет"));
    OpenSummaryButton = new QPushButton(tr("Открыть с&водку…"));
    OpenSummaryButton->setObjectName(QStringLiteral("OpenSummaryButton"));
    OpenSummaryButton->setToolTip(tr("Показать сводку summary.csv вариантного расчета, выполненного ранее"));
    // The lambda drops the bool that clicked carries; connected directly, it would be taken as
    // `resume`.
    connect(StartButton, &QPushButton::clicked, this, [this] { startStudy(); });
    connect(ResumeButton, &QPushButton::clicked, this, [this] { startStudy(true); });
    connect(StopButton, &QPushButton::clicked, this, [this] { stopStudy(); });
    connect(OpenSummaryButton, &QPushButton::clicked, this, [this] { openSummary(); });
    auto* runRow = new QHBoxLayout;
    runRow->addWidget(Progress, 1);
    runRow->addWidget(StartButton);
    runRow->addWidget(ResumeButton);
    runRow->addWidget(StopButton);
    runRow->addWidget(OpenSummaryButton);
    layout->addLayout(runRow);
    layout->addWidget(StatusLabel);
    return box;
}

bool VaryDialog::addParameter(const QString& key, const QString& values)
{
    return Parameters->addParameter(key, values);
}

QLineEdit* VaryDialog::valuesEdit(const QString& key) const { return Parameters->valuesEdit(key); }

// Trimmed, so a field holding only spaces counts as no folder in startStudy.
QString VaryDialog::outputFolder() const { return FolderEdit->text().trimmed(); }

void VaryDialog::setOutputFolder(const QString& folder) { FolderEdit->setText(QDir::toNativeSeparators(folder)); }

bool VaryDialog::isRunning() const { return Job->isRunning(); }

// The checks run in turn: values, folder, number of files, collision with the base file. Nothing
// is remembered or locked until all of them have passed, so a refused start leaves the dialog as
// it was, apart from the focus.
bool VaryDialog::startStudy(bool resume)
{
    if (isRunning()) return false;
    const VaryParameters::Check c = Parameters->check();
    if (!c.Sweep) {
        QMessageBox::warning(this, tr("Вариантный расчет"), c.Problem);
        // Field is set when one row's values are at fault; a problem of the table as a whole has
        // only its text.
        if (c.Field) {
            c.Field->setFocus();
            c.Field->selectAll();
        }
        return false;
    }
    const QString folder = outputFolder();
    if (folder.isEmpty()) {
        QMessageBox::warning(this, tr("Вариантный расчет"), tr("Не задана папка вариантов."));
        FolderEdit->setFocus();
        return false;
    }
    const std::uint64_t count = c.Sweep->combinationCount();
    // A count equal to the limit still starts without a question.
    if (count > SweepConfirmationLimit) {
        QMessageBox box(QMessageBox::Question, tr("Вариантный расчет"),
                        tr("Вариантов %1 — больше %2. Записать столько файлов параметров и рассчитать их?")
                            .arg(QString::number(count), QString::number(SweepConfirmationLimit)),
                        QMessageBox::Yes | QMessageBox::No, this);
        // Enter alone must not launch a large study.
        box.setDefaultButton(QMessageBox::No);
        if (box.exec() != QMessageBox::Yes) return false;
    }
    // A record without a file has nothing a variant could replace. Otherwise the variants' names
    // in this folder are compared with the base file, and a match names the variant that would
    // overwrite it.
    if (!BaseFile.isEmpty())
        if (const auto target = sweepFileReplacing(*c.Sweep, folder.toStdString(), BaseFile.toStdString())) {
            QMessageBox::warning(
                this, tr("Вариантный расчет"),
                tr("Вариант %1 заменил бы сам файл параметров: задайте другую папку вариантов.").arg(qtext(*target)));
            FolderEdit->setFocus();
            return false;
        }
    // Remembered only here, so a folder that was refused above does not become the next default.
    ui::ProgramSettings::setSweepFolder(folder);
    setRunning(true);
    // The bar counts in int while the count has 64 bits, so it is capped.
    Progress->setRange(0, static_cast<int>(std::min<std::uint64_t>(count, INT32_MAX)));
    Progress->setValue(0);
    Progress->setFormat(tr("Запись файлов вариантов…"));
    StatusLabel->clear();
    // The sweep goes over as a shared pointer, because `c` ends with this method while the study
    // goes on.
    Job->start(c.Sweep, folder, Separator, 0, resume);
    return true;
}

void VaryDialog::stopStudy()
{
    if (!isRunning()) return;
    // Only asks for the stop. The controls stay locked until the job reports its end, so a new
    // study cannot be started over one still winding down.
    Job->cancel();
    StatusLabel->setText(tr("Остановка…"));
}

void VaryDialog::setRunning(bool running)
{
    for (QWidget* w :
         std::initializer_list<QWidget*>{Parameters, FolderEdit, FolderButton, StartButton, ResumeButton,
                                         OpenSummaryButton})
        w->setEnabled(!running);
    StopButton->setEnabled(running);
    // The button just pressed is now disabled; moving the focus to Stop keeps the keyboard on the
    // one control of use.
    if (running) StopButton->setFocus();
}

void VaryDialog::variantRefused(const QString& message, const QString& key)
{
    // Must come before the focus is set below: a disabled field cannot take it.
    setRunning(false);
    StatusLabel->setText(tr("Вариантный расчет не выполнен: файлы вариантов не записаны"));
    QMessageBox::critical(this, tr("Вариантный расчет"), message);
    // A varied entry's values are where to change it.
    if (QLineEdit* field = key.isEmpty() ? nullptr : Parameters->valuesEdit(key)) {
        field->setFocus();
        field->selectAll();
    }
}

void VaryDialog::studyFinished(const QString& summaryPath, bool cancelled, int failed, const QString& notes,
                               int reused)
{
    setRunning(false);
    // Returns before the file is read, since there is no summary in this case and an empty path
    // would only raise an error message.
    if (summaryPath.isEmpty()) {  // stopped while the variants were checked
        StatusLabel->setText(tr("Остановлено: файлы вариантов не записаны"));
        return;
    }
    // The bar still holds the total of this study, as finished does not carry it.
    const int total = Progress->maximum();
    // Tested before the failures, because stopped files are counted in `failed` too: with 12
    // variants and 5 of them failed or stopped, the text says 7 of 12.
    if (cancelled)
        StatusLabel->setText(tr("Остановлено: рассчитано вариантов %1 из %2").arg(total - failed).arg(total));
    else if (failed > 0)
        StatusLabel->setText(tr("Готово; с ошибкой вариантов: %1 из %2 (см. сводку)").arg(failed).arg(total));
    else
        StatusLabel->setText(tr("Готово: вариантов %1").arg(total));
    if (reused > 0)
        StatusLabel->setText(StatusLabel->text() + tr("; из прежних расчетов взято %1").arg(reused));
    // Set even when the notes are empty, which clears the tooltip of the study before.
    StatusLabel->setToolTip(notes);
    showSummaryFile(summaryPath);
}

// Returns true only when the results were replaced. On a file that cannot be opened, or an
// exception from parsing or marking, the table and chart keep what they showed.
bool VaryDialog::showSummaryFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        QMessageBox::critical(this, tr("Вариантный расчет"),
                              tr("Не удалось прочитать сводку «%1»: %2").arg(path, file.errorString()));
        return false;
    }
    try {
        // Changed by markIncompleteSets before it is shown. The folder checked there is the
        // summary's own, not the one in the folder field, which may differ when an earlier summary
        // is opened.
        StudySummary summary = parseStudySummary(file.readAll().toStdString());
        // A folder whose results were cut off while moving in shows as such.
        markIncompleteSets(summary, QFileInfo(path).absolutePath().toStdString());
        Results->showSummary(summary);
    } catch (const std::exception& e) {
        QMessageBox::critical(this, tr("Вариантный расчет"), tr("Сводка «%1»: %2").arg(path, qtext(e.what())));
        return false;
    }
    return true;
}

void VaryDialog::chooseFolder()
{
    QFileDialog dialog(this, tr("Папка вариантов"));
    dialog.setObjectName(QStringLiteral("VaryFolderDialog"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    const QFileInfo current(outputFolder());
    // A folder not yet created is replaced by its parent as the starting point: for
    // "work/варианты" that does not exist, the dialog opens in "work".
    dialog.setDirectory(current.isDir() ? current.absoluteFilePath() : current.absolutePath());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    setOutputFolder(dialog.selectedFiles().constFirst());
}

void VaryDialog::openSummary()
{
    const QFileInfo folder(outputFolder());
    const QString path = ui::askFile(this, {tr("Сводка вариантного расчета"), QStringLiteral("SummaryFileDialog"),
                                            tr("Сводка исследования (summary.csv *.csv)"), QString(), false,
                                            folder.isDir() ? folder.absoluteFilePath() : ui::lastFolder()});
    if (path.isEmpty()) return;
    // The status and the folder change only after the summary was shown. The folder then becomes
    // the output folder, so Продолжить would look for results beside the opened summary.
    if (showSummaryFile(path)) {
        StatusLabel->setText(tr("Сводка: %1").arg(QDir::toNativeSeparators(path)));
        setOutputFolder(QFileInfo(path).absolutePath());
    }
}

// True means the dialog may close: either no study is at work, or the user agreed and the worker
// has ended.
bool VaryDialog::stopAsked()
{
    if (!isRunning()) return true;
    QMessageBox box(QMessageBox::Question, tr("Вариантный расчет"), tr("Прервать вариантный расчет?"),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::No);
    if (box.exec() != QMessageBox::Yes) return false;
    // The order matters: without the request, wait() would block the window until the whole study
    // is done.
    Job->cancel();
    Job->wait();
    return true;
}

void VaryDialog::closeEvent(QCloseEvent* event)
{
    // QDialog::closeEvent itself calls reject() on a visible dialog, so stopAsked runs a second
    // time. It asks nothing then, as the worker has already been waited for.
    if (!stopAsked()) return event->ignore();
    QDialog::closeEvent(event);
}

void VaryDialog::reject()
{
    // Esc and the close button come here without a close event, so the question is needed here as
    // well.
    if (stopAsked()) QDialog::reject();
}
