#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <memory>
#include <ostream>

#include "result_window/energy_page.h"
#include "model/number_text.h"
#include "result_window/plot_widget.h"
#include "plots/picture_files.h"
#include "result_window/result_grid_form.h"
#include "results/results_store.h"
#include "results/results_tables_export.h"
#include "result_window/results_panel.h"
#include "support/peak_pattern.h"
#include "support/test_files.h"
#include "ui_test_support.h"

// Readable failures.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Two levels' losses over `days` daily steps, the first ending at
// `firstDate`: 1000 W and `second` W, the floor 500 W, the walls 700 and
// 800 W.
kellerix::LevelLossHistory dailyLosses(double firstDate, int days, float second)
{
    kellerix::LevelLossHistory h;
    h.reset(2);
    h.StepSeconds = 86400;
    for (int day = 0; day < days; ++day) {
        h.StepDate.push_back(firstDate + day);
        h.LevelLoss[0].push_back(1000);
        h.LevelLoss[1].push_back(second);
        h.FloorTotal.push_back(500);
        h.Wall1Total.push_back(700);
        h.Wall2Total.push_back(800);
    }
    return h;
}


using kellerix::ResultsGeometry;
using kellerix::ResultsStore;

using kellerix::test::expectedSum;
using kellerix::test::nodeValue;

// A building 2 × 1.5 × 1 m with Δx 0.5: 5 node rows, 4 nodes along the
// length, 3 along the width; two levels.
class ResultGridFormTest : public ::testing::Test {
protected:
    static constexpr int D = 5, L = 4, W = 3;

    void SetUp() override
    {
        store.ResetResults(D, L, W, 2, 0.5f);
        for (int i = 0; i < D; ++i)
            for (int j = 0; j < L; ++j) store.Wall1MaxLoss(i, j) = nodeValue(i, j);
        for (int i = 0; i < D; ++i)
            for (int k = 0; k < W; ++k) store.Wall2MaxLoss(i, k) = nodeValue(i, k);
        for (int k = 0; k < W; ++k)
            for (int j = 0; j < L; ++j) store.FloorMaxLoss(k, j) = nodeValue(j, k);
        store.Wall2MaxDate(2, 1) = "12ч16д1м00г";
        store.LevelMaxLoss = {10.5f, 20.25f};
        store.LevelMaxDate = {"1ч2д3м01г", "4ч5д6м01г"};
        store.FloorTotalMaxLoss = 7.125f;
        store.FloorTotalMaxDate = "7ч8д9м01г";
        form = std::make_unique<TResultGridForm>(store, ',');
        form->setLevelNamesSource([this] { return levelNames; });
    }

    // A run: preparation, then the closing sequence up to showing the window.
    void run()
    {
        form->PrepareResults(ResultsGeometry{"2", "1,5", "1", D, L, W, 0.5f, {}});
        for (int panel = 1; panel <= 3; ++panel) form->byKnots(panel);
        for (int panel = 1; panel <= 3; ++panel) form->sum(panel);
        form->byLevels1(levelNames);
        form->showResults();
    }

    template <class T>
    T* child(const char* name) const
    {
        T* w = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    QString cell(const char* grid, int row, int column) const
    {
        const QTableWidgetItem* item = child<QTableWidget>(grid)->item(row, column);
        return item ? item->text() : QString();
    }

    double sumShown(const char* edit) const
    {
        return static_cast<double>(kellerix::parseReal(child<QLineEdit>(edit)->text().toStdString(), ','));
    }

    // The column titles of a table.
    QStringList titles(const char* grid) const
    {
        QStringList out;
        for (int c = 0; c < 3; ++c) out << child<QTableWidget>(grid)->horizontalHeaderItem(c)->text();
        return out;
    }

    // Every cell of a table as the view holds it; a table of nodes is
    // titled as one.
    void expectTableShowsView(int panel) const
    {
        const auto* grid = child<QTableWidget>(("Wall" + std::to_string(panel) + "StringGrid").c_str());
        const auto& rows = form->view().table(panel);
        ASSERT_EQ(grid->rowCount() + 1, static_cast<int>(rows.size()));
        if (form->view().view(panel) == kellerix::PanelView::Nodes)
            EXPECT_EQ(titles(("Wall" + std::to_string(panel) + "StringGrid").c_str()),
                      QStringList({"Координата", "Дата", "Теплопотери, Вт/м²"}));
        // Dates and a node's coordinates as people read them; the rest
        // as the view holds it.
        const bool nodes = form->view().view(panel) == kellerix::PanelView::Nodes;
        for (int r = 0; r < grid->rowCount(); ++r)
            for (int c = 0; c < 3; ++c) {
                const std::string& text = rows[static_cast<std::size_t>(r + 1)][static_cast<std::size_t>(c)];
                const QString shown = c == 1            ? shownDate(text)
                                      : c == 0 && nodes ? shownCoordinates(text)
                                                        : QString::fromStdString(text);
                EXPECT_EQ(grid->item(r, c)->text(), shown) << "panel " << panel << " row " << r + 1 << " column " << c;
            }
    }

    // Clicks a button; answers the message box it may open and returns its text.
    QString clickAndAnswer(QPushButton* button)
    {
        QString message;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                message = box->text();
                box->accept();
            }
        });
        poll.start(10);
        button->click();
        poll.stop();
        return message;
    }

    ResultsStore store;
    std::vector<std::string> levelNames{"Подвал", "Гараж"};
    std::unique_ptr<TResultGridForm> form;
};

