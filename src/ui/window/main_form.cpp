/*
 * Runs the main window: four pages work on one parameter document, and the window turns their
 * requests into loading, saving, checking and calculating. Page requests, shortcuts and
 * recent-file entries go through runCommand, which turns exceptions into messages. A run passes
 * the input check, goes to the calculation job with the inputs disabled, and comes back as a
 * signal for a result, a failure or a cancellation, each of which enables the inputs again.
 * Results become pictures and files before they are moved into the window's own copy. The open
 * commands and closing first ask about unsaved changes.
 */
#include "window/main_form.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "pages/about_page.h"
#include "pages/calculation_page.h"
#include "pages/climate_page.h"
#include "pages/enclosure_page.h"
#include "window/form_setup.h"
#include "window/input_problem_place.h"
#include "kellerix_version.h"
#include "pages/levels_soil_page.h"
#include "window/message_text.h"
#include "model/error.h"
#include "model/file_io.h"
#include "model/number_text.h"
#include "model/parameter_file.h"
#include "plots/interface_language.h"
#include "plots/pictures.h"
#include "plots/qt_text.h"
#include "window/program_settings.h"
#include "results/surface_temperature_files.h"
#include "simulation/block_size.h"
#include "simulation/grid_convergence.h"
#include "simulation/input_check.h"
#include "simulation/run_completion.h"
#include "simulation/wall_stiffness.h"
#include "studies/vary_dialog.h"

using namespace kellerix;

// The pictures live in the static library; naming them keeps them linked.
static void registerPictures() { Q_INIT_RESOURCE(icons); }

namespace {

const char* const Version = KELLERIX_VERSION;
// A relative name, so it means the working folder until OpenButtonClick puts the installed path in
// its place.
const char* const DefaultParametersFile = "default.gvp";

}  // namespace

// Resolved from the program's own folder, not the working one, so the place does not depend on
// where the program is started. cleanPath folds the parent steps: /opt/k/bin/../share becomes
// /opt/k/share.
QString TMainForm::installedDataDirectory()
{
    return QDir::cleanPath(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(KELLERIX_DATA_RELATIVE)));
}

char TMainForm::decimalSeparator() { return ui::decimalSeparator(); }

TMainForm::TMainForm(QWidget* parent, const QString& dataDirectory)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      DataDirectory(dataDirectory)
{
    // Must come before the first use of a ":/kellerix" path, here the window icon; an unregistered
    // resource gives an empty icon without any error.
    registerPictures();
    Document = new ParameterDocument(this);
    ui::wrapLongToolTips(this);
    setWindowIcon(QIcon(QStringLiteral(":/kellerix/kellerix.png")));

    Job = new CalculationJob(this);
    Job->setReportFactory(&ReportLauncher);
    ResultGridForm = new TResultGridForm(Results, decimalSeparator(), this);
    // The names are made when asked for, from the record as it is then, while their count comes
    // from the results held: results for 3 levels get 3 names even if the record now lists 4.
    ResultGridForm->setLevelNamesSource(
        [this] { return levelNames(Document->record(), static_cast<int>(Results.LevelMaxLoss.size())); });

    Tabs = new QTabWidget;
    Tabs->setObjectName(QStringLiteral("PageControl"));
    Tabs->setUsesScrollButtons(false);
    setCentralWidget(Tabs);
    Calculation = new CalculationPage(*Document);
    LevelsSoil = new LevelsSoilPage(*Document, *this);
    Climate = new ClimatePage(*Document, *this);
    Enclosure = new EnclosurePage(*Document, *this);
    About = new AboutPage(QLatin1String(Version));
    Tabs->addTab(Calculation, tr("&Расчет"));
    Tabs->addTab(LevelsSoil, tr("&Параметры"));
    Tabs->addTab(Climate, tr("&Климатические данные"));
    Tabs->addTab(Enclosure, tr("О&граждение"));
    Tabs->addTab(About, tr("&О программе"));
    Tabs->setCurrentIndex(0);
    connectCalculationPage();
    connect(About, &AboutPage::linkClicked, this, [this] { runCommand([this] { Label23Click(); }); });
    // The list works because the three signals have the same member type. updateTitle takes
    // nothing from them and reads the file name and the modified state from the document itself.
    for (auto signal :
         {&ParameterDocument::replaced, &ParameterDocument::edited, &ParameterDocument::savedStateChanged})
        connect(Document, signal, this, &TMainForm::updateTitle);

    Document->replace(Document->record());
    // Connected only now because the slot asks LevelsSoil and Calculation, which must exist by the
    // first change of focus.
    connect(qApp, &QApplication::focusChanged, this, &TMainForm::focusChanged);

    // Through runCommand, so a start-up file that cannot be read gives a message and the
    // constructor still finishes the window.
    runCommand([this] { FormCreate(); });
    // What the start-up loaded is no file of the user's: untitled, unchanged.
    Document->load(Document->record(), QString());
    // Needs the Calculation page, which receives the menu of recent files.
    addFileCommands();
    // F1: the help, as «?» gives it (also while a run goes).
    auto* help = new QAction(this);
    help->setShortcut(Qt::Key_F1);
    help->setShortcutContext(Qt::WindowShortcut);
    connect(help, &QAction::triggered, this, [this] { runCommand([this] { HelpButtonClick(); }); });
    addAction(help);
    fixWindowSize();
}

