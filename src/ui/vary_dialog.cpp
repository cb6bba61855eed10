/*
 * Runs the dialog in which parameters of a file are picked for variation, given value lists, and
 * handed as a sweep to a background job whose summary is then shown. The typed rows of the table
 * are the source of truth: check() rebuilds the sweep from them on every edit, for the count under
 * the list, and again when a study starts. startStudy() passes through a series of refusals before
 * it locks the inputs and starts the job; the job's finished or failed signal unlocks them.
 * Closing goes through one question, so a running study is cancelled and waited for before the
 * dialog goes away.
 */
#include "vary_dialog.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "document_settings.h"
#include "form_setup.h"
#include "model/number_text.h"
#include "model/parameter_file.h"
#include "model/parameter_sweep.h"
#include "model/text_encoding.h"
#include "plots/qt_text.h"
#include "study_job.h"
#include "study_results_view.h"

using namespace kellerix;

namespace {

const QString FolderSetting = QStringLiteral("Vary/OutputFolder");
// The key is kept under this role in the tree items and in the first column of the table, so
// lookups do not depend on the displayed text. A section item carries no such data, which is how
// it is told from an entry.
constexpr int KeyRole = Qt::UserRole;

// The entries of the parameter file the variants are made from, section
// by section, as the file spells them, with their values; entries the
// format does not know are left out.
struct FileEntry {
    QString Section, Key, Value;
};
// A line scanner with one piece of state, the section last seen. Lines that are blank, start with
// ';', have no '=' or come before a section header are passed over without an error, so a partly
// readable file still gives a partial list.
std::vector<FileEntry> fileEntries(const std::string& bytes)
{
    std::vector<FileEntry> entries;
    // Decoding to UTF-8 first lets the scan below compare single bytes: no byte of a non-ASCII
    // character can equal '[', '=' or a line break.
    const std::string text = decodeText(bytes).utf8;
    std::string section;
    std::size_t start = 0;
    // The bound is inclusive so that a last line without a line break is read. Without a further
    // break `end` becomes the size and `start` the size plus one, which ends the loop. For "a\n"
    // the second pass starts at 2, sees an empty line and stops after it.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
        // Trailing blanks went first, so a line of blanks is already empty here and erasing up to
        // npos does no harm. A carriage return left by CRLF line ends is gone as well, which the
        // test for a closing ']' relies on.
        line.erase(0, line.find_first_not_of(" \t"));
        if (line.empty() || line[0] == ';') continue;
        if (line.front() == '[' && line.back() == ']') {
            // The name is taken without its brackets. "[]" gives an empty section, and entries
            // after it are skipped like those before the first header.
            section = line.substr(1, line.size() - 2);
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos || section.empty()) continue;
        std::string key = line.substr(0, equals);
        while (!key.empty() && (key.back() == ' ' || key.back() == '\t')) key.pop_back();
        // The lookup takes the section along with the key, so a known key under a section it does
        // not belong to need not match.
        const auto entry = findParameterEntry(key, section);
        if (!entry) continue;
        std::string value = line.substr(equals + 1);
        // A value of nothing but blanks ends up empty and is still listed; an '=' inside the value
        // stays, since the line is split at the first one.
        value.erase(0, value.find_first_not_of(" \t"));
        // Section and key come from the entry found, not from the line, so the key given to the
        // tree is the one the table stores too.
        entries.push_back({qtext(entry->Section), qtext(entry->Key), qtext(value)});
    }
    return entries;
}

}  // namespace