TEST_F(ResultGridFormTest, CreatedHiddenWithItsCaptionAndPage)
{
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Результаты"));
    const auto* pages = child<QTabWidget>("PageControl");
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->count(), 3);
    EXPECT_EQ(pages->tabText(0), QStringLiteral("Теплопотери"));
    EXPECT_EQ(pages->tabText(1), QStringLiteral("Графики"));
    EXPECT_EQ(pages->tabText(2), QStringLiteral("Энергия"));
    EXPECT_EQ(child<QTableWidget>("Wall1StringGrid")->rowCount() + 1, 15);
    EXPECT_EQ(child<QLineEdit>("Width3FromEdit")->text(), QStringLiteral("0"));
}

TEST_F(ResultGridFormTest, RunFillsTheTablesSumsAndLevels)
{
    run();
    EXPECT_TRUE(form->isVisible());
    for (int panel = 1; panel <= 3; ++panel) expectTableShowsView(panel);

    EXPECT_EQ(child<QLabel>("Wall1Label")->text(), QStringLiteral("2 на 1,5 м."));
    EXPECT_EQ(child<QLabel>("Wall3Label")->text(), QStringLiteral("1,5 на 1 м."));
    EXPECT_EQ(child<QLineEdit>("Depth1ToEdit")->text(), QStringLiteral("2"));
    EXPECT_EQ(child<QLineEdit>("Length1ToEdit")->text(), QStringLiteral("1,5"));
    EXPECT_EQ(child<QLineEdit>("Width2ToEdit")->text(), QStringLiteral("1"));

    // Panel 1 ends on the level totals with its sum button off, titled as
    // levels with their unit.
    EXPECT_EQ(titles("Wall1StringGrid"), QStringList({"Уровень", "Дата", "Теплопотери, Вт"}));
    EXPECT_EQ(cell("Wall1StringGrid", 0, 0), QStringLiteral("Подвал"));
    EXPECT_EQ(cell("Wall1StringGrid", 0, 1), QStringLiteral("2 мар, 1:00, год 2"));
    EXPECT_EQ(cell("Wall1StringGrid", 1, 2), QStringLiteral("20,25"));
    EXPECT_EQ(cell("Wall1StringGrid", 2, 0), QString());
    EXPECT_FALSE(child<QPushButton>("Wall1Button")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("Wall2Button")->isEnabled());

    // Wall 2, node (2, 1): row 2 · 3 + 1 + 1 = 8 of the grid, the
    // header row 0 being the widget's header.
    EXPECT_EQ(cell("Wall2StringGrid", 7, 0), QStringLiteral("1;0,5 м"));
    EXPECT_EQ(cell("Wall2StringGrid", 7, 1), QStringLiteral("16 янв, 12:00, год 1"));
    EXPECT_EQ(cell("Wall2StringGrid", 7, 2), QStringLiteral("4"));
    // Floor, length 1 and width 2: row 1 · 3 + 2 + 1 = 6.
    EXPECT_EQ(cell("Wall3StringGrid", 5, 0), QStringLiteral("0,5;1 м"));
    EXPECT_EQ(cell("Wall3StringGrid", 5, 2), QStringLiteral("5"));

    // The sums cover the whole enclosures.
    EXPECT_EQ(sumShown("Wall1HeatLossEdit"), expectedSum(0, D - 1, 0, L - 1));
    EXPECT_EQ(sumShown("Wall2HeatLossEdit"), expectedSum(0, D - 1, 0, W - 1));
    EXPECT_EQ(sumShown("Wall3HeatLossEdit"), expectedSum(0, L - 1, 0, W - 1));
    EXPECT_EQ(child<QLineEdit>("Wall1HeatLossEdit")->text().toStdString(), form->view().sumText(1));
}