// The child widgets are destroyed after this body, in the base class, and may move the focus while
// they go. Without the disconnect the slot could then run on a window whose own members are
// already gone.
TMainForm::~TMainForm() { disconnect(qApp, &QApplication::focusChanged, this, &TMainForm::focusChanged); }

void TMainForm::connectCalculationPage()
{
    connect(Job, &CalculationJob::maximum, Calculation, &CalculationPage::setRunMonths);
    connect(Job, &CalculationJob::progress, Calculation, &CalculationPage::monthDone);
    connect(Job, &CalculationJob::finished, this, &TMainForm::runFinished);
    connect(Job, &CalculationJob::convergenceFinished, this, &TMainForm::convergenceFinished);
    connect(Job, &CalculationJob::failed, this, [this](const QString& message) {
        // The page is made usable before the message, because reportError returns only when the
        // user closes the box.
        setInputsEnabled(true);
        Calculation->runFailed();
        reportError(message);
    });
    connect(Job, &CalculationJob::cancelled, this, [this] {
        setInputsEnabled(true);
        Calculation->runStopped();
    });

    // Makes a slot from a member function. Both lambdas copy the pointer, since this helper is
    // gone by the time a signal comes. The detour through runCommand matters because Qt does not
    // support exceptions that leave a slot.
    const auto command = [this](void (TMainForm::*c)()) {
        return [this, c] { runCommand([this, c] { (this->*c)(); }); };
    };
    connect(Calculation, &CalculationPage::openRequested, this, command(&TMainForm::OpenButtonClick));
    connect(Calculation, &CalculationPage::saveRequested, this, command(&TMainForm::SaveButtonClick));
    connect(Calculation, &CalculationPage::helpRequested, this, command(&TMainForm::HelpButtonClick));
    connect(Calculation, &CalculationPage::startRequested, this, command(&TMainForm::CalkButtonClick));
    connect(Calculation, &CalculationPage::stopRequested, this, command(&TMainForm::StopButtonClick));
    connect(Calculation, &CalculationPage::convergenceRequested, this, command(&TMainForm::ConvergeButtonClick));
    connect(Calculation, &CalculationPage::studyRequested, this, command(&TMainForm::VaryButtonClick));
}

InputProblemPlace::Pages TMainForm::problemPages() const
{
    return {Tabs, {Calculation, Enclosure, Climate, LevelsSoil}};
}

void TMainForm::fixWindowSize()
{
    // The size the pages ask for (the level table whole), within the
    // screen; the layouts set how small it may get.
    QSize size = sizeHint().expandedTo(QSize(510, 358));
    // The screen has the last word over the minimum: a hint of 480 x 800 first grows to 510 x 800,
    // then on a screen with 1366 x 728 available becomes 510 x 728. Without a screen the size
    // stays as asked.
    if (const QScreen* s = screen()) size = size.boundedTo(s->availableGeometry().size());
    resize(size);
}

// ------------------------------------------------------ controls <-> record

void TMainForm::setParameters(const CalculationParameters& p) { Document->replace(p); }

// Called with false when a run starts and with true from each of its endings. The flag is kept
// besides the pages' own state because the file shortcuts belong to the window and do not go grey
// with the pages; addFileCommands tests it.
void TMainForm::setInputsEnabled(bool enabled)
{
    // The inputs lose the focus while they wait (Qt hands it to the page
    // tabs); it comes back to the control that had it, mostly Старт.
    InputsEnabled = enabled;
    // Must be read before the pages are disabled, since disabling a focused control moves the
    // focus away from it.
    if (!enabled) FocusBeforeRun = focusWidget();
    LevelsSoil->setInputsEnabled(enabled);
    Climate->setInputsEnabled(enabled);
    Enclosure->setInputsEnabled(enabled);
    Calculation->setInputsEnabled(enabled);
    if (enabled && FocusBeforeRun && FocusBeforeRun->isEnabled()) FocusBeforeRun->setFocus(Qt::OtherFocusReason);
}