// The bytes are a snapshot: both the list and the sweeps are made from them, and the file is not
// read again here. `baseFile` serves to keep a variant from replacing that file; when it is empty,
// startStudy() leaves that test out.
VaryDialog::VaryDialog(std::string baseBytes, const QString& baseFile, char decimalSeparator, QWidget* parent)
    : QDialog(parent), BaseBytes(std::move(baseBytes)), BaseFile(baseFile), Separator(decimalSeparator)
{
    setObjectName(QStringLiteral("VaryDialog"));
    setWindowTitle(tr("Вариантный расчет"));
    Job = new StudyJob(this);

    auto* top = new QSplitter(Qt::Horizontal);
    top->addWidget(buildParameterList());
    top->addWidget(buildVariedPart());
    top->setStretchFactor(0, 1);
    top->setStretchFactor(1, 1);
    top->setSizes({480, 480});
    auto* all = new QSplitter(Qt::Vertical);
    all->addWidget(top);
    Results = new StudyResultsView(Separator);
    all->addWidget(Results);
    all->setStretchFactor(0, 2);
    all->setStretchFactor(1, 3);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    buttons->button(QDialogButtonBox::Close)->setText(tr("Закрыть"));
    // reject is virtual, so this connection reaches the override below, and the Close button asks
    // about a running study just as Escape does.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(all, 1);
    layout->addWidget(buttons);

    // Once the variant files are written the bar starts again from zero with the count reported by
    // the job; studyFinished() later reads its total from this maximum.
    connect(Job, &StudyJob::filesWritten, this, [this](int count) {
        Progress->setRange(0, count);
        Progress->setValue(0);
        Progress->setFormat(tr("Рассчитано вариантов: %1 из %2").arg(0).arg(count));
    });
    connect(Job, &StudyJob::progress, this, [this](int finished, int total) {
        Progress->setRange(0, total);
        Progress->setValue(finished);
        Progress->setFormat(tr("Рассчитано вариантов: %1 из %2").arg(finished).arg(total));
    });
    connect(Job, &StudyJob::finished, this, &VaryDialog::studyFinished);
    // The inputs are unlocked before the message box opens, because the box is modal and would
    // otherwise hold the dialog in its running state behind it.
    connect(Job, &StudyJob::failed, this, [this](const QString& message) {
        setRunning(false);
        StatusLabel->setText(tr("Вариантный расчет не выполнен"));
        QMessageBox::critical(this, tr("Вариантный расчет"), message);
    });

    QSettings settings(QStringLiteral("Kellerix"), QStringLiteral("Kellerix"));
    const QString folder = settings.value(FolderSetting).toString();
    // These last steps need the widgets made by both build methods, so they follow them. With no
    // folder remembered, a subfolder of the last used folder is proposed; this fills in the field
    // and creates nothing on disk.
    setOutputFolder(folder.isEmpty() ? QDir(ui::lastFolder()).filePath(tr("варианты")) : folder);
    setRunning(false);
    updateCount();
    resize(960, 760);
}

VaryDialog::~VaryDialog() = default;

QWidget* VaryDialog::buildParameterList()
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    ParameterTree = new QTreeWidget;
    ParameterTree->setObjectName(QStringLiteral("ParameterTree"));
    ParameterTree->setColumnCount(2);
    ParameterTree->setHeaderLabels({tr("Параметр"), tr("Текущее значение")});
    ParameterTree->setToolTip(tr("Параметры файла параметров по разделам; двойной щелчок добавляет параметр к "
                                 "изменяемым"));
    layout->addWidget(ui::labelFor(tr("&Параметры расчета:"), ParameterTree));
    QTreeWidgetItem* section = nullptr;
    for (const FileEntry& e : fileEntries(BaseBytes)) {
        // A new section item is made when the section differs from the one before. Entries in the
        // order A, A, B, A therefore give three items, with A twice, and the order of the file is
        // kept.
        if (!section || section->text(0) != e.Section) {
            section = new QTreeWidgetItem(ParameterTree, {e.Section});
            // Enabled but not selectable: a section can be opened and closed but not chosen as a
            // parameter.
            section->setFlags(Qt::ItemIsEnabled);
        }
        auto* item = new QTreeWidgetItem(section, {e.Key, e.Value});
        item->setData(0, KeyRole, e.Key);
    }
    // The longest keys whole, the values beside them.
    ParameterTree->setColumnWidth(0, fontMetrics().horizontalAdvance(QStringLiteral("Surface 0 layer10 thermal "
                                                                                    "conductivity")) +
                                         3 * ParameterTree->indentation());
    // The signal's own item is ignored and the current item used instead, so activation and the
    // button share one path.
    connect(ParameterTree, &QTreeWidget::itemActivated, this, [this] { addSelectedParameter(); });
    layout->addWidget(ParameterTree, 1);
    AddButton = new QPushButton(tr("&Изменять →"));
    AddButton->setObjectName(QStringLiteral("AddParameterButton"));
    AddButton->setToolTip(tr("Добавить выбранный параметр к изменяемым"));
    connect(AddButton, &QPushButton::clicked, this, [this] { addSelectedParameter(); });
    layout->addWidget(AddButton, 0, Qt::AlignRight);
    return box;
}