TEST_F(ResultGridFormTest, ButtonsSwitchTheViews)
{
    run();
    child<QPushButton>("ByKnots1Button")->click();
    EXPECT_TRUE(child<QPushButton>("Wall1Button")->isEnabled());
    EXPECT_EQ(cell("Wall1StringGrid", 0, 0), QStringLiteral("0;0 м"));
    expectTableShowsView(1);

    child<QPushButton>("ByLevels3Button")->click();
    EXPECT_FALSE(child<QPushButton>("Wall3Button")->isEnabled());
    EXPECT_EQ(cell("Wall3StringGrid", 0, 0), QStringLiteral("Пол"));
    EXPECT_EQ(titles("Wall3StringGrid"), QStringList({"Ограждение", "Дата", "Теплопотери, Вт"}));
    EXPECT_EQ(cell("Wall3StringGrid", 0, 1), QStringLiteral("8 сен, 7:00, год 2"));
    EXPECT_EQ(cell("Wall3StringGrid", 0, 2), QStringLiteral("7,125"));
    EXPECT_EQ(cell("Wall3StringGrid", 1, 0), QString());

    child<QPushButton>("ByKnots3Button")->click();
    EXPECT_TRUE(child<QPushButton>("Wall3Button")->isEnabled());
    expectTableShowsView(3);

    // The level names are those of the main window's table at the click.
    levelNames = {"Цоколь", "Подвал"};
    child<QPushButton>("ByLevels1Button")->click();
    EXPECT_EQ(cell("Wall1StringGrid", 0, 0), QStringLiteral("Цоколь"));
    EXPECT_FALSE(child<QPushButton>("Wall1Button")->isEnabled());

    EXPECT_FALSE(child<QPushButton>("ByLevels2Button")->isEnabled());
}