// A null new widget means that the focus left the application; the texts then wait for the next
// move. A step from one cell to another stays within the table and converts nothing.
void TMainForm::focusChanged(QWidget* old, QWidget* now)
{
    // The soil table converts its texts when the focus leaves it for
    // another control of the window (not for a message box); Start
    // converts them itself.
    if (!LevelsSoil->holdsSoilTable(old) || !now || now->window() != this || LevelsSoil->holdsSoilTable(now) ||
        Calculation->isStartButton(now))
        return;
    // A text that does not convert ends in a message. The box takes the focus to another window,
    // which the test above leaves out, so the message does not start a second conversion.
    runCommand([this] { SoilLayerParsGridExit(); });
}

void TMainForm::SoilLayerParsGridExit() { LevelsSoil->SoilLayerParsGridExit(); }

// ------------------------------------------------------------ commands

void TMainForm::runCommand(const std::function<void()>& command)
{
    // Handlers are tried from top to bottom, so a specific type has to stand above a more general
    // one or it is never reached. The exception ends here and the caller is not told; one that
    // needs to know keeps a flag of its own, as closeEvent does.
    try {
        command();
    } catch (const InputRefused& e) {
        const InputProblemPlace place = InputProblemPlace::of(problemPages(), e);
        // The field shown and focused behind the message.
        place.pointAt();
        reportError(place.message(e.Problem.Reason));
    } catch (const kellerix::ConversionError& e) {
        // A conversion without its place is placed at the entry of the
        // window's record that holds the text.
        reportError(ui::conversionText(placedInRecord(e, Document->record())));
    } catch (const kellerix::Error& e) {
        reportError(qtext(e.what()));
    } catch (const std::exception& e) {
        reportError(tr("Внутренняя ошибка программы: %1").arg(qtext(e.what())));
    } catch (...) {
        reportError(tr("Внутренняя ошибка программы"));
    }
}

void TMainForm::reportError(const QString& message)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Kellerix"), message,
                    QMessageBox::Ok, this);
    box.exec();
}

void TMainForm::FormCreate()
{
    // Makes OpenButtonClick take the default file without asking. The flag has to fall on the
    // failing path too, or the next open command would load the default again instead of showing
    // the dialog.
    StartupLoad = true;
    try {
        OpenButtonClick();
    } catch (...) {
        StartupLoad = false;
        throw;
    }
    StartupLoad = false;
    LevelsSoil->writeTableTitles();
    // Follows the load because the row count comes from the record just read.
    LevelsSoil->setLevelRowCount(parseInt(Document->record().TemperatureLevelsCount));
    runUpdateReminder();
}

QString TMainForm::askParameterFile(bool save)
{
    const QString path =
        ui::askFile(this, {save ? tr("Сохранение параметров расчета") : tr("Загрузка параметров расчета"),
                           save ? QStringLiteral("SaveDialog") : QStringLiteral("OpenDialog"),
                           tr("Параметры расчета Kellerix (*.gvp)"), QStringLiteral("gvp"), save,
                           ui::ProgramSettings::lastFolder(ui::FolderKind::ParameterFiles)});
    // The folder is remembered as soon as a file is picked, before it is read or written, so the
    // next dialog opens there even if this file fails. An empty path leaves the old folder.
    if (!path.isEmpty()) ui::ProgramSettings::rememberFolderOf(ui::FolderKind::ParameterFiles, path);
    return path;
}

