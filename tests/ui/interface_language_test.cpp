// The window in either interface language: in English its tabs, buttons,
// refusals and the results window speak English and no Russian is left in
// what it shows; in Russian (and under a translator that knows none of its
// texts) every text is the Russian one. The language chosen on the about
// page is stored for the next start, and the help page follows the
// language.
#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTranslator>
#include <QTreeWidget>

#include "kellerix_version.h"
#include "window/language_setting.h"
#include "plots/interface_language.h"
#include "result_window/result_grid_form.h"
#include "results/results_store.h"
#include "support/sample_parameters.h"
#include "ui_test_support.h"
#include "studies/vary_dialog.h"

namespace kellerix::test {
namespace {

using kellerix::ResultsGeometry;
using kellerix::ResultsStore;
using plots::InterfaceLanguage;

// Every text a window shows in its widgets (not those of its own windows,
// such as the main window's results window): labels, buttons, group boxes,
// tab titles, table headers and hints, each with the object it came from.
QStringList shownTexts(const QWidget& window)
{
    QStringList texts;
    const auto add = [&texts](const QObject* from, const QString& text) {
        if (!text.isEmpty()) texts << from->objectName() + QStringLiteral(" | ") + text;
    };
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        if (w->window() != &window) continue;
        add(w, w->toolTip());
        if (auto* label = qobject_cast<const QLabel*>(w)) add(w, label->text());
        if (auto* button = qobject_cast<const QAbstractButton*>(w)) add(w, button->text());
        if (auto* group = qobject_cast<const QGroupBox*>(w)) add(w, group->title());
        if (auto* tabs = qobject_cast<const QTabWidget*>(w))
            for (int i = 0; i < tabs->count(); ++i) add(w, tabs->tabText(i));
        if (auto* table = qobject_cast<const QTableWidget*>(w))
            for (int c = 0; c < table->columnCount(); ++c)
                if (const QTableWidgetItem* header = table->horizontalHeaderItem(c)) add(w, header->text());
    }
    return texts;
}

QStringList withCyrillic(const QStringList& texts)
{
    return texts.filter(QRegularExpression(QStringLiteral("[\\x{0400}-\\x{04FF}]")));
}

QStringList tabTitles(const QTabWidget* tabs)
{
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i) titles << tabs->tabText(i);
    return titles;
}

// The window tests in English; Russian again afterwards.
class EnglishWindow : public FormTest {
protected:
    EnglishWindow() : FormTest(true) {}
    void SetUp() override
    {
        plots::setInterfaceLanguage(InterfaceLanguage::English);
        FormTest::SetUp();
    }
    void TearDown() override
    {
        FormTest::TearDown();
        plots::setInterfaceLanguage(InterfaceLanguage::Russian);
    }
};