TEST_F(ResultGridFormTest, TypedRangeIsSummed)
{
    run();
    child<QPushButton>("ByKnots1Button")->click();
    auto* from = child<QLineEdit>("Depth1FromEdit");
    QTest::keyClick(from, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(from, "1");
    auto* to = child<QLineEdit>("Length1ToEdit");
    QTest::keyClick(to, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(to, "1");
    child<QPushButton>("Wall1Button")->click();
    // Depth 1..2 m: node rows 2..4; length 0..1 m: nodes 0..2.
    EXPECT_EQ(sumShown("Wall1HeatLossEdit"), expectedSum(2, 4, 0, 2));
}

TEST_F(ResultGridFormTest, BadRangeTextIsReportedAndTheSumKept)
{
    run();
    const QString before = child<QLineEdit>("Wall2HeatLossEdit")->text();
    auto* to = child<QLineEdit>("Width2ToEdit");
    QTest::keyClick(to, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(to, "1,");
    QTest::keyClicks(to, ",");  // "1,," : no number
    ASSERT_EQ(to->text(), QStringLiteral("1,,"));
    const QString message = clickAndAnswer(child<QPushButton>("Wall2Button"));
    EXPECT_EQ(message, QStringLiteral("Панель «Стена 2: 2 на 1 м.», поле «Ширина до»:\n«1,,» не число."));
    EXPECT_EQ(child<QLineEdit>("Wall2HeatLossEdit")->text(), before);
    EXPECT_EQ(to->text(), QStringLiteral("1,,"));
    EXPECT_EQ(form->focusWidget(), to);  // ready for a number
    // The window goes on: a good text sums again.
    QTest::keyClick(to, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(to, "0,5");
    EXPECT_EQ(clickAndAnswer(child<QPushButton>("Wall2Button")), QString());
    EXPECT_EQ(sumShown("Wall2HeatLossEdit"), expectedSum(0, D - 1, 0, 1));
}

// The range fields take what the number fields of the main window take:
// letters are refused as they are typed, a point is the decimal comma.
struct RangeTypingCase {
    const char* Field;
    const char* Typed;
    const char* Kept;
};

class RangeTyping : public ResultGridFormTest, public ::testing::WithParamInterface<RangeTypingCase> {};

TEST_P(RangeTyping, KeepsWhatANumberFieldKeeps)
{
    run();
    auto* field = child<QLineEdit>(GetParam().Field);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, QString::fromUtf8(GetParam().Typed));
    EXPECT_EQ(field->text(), QString::fromUtf8(GetParam().Kept));
}

INSTANTIATE_TEST_SUITE_P(Table, RangeTyping,
                         ::testing::Values(RangeTypingCase{"Depth1FromEdit", "1,5 m", "1,5"},
                                           RangeTypingCase{"Width2ToEdit", "abc", "1"},  // what it held stays
                                           RangeTypingCase{"Length3FromEdit", "-0,5e", "-0,5"},
                                           RangeTypingCase{"Width3ToEdit", "1.5", "1,5"}));

// An empty range field is named with its panel; the focus goes to it.
TEST_F(ResultGridFormTest, AnEmptyRangeFieldIsNamed)
{
    run();
    auto* from = child<QLineEdit>("Length3FromEdit");
    from->selectAll();
    QTest::keyClick(from, Qt::Key_Delete);
    child<QTabWidget>("PageControl")->setCurrentIndex(1);
    EXPECT_EQ(clickAndAnswer(child<QPushButton>("Wall3Button")),
              QStringLiteral("Панель «Пол: 1,5 на 1 м.», поле «Длина от»:\nЗначение не задано."));
    EXPECT_EQ(child<QTabWidget>("PageControl")->currentIndex(), 0);
    EXPECT_EQ(form->focusWidget(), from);
}

// A range beyond the enclosure is summed to its edge, and the fields say so.
TEST_F(ResultGridFormTest, ClippedEndsShowTheEdgeInTheirFields)
{
    run();
    child<QPushButton>("ByKnots1Button")->click();
    const struct {
        const char* field;
        const char* typed;
        const char* shown;
    } ends[] = {{"Depth1FromEdit", "-3", "0"},
                {"Depth1ToEdit", "100", "2"},
                {"Length1FromEdit", "0,5", "0,5"},
                {"Length1ToEdit", "7", "1,5"}};
    for (const auto& e : ends) {
        auto* field = child<QLineEdit>(e.field);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, QString::fromUtf8(e.typed));
    }
    EXPECT_EQ(clickAndAnswer(child<QPushButton>("Wall1Button")), QString());
    for (const auto& e : ends) EXPECT_EQ(child<QLineEdit>(e.field)->text(), QString::fromUtf8(e.shown)) << e.field;
    EXPECT_EQ(sumShown("Wall1HeatLossEdit"), expectedSum(0, D - 1, 1, L - 1));
}

// A new run brings back a window the user minimised: restored and shown.
TEST_F(ResultGridFormTest, ANewRunRestoresAMinimisedWindow)
{
    run();
    form->showMinimized();
    ASSERT_TRUE(form->isMinimized());
    run();
    EXPECT_FALSE(form->isMinimized());
    EXPECT_TRUE(form->isVisible());
}

// Opening another parameter file marks the results shown as those of the
// file they came from; the same file, or a new run, does not.
TEST_F(ResultGridFormTest, ResultsOfAnotherFileAreMarkedOnceAnotherIsOpened)
{
    run();
    form->setParameterFile(QStringLiteral("/tmp/first.gvp"));
    const auto* note = child<QLabel>("StaleResultsLabel");
    form->documentOpened(QStringLiteral("/tmp/first.gvp"));
    EXPECT_FALSE(form->isStale());
    EXPECT_FALSE(note->isVisible());

    form->documentOpened(QStringLiteral("/tmp/second.gvp"));
    EXPECT_TRUE(form->isStale());
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), QStringLiteral("Эти результаты рассчитаны для файла «first.gvp», а открыт «second.gvp». "
                                           "«Старт» рассчитает открытый файл."));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Результаты — first.gvp (не для открытого файла)"));

    // The next run is the open file's.
    form->setParameterFile(QStringLiteral("/tmp/second.gvp"));
    EXPECT_FALSE(form->isStale());
    EXPECT_FALSE(note->isVisible());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Результаты — second.gvp"));

    // Results of a record never saved are never those of an opened file.
    form->setParameterFile(QString());
    form->documentOpened(QStringLiteral("/tmp/second.gvp"));
    EXPECT_TRUE(form->isStale());
    EXPECT_TRUE(note->text().contains(QStringLiteral("несохраненных")));
}

// At the window's default size the energy page's captions and notes keep
// clear of its tables: every label gets the height its text needs and no
// widget of the page lies over another.
TEST_F(ResultGridFormTest, EnergyPageCaptionsKeepClearOfTheTablesAtTheDefaultSize)
{
    run();
    // A year of daily steps and the comparison with two rows and notes.
    const kellerix::LevelLossHistory h = dailyLosses(kellerix::encodeDate(1902, 1, 1) + 1, 365, 2000.5f);
    form->view().setEnergy(kellerix::energyBalance(h), levelNames);
    kellerix::NormsTable norms;
    for (const char* name : {"Подвал", "Гараж", "Пол"}) {
        kellerix::NormsRow row;
        row.Name = name;
        row.SimulatedPeak = kellerix::NormValue::of(330.0912);
        row.SimulatedColdestMonth = kellerix::NormValue::of(309.297);
        row.Iso13370 = kellerix::NormValue::none("теплопроводность талого грунта должна быть больше нуля");
        row.ZoneMethod = kellerix::NormValue::of(266.185);
        norms.Rows.push_back(row);
    }
    norms.Notes = {"Самый холодный месяц климатической таблицы: январь", "ISO 13370: A = 96 м²",
                   "Зонный метод: расчетная температура наружного воздуха −26 °C"};
    form->view().setNorms(norms);
    form->refresh();
    auto* pages = child<QTabWidget>("PageControl");
    pages->setCurrentIndex(2);
    QApplication::processEvents();
    const QWidget* page = child<QWidget>("EnergySheet");
    QList<const QWidget*> parts;
    for (const char* name :
         {"EnergyQuantityBox", "EnergyTable", "EnergyNoteLabel", "NormsTitle", "NormsGrid", "NormsNotes"})
        parts << child<QWidget>(name);
    for (const QWidget* w : parts) {
        if (const auto* label = qobject_cast<const QLabel*>(w); label && !label->text().isEmpty())
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << w->objectName().toStdString();
    }
    const auto area = [page](const QWidget* w) { return QRect(w->mapTo(page, QPoint(0, 0)), w->size()); };
    for (int a = 0; a < parts.size(); ++a)
        for (int b = a + 1; b < parts.size(); ++b)
            EXPECT_FALSE(area(parts[a]).intersects(area(parts[b])))
                << parts[a]->objectName().toStdString() << " over " << parts[b]->objectName().toStdString();
}