void TMainForm::OpenButtonClick()
{
    if (StartupLoad) {
        // default.gvp of the working directory, else the copy installed
        // with the program; without either the reader's defaults.
        QString path = QString::fromLatin1(DefaultParametersFile);
        const QString installed = QDir(DataDirectory).filePath(path);
        // The working folder wins over the installed copy. If neither file exists, the path keeps
        // the bare name and the load goes on with it. An empty DataDirectory is left out because
        // the joined path would then be relative to the working folder as well.
        if (!QFileInfo::exists(path) && !DataDirectory.isEmpty() && QFileInfo::exists(installed)) path = installed;
        // A load that stops keeps what it read before, shown as it is.
        CalculationParameters loaded = Document->record();
        ParameterLoadReport report;
        {
            // The destructor hands the record over both after a full load and while an exception
            // passes. It holds a reference, so the record must be declared outside this block and
            // live longer than the guard.
            struct ShowAfterwards {
                ParameterDocument* document;
                const CalculationParameters& loaded;
                ~ShowAfterwards() { document->load(loaded, QString()); }
            } show{Document, loaded};
            report = loadFile(loaded, path);
        }
        // The example the untitled document starts from; Save asks where
        // to put it, as for any new document.
        StartupTemplate = QFileInfo::exists(path) ? QFileInfo(path).fileName() : QString();
        reportLoadWarnings(path, report);
        return;
    }
    // Asked before the file dialog: a cancelled question or a cancelled save leaves the current
    // document alone.
    if (!changesSettled()) return;
    const QString path = askParameterFile(false);
    if (!path.isEmpty()) openFile(path);
}

// Reads into the caller's record, which may be partly filled when this throws. Both callers
// therefore pass a copy: the start-up load shows that partial copy, openFile drops it.
ParameterLoadReport TMainForm::loadFile(CalculationParameters& into, const QString& path)
{
    try {
        return loadParameters(into, path.toStdString(), decimalSeparator());
    } catch (const ConversionError& e) {
        // The text that stopped the load, with its entry and the file's
        // name as the window shows it.
        throw e.at({.File = QFileInfo(path).fileName().toStdString()});
    }
}

void TMainForm::openFile(const QString& path)
{
    // A load that fails leaves the record as it was.
    CalculationParameters loaded = Document->record();
    const ParameterLoadReport report = loadFile(loaded, path);
    // The absolute path keeps the document's name valid if the working folder changes: house.gvp
    // opened in /home/u is held as /home/u/house.gvp. The calls below read the name back from the
    // document, so the recent list gets this form too.
    Document->load(loaded, QFileInfo(path).absoluteFilePath());
    ResultGridForm->documentOpened(Document->fileName());
    ui::ProgramSettings::addRecentFile(Document->fileName());
    // Comes last because the box waits for the user; the new values are already in the document
    // behind it.
    reportLoadWarnings(path, report);
}

void TMainForm::openArguments(const QStringList& arguments)
{
    // Entry 0 is the program's own name, so a file needs at least two entries. Those after the
    // second are ignored.
    if (arguments.size() < 2 || arguments.at(1).isEmpty()) return;
    const QString path = arguments.at(1);
    runCommand([this, path] {
        if (!QFileInfo(path).isFile()) throw Error(tr("Файл параметров «%1» не найден.").arg(path).toStdString());
        ui::ProgramSettings::rememberFolderOf(ui::FolderKind::ParameterFiles, path);
        openFile(path);
    });
}

// The defaults a load took, in one message box after the load. A file
// that is not there (the start-up load without default.gvp) reads as empty
// by the file's rules and shows as the empty form itself.
void TMainForm::reportLoadWarnings(const QString& path, const ParameterLoadReport& report)
{
    // A load without warnings says nothing.
    if (report.Warnings.empty() || !QFileInfo::exists(path)) return;
    QString text;
    // With no entry found, one sentence replaces a list that would name every default.
    if (report.EntriesFound == 0) {
        text = tr("В файле «%1» нет ни одного параметра расчета: все значения приняты по умолчанию.").arg(path);
    } else {
        constexpr std::size_t Shown = 20;
        text = tr("Файл «%1» загружен, но не все значения прочитаны:").arg(path);
        // A default in a listed level or layer changes the building (a
        // phantom level, a dropped insulation): an error, shown first.
        if (!report.ListedEntryWarnings.empty())
            text = tr("Ошибка: в файле «%1» у перечисленных уровней и слоев %2 записей нет или они не "
                      "читаются; принятые вместо них значения меняют здание. Проверьте уровни и слои:")
                       .arg(path)
                       .arg(report.ListedEntryWarnings.size());
        // Warnings about listed levels and layers go first, then the others that are not in the
        // list yet. With 3 listed ones that also stand among 25 in all, the merged list has 25: 20
        // are shown and the last line counts 5 more.
        std::vector<std::string> warnings = report.ListedEntryWarnings;
        for (const std::string& warning : report.Warnings)
            if (std::find(warnings.begin(), warnings.end(), warning) == warnings.end()) warnings.push_back(warning);
        for (std::size_t i = 0; i < warnings.size() && i < Shown; ++i) text += QLatin1Char('\n') + qtext(warnings[i]);
        if (warnings.size() > Shown) text += QLatin1Char('\n') + tr("… и еще %1.").arg(warnings.size() - Shown);
    }
    // A file without entries stays a plain warning even if listed entries are missing, to match
    // its one-sentence text.
    const bool error = !report.ListedEntryWarnings.empty() && report.EntriesFound > 0;
    QMessageBox box(error ? QMessageBox::Critical : QMessageBox::Warning, QStringLiteral("Kellerix"),
                    text, QMessageBox::Ok, this);
    box.exec();
}

