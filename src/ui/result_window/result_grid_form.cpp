/*
 * Builds the results window and keeps all it shows in one ResultsView, View, from which the
 * panels, the energy page and the norms table are redrawn. Text typed into a range field goes into
 * View at once. A button runs a slot, the slot hands a step such as byKnots() or sum() to
 * runAction(), and the step changes View and ends with refresh(). The steps throw and runAction()
 * turns exceptions into messages, so code that calls the steps directly gets the exceptions
 * itself. Exports work on copies of View, while the report has its own source, which
 * setReportRun() must supply first.
 */
#include "result_window/result_grid_form.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include <exception>
#include <filesystem>
#include <utility>

#include "model/file_io.h"
#include "result_window/energy_page.h"
#include "window/document_settings.h"
#include "window/form_setup.h"
#include "window/message_text.h"
#include "model/io_error.h"
#include "model/number_text.h"
#include "result_window/norms_table.h"
#include "plots/qt_text.h"
#include "results/results_store.h"
#include "results/results_tables_export.h"
#include "result_window/results_panel.h"
#include "results/spreadsheet_report.h"
#include "results/workbook_model.h"
#include "simulation/input_check.h"

using kellerix::qtext;
using kellerix::ResultsView;

namespace {

// A sum refused for a range field that holds no number; the message names
// the panel and the field.
class RangeRefused : public kellerix::Error {
public:
    // The message is kept as UTF-8 and turned back with qtext() in runAction(). Field is only
    // borrowed: the panel owns the line edit.
    RangeRefused(const QString& message, QLineEdit* field) : kellerix::Error(message.toStdString()), Field(field) {}
    QLineEdit* Field;
};

}  // namespace