TEST_F(EnglishWindow, TabsButtonsAndResultsWindowSpeakEnglish)
{
    EXPECT_EQ(tabTitles(control<QTabWidget>(*form_, "PageControl")),
              QStringList({"&Calculation", "&Parameters", "Cli&mate data", "E&nclosure", "&About"}));
    EXPECT_EQ(control<QPushButton>(*form_, "CalkButton")->text(), QStringLiteral("&Start"));
    EXPECT_EQ(control<QPushButton>(*form_, "StopButton")->text(), QStringLiteral("S&top"));
    EXPECT_EQ(control<QToolButton>(*form_, "OpenButton")->toolTip(), QStringLiteral("Load calculation parameters"));
    EXPECT_EQ(control<QTableWidget>(*form_, "TempInsideGrid")->horizontalHeaderItem(1)->text(),
              QStringLiteral("Level height (m)"));

    // The borders and the norms table carry the record's and the results'
    // own names (in files as they stand); the window shows them in English.
    QStringList borders;
    const auto* borderBox = control<QComboBox>(*form_, "BorderComboBox");
    for (int i = 0; i < borderBox->count(); ++i) borders << borderBox->itemText(i);
    EXPECT_EQ(borders, QStringList({"Wall in the ground", "Insulated wall in the ground", "Floor"}));

    TResultGridForm& results = form_->resultGridForm();
    EXPECT_EQ(results.findChild<QLabel*>(QStringLiteral("NormsTitle"))->text(),
              QStringLiteral("Comparison with standard methods"));
    QStringList normsCaptions;
    const auto* norms = results.findChild<QTableWidget*>(QStringLiteral("NormsGrid"));
    for (int c = 0; c < norms->columnCount(); ++c) normsCaptions << norms->horizontalHeaderItem(c)->text();
    EXPECT_EQ(normsCaptions.size(), 9);
    EXPECT_EQ(normsCaptions.value(0), QStringLiteral("Level"));
    EXPECT_TRUE(withCyrillic(normsCaptions).isEmpty()) << normsCaptions.join(QStringLiteral(" | ")).toStdString();

    EXPECT_EQ(results.windowTitle(), QStringLiteral("Results"));
    results.setParameterFile(QStringLiteral("/tmp/basement.gvp"));
    EXPECT_EQ(results.windowTitle(), QStringLiteral("Results — basement.gvp"));
    EXPECT_EQ(tabTitles(results.findChild<QTabWidget*>(QStringLiteral("PageControl"))),
              QStringList({"Heat loss", "Charts", "Energy"}));
    EXPECT_EQ(results.findChild<QPushButton*>(QStringLiteral("ByKnots1Button"))->text(), QStringLiteral("By nodes"));
    results.PrepareResults(ResultsGeometry{"2", "1,5", "1", 4, 3, 2, 0.5f, {}});
    const QTableWidget* table = results.findChild<QTableWidget*>(QStringLiteral("Wall1StringGrid"));
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), QStringLiteral("Coordinate"));
    EXPECT_EQ(table->horizontalHeaderItem(2)->text(), QStringLiteral("Heat loss, W/m²"));
    // Each panel says which enclosure it shows.
    EXPECT_EQ(results.findChild<QLabel*>(QStringLiteral("Wall1Caption"))->text(), QStringLiteral("Wall 1:"));
    EXPECT_EQ(results.findChild<QLabel*>(QStringLiteral("Wall2Caption"))->text(), QStringLiteral("Wall 2:"));
    EXPECT_EQ(results.findChild<QLabel*>(QStringLiteral("Wall3Caption"))->text(), QStringLiteral("Floor:"));
}

// The results tables in English: dates and coordinates as English
// readers write them, the year counted from the run's first; the level
// names the user typed are the only Russian left.
TEST_F(EnglishWindow, ResultsTablesShowDatesAndCoordinatesInEnglish)
{
    ResultsStore store;
    store.ResetResults(3, 2, 2, 1, 0.5f);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j) store.Wall1MaxDate(i, j) = "13ч16д2м02г";
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 2; ++k) store.Wall2MaxDate(i, k) = "0ч1д1м00г";
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 2; ++j) store.FloorMaxDate(k, j) = "23ч31д12м01г";
    store.LevelMaxLoss = {10.5f};
    store.LevelMaxDate = {"1ч2д3м01г"};
    store.FloorTotalMaxDate = "7ч8д9м01г";
    TResultGridForm results(store, '.');
    results.PrepareResults(ResultsGeometry{"1", "0.5", "0.5", 3, 2, 2, 0.5f, {}});
    for (int panel = 1; panel <= 3; ++panel) results.byKnots(panel);
    const auto cell = [&results](int panel, int row, int column) {
        const auto* grid = results.findChild<QTableWidget*>(QStringLiteral("Wall%1StringGrid").arg(panel));
        return grid->item(row, column)->text();
    };
    EXPECT_EQ(cell(1, 0, 1), QStringLiteral("16 Feb, 13:00, year 3"));
    EXPECT_EQ(cell(2, 0, 1), QStringLiteral("1 Jan, 0:00, year 1"));
    EXPECT_EQ(cell(3, 3, 1), QStringLiteral("31 Dec, 23:00, year 2"));
    EXPECT_EQ(cell(1, 0, 0), QStringLiteral("0; 0 m"));
    EXPECT_EQ(cell(1, 5, 0), QStringLiteral("1; 0.5 m"));
    QStringList cells;
    for (int panel = 1; panel <= 3; ++panel) {
        const auto* grid = results.findChild<QTableWidget*>(QStringLiteral("Wall%1StringGrid").arg(panel));
        for (int r = 0; r < grid->rowCount(); ++r)
            for (int c = 0; c < 3; ++c) cells << grid->item(r, c)->text();
    }
    EXPECT_TRUE(withCyrillic(cells).isEmpty()) << withCyrillic(cells).join(QStringLiteral(" | ")).toStdString();
    const auto titles = [&results](int panel) {
        const auto* grid = results.findChild<QTableWidget*>(QStringLiteral("Wall%1StringGrid").arg(panel));
        QStringList out;
        for (int c = 0; c < 3; ++c) out << grid->horizontalHeaderItem(c)->text();
        return out;
    };
    EXPECT_EQ(titles(2), QStringList({"Coordinate", "Date", "Heat loss, W/m²"}));
    // The level view: the typed name stays as typed, its date in English.
    results.byLevels1({"Подвал"});
    EXPECT_EQ(cell(1, 0, 0), QStringLiteral("Подвал"));
    EXPECT_EQ(cell(1, 0, 1), QStringLiteral("2 Mar, 1:00, year 2"));
    EXPECT_EQ(titles(1), QStringList({"Level", "Date", "Heat loss, W"}));
    results.byLevels3();
    EXPECT_EQ(cell(3, 0, 0), QStringLiteral("Floor"));
    EXPECT_EQ(titles(3), QStringList({"Enclosure", "Date", "Heat loss, W"}));
}