void TMainForm::SaveButtonClick() { saveDocument(true); }

// Returns false only when no name was chosen; a failed write leaves as an exception. Ctrl+S passes
// false and asks just for a document without a file, while the save button and Ctrl+Shift+S ask
// each time.
bool TMainForm::saveDocument(bool askName)
{
    const QString path = askName || Document->fileName().isEmpty() ? askParameterFile(true) : Document->fileName();
    if (path.isEmpty()) return false;
    saveParameters(Document->record(), path.toStdString(), decimalSeparator());
    // Stands after the write, so an exception there leaves the document modified and the question
    // about changes still comes.
    Document->markSaved(QFileInfo(path).absoluteFilePath());
    ui::ProgramSettings::addRecentFile(Document->fileName());
    return true;
}

// True means that the caller may drop the current record: nothing was changed, the changes were
// saved, or the user gave them up. The modified mark it tests is the one updateTitle copies from
// the document.
bool TMainForm::changesSettled()
{
    if (!isWindowModified()) return true;
    QMessageBox box(QMessageBox::Question, QStringLiteral("Kellerix"), tr("Сохранить изменения?"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    if (!Document->fileName().isEmpty())
        box.setInformativeText(tr("Параметры расчета в файле «%1» изменены.").arg(Document->fileName()));
    box.button(QMessageBox::Save)->setText(tr("&Сохранить"));
    box.button(QMessageBox::Discard)->setText(tr("&Не сохранять"));
    box.button(QMessageBox::Cancel)->setText(tr("Отмена"));
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
    // A name dialog cancelled at this point counts as not settled, so Save followed by Cancel also
    // stops the caller.
    case QMessageBox::Save: return saveDocument(false);
    case QMessageBox::Discard: return true;
    default: return false;
    }
}

// Qt shows the "[*]" in each title as an asterisk while the window is modified and as nothing
// otherwise; setWindowModified needs that placeholder. A file gives "house.gvp", the start-up
// example gives "Новый, по образцу default.gvp", each followed by the program's name.
void TMainForm::updateTitle()
{
    const QString program = QStringLiteral("Kellerix ver.%1").arg(QLatin1String(Version));
    const QString file = Document->fileName();
    if (!file.isEmpty())
        setWindowTitle(QFileInfo(file).fileName() + QStringLiteral("[*] — ") + program);
    else if (!StartupTemplate.isEmpty())
        setWindowTitle(tr("Новый, по образцу %1").arg(StartupTemplate) + QStringLiteral("[*] — ") + program);
    else
        setWindowTitle(program + QStringLiteral("[*]"));
    setWindowModified(Document->isModified());
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    if (Job->isRunning()) {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Kellerix"), tr("Прервать расчет?"),
                        QMessageBox::Yes | QMessageBox::No, this);
        // Enter keeps the run going; only an explicit Yes cancels it.
        box.setDefaultButton(QMessageBox::No);
        if (box.exec() != QMessageBox::Yes) return event->ignore();
        Job->cancel();
    }
    // Starts as false for the case where saving throws: runCommand shows the error, the flag stays
    // false and the window remains open with the changes.
    bool settled = false;
    runCommand([this, &settled] { settled = changesSettled(); });
    if (!settled) return event->ignore();
    event->accept();
}

void TMainForm::openRecentFile(const QString& path)
{
    if (!changesSettled()) return;
    if (!QFileInfo(path).isFile()) {
        // The entry goes before the exception is thrown, so the message that it was removed is
        // already true when shown.
        ui::ProgramSettings::removeRecentFile(path);
        throw Error(tr("Файл параметров «%1» не найден; он убран из списка недавних.").arg(path).toStdString());
    }
    openFile(path);
}