// Creates the widgets that setRunning(), check() and the job's signal handlers use, so it has to
// run before any of them. Widgets are made without a parent and get one when the layouts holding
// them are installed on the box.
QWidget* VaryDialog::buildVariedPart()
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    VariedTable = new QTableWidget(0, 2);
    VariedTable->setObjectName(QStringLiteral("VariedTable"));
    VariedTable->setHorizontalHeaderLabels({tr("Параметр"), tr("Значения")});
    VariedTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    VariedTable->horizontalHeader()->setStretchLastSection(true);
    VariedTable->verticalHeader()->hide();
    VariedTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    VariedTable->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(ui::labelFor(tr("Из&меняемые параметры:"), VariedTable));
    layout->addWidget(VariedTable, 1);
    auto* hint = new QLabel(tr("Значения через запятую: 0.05, 0.1, 0.15; с десятичной запятой — через точку с "
                               "запятой: 0,05; 0,1; 0,15. Файл варианта на каждое сочетание значений."));
    hint->setWordWrap(true);
    layout->addWidget(hint);
    RemoveButton = new QPushButton(tr("&Убрать"));
    RemoveButton->setObjectName(QStringLiteral("RemoveParameterButton"));
    RemoveButton->setToolTip(tr("Убрать выбранный параметр из изменяемых"));
    connect(RemoveButton, &QPushButton::clicked, this, [this] { removeSelectedParameter(); });
    CountLabel = new QLabel;
    CountLabel->setObjectName(QStringLiteral("VariantCountLabel"));
    CountLabel->setWordWrap(true);
    CountLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(CountLabel, 1);
    countRow->addWidget(RemoveButton, 0, Qt::AlignTop);
    layout->addLayout(countRow);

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
    Progress->setRange(0, 1);
    Progress->setValue(0);
    // An empty format shows no text on the bar until a study runs.
    Progress->setFormat(QString());
    StatusLabel = new QLabel;
    StatusLabel->setObjectName(QStringLiteral("StudyStatusLabel"));
    StatusLabel->setAccessibleName(tr("Состояние вариантного расчета"));
    StatusLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    StartButton = new QPushButton(tr("&Старт"));
    StartButton->setObjectName(QStringLiteral("StudyStartButton"));
    StartButton->setToolTip(tr("Записать файлы вариантов и рассчитать их"));
    StopButton = new QPushButton(tr("С&топ"));
    StopButton->setObjectName(QStringLiteral("StudyStopButton"));
    StopButton->setToolTip(tr("Прервать вариантный расчет"));
    OpenSummaryButton = new QPushButton(tr("Открыть с&водку…"));
    OpenSummaryButton->setObjectName(QStringLiteral("OpenSummaryButton"));
    OpenSummaryButton->setToolTip(tr("Показать сводку summary.csv вариантного расчета, выполненного ранее"));
    connect(StartButton, &QPushButton::clicked, this, [this] { startStudy(); });
    connect(StopButton, &QPushButton::clicked, this, [this] { stopStudy(); });
    connect(OpenSummaryButton, &QPushButton::clicked, this, [this] { openSummary(); });
    auto* runRow = new QHBoxLayout;
    runRow->addWidget(Progress, 1);
    runRow->addWidget(StartButton);
    runRow->addWidget(StopButton);
    runRow->addWidget(OpenSummaryButton);
    layout->addLayout(runRow);
    layout->addWidget(StatusLabel);
    return box;
}