TEST_F(ResultGridFormTest, ClosingHidesAndKeepsTheContents)
{
    run();
    auto* from = child<QLineEdit>("Length3FromEdit");
    QTest::keyClicks(from, ",5");  // "0,5"
    ASSERT_TRUE(form->close());
    EXPECT_TRUE(form->isHidden());
    expectTableShowsView(2);
    EXPECT_EQ(cell("Wall2StringGrid", 7, 0), QStringLiteral("1;0,5 м"));
    EXPECT_EQ(from->text(), QStringLiteral("0,5"));
    // The next run keeps the typed "from" text.
    run();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(from->text(), QStringLiteral("0,5"));
    EXPECT_EQ(sumShown("Wall3HeatLossEdit"), expectedSum(1, L - 1, 0, W - 1));
}

TEST_F(ResultGridFormTest, ControlsNamesHintsAndLayout)
{
    run();
    const char* const edits[] = {"Depth1FromEdit",  "Depth1ToEdit",  "Length1FromEdit", "Length1ToEdit",
                                 "Depth2FromEdit",  "Depth2ToEdit",  "Width2FromEdit",  "Width2ToEdit",
                                 "Length3FromEdit", "Length3ToEdit", "Width3FromEdit",  "Width3ToEdit"};
    for (const char* name : edits) {
        const auto* e = child<QLineEdit>(name);
        EXPECT_FALSE(e->accessibleName().isEmpty()) << name;
        EXPECT_FALSE(e->isReadOnly()) << name;
    }
    EXPECT_EQ(child<QLineEdit>("Width2ToEdit")->accessibleName(), QStringLiteral("Ширина до:"));
    EXPECT_EQ(child<QLineEdit>("Length3FromEdit")->accessibleName(), QStringLiteral("Длина от:"));

    const QString sumHint = QStringLiteral("Сумма максимальных теплопотерь в указанном диапазоне");
    for (const char* name : {"Wall1HeatLossEdit", "Wall2HeatLossEdit", "Wall3HeatLossEdit"}) {
        EXPECT_TRUE(child<QLineEdit>(name)->isReadOnly()) << name;
        EXPECT_EQ(child<QLineEdit>(name)->toolTip(), sumHint) << name;
    }
    EXPECT_EQ(child<QPushButton>("Wall1Button")->toolTip(),
              QStringLiteral("Расчет суммы максимальных теплопотерь в указанном диапазоне"));
    EXPECT_EQ(child<QPushButton>("Wall2Button")->toolTip(), QString());
    const QString levels = QStringLiteral("Суммарные единовременные теплопотери по подземным уровням");
    EXPECT_EQ(child<QPushButton>("ByLevels1Button")->toolTip(), levels);
    EXPECT_EQ(child<QPushButton>("ByLevels2Button")->toolTip(), levels);
    EXPECT_EQ(child<QPushButton>("ByLevels3Button")->toolTip(),
              QStringLiteral("Суммарные единовременные теплопотери по полу"));
    EXPECT_EQ(child<QPushButton>("ByLevels3Button")->text(), QStringLiteral("Для пола"));
    for (const char* name : {"ByKnots1Button", "ByKnots2Button", "ByKnots3Button"}) {
        EXPECT_EQ(child<QPushButton>(name)->toolTip(), QStringLiteral("Теплопотери по каждому из расчетных участков"));
        EXPECT_EQ(child<QPushButton>(name)->text(), QStringLiteral("По узлам"));
    }

    for (const char* name : {"Wall1StringGrid", "Wall2StringGrid", "Wall3StringGrid"}) {
        const auto* grid = child<QTableWidget>(name);
        EXPECT_EQ(grid->columnCount(), 3);
        EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
        // Every column is as wide as its header and its widest text.
        for (int c = 0; c < 3; ++c) {
            EXPECT_GE(grid->columnWidth(c), grid->horizontalHeader()->sectionSizeHint(c)) << name << c;
            for (int r = 0; r < grid->rowCount(); ++r)
                EXPECT_GE(grid->columnWidth(c), grid->fontMetrics().horizontalAdvance(grid->item(r, c)->text()) + 8)
                    << name << " row " << r << " column " << c;
        }
    }

    // A size of its own, with a maximise button.
    EXPECT_NE(form->minimumSize(), form->maximumSize());
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    // No caption is cut off.
    for (const QLabel* l : form->findChildren<QLabel*>())
        EXPECT_GE(l->width(), l->minimumSizeHint().width()) << l->text().toStdString();
    for (const QPushButton* b : form->findChildren<QPushButton*>())
        EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
}