void TMainForm::fillRecentMenu()
{
    // The menu is rebuilt each time it is about to open, so it shows the list as stored now.
    // Clearing also deletes the old actions, which the menu owns, together with their connections.
    RecentMenu->clear();
    const QStringList files = ui::ProgramSettings::recentFiles();
    for (int i = 0; i < files.size(); ++i) {
        const QString path = files.at(i);
        // The number gets the mnemonic. An ampersand in a file name is doubled to show as itself:
        // a&b.gvp as the first entry becomes "&1 a&&b.gvp".
        QAction* action = RecentMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(
            QFileInfo(path).fileName().replace(QLatin1Char('&'), QStringLiteral("&&"))));
        action->setToolTip(path);
        connect(action, &QAction::triggered, this,
                [this, path] { runCommand([this, path] { openRecentFile(path); }); });
    }
    if (files.isEmpty()) RecentMenu->addAction(tr("Нет недавних файлов"))->setEnabled(false);
}

void TMainForm::addFileCommands()
{
    const auto command = [this](const QKeySequence& keys, const std::function<void()>& run) {
        auto* action = new QAction(this);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, [this, run] {
            // Tested when the key is pressed, not when the action is made: during a run the
            // shortcuts do nothing, so the record cannot be replaced under it.
            if (InputsEnabled) runCommand(run);
        });
        addAction(action);
    };
    command(QKeySequence::Open, [this] { OpenButtonClick(); });
    command(QKeySequence::Save, [this] { saveDocument(false); });
    command(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { saveDocument(true); });
    RecentMenu = new QMenu(this);
    RecentMenu->setObjectName(QStringLiteral("RecentMenu"));
    connect(RecentMenu, &QMenu::aboutToShow, this, &TMainForm::fillRecentMenu);
    Calculation->setRecentMenu(RecentMenu);
}

// Without a host the local help page opens and the path is not used; only the section counts. With
// a host the path is appended, so it has to begin with a slash.
void TMainForm::openWebPage(const QString& path, const QString& section)
{
    QString host = ui::ProgramSettings::webHost();
    QUrl url;
    if (host.isEmpty()) {
        // The English help page where it is installed, in English.
        QString page = QDir(DataDirectory).filePath(QStringLiteral("help_en.html"));
        if (plots::interfaceLanguage() != plots::InterfaceLanguage::English || !QFileInfo::exists(page))
            page = QDir(DataDirectory).filePath(QStringLiteral("help.html"));
        url = QUrl::fromLocalFile(page);
    } else {
        // A host that names its scheme keeps it, any other gets https. Trailing slashes are cut
        // because the path brings its own.
        if (!host.contains(QStringLiteral("://"))) host.prepend(QStringLiteral("https://"));
        while (host.endsWith(QLatin1Char('/'))) host.chop(1);
        url = QUrl(host + path);
    }
    if (!section.isEmpty()) url.setFragment(section);
    // A system without a browser (or a handler of the address) says so.
    if (!QDesktopServices::openUrl(url))
        reportError(tr("Страница «%1» не открылась: в системе не найдена программа, открывающая такие адреса.")
                        .arg(url.toDisplayString()));
}

void TMainForm::HelpButtonClick() { openWebPage(QStringLiteral("/help")); }

void TMainForm::Label23Click() { openWebPage(QStringLiteral("/kellerix")); }

void TMainForm::runUpdateReminder()
{
    using ui::ProgramSettings;
    const int counter = ProgramSettings::updateCounter();
    if (counter == ProgramSettings::UpdateQuestionCount) ProgramSettings::setUpdateCounter(counter);
    // Below the limit a start only raises the count. Were the limit 3, starts that read 0, 1 and 2
    // would pass silently and the one that reads 3 would ask.
    if (counter < ProgramSettings::UpdateQuestionCount) {
        ProgramSettings::setUpdateCounter(counter + 1);
        return;
    }
    // Asked over the window, once it is on screen.
    UpdateQuestionDue = true;
}

void TMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!UpdateQuestionDue) return;
    // A window gets a show event each time it is shown again, so the mark is dropped first and the
    // question comes once. The zero timer puts it off until this event has been handled and the
    // event loop runs.
    UpdateQuestionDue = false;
    QTimer::singleShot(0, this, [this] { runCommand([this] { askUpdateQuestion(); }); });
}

void TMainForm::askUpdateQuestion()
{
    QMessageBox box(QMessageBox::Question, tr("Проверка обновления"), tr("Проверить обновнение программы?"),
                    QMessageBox::Yes | QMessageBox::No, this);
    // The count is written only after the answer; a program that ends while the box is open asks
    // again at the next start.
    const bool yes = box.exec() == QMessageBox::Yes;
    // Either answer starts the count again: after Нет the question waits
    // as many starts as after Да instead of coming back at every start.
    ui::ProgramSettings::setUpdateCounter(0);
    // Да: the help's section on this version and where newer ones are.
    if (yes) openWebPage(QStringLiteral("/help"), QStringLiteral("version"));
}