// A key is varied at most once. The comparison ignores case, and for an entry already in the table
// `values` is dropped: what the user typed there stays and gets the focus.
bool VaryDialog::addParameter(const QString& key, const QString& values)
{
    for (int r = 0; r < VariedTable->rowCount(); ++r)
        if (VariedTable->item(r, 0)->data(KeyRole).toString().compare(key, Qt::CaseInsensitive) == 0) {
            valuesEdit(VariedTable->item(r, 0)->data(KeyRole).toString())->setFocus();
            return true;
        }
    const auto entry = findParameterEntry(key.toStdString());
    // Refused before a row is inserted, so an unknown key leaves the table as it was.
    if (!entry) return false;
    const QString spelled = qtext(entry->Key);
    const int row = VariedTable->rowCount();
    VariedTable->insertRow(row);
    auto* name = new QTableWidgetItem(spelled);
    name->setData(KeyRole, spelled);
    // Leaving out the editable flag keeps the name fixed, so it cannot drift from the key stored
    // with it.
    name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    VariedTable->setItem(row, 0, name);
    auto* edit = new QLineEdit(values);
    edit->setObjectName(QStringLiteral("VariedValuesEdit"));
    edit->setAccessibleName(tr("Значения параметра «%1»").arg(spelled));
    edit->setToolTip(tr("Значения параметра «%1»").arg(spelled));
    edit->setProperty("key", spelled);
    // Connected after the text is set, so the initial values do not trigger a count while the row
    // has no editor yet. check() reads the editor of every row without a null test, hence the
    // explicit updateCount() at the end.
    connect(edit, &QLineEdit::textChanged, this, [this] { updateCount(); });
    // The table takes ownership of the editor and deletes it with the row.
    VariedTable->setCellWidget(row, 1, edit);
    VariedTable->selectRow(row);
    edit->setFocus();
    updateCount();
    return true;
}

// Compares exactly, case included, against the stored spelling; addParameter() therefore passes
// the stored key and not the one it was called with.
QLineEdit* VaryDialog::valuesEdit(const QString& key) const
{
    for (int r = 0; r < VariedTable->rowCount(); ++r)
        if (VariedTable->item(r, 0)->data(KeyRole).toString() == key)
            return qobject_cast<QLineEdit*>(VariedTable->cellWidget(r, 1));
    return nullptr;
}

void VaryDialog::addSelectedParameter()
{
    QTreeWidgetItem* item = ParameterTree->currentItem();
    // Does nothing without a current item or on a section, which has no key.
    if (!item || item->data(0, KeyRole).toString().isEmpty()) return;
    addParameter(item->data(0, KeyRole).toString());
}

void VaryDialog::removeSelectedParameter()
{
    const int row = VariedTable->currentRow();
    if (row < 0) return;
    // Deletes the row's editor too, so a pointer from valuesEdit() or Check::Field must not be
    // kept across this call.
    VariedTable->removeRow(row);
    updateCount();
}

QString VaryDialog::outputFolder() const { return FolderEdit->text().trimmed(); }

void VaryDialog::setOutputFolder(const QString& folder) { FolderEdit->setText(QDir::toNativeSeparators(folder)); }