// A level name cut off by its column shows whole as the cell's hint.
TEST_F(ResultGridFormTest, ACutOffLevelNameShowsWholeAsAHint)
{
    levelNames = {"Технический этаж под подземной автостоянкой", "Гараж"};
    run();
    auto* grid = child<QTableWidget>("Wall1StringGrid");
    ASSERT_EQ(cell("Wall1StringGrid", 0, 0), QString::fromStdString(levelNames[0]));
    ASSERT_LT(grid->columnWidth(0), grid->fontMetrics().horizontalAdvance(cell("Wall1StringGrid", 0, 0)));
    const QPoint at = grid->visualItemRect(grid->item(0, 0)).center();
    QHelpEvent help(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid->viewport(), &help);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QString::fromStdString(levelNames[0]));
    QToolTip::hideText();
}

// Ctrl+C on a results table: a 3 × 3 block as tab-separated text under
// the titles of its columns, the cells as shown.
TEST_F(ResultGridFormTest, CtrlCCopiesTheSelectedBlockOfAResultsTable)
{
    run();
    auto* grid = child<QTableWidget>("Wall2StringGrid");
    grid->setRangeSelected(QTableWidgetSelectionRange(6, 0, 8, 2), true);
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    QString expected;
    for (int c = 0; c <= 2; ++c)
        expected += grid->model()->headerData(c, Qt::Horizontal).toString() + (c < 2 ? '\t' : '\n');
    for (int r = 6; r <= 8; ++r)
        expected += cell("Wall2StringGrid", r, 0) + '\t' + cell("Wall2StringGrid", r, 1) + '\t' +
                    cell("Wall2StringGrid", r, 2) + '\n';
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QStringLiteral("1;0,5 м\t16 янв, 12:00, год 1\t4\n")));
}