// Whatever the main window shows comes through a translation: no Russian
// is left in its captions, buttons, headers and hints.
TEST_F(EnglishWindow, MainWindowShowsNoRussian)
{
    const QStringList russian = withCyrillic(shownTexts(*form_));
    EXPECT_TRUE(russian.isEmpty()) << russian.join(QLatin1Char('\n')).toStdString();
}

// The window started from the shipped example, whose level and layer names
// are Russian: the title, the captions and the sweep's list of parameters
// are English; Russian is left only in the names the file holds (cells of
// the level table, the list of layers, values of the sweep's list).
TEST_F(EnglishWindow, StartedFromTheExampleOnlyTheTypedNamesStayRussian)
{
    auto form = makeForm(QStringLiteral(KELLERIX_SOURCE_DATA));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("New, after the example default.gvp[*] — Kellerix ver.") +
                                       QLatin1String(KELLERIX_VERSION));
    const QStringList russian = withCyrillic(shownTexts(*form));
    EXPECT_TRUE(russian.isEmpty()) << russian.join(QLatin1Char('\n')).toStdString();
    const auto* levels = control<QTableWidget>(*form, "TempInsideGrid");
    ASSERT_GT(levels->rowCount(), 0);
    EXPECT_FALSE(withCyrillic({levels->item(0, 0)->text()}).isEmpty());  // a name from the file

    form->runCommand([&] { form->VaryButtonClick(); });
    ASSERT_NE(form->varyDialog(), nullptr);
    const auto* tree = form->varyDialog()->findChild<QTreeWidget*>(QStringLiteral("ParameterTree"));
    ASSERT_NE(tree, nullptr);
    QStringList captions;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* section = tree->topLevelItem(i);
        captions << section->text(0);
        for (int k = 0; k < section->childCount(); ++k) captions << section->child(k)->text(0);
    }
    EXPECT_GT(captions.size(), 100);
    EXPECT_TRUE(captions.contains(QStringLiteral("Level 1: height, m")));
    EXPECT_TRUE(captions.contains(QStringLiteral("Wall in the ground, layer 1: thickness, m")));
    const QStringList russianCaptions = withCyrillic(captions);
    EXPECT_TRUE(russianCaptions.isEmpty()) << russianCaptions.join(QLatin1Char('\n')).toStdString();
    form->varyDialog()->close();
}