// ----------------------------------------------------------- the run

bool TMainForm::inputAccepted()
{
    const InputProblemPlace::Pages pages = problemPages();
    const std::vector<InputProblem> problems =
        checkInputs(Document->record(), decimalSeparator(), QDir::currentPath().toStdString());
    // Errors come before any warning, wherever they stand in the list: the first one is shown at
    // its field and ends the check, so nobody confirms warnings for input that cannot run.
    for (const InputProblem& problem : problems) {
        if (problem.Warning) continue;
        InputProblemPlace(pages, problem.Field).pointAt();
        reportError(InputProblemPlace::message(pages, problem));
        return false;
    }
    for (const InputProblem& problem : problems) {
        if (problem.Rule == InputRule::HourlyStepNotAnHour) {
            // This warning cannot be waved through like the rest: the step is set or the run is
            // off. Setting it edits the record, but the loop goes on over the list made before
            // that edit.
            if (!hourlyStepSet(problem)) return false;
            continue;
        }
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Kellerix"),
                        tr("%1\n\nПродолжить расчет?").arg(InputProblemPlace::message(pages, problem)),
                        QMessageBox::Ok | QMessageBox::Cancel, this);
        box.button(QMessageBox::Ok)->setText(tr("Продолжить"));
        box.button(QMessageBox::Cancel)->setText(tr("Отмена"));
        if (box.exec() == QMessageBox::Ok) continue;
        // A declined warning leads to its field, so the user lands where the value can be changed.
        InputProblemPlace(pages, problem.Field).pointAt();
        return false;
    }
    return true;
}

bool TMainForm::hourlyStepSet(const InputProblem& problem)
{
    const InputProblemPlace place(problemPages(), problem.Field);
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Kellerix"),
                    tr("%1\n\nУстановить шаг по времени 3600 с?").arg(place.message(problem.Reason)),
                    QMessageBox::Yes | QMessageBox::Cancel, this);
    box.button(QMessageBox::Yes)->setText(tr("&Установить 3600 с"));
    box.button(QMessageBox::Cancel)->setText(tr("Отмена"));
    // A step that stretches or squeezes the climate year is never what
    // Enter should give.
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    if (box.exec() != QMessageBox::Yes) {
        place.pointAt();
        return false;
    }
    // The field and the title follow.
    Document->edit([](CalculationParameters& p) { p.TimeStep = "3600"; });
    return true;
}

void TMainForm::CalkButtonClick()
{
    // A layer edit still open is applied first; otherwise the check and the run would use the old
    // value.
    Enclosure->applyOpenLayerEdit();
    if (!inputAccepted()) return;
    // This and the folder probe below may throw. Both stand before runStarted and the disabling of
    // the inputs, so a refusal leaves the window ready for another try.
    SoilLayerParsGridExit();
    // The surface files go into the working folder after the run: a folder
    // that cannot take them is found now, not after the calculation.
    if (Document->record().SurfTempWrite)
        probeFolder(QDir::currentPath().toStdString(), {SurfTempFile1Name, SurfTempFile2Name});
    // The banner tells what makes the results doubtful before they come:
    // a small block, walls beyond the standard model.
    std::string warnings;
    // An empty result is skipped. Two warnings are joined by one line break, and with none the
    // banner gets an empty text.
    for (const auto& warning : {blockSizeWarning(Document->record(), decimalSeparator()),
                                stiffWallWarning(Document->record(), decimalSeparator())})
        if (warning) warnings += (warnings.empty() ? "" : "\n") + *warning;
    Calculation->showWarning(qtext(warnings));
    Calculation->runStarted();
    // Kept from the moment of the start, so the results are labelled with the file the run began
    // from.
    RunFile = Document->fileName();
    // Before the job starts, so the record cannot be edited from the pages while it runs;
    // runFinished still reads level names from it.
    setInputsEnabled(false);
    Job->start(Document->record(), decimalSeparator(), QDir::currentPath());
}

// Only asks the job to stop. The page and the inputs come back with the job's cancelled signal.
void TMainForm::StopButtonClick() { Job->cancel(); }