// "Экспорт таблиц…" writes the three tables as shown into the folder the
// user picks, and asks before it replaces files there.
TEST_F(ResultGridFormTest, ExportWritesTheThreeTablesIntoTheChosenFolder)
{
    run();
    kellerix::test::TempDir dir;
    kellerix::test::ModalAnswerer answerer;
    answerer.FileAnswer = QString::fromStdString(dir.path());
    auto* button = child<QPushButton>("ExportTablesButton");
    EXPECT_EQ(button->text(), QStringLiteral("Экспорт таблиц…"));
    EXPECT_EQ(button->accessibleName(), QStringLiteral("Экспорт таблиц"));
    button->click();
    ASSERT_EQ(answerer.Dialogs.size(), 1u);
    EXPECT_EQ(answerer.Dialogs[0].Mode, QFileDialog::Directory);
    EXPECT_TRUE(answerer.Boxes.empty());
    // Wall 1 shows its level totals: its file is still its node table,
    // and the level totals have a file of their own.
    ASSERT_EQ(form->view().view(1), kellerix::PanelView::Levels);
    kellerix::ResultsView nodes = form->view();
    nodes.ByKnots(1, store);
    const char* const files[] = {"wall1.csv", "wall2.csv", "floor.csv"};
    for (int panel = 1; panel <= 3; ++panel)
        EXPECT_EQ(kellerix::test::readBytes(dir.file(files[panel - 1])), kellerix::resultTableCsv(nodes.table(panel)))
            << panel;
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(dir.file("tables.xlsx"))));
    const std::string wall1 = kellerix::test::readBytes(dir.file("wall1.csv"));
    EXPECT_EQ(wall1.find("Подвал"), std::string::npos) << wall1;
    EXPECT_NE(wall1.find("\n\"1;0,5 м\","), std::string::npos) << wall1;
    const std::string totals = kellerix::test::readBytes(dir.file("level_totals.csv"));
    EXPECT_NE(totals.find("Уровень,Дата,\"Теплопотери, Вт\"\nПодвал,1ч2д3м01г,\"10,5\"\nГараж,4ч5д6м01г,\"20,25\"\n"
                          "Пол,7ч8д9м01г,\"7,125\"\n"),
              std::string::npos)
        << totals;

    // The workbook: the three node tables, the level totals, the energy
    // and the comparison, once the run has them.
    const auto sheetNames = [this] {
        std::vector<std::string> names;
        for (const kellerix::Worksheet& sheet : form->exportWorkbook().Sheets) names.push_back(sheet.Name);
        return names;
    };
    EXPECT_EQ(sheetNames(), (std::vector<std::string>{"Стена 1", "Стена 2", "Пол", "Уровни"}));
    const kellerix::LevelLossHistory h = dailyLosses(kellerix::encodeDate(1902, 1, 1), 3, 2000);
    form->view().setEnergy(kellerix::energyBalance(h), levelNames);
    kellerix::NormsTable norms;
    kellerix::NormsRow row;
    row.Name = "Подвал, верх";
    row.SimulatedPeak = kellerix::NormValue::of(330.25);
    norms.Rows.push_back(row);
    form->view().setNorms(norms);
    const kellerix::Workbook book = form->exportWorkbook();
    EXPECT_EQ(sheetNames(), (std::vector<std::string>{"Стена 1", "Стена 2", "Пол", "Уровни", "Энергия", "Нормы"}));
    const kellerix::WorkbookCells& levelCells = book.Sheets[3].Cells;
    EXPECT_EQ(levelCells.at({2, 1}), kellerix::CellValue(std::string("Подвал")));
    EXPECT_EQ(levelCells.at({4, 3}), kellerix::CellValue(7.125));
    const kellerix::WorkbookCells& normsCells = book.Sheets[5].Cells;
    bool nameFound = false, peakFound = false;
    for (const auto& [at, value] : normsCells) {
        nameFound = nameFound || value == kellerix::CellValue(std::string("Подвал, верх"));
        peakFound = peakFound || value == kellerix::CellValue(330.25);
    }
    EXPECT_TRUE(nameFound);
    EXPECT_TRUE(peakFound);

    // Again into the same folder: "Нет" keeps the files, "Да" replaces them.
    child<QPushButton>("ByKnots1Button")->click();
    answerer.BoxAnswer = QMessageBox::No;
    button->click();
    ASSERT_EQ(answerer.Boxes.size(), 1u);
    EXPECT_TRUE(answerer.Boxes[0].Text.contains(
        QStringLiteral("wall1.csv, wall2.csv, floor.csv, level_totals.csv, tables.xlsx")))
        << answerer.Boxes[0].Text.toStdString();
    EXPECT_EQ(kellerix::test::readBytes(dir.file("wall1.csv")), wall1);
    // Replaced: wall 1 as the node table the window shows now.
    answerer.BoxAnswer = QMessageBox::Yes;
    button->click();
    EXPECT_EQ(kellerix::test::readBytes(dir.file("wall1.csv")), kellerix::resultTableCsv(form->view().table(1)));
}

}  // namespace

namespace {

// The page "Энергия": the months of the run's balance with the levels and
// the enclosures, the totals last, in kWh or W; the bar chart beside it;
// room for a further table below.
TEST_F(ResultGridFormTest, EnergyPageShowsTheMonthsOfTheRun)
{
    run();
    auto* table = child<QTableWidget>("EnergyTable");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 0);  // no run's balance yet
    EXPECT_EQ(form->energyPage()->chart()->accessibleDescription(), QStringLiteral("Нет результатов расчета"));

    // Two levels, daily steps over 31 January: the step ending on
    // 1 February at noon is split between the months.
    const kellerix::LevelLossHistory h = dailyLosses(kellerix::encodeDate(1902, 1, 31, 12 * 3'600'000LL), 3, 2000.5f);
    form->view().setEnergy(kellerix::energyBalance(h), levelNames);
    form->refresh();