struct EnglishRefusal {
    const char* Name;
    std::function<void(CalculationParameters&)> Edit;
    const char* Place;     // how the message begins: where the refused input is
    const char* Reason{};  // how it ends (why), where the case checks it
};

class EnglishRefusalCase : public EnglishWindow, public ::testing::WithParamInterface<EnglishRefusal> {};

TEST_P(EnglishRefusalCase, NamesTheTabAndTheFieldInEnglish)
{
    CalculationParameters p = smallCalculation(2);
    GetParam().Edit(p);
    start(p);
    ASSERT_EQ(answerer_.Boxes.size(), 1u);
    EXPECT_EQ(answerer_.Boxes[0].Icon, QMessageBox::Critical);
    EXPECT_TRUE(answerer_.Boxes[0].Text.startsWith(q(GetParam().Place))) << answerer_.Boxes[0].Text.toStdString();
    if (GetParam().Reason)
        EXPECT_TRUE(answerer_.Boxes[0].Text.endsWith(q(GetParam().Reason))) << answerer_.Boxes[0].Text.toStdString();
    EXPECT_FALSE(form_->calculationJob().isRunning());
}

INSTANTIATE_TEST_SUITE_P(
    Table, EnglishRefusalCase,
    ::testing::Values(
        EnglishRefusal{"EmptyBlockWidth", [](CalculationParameters& p) { p.Width = ""; },
                       "Tab “Calculation”, field “Soil block: width, m”:\n", "No value is given."},
        EnglishRefusal{"ResultsPeriodZero", [](CalculationParameters& p) { p.ResultsPeriod = "0"; },
                       "Tab “Calculation”, field “Results period (months)”:\n",
                       "A results period of 0 months: the calculation would give no result."},
        EnglishRefusal{"EmptyLevelHeight",
                       [](CalculationParameters& p) {
                           p.Levels[0].Height = "";
                           p.Levels[0].Name = "Basement";
                       },
                       "Tab “Parameters”, table of levels, level 1 “Basement”, column “Level height (m)”:\n"},
        // The grid: named at the field to change, in English.
        EnglishRefusal{"StepCoarserThanTheBuilding", [](CalculationParameters& p) { p.DimensionStep = "2,5"; },
                       "Tab “Calculation”, field “Grid spacing (m)”:\n", "Reduce the step."},
        EnglishRefusal{"WindInMarch", [](CalculationParameters& p) { p.WindVelocity[3] = ""; },
                       "Tab “Climate data”, table “Wind speed (m/s)”, month III:\n"},
        // A value no climate has: the field, not the file key.
        EnglishRefusal{"JanuaryBeyondAnyClimate", [](CalculationParameters& p) { p.AirTemperature[1] = "-173"; },
                       "Tab “Climate data”, table “Monthly mean air temperature (°C)”, month I:\n",
                       "Air temperature “-173” °C is beyond what is possible: -100 to 100 °C — no soil, "
                       "air or room has such temperatures."}),
    [](const ::testing::TestParamInfo<EnglishRefusal>& info) { return std::string(info.param.Name); });

// Switching back gives the Russian window of a program that never left it.
TEST_F(WindowTest, RussianAgainAfterEnglish)
{
    const QStringList before = shownTexts(*makeForm());
    plots::setInterfaceLanguage(InterfaceLanguage::English);
    const QStringList english = shownTexts(*makeForm());
    plots::setInterfaceLanguage(InterfaceLanguage::Russian);
    auto form = makeForm();
    EXPECT_NE(english, before);
    EXPECT_EQ(shownTexts(*form), before);
    EXPECT_EQ(control<QPushButton>(*form, "CalkButton")->text(), q("&Старт"));
    EXPECT_EQ(form->resultGridForm().windowTitle(), q("Результаты"));
}

// A translator that has no text for anything, as a catalogue that lacks
// a message: every text falls back to its Russian source, none is empty.
class KnowsNothing : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char*, const char*, const char*, int) const override { return QString(); }
};