// CustomizeWindowHint switches off the default title bar hints, so each button wanted has to be
// listed. Store is held by reference and must outlive the window.
TResultGridForm::TResultGridForm(const kellerix::ResultsStore& store, char decimalSeparator, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      Store(store),
      View(decimalSeparator)
{
    setObjectName(QStringLiteral("ResultGridForm"));
    setWindowTitle(tr("Результаты"));
    // Closing only hides the window; it never ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("HeatLossSheet"));
    auto* pageLayout = new QVBoxLayout(page);
    auto* panels = new QHBoxLayout;
    pageLayout->addLayout(panels, 1);
    panels->setSpacing(12);
    // Panels are numbered from 1 in View and in the slots, but the array starts at 0: the floor is
    // panel 3 and sits in Panels[2].
    for (int panel = 1; panel <= ResultsView::PanelCount; ++panel) {
        auto* p = new TResultsPanel(panel, decimalSeparator);
        Panels[static_cast<std::size_t>(panel - 1)] = p;
        // The text is stored unchecked, so a half-typed number is no error yet; sum() tests it
        // when the button is pressed. The panel number is captured by value because the loop
        // variable is gone when the signal comes.
        connect(p, &TResultsPanel::rangeEdited, this, [this, panel](kellerix::RangeEdit edit, const QString& text) {
            View.setRangeText(panel, edit, text.toStdString());
        });
        panels->addWidget(p);
    }
    // The panels' buttons run the window's actions.
    connect(Panels[0], &TResultsPanel::byKnotsClicked, this, &TResultGridForm::ByKnots1ButtonClick);
    connect(Panels[0], &TResultsPanel::byLevelsClicked, this, &TResultGridForm::ByLevels1ButtonClick);
    connect(Panels[0], &TResultsPanel::sumClicked, this, &TResultGridForm::Wall1ButtonClick);
    // Panel 2 has no level totals, hence no byLevelsClicked connection for it.
    connect(Panels[1], &TResultsPanel::byKnotsClicked, this, &TResultGridForm::ByKnots2ButtonClick);
    connect(Panels[1], &TResultsPanel::sumClicked, this, &TResultGridForm::Wall2ButtonClick);
    connect(Panels[2], &TResultsPanel::byKnotsClicked, this, &TResultGridForm::ByKnots3ButtonClick);
    connect(Panels[2], &TResultsPanel::byLevelsClicked, this, &TResultGridForm::ByLevels3ButtonClick);
    connect(Panels[2], &TResultsPanel::sumClicked, this, &TResultGridForm::Wall3ButtonClick);
    // Below the panels: the three tables into files for a spreadsheet.
    auto* exportRow = new QHBoxLayout;
    auto* exportButton = new QPushButton(tr("Экспорт таблиц…"));
    exportButton->setObjectName(QStringLiteral("ExportTablesButton"));
    exportButton->setAccessibleName(tr("Экспорт таблиц"));
    exportButton->setToolTip(
        tr("Записать таблицы в выбранную папку: узлы стен и пола (wall1.csv, wall2.csv, floor.csv), "
           "итоги по уровням (level_totals.csv) и книгу tables.xlsx с ними, энергией по месяцам и сравнением "
           "с нормативными методиками"));
    connect(exportButton, &QPushButton::clicked, this, &TResultGridForm::ExportTablesButtonClick);
    // The calculation report, to a PDF file or a printer.
    ReportButton = new QPushButton(tr("Отчет PDF…"));
    ReportButton->setObjectName(QStringLiteral("ReportButton"));
    ReportButton->setAccessibleName(tr("Отчет PDF"));
    ReportButton->setToolTip(tr("Записать отчет о расчете в файл PDF: исходные данные, методика, результаты с "
                                "рисунками, сравнение с нормативными методиками"));
    connect(ReportButton, &QPushButton::clicked, this, &TResultGridForm::ReportButtonClick);
    PrintButton = new QPushButton(tr("Печать…"));
    PrintButton->setObjectName(QStringLiteral("PrintButton"));
    PrintButton->setAccessibleName(tr("Печать отчета"));
    PrintButton->setToolTip(tr("Напечатать отчет о расчете"));
    connect(PrintButton, &QPushButton::clicked, this, &TResultGridForm::PrintButtonClick);
    // Both stay disabled until setReportRun() has supplied a report source.
    ReportButton->setEnabled(false);
    PrintButton->setEnabled(false);
    exportRow->addStretch();
    exportRow->addWidget(ReportButton);
    exportRow->addWidget(PrintButton);
    exportRow->addWidget(exportButton);
    pageLayout->addLayout(exportRow);
    PageControl->addTab(page, tr("Теплопотери"));
    PlotsPage = new TPlotsPage;
    PageControl->addTab(PlotsPage, tr("Графики"));
    EnergyPage = new TEnergyPage(decimalSeparator);
    NormsTable = new TNormsTable;
    // The comparison table has no tab of its own but is handed to the energy page; refresh() still
    // fills it through NormsTable.
    EnergyPage->setComparisonWidget(NormsTable);
    PageControl->addTab(EnergyPage, tr("Энергия"));

    RunDescription = new QLabel;
    RunDescription->setObjectName(QStringLiteral("RunDescriptionLabel"));
    RunDescription->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    RunDescription->hide();

    StaleNote = new QLabel;
    StaleNote->setObjectName(QStringLiteral("StaleResultsLabel"));
    StaleNote->setWordWrap(true);
    StaleNote->setStyleSheet(QStringLiteral("QLabel { color: #a00000; font-weight: bold; }"));
    StaleNote->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(StaleNote);
    layout->addWidget(RunDescription);
    // The pages take the room the window gets: tables and pictures grow.
    layout->addWidget(PageControl, 1);

    // This has to come last: refresh() goes through the panels, the energy page and the norms
    // table, whose pointers are null until they are created above.
    refresh();
}

// An empty text hides the label, so it takes no room above the pages.
void TResultGridForm::setRunDescription(const QString& text)
{
    RunDescription->setText(text);
    RunDescription->setAccessibleName(text);
    RunDescription->setVisible(!text.isEmpty());
}

void TResultGridForm::setPictures(const std::vector<std::shared_ptr<const kellerix::plots::Picture>>& pictures)
{
    PlotsPage->setPictures(pictures);
}

void TResultGridForm::savePicture(int index, const QString& path) const { PlotsPage->savePicture(index, path); }

// The function is kept, not its result, so each call sees the names of that moment. Leaving it
// unset is allowed; the callers then use an empty list.
void TResultGridForm::setLevelNamesSource(std::function<std::vector<std::string>()> source)
{
    LevelNames = std::move(source);
}

void TResultGridForm::PrepareResults(const kellerix::ResultsGeometry& geometry)
{
    View.PrepareResults(geometry);
    refresh();
}

// If the view throws, refresh() is skipped and the widgets keep what they showed. The other steps
// below work the same way.
void TResultGridForm::byKnots(int panel)
{
    View.ByKnots(panel, Store);
    refresh();
}

// All four range fields are tested before View.Sum() is called, in the order listed, and the first
// bad one stops the action. With bad text in both FirstTo and SecondTo, the message names FirstTo.
void TResultGridForm::sum(int panel)
{
    const TResultsPanel* p = Panels[static_cast<std::size_t>(panel - 1)];
    for (const kellerix::RangeEdit e :
         {kellerix::FirstFrom, kellerix::FirstTo, kellerix::SecondFrom, kellerix::SecondTo}) {
        const std::string& text = View.rangeText(panel, e);
        kellerix::Ext value = 0;
        // Only the success of the parse matters here and the value is dropped; View.Sum() works
        // from the texts the view holds.
        if (kellerix::tryParseReal(text, View.decimalSeparator(), value)) continue;
        QString reason = qtext(kellerix::notANumberReason(text));
        // The reason stands on a line of its own in the message, so it starts with a capital
        // letter.
        reason[0] = reason[0].toUpper();
        QLineEdit* field = p->rangeField(e);
        // The field travels with the exception so that runAction() can put the cursor into it.
        throw RangeRefused(tr("Панель «%1», поле «%2»:\n%3")
                               .arg(p->title(), kellerix::ui::spokenName(field->accessibleName()), reason),
                           field);
    }
    View.Sum(panel);
    refresh();
}

// The names come as an argument, so a caller can pass those of its run; the button passes what
// LevelNames gives.
void TResultGridForm::byLevels1(const std::vector<std::string>& levelNames)
{
    View.ByLevels1(Store, levelNames);
    refresh();
}

void TResultGridForm::byLevels3()
{
    View.ByLevels3(Store);
    refresh();
}

void TResultGridForm::showResults()
{
    // Only the minimised bit is cleared, so a window that was maximised before it was minimised
    // comes back maximised.
    if (isMinimized()) setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

void TResultGridForm::showEvent(QShowEvent* event)
{
    // Done once, so that hiding and showing the window again leaves it where the user moved it.
    // The layout is activated first because the centring needs the settled size.
    if (!Placed) {
        // Centred on the desktop the first time it appears.
        if (layout()) layout()->activate();
        // The difference of the two centres is the new top left corner. On a free area of 1920 by
        // 1040 at the origin, a window of 800 by 600 goes to (959, 519) - (399, 299) = (560, 220).
        if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
        Placed = true;
    }
    QWidget::showEvent(event);
}

// The slots for nodes and sums only choose the panel number, 1 and 2 for the walls and 3 for the
// floor. The work is in the throwing methods, which can thus be called without message boxes too.
void TResultGridForm::ByKnots1ButtonClick()
{
    runAction([this] { byKnots(1); });
}
void TResultGridForm::ByKnots2ButtonClick()
{
    runAction([this] { byKnots(2); });
}
void TResultGridForm::ByKnots3ButtonClick()
{
    runAction([this] { byKnots(3); });
}
void TResultGridForm::ByLevels3ButtonClick()
{
    runAction([this] { byLevels3(); });
}
void TResultGridForm::Wall1ButtonClick()
{
    runAction([this] { sum(1); });
}
void TResultGridForm::Wall2ButtonClick()
{
    runAction([this] { sum(2); });
}
void TResultGridForm::Wall3ButtonClick()
{
    runAction([this] { sum(3); });
}

void TResultGridForm::ByLevels1ButtonClick()
{
    // The names are fetched inside the action, so an exception from the source ends in a message
    // box as well.
    runAction([this] { byLevels1(LevelNames ? LevelNames() : std::vector<std::string>()); });
}

namespace {

// The cells of a CSV text the program wrote ('.' numbers, fields in quotes
// where they hold a comma or a quote) as a worksheet: numbers as numbers.
kellerix::Worksheet csvSheet(const std::string& name, const std::string& csv)
{
    // One pass over the text, character by character, with quoted telling whether commas and line
    // ends are data or separators. Rows and columns of the sheet count from 1.
    kellerix::Worksheet sheet{name, {}};
    int row = 1, column = 1;
    std::string field;
    // quoted ends at the closing quote, but wasQuoted lasts until the field is stored, because
    // put() must know that the field was written as text.
    bool quoted = false, wasQuoted = false;
    // Stores the finished field and resets the state for the next one. An unquoted 2.5 becomes a
    // number, while a quoted "2.5" stays text. An empty field that does not parse makes no cell,
    // yet the caller still moves on a column.
    const auto put = [&] {
        kellerix::Ext value = 0;
        if (!wasQuoted && kellerix::tryParseReal(field, '.', value))
            sheet.Cells[{row, column}] = static_cast<double>(value);
        else if (!field.empty())
            sheet.Cells[{row, column}] = field;
        field.clear();
        wasQuoted = false;
    };
    for (std::size_t i = 0; i < csv.size(); ++i) {
        const char c = csv[i];
        if (quoted) {
            // A doubled quote inside quotes stands for one quote: "a""b" gives a"b. The length
            // test comes first, so a quote at the very end of the text counts as a closing one.
            if (c == '"' && i + 1 < csv.size() && csv[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = wasQuoted = true;
        } else if (c == ',') {
            put();
            ++column;
        } else if (c == '\n') {
            // Reached only outside quotes; a line break within quotes was added to the field above
            // and does not end the row.
            put();
            ++row;
            column = 1;
        } else if (c != '\r') {
            field += c;
        }
    }
    // A text that does not end in a line break still has its last field pending here. After a
    // final line break the field is empty and no extra cell appears.
    if (!field.empty()) put();
    return sheet;
}

}  // namespace

// The overwrite question in ExportTablesButtonClick() is built from this list. A file added to
// exportTables() must be added here too, or it would be replaced without asking.
std::vector<std::string> TResultGridForm::exportFileNames()
{
    std::vector<std::string> names = kellerix::resultTableFileNames();
    names.emplace_back(LevelTotalsFileName);
    names.emplace_back(kellerix::ResultTablesWorkbookName);
    return names;
}

kellerix::ResultsView TResultGridForm::exportedNodes() const
{
    // The node tables of the two walls and the floor whichever view a panel
    // has now, with the ranges and sums as they stand.
    kellerix::ResultsView nodes = View;
    for (int panel = 1; panel <= ResultsView::PanelCount; ++panel)
        if (nodes.view(panel) != kellerix::PanelView::Nodes) {
            // Each panel has its own try, so one without nodes does not keep the others from
            // switching. Other kinds of exception still end the export.
            try {
                nodes.ByKnots(panel, Store);
            } catch (const kellerix::ResultsViewError&) {
                // No run's nodes (yet): the panel as it stands.
            }
        }
    return nodes;
}

// Gives a title row, one row per level of wall 1 and the floor's row, so three levels make 1 + 3 +
// 1 = 5 rows. When the store holds no level losses, the title row stands alone.
std::vector<ResultsView::Row> TResultGridForm::exportedTotals() const
{
    std::vector<ResultsView::Row> totals{{"Уровень", "Дата", "Теплопотери, Вт"}};
    if (Store.LevelMaxLoss.empty()) return totals;
    kellerix::ResultsView levels = View;
    // The names stored with the results come first. The level table of the main window may have
    // been edited since the run, so it is asked only when the view has none.
    std::vector<std::string> names = View.energyLevelNames();
    if (names.empty() && LevelNames) names = LevelNames();
    // Both calls change the copy; the panels on the screen keep their views.
    levels.ByLevels1(Store, names);
    levels.ByLevels3(Store);
    const auto& levelRows = levels.table(1);
    // Row 0 holds the view's own titles and is skipped. The number of levels bounds the loop, so
    // further rows of the table stay out, and the second test guards against a table that is
    // shorter.
    for (std::size_t r = 1; r <= Store.LevelMaxLoss.size() && r < levelRows.size(); ++r) totals.push_back(levelRows[r]);
    // Again row 0 is the title row, so the floor's total is row 1. It is there only because
    // ByLevels3() has run on this copy.
    totals.push_back(levels.table(3)[1]);
    return totals;
}

// The sheets of nodes and of levels are written for every export; those of energy and norms only
// when the view has data for them, so no empty sheet is added.
kellerix::Workbook TResultGridForm::exportWorkbook() const
{
    // The tables of the files, then the energy by month and the comparison
    // with the design methods, as the runner writes them.
    kellerix::Workbook book = kellerix::resultTablesWorkbook(exportedNodes());
    const std::vector<ResultsView::Row> totals = exportedTotals();
    kellerix::Worksheet sheet{"Уровни", {}};
    for (std::size_t r = 0; r < totals.size(); ++r)
        for (std::size_t c = 0; c < 3; ++c) {
            const std::string& text = totals[r][c];
            if (text.empty()) continue;
            // The indexes count from 0 and the cells from 1: the loss of the first level,
            // totals[1][2], goes to row 2, column 3.
            const std::pair<int, int> at{static_cast<int>(r) + 1, static_cast<int>(c) + 1};
            kellerix::Ext value = 0;
            // Only the loss column below the titles is turned into numbers, so a level named "2"
            // stays text. The texts come from the view and are read with its separator, not with
            // the point that csvSheet() expects.
            if (r > 0 && c == 2 && kellerix::tryParseReal(text, View.decimalSeparator(), value))
                sheet.Cells[at] = static_cast<double>(value);
            else
                sheet.Cells[at] = text;
        }
    book.Sheets.push_back(std::move(sheet));
    if (!View.energy().empty()) {
        kellerix::ReportSheet energy = kellerix::energyReportSheet(View.energy(), View.energyLevelNames());
        book.Sheets.push_back(kellerix::Worksheet{energy.Name, energy.Cells});
    }
    // The comparison goes through its CSV text, which csvSheet() splits into cells, so the table's
    // layout is defined in one place.
    if (!View.norms().Rows.empty()) book.Sheets.push_back(csvSheet("Нормы", kellerix::normsCsvText(View.norms())));
    return book;
}

// The files are written one after another. An exception stops the rest, and files finished before
// it stay in the folder.
void TResultGridForm::exportTables(const QString& folder) const
{
    const std::string path = QDir::toNativeSeparators(folder).toStdString();
    kellerix::writeResultTablesCsv(exportedNodes(), path);
    kellerix::writeFileAtomically((std::filesystem::path(path) / LevelTotalsFileName).string(),
                                  kellerix::resultTableCsv(exportedTotals()));
    kellerix::writeWorkbookFile(exportWorkbook(),
                                (std::filesystem::path(path) / kellerix::ResultTablesWorkbookName).string());
}

void TResultGridForm::ExportTablesButtonClick()
{
    QFileDialog dialog(this, tr("Папка для таблиц"));
    dialog.setObjectName(QStringLiteral("ExportTablesDialog"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setDirectory(kellerix::ui::lastFolder());
    // Cancelling ends here, before anything is asked or written.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QDir folder(dialog.selectedFiles().constFirst());

    // The folder has no overwrite question of its own: ask before replacing.
    QStringList existing;
    for (const std::string& name : exportFileNames())
        if (QFileInfo::exists(folder.filePath(qtext(name)))) existing << qtext(name);
    // Any answer but Yes, closing the box included, leaves the folder as it was.
    if (!existing.isEmpty() && QMessageBox::question(this, tr("Экспорт таблиц"),
                                                     tr("В папке «%1» уже есть %2. Заменить?")
                                                         .arg(QDir::toNativeSeparators(folder.absolutePath()),
                                                              existing.join(QStringLiteral(", ")))) != QMessageBox::Yes)
        return;
    // Capturing by reference is fine here because runAction() calls the action before it returns.
    runAction([&] {
        exportTables(folder.absolutePath());
        // The function is given the path of a file, so the first table's name is joined to the
        // folder. A failed export throws before this and leaves the remembered folder alone.
        kellerix::ui::rememberFolderOf(folder.filePath(qtext(kellerix::resultTableFileNames().front())));
    });
}

void TResultGridForm::setReportRun(const kellerix::RunResults& run, const kellerix::CalculationParameters& parameters,
                                   const std::vector<std::string>& levelNames, const QString& parameterFile, bool saved,
                                   const kellerix::NormsOptions& norms)
{
    // The source is completed in a local pointer first. If a step below throws, the previous
    // report stays in place.
    auto source = std::make_shared<kellerix::plots::ReportSource>(
        kellerix::plots::reportSource(run, parameters, levelNames, View.decimalSeparator(), norms));
    source->ParametersPath = parameterFile.toStdString();
    // The bytes are taken only when the file matches the run's record. For an unsaved record, or a
    // file that cannot be opened, they stay as reportSource() left them and the report is still
    // made.
    if (saved && QFileInfo(parameterFile).isFile()) {
        QFile file(parameterFile);
        if (file.open(QIODevice::ReadOnly)) source->ParametersBytes = file.readAll().toStdString();
    }
    // This reads the source itself, so the path and the bytes have to be set before it.
    source->CommandLine = kellerix::plots::reproducingCommand(*source);
    // The former source is destroyed here, and a pointer obtained earlier from reportSource() must
    // not be used after this.
    Report = std::move(source);
    ReportButton->setEnabled(true);
    PrintButton->setEnabled(true);
}

int TResultGridForm::writeReport(const QString& path) const
{
    // The button is disabled without a report, but this method is public and can be called
    // directly.
    if (!Report) throw kellerix::IoError(tr("Нет результатов расчета для отчета").toStdString());
    return kellerix::plots::writeReportPdf(*Report, path);
}

void TResultGridForm::ReportButtonClick()
{
    QFileDialog dialog(this, tr("Отчет о расчете"));
    dialog.setObjectName(QStringLiteral("ReportDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(tr("Документ PDF (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setDirectory(kellerix::ui::lastFolder());
    // Proposes the parameter file's name with the last suffix replaced: house.v2.gvp gives
    // house.v2.pdf. Results of a record never saved have no path and get the fixed name.
    if (Report && !Report->ParametersPath.empty())
        dialog.selectFile(QFileInfo(qtext(Report->ParametersPath)).completeBaseName() + QStringLiteral(".pdf"));
    else
        dialog.selectFile(QString::fromLatin1(kellerix::plots::ReportFileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString path = dialog.selectedFiles().constFirst();
    runAction([&] {
        writeReport(path);
        kellerix::ui::rememberFolderOf(path);
    });
}

void TResultGridForm::PrintButtonClick()
{
    if (!Report) return;
    QPrinter printer(QPrinter::HighResolution);
    // The dialog writes the user's choices into printer, and the same object is then painted on.
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    dialog.setWindowTitle(tr("Печать отчета"));
    if (dialog.exec() != QDialog::Accepted) return;
    runAction([&] {
        // Zero is the failure result of paintReport(); as an exception it reaches the user through
        // runAction() like other errors.
        if (kellerix::plots::paintReport(*Report, printer) == 0)
            throw kellerix::IoError(tr("Принтер «%1» не принял отчет").arg(printer.printerName()).toStdString());
    });
}

// Slots are called from Qt's event loop, which exceptions must not pass through, so each button's
// work goes through here. Handlers are tried in order: the one for RangeRefused has to stand
// first, or the general one could take the exception and the field would not be shown.
void TResultGridForm::runAction(const std::function<void()>& action)
{
    try {
        action();
    } catch (const RangeRefused& e) {
        // The field shown and ready for a number, behind the message.
        PageControl->setCurrentIndex(0);
        // The page with the panels was added first, so index 0 is its tab; it is brought to the
        // front before the field gets the focus. With the text selected, the next key typed
        // replaces it.
        e.Field->setFocus(Qt::OtherFocusReason);
        e.Field->selectAll();
        QMessageBox::critical(this, tr("Ошибка"), qtext(e.what()));
    } catch (const std::exception& e) {
        QMessageBox::critical(this, tr("Ошибка"), kellerix::ui::errorText(e));
    }
}

// Data flows one way here, from View to the widgets. Code that changes the view through view() has
// to call this afterwards.
void TResultGridForm::refresh()
{
    for (TResultsPanel* panel : Panels) panel->refresh(View);
    EnergyPage->setBalance(View.energy(), View.energyLevelNames());
    // Without norms the table is cleared, so rows of an earlier run do not remain beside new
    // results.
    if (View.norms().Rows.empty())
        NormsTable->clearTable();
    else
        NormsTable->showTable(View.norms(), View.decimalSeparator());
}

// Marks the start of a new set of results: it removes the stale note and gives documentOpened()
// the file to compare with. An empty path means the parameters were never saved.
void TResultGridForm::setParameterFile(const QString& path)
{
    ResultsFile = path;
    HasResults = true;
    Stale = false;
    StaleNote->hide();
    setWindowTitle(path.isEmpty() ? tr("Результаты") : tr("Результаты — %1").arg(QFileInfo(path).fileName()));
}

void TResultGridForm::documentOpened(const QString& path)
{
    // Without results there is nothing to mark. A mark once set stays until setParameterFile() is
    // called.
    if (!HasResults || Stale) return;
    // Both paths are made absolute and cleaned, so a relative path or one with ".." still matches.
    // Results without a file match no opened file and therefore skip the comparison.
    if (!ResultsFile.isEmpty() && QDir::cleanPath(QFileInfo(ResultsFile).absoluteFilePath()) ==
                                      QDir::cleanPath(QFileInfo(path).absoluteFilePath()))
        return;
    Stale = true;
    const QString opened = QFileInfo(path).fileName();
    const QString text =
        ResultsFile.isEmpty()
            ? tr("Эти результаты рассчитаны не для открытого файла «%1», а для несохраненных параметров. "
                 "«Старт» рассчитает открытый файл.")
                  .arg(opened)
            : tr("Эти результаты рассчитаны для файла «%1», а открыт «%2». «Старт» рассчитает открытый файл.")
                  .arg(QFileInfo(ResultsFile).fileName(), opened);
    StaleNote->setText(text);
    StaleNote->setAccessibleName(text);
    StaleNote->show();
    setWindowTitle(ResultsFile.isEmpty()
                       ? tr("Результаты (не для открытого файла)")
                       : tr("Результаты — %1 (не для открытого файла)").arg(QFileInfo(ResultsFile).fileName()));
}