// Works in two passes. Each row is first parsed and tried alone, so that a problem can be tied to
// its field; the first bad row ends the check. Then the rows are combined, and a problem found
// only there leaves Field null.
VaryDialog::Check VaryDialog::check() const
{
    Check result;
    if (VariedTable->rowCount() == 0) {
        result.Problem = tr("Выберите параметры для изменения: двойной щелчок по параметру в списке.");
        return result;
    }
    std::vector<SweepSetting> settings;
    for (int r = 0; r < VariedTable->rowCount(); ++r) {
        auto* edit = qobject_cast<QLineEdit*>(VariedTable->cellWidget(r, 1));
        const std::string key = VariedTable->item(r, 0)->data(KeyRole).toString().toStdString();
        try {
            // As the runner reads "--set KEY=V1,V2": the same lists.
            SweepSetting setting = parseSweepSetting(key + "=" + edit->text().toStdString());
            // Built just for the exceptions of its constructor and discarded. With rows A and B
            // where B has a value the sweep refuses, A passes, B throws, and the result points at
            // B's field. The setting is moved into the list afterwards, since it is still needed
            // here.
            ParameterSweep(BaseBytes, {setting}, {}, Separator);
            settings.push_back(std::move(setting));
        } catch (const std::exception& e) {
            result.Problem = qtext(e.what());
            result.Field = edit;
            return result;
        }
    }
    try {
        result.Sweep = std::make_shared<const ParameterSweep>(BaseBytes, settings, std::string_view{}, Separator);
    } catch (const std::exception& e) {
        result.Problem = qtext(e.what());
    }
    return result;
}

void VaryDialog::updateCount()
{
    const Check c = check();
    if (c.Sweep) {
        CountLabel->setText(tr("Вариантов: %1").arg(QString::number(c.Sweep->combinationCount())));
        CountLabel->setStyleSheet(QString());
    } else {
        CountLabel->setText(c.Problem);
        // An empty table gets the plain colour, as its text is an instruction and not an error;
        // with rows present the problem is shown in red.
        CountLabel->setStyleSheet(VariedTable->rowCount() ? QStringLiteral("color: #b00020") : QString());
    }
}

bool VaryDialog::isRunning() const { return Job->isRunning(); }