    ASSERT_EQ(table->rowCount(), 3);
    ASSERT_EQ(table->columnCount(), 1 + 2 + 3);
    const QStringList headers{QStringLiteral("Месяц"),   QStringLiteral("Подвал"),  QStringLiteral("Гараж"),
                              QStringLiteral("Стена 1"), QStringLiteral("Стена 2"), QStringLiteral("Пол")};
    for (int c = 0; c < table->columnCount(); ++c) EXPECT_EQ(table->horizontalHeaderItem(c)->text(), headers[c]);
    EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("январь 02г (30–31)"));  // a part of January
    EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("36"));                  // 1 kW for 36 h
    EXPECT_EQ(table->item(1, 2)->text(), QStringLiteral("72,02"));
    EXPECT_EQ(table->item(2, 0)->text(), QStringLiteral("Итого"));
    EXPECT_EQ(table->item(2, 5)->text(), QStringLiteral("36"));

    form->energyPage()->setQuantity(TEnergyPage::Quantity::MeanPower);
    EXPECT_EQ(table->item(1, 2)->text(), QStringLiteral("2000,5"));
    EXPECT_EQ(table->item(2, 3)->text(), QStringLiteral("700"));

    TPlotWidget* chart = form->energyPage()->chart();
    EXPECT_EQ(chart->accessibleName(), QStringLiteral("Теплопотери уровней по месяцам"));
    EXPECT_TRUE(chart->accessibleDescription().contains(QStringLiteral("Подвал 72 кВт·ч")));
    kellerix::test::TempDir dir;
    const QString png = QString::fromStdString(dir.file("energy.png"));
    form->energyPage()->saveChart(png);
    EXPECT_EQ(QImage(png).size(), kellerix::plots::defaultPictureSize());

    auto* slot = child<QWidget>("NormsComparisonSlot");
    auto* comparison = new QLabel(QStringLiteral("Сравнение"));
    form->energyPage()->setComparisonWidget(comparison);
    EXPECT_EQ(comparison->parentWidget(), slot);
}

// The page "Графики": the three pictures of the results, named for
// assistive technology, the value under the cursor, and saving.
TEST_F(ResultGridFormTest, PlotsPageShowsThePicturesOfTheRun)
{
    run();
    // Before a run's pictures arrive, every plot says there is nothing.
    for (int n = 0; n < TResultGridForm::PictureCount; ++n)
        EXPECT_EQ(form->plotWidget(n)->accessibleDescription(), QStringLiteral("Нет результатов расчета"));

    kellerix::LevelLossHistory history;
    history.reset(2);
    for (int n = 0; n < 48; ++n) {
        history.StepDate.push_back(700.5 + n / 24.0);
        history.LevelLoss[0].push_back(static_cast<float>(n));
        history.LevelLoss[1].push_back(static_cast<float>(48 - n));
        history.FloorTotal.push_back(3.0f);
    }
    kellerix::GridCounts g;
    g.DepthKnots = 7;
    g.LengthKnots = 5;
    g.WidthKnots = 4;
    g.HouseDepthKnots = D - 1;
    g.HouseLengthKnots = L - 1;
    g.HouseWidthKnots = W - 1;
    kellerix::Field3D field(g, 5.0f);
    field(2, (L - 1) / 2, 4) = -3.0f;
    form->setPictures(kellerix::plots::makePictures(store, history, field, field, g, 0.5f, 0.0f, levelNames, ','));

    auto* pages = child<QTabWidget>("PageControl");
    pages->setCurrentIndex(1);
    auto* tabs = child<QTabWidget>("PlotTabs");
    ASSERT_EQ(tabs->count(), 3);
    const QString titles[3] = {
        QStringLiteral("Температурный разрез грунта в конце расчета"),
        QStringLiteral("Пиковые тепловые потоки через ограждения"),
        QStringLiteral("Единовременные теплопотери уровней и пола за период вывода результатов")};
    for (int n = 0; n < 3; ++n) {
        TPlotWidget* plot = form->plotWidget(n);
        EXPECT_EQ(plot->accessibleName(), titles[n]);
        EXPECT_FALSE(plot->accessibleDescription().isEmpty());
    }
    EXPECT_TRUE(form->plotWidget(2)->accessibleDescription().contains(QStringLiteral("Подвал 10,5 Вт 1ч2д3м01г")));

    // Moving the mouse over the cold node of the section shows its value.
    tabs->setCurrentIndex(0);
    TPlotWidget* section = form->plotWidget(0);
    QTest::qWait(0);
    const auto* picture = dynamic_cast<const kellerix::plots::TemperatureSectionPicture*>(section->picture());
    ASSERT_NE(picture, nullptr);
    const QPoint cold = picture->nodePoint(2, 4, QRectF(section->rect())).toPoint();
    QTest::mouseMove(section, cold);
    QTRY_COMPARE(child<QLabel>("PlotValue1Label")->text(),
                 QStringLiteral("Глубина 1 м, ширина 2 м: -3 °C; промерзание до 1 м"));

    // Saved as PNG and SVG.
    kellerix::test::TempDir dir;
    const QString png = QString::fromStdString(dir.file("section.png"));
    const QString svg = QString::fromStdString(dir.file("section.svg"));
    form->savePicture(0, png);
    form->savePicture(0, svg);
    EXPECT_EQ(QImage(png).size(), kellerix::plots::defaultPictureSize());
    EXPECT_GT(QFileInfo(svg).size(), 1000);
}

}  // namespace