TEST_F(WindowTest, TextsATranslatorLacksStayRussian)
{
    const QStringList russian = shownTexts(*makeForm());
    KnowsNothing translator;
    QCoreApplication::installTranslator(&translator);
    auto form = makeForm();
    const QStringList shown = shownTexts(*form);
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(shown, russian);
    EXPECT_EQ(control<QPushButton>(*form, "CalkButton")->text(), q("&Старт"));
    EXPECT_EQ(control<QTabWidget>(*form, "PageControl")->tabText(0), q("&Расчет"));
}

// ------------------------------------------------------- the setting

TEST_F(WindowTest, ChosenLanguageIsStoredForTheNextStart)
{
    auto form = makeForm();
    auto* box = control<QComboBox>(*form, "LanguageBox");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->currentIndex(), 0);  // nothing stored: the system's language
    EXPECT_FALSE(control<QLabel>(*form, "LanguageNote")->text().isEmpty());

    box->setCurrentIndex(box->findText(QStringLiteral("English")));
    QSettings settings(QStringLiteral("Kellerix"), QStringLiteral("Kellerix"));
    EXPECT_EQ(settings.value(QStringLiteral("Language")).toString(), QStringLiteral("en"));
    EXPECT_EQ(ui::startupInterfaceLanguage(), InterfaceLanguage::English);
    // The running window keeps its language until the next start.
    EXPECT_EQ(control<QPushButton>(*form, "CalkButton")->text(), q("&Старт"));

    box->setCurrentIndex(box->findText(q("Русский")));
    EXPECT_EQ(settings.value(QStringLiteral("Language")).toString(), QStringLiteral("ru"));
    EXPECT_EQ(ui::startupInterfaceLanguage(), InterfaceLanguage::Russian);
    // The next window shows what is stored.
    EXPECT_EQ(control<QComboBox>(*makeForm(), "LanguageBox")->currentText(), q("Русский"));

    box->setCurrentIndex(0);
    EXPECT_FALSE(settings.contains(QStringLiteral("Language")));
    EXPECT_EQ(ui::startupInterfaceLanguage(), plots::systemInterfaceLanguage());
}

TEST_F(WindowTest, UnknownStoredLanguageLeavesItToTheSystem)
{
    QSettings(QStringLiteral("Kellerix"), QStringLiteral("Kellerix")).setValue(QStringLiteral("Language"), "de");
    EXPECT_EQ(ui::storedInterfaceLanguage(), std::nullopt);
    EXPECT_EQ(ui::startupInterfaceLanguage(), plots::systemInterfaceLanguage());
    EXPECT_EQ(control<QComboBox>(*makeForm(), "LanguageBox")->currentIndex(), 0);
}

// ------------------------------------------------------- the help page

struct HelpCase {
    const char* Name;
    InterfaceLanguage Language;
    bool EnglishPageShipped;
    const char* Opened;
};

class HelpPage : public WindowTest, public ::testing::WithParamInterface<HelpCase> {
protected:
    void TearDown() override
    {
        plots::setInterfaceLanguage(InterfaceLanguage::Russian);
        WindowTest::TearDown();
    }
};

TEST_P(HelpPage, FollowsTheLanguage)
{
    writeBytes(data_->file("help.html"), "<html></html>");
    if (GetParam().EnglishPageShipped) writeBytes(data_->file("help_en.html"), "<html></html>");
    plots::setInterfaceLanguage(GetParam().Language);
    UrlCatcher urls;
    auto form = makeForm();
    QTest::mouseClick(control<QToolButton>(*form, "HelpButton"), Qt::LeftButton);
    ASSERT_EQ(urls.Urls.size(), 1u);
    EXPECT_EQ(urls.Urls[0], QUrl::fromLocalFile(QString::fromStdString(data_->file(GetParam().Opened))));
}

INSTANTIATE_TEST_SUITE_P(Table, HelpPage,
                         ::testing::Values(HelpCase{"English", InterfaceLanguage::English, true, "help_en.html"},
                                           HelpCase{"EnglishWithoutItsPage", InterfaceLanguage::English, false,
                                                    "help.html"},
                                           HelpCase{"Russian", InterfaceLanguage::Russian, true, "help.html"}),
                         [](const ::testing::TestParamInfo<HelpCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace kellerix::test