// Returns true once the job has been started, not when it is done; the outcome comes by signal.
// Each refusal returns false before anything is saved or locked, so the user can correct the input
// and try again.
bool VaryDialog::startStudy()
{
    if (isRunning()) return false;
    // Checked afresh, so the sweep handed to the job matches the fields as they are now.
    const Check c = check();
    if (!c.Sweep) {
        QMessageBox::warning(this, tr("Вариантный расчет"), c.Problem);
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
    // Exactly the limit passes without a question; one more asks, with No as the default button.
    if (count > SweepConfirmationLimit) {
        QMessageBox box(QMessageBox::Question, tr("Вариантный расчет"),
                        tr("Вариантов %1 — больше %2. Записать столько файлов параметров и рассчитать их?")
                            .arg(QString::number(count), QString::number(SweepConfirmationLimit)),
                        QMessageBox::Yes | QMessageBox::No, this);
        box.setDefaultButton(QMessageBox::No);
        if (box.exec() != QMessageBox::Yes) return false;
    }
    // Compares the files the sweep would write with the parameter file itself, and must come
    // before the job starts, since the job writes them.
    if (!BaseFile.isEmpty())
        if (const auto target = sweepFileReplacing(*c.Sweep, folder.toStdString(), BaseFile.toStdString())) {
            QMessageBox::warning(
                this, tr("Вариантный расчет"),
                tr("Вариант %1 заменил бы сам файл параметров: задайте другую папку вариантов.").arg(qtext(*target)));
            FolderEdit->setFocus();
            return false;
        }
    // The folder is remembered here, after the last refusal, so a folder merely typed or browsed
    // to is not saved.
    QSettings(QStringLiteral("Kellerix"), QStringLiteral("Kellerix")).setValue(FolderSetting, folder);
    // Locked before Job->start, so that a failure reported during that call unlocks the dialog and
    // is not overridden by a later lock.
    setRunning(true);
    // The bar counts in int while the count has 64 bits. A count of 3000000000 is cut to
    // 2147483647 and does not wrap to a negative range.
    Progress->setRange(0, static_cast<int>(std::min<std::uint64_t>(count, INT32_MAX)));
    Progress->setValue(0);
    Progress->setFormat(tr("Запись файлов вариантов…"));
    StatusLabel->clear();
    Job->start(c.Sweep, folder, Separator);
    return true;
}

// Only asks the job to stop. The inputs stay locked and the status reads as stopping until the job
// reports finished or failed.
void VaryDialog::stopStudy()
{
    if (!isRunning()) return;
    Job->cancel();
    StatusLabel->setText(tr("Остановка…"));
}

// The one switch between editing and running. The results view is not in the list, so earlier
// results can still be looked at during a study.
void VaryDialog::setRunning(bool running)
{
    for (QWidget* w : std::initializer_list<QWidget*>{ParameterTree, AddButton, RemoveButton, VariedTable, FolderEdit,
                                                      FolderButton, StartButton, OpenSummaryButton})
        w->setEnabled(!running);
    StopButton->setEnabled(running);
    // Start has just been disabled and may have held the focus. Stop takes it after being enabled,
    // because a disabled widget cannot hold the focus.
    if (running) StopButton->setFocus();
}

void VaryDialog::studyFinished(const QString& summaryPath, bool cancelled, int failed, const QString& notes)
{
    setRunning(false);
    // The total is the bar's maximum, as last set by the start or by the job. After a stop the
    // count shown is that total less `failed`: 12 and 5 give 7 of 12.
    const int total = Progress->maximum();
    if (cancelled)
        StatusLabel->setText(tr("Остановлено: рассчитано вариантов %1 из %2").arg(total - failed).arg(total));
    else if (failed > 0)
        StatusLabel->setText(tr("Готово; с ошибкой вариантов: %1 из %2 (см. сводку)").arg(failed).arg(total));
    else
        StatusLabel->setText(tr("Готово: вариантов %1").arg(total));
    StatusLabel->setToolTip(notes);
    // The summary is read after a stop or with failed variants too, so that the results there are
    // can be seen.
    showSummaryFile(summaryPath);
}

// Shared by a finished study and by a summary opened by hand. Both kinds of failure, reading and
// parsing, are reported here, so callers need no message of their own.
bool VaryDialog::showSummaryFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        QMessageBox::critical(this, tr("Вариантный расчет"),
                              tr("Не удалось прочитать сводку «%1»: %2").arg(path, file.errorString()));
        return false;
    }
    try {
        // Parsing comes before the call on the view, so a summary that does not parse leaves the
        // results shown so far in place.
        Results->showSummary(parseStudySummary(file.readAll().toStdString()));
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
    // A folder that does not exist yet, such as the one proposed at first, opens the dialog at its
    // parent.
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
    // The folder field follows the file only when the summary could be shown. A study started next
    // would then write into that folder, unless the user changes it.
    if (showSummaryFile(path)) {
        StatusLabel->setText(tr("Сводка: %1").arg(QDir::toNativeSeparators(path)));
        setOutputFolder(QFileInfo(path).absolutePath());
    }
}

// True means closing may go on. The question runs an event loop, so the study can go on, and even
// end, while it is open.
bool VaryDialog::stopAsked()
{
    if (!isRunning()) return true;
    QMessageBox box(QMessageBox::Question, tr("Вариантный расчет"), tr("Прервать вариантный расчет?"),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::No);
    if (box.exec() != QMessageBox::Yes) return false;
    Job->cancel();
    // Cancelling is only a request; the wait holds the dialog back until the job has stopped
    // working, as the job is its child and goes with it.
    Job->wait();
    return true;
}

void VaryDialog::closeEvent(QCloseEvent* event)
{
    if (!stopAsked()) return event->ignore();
    // For a visible dialog the base handler calls reject(), which asks stopAsked() again. With the
    // job no longer running, that second call returns true without a question.
    QDialog::closeEvent(event);
}

// Escape and the Close button arrive here without a close event, so the question is needed in this
// place as well.
void VaryDialog::reject()
{
    if (stopAsked()) QDialog::reject();
}