// Prepares the input as a normal run does, but clears the warning banner instead of filling it and
// leaves RunFile alone, since the answer goes to its own dialog.
void TMainForm::ConvergeButtonClick()
{
    Enclosure->applyOpenLayerEdit();
    if (!inputAccepted()) return;
    SoilLayerParsGridExit();
    Calculation->hideWarning();
    Calculation->runStarted();
    setInputsEnabled(false);
    Job->startConvergence(Document->record(), decimalSeparator(), QDir::currentPath(), DefaultRefinementRatio);
}

void TMainForm::VaryButtonClick()
{
    // A dialog whose study still runs is brought forward, not replaced.
    if (Vary && Vary->isRunning()) {
        Vary->show();
        Vary->raise();
        return;
    }
    // Edits still open have to reach the record before its bytes are taken below.
    Enclosure->applyOpenLayerEdit();
    SoilLayerParsGridExit();
    // The variants are made from the record as a save over the current
    // file would write it: unchanged, that is the file itself.
    const QString file = Document->fileName();
    // Stays empty for a document without a file and for one whose file is gone; the bytes are then
    // made from the record alone. With a file and unsaved changes, both the record and the old
    // bytes go into the text.
    std::optional<std::string> existing;
    if (!file.isEmpty() && QFileInfo(file).isFile()) existing = readFile(file.toStdString());
    std::string base = existing && !Document->isModified()
                           ? *existing
                           : parameterFileBytes(Document->record(), existing, decimalSeparator());
    delete Vary;
    // The dialog gets the text itself, so the inputs stay enabled and later edits in the window do
    // not change the variants.
    Vary = new VaryDialog(std::move(base), file, decimalSeparator(), this);
    Vary->show();
}

void TMainForm::convergenceFinished(const std::shared_ptr<const GridConvergenceStudy>& study)
{
    setInputsEnabled(true);
    Calculation->runFinished();
    // One dialog at a time: the one from the last study goes before the new one is made. Deleting
    // a null pointer does nothing.
    delete Convergence;
    Convergence = new ConvergenceDialog(*study, decimalSeparator(), this);
    Convergence->show();
}

void TMainForm::runFinished(const std::shared_ptr<CalculationOutcome>& outcome)
{
    setInputsEnabled(true);
    Calculation->runFinished();
    // Start values are no result: neither shown nor written.
    if (const std::optional<Message> noResult = noResultMessage(outcome->Results->Results)) {
        reportError(tr("%1; результаты не показаны, прежние остались.").arg(qtext(noResult->shownText())));
        return;
    }
    runCommand([&] {
        RunResults& run = *outcome->Results;
        // The count comes from the new run, because Results still holds the previous one here.
        const std::vector<std::string> names =
            levelNames(Document->record(), static_cast<int>(run.Results.LevelMaxLoss.size()));
        // The pictures copy what the tables show; the run's fields go with it.
        ResultGridForm->setRunDescription(QString::fromStdString(run.ShownModelAndGrid));
        ResultGridForm->setParameterFile(RunFile);
        // Pictures are made while run still owns its results; after the move below there would be
        // nothing left to draw from.
        ResultGridForm->setPictures(plots::makePictures(run.Results, run.History, run.FinalField, run.LowestField,
                                                        run.Grid, run.DimensionStep, run.FreezingTemperature, names,
                                                        decimalSeparator(), run.BlockCoordinates,
                                                        run.FreezingHalfBand));
        std::vector<std::string> warnings;
        try {
            // Needs the view with the new pictures set above. Its warnings are kept for later,
            // while an exception goes to the handler.
            warnings = completeRun(run, outcome->Parameters, names, ResultGridForm->view(),
                                   QDir::currentPath().toStdString(), decimalSeparator());
        } catch (...) {
            // The results stay, even when a file or the report failed.
            Results = std::move(run.Results);
            ResultGridForm->refresh();
            // Passed on so that runCommand names the failure. The report data is not set on this
            // path and the result form is not brought up.
            throw;
        }
        // Must precede the move, since it is given the whole run. The last argument tells whether
        // the run's parameters equal the saved record, that is, whether the file on disk describes
        // these results.
        ResultGridForm->setReportRun(run, outcome->Parameters, names, RunFile,
                                     outcome->Parameters == Document->savedRecord());
        Results = std::move(run.Results);
        // Follows each assignment to Results, here and in the handler, so the tables show the new
        // numbers.
        ResultGridForm->refresh();
        ResultGridForm->showResults();
        // Last, one box for each warning, with the results already on screen behind it.
        for (const std::string& warning : warnings) reportError(qtext(warning));
    });
}
