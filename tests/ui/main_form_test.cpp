// The main window as a user meets it: its controls, the start-up load, the
// update reminder, the web pages and the parameter file dialogs.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "kellerix_version.h"
#include "model/parameter_file.h"
#include "result_window/result_grid_form.h"
#include "support/sample_parameters.h"
#include "ui_test_support.h"

namespace kellerix::test {
namespace {

// Saves a small calculation under a given path with its depth replaced, so that a test can tell
// from DepthEdit which file was loaded. The tests build the window with makeForm(), act on it by
// clicks, keys or direct calls, and then check widgets, record and files. Start-up loading happens
// inside makeForm(), so default.gvp must be in place before it. answerer_ replies to modal boxes
// and dialogs and records them in Boxes and Dialogs; its answers must be set before the action
// that opens one. A UrlCatcher likewise has to exist before a page is opened.
void saveSample(const std::string& path, const char* depth)
{
    CalculationParameters p = smallCalculation(2);
    p.Depth = depth;
    saveParameters(p, path, ',');
}

// ---------------------------------------------------------------- controls

struct HintCase {
    // The object name by which the widget is looked up in the form.
    const char* Control;
    const char* Hint;
};

class ControlHint : public WindowTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(ControlHint, CarriesItsHint)
{
    auto form = makeForm();
    QWidget* w = control<QWidget>(*form, GetParam().Control);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->toolTip(), q(GetParam().Hint));
    // A control is announced by its own caption, else by its name.
    auto* button = qobject_cast<QAbstractButton*>(w);
    const QString spoken = button && !button->text().isEmpty() ? button->text() : w->accessibleName();
    EXPECT_FALSE(spoken.isEmpty()) << GetParam().Control;
}

// Hints are compared in full, so line breaks and the space after "SurfTempFile" are part of the
// expected text. Changing a hint in the form means changing it here too.
INSTANTIATE_TEST_SUITE_P(
    Hints, ControlHint,
    ::testing::Values(HintCase{"OpenButton", "Загрузить параметры расчета"},
                      HintCase{"SaveButton", "Сохранить параметры расчета"},
                      HintCase{"HelpButton", "Справка по использованию программы"},
                      HintCase{"SurfTempCheckBox", "Сохранение температуры поверхностей в файл SurfTempFile "},
                      HintCase{"ClimateImportCheckBox", "Расчет по \"типовым\" годам"},
                      HintCase{"SoilModelCombo",
                               "Точная: скрытая теплота воды грунта, проводимость между узлами по обоим узлам, потери "
                               "помещений равны теплу, полученному грунтом; сетка сгущается у граней здания (см. "
                               "справку).\nПо методике: расчет по исходной методике на равномерной сетке, в несколько "
                               "раз быстрее."},
                      HintCase{"DepthEdit", "Габариты расчетного массива грунта\nНа схеме справа: глубина массива, "
                                            "разрез; c — от пола до нижней грани массива"},
                      HintCase{"WidthEdit", "Габариты расчетного массива грунта\nНа схеме справа: ширина массива, "
                                            "план; b — от стены 1 до грани массива"},
                      HintCase{"HouseLengthEdit", "Габариты расчетного \"угла\" помещения\nНа схеме справа: длина "
                                                  "здания до стены 2; a — от стены 2 до грани массива"},
                      HintCase{"Zraschetniy", "Период, в течение которого будет идти расчет"},
                      HintCase{"ShowResultEdit", "Период, для которого будут определяться теплопотери"},
                      HintCase{"deltaZedit", "Шаг по времени при расчете (1 час при использовании \"типового\" года)"},
                      HintCase{"DeltaXedit", "Шаг по координате при расчете"},
                      HintCase{"DeltaEdit", "Полуширина сглаживания для учета промерзания"},
                      HintCase{"CoarsestStepEdit", "Наибольший шаг сетки (пусто: четыре шага по координате)"},
                      HintCase{"StartTempEdit", "Температура массива грунта на момент начала расчета"},
                      HintCase{"TempInsideNumberEdit", "Количество подземных уровней"},
                      HintCase{"TempGrid", "Заполнять только если не выбран параметр импорта климатических данных"},
                      HintCase{"AlfaInsideEdit", "Коэффициент теплоотдачи"},
                      HintCase{"WarmWallDepth", "Заглубление утеплителя от поверхности грунта"},
                      HintCase{"AddLayerButton", "Добавить новый слой"}, HintCase{"RemoveLayerButton", "Удалить слой"},
                      HintCase{"SaveChangesButton", "Сохранить параметры слоя"}));

TEST_F(WindowTest, EveryInputHasANameFromItsLabel)
{
    auto form = makeForm();
    EXPECT_EQ(control<QLineEdit>(*form, "DepthEdit")->accessibleName(), q("Расчетный массив: глубина, м"));
    EXPECT_EQ(control<QLineEdit>(*form, "HouseWidthEdit")->accessibleName(), q("Размеры части здания: ширина, м"));
    EXPECT_EQ(control<QLineEdit>(*form, "Zraschetniy")->accessibleName(), q("Расчетный период(месяцев)"));
    EXPECT_EQ(control<QTableWidget>(*form, "PoglGrid")->accessibleName(), q("Коэфф. поглащения солнечной радиации"));
    EXPECT_EQ(control<QLineEdit>(*form, "LayerTeploprovEdit")->accessibleName(), q("Теплопроводность ( Вт/(м·К) )"));
    const QList<QWidget*> inputs = form->findChildren<QWidget*>();
    for (QWidget* w : inputs) {
        // Text fields, tables and lists count as inputs. Buttons are left out, since their own
        // caption can announce them.
        const bool input =
            qobject_cast<QLineEdit*>(w) || qobject_cast<QTableWidget*>(w) || qobject_cast<QListWidget*>(w);
        // Qt creates helper widgets of its own inside compound controls, unnamed or with names
        // starting with "qt_"; these have no label in the form and are passed over.
        if (input && !w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"))) {
            EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
        }
    }
}

TEST_F(WindowTest, CaptionTabsAndASizeOfItsOwn)
{
    // The title expected below spells the version out, so it has to change together with
    // KELLERIX_VERSION, from which the other title tests build theirs.
    auto form = makeForm();
    // Untitled and unchanged: the caption alone (the mark for unsaved
    // changes shows only when there are some).
    EXPECT_EQ(form->windowTitle(), q("Kellerix ver.0.75[*]"));
    // windowTitle() returns the text with its "[*]" placeholder; Qt turns that into a mark, or
    // into nothing, only when it draws the title. The modified state is therefore checked
    // separately.
    EXPECT_FALSE(form->isWindowModified());
    auto* tabs = control<QTabWidget>(*form, "PageControl");
    ASSERT_EQ(tabs->count(), 5);
    // The order matters: other tests select a tab by its index, such as 1 for «Параметры».
    const char* titles[] = {"Расчет", "Параметры", "Климатические данные", "Ограждение", "О программе"};
    // Each with its mnemonic.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(tabs->tabText(i).remove(QLatin1Char('&')), q(titles[i]));
    EXPECT_EQ(tabs->currentIndex(), 0);
    // It opens at least as large as it always was, and can be resized and
    // maximised.
    EXPECT_NE(form->minimumSize(), form->maximumSize());
    EXPECT_GE(form->width(), 510);
    EXPECT_GE(form->height(), 358);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(control<QAbstractButton>(*form, "CalkButton")->text(), q("&Старт"));
    // The building's depth is computed from the level heights, so its field is closed to typing.
    EXPECT_FALSE(control<QLineEdit>(*form, "HouseDepthEdit")->isEnabled());
    for (const char* name : {"OpenButton", "SaveButton", "HelpButton"}) {
        auto* b = control<QToolButton>(*form, name);
        EXPECT_EQ(b->size(), QSize(33, 33));
        EXPECT_FALSE(b->icon().isNull()) << name;
    }
}

// Every caption gets at least the room it asks for, on every tab.
TEST_F(WindowTest, EveryTextFitsItsControl)
{
    auto form = makeForm();
    // Without show() isVisible() would be false for every widget and the loop below would check
    // nothing.
    form->show();
    auto* tabs = control<QTabWidget>(*form, "PageControl");
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        // Lets the layout of the newly selected page run, so that the sizes measured next are the
        // final ones.
        QCoreApplication::processEvents();
        for (QWidget* w : tabs->widget(i)->findChildren<QWidget*>()) {
            // Hidden controls may not have been laid out yet, so their sizes would say nothing.
            if (!w->isVisible() || !(qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w))) continue;
            const QSize need = w->minimumSizeHint();
            EXPECT_GE(w->width(), need.width())
                << tabs->tabText(i).toStdString() << ": " << w->objectName().toStdString();
            EXPECT_GE(w->height(), need.height()) << w->objectName().toStdString();
        }
    }
    // The seven soil row names are not cut off either.
    auto* soil = control<QTableWidget>(*form, "SoilLayerParsGrid");
    for (int r = 0; r < 7; ++r)
        EXPECT_LE(soil->fontMetrics().horizontalAdvance(soil->item(r, 0)->text()), soil->columnWidth(0)) << r;
    // Nor the titles of the level table, in two lines: every word fits its
    // column, and the header has room for two lines.
    auto* levels = control<QTableWidget>(*form, "TempInsideGrid");
    // A title wraps at spaces, so the longest word decides whether the column is wide enough:
    // «Высота уровня (м)» is measured as three separate words, not as one line.
    for (int c = 0; c < 14; ++c)
        for (const QString& word : levels->horizontalHeaderItem(c)->text().split(QLatin1Char(' ')))
            EXPECT_LE(levels->horizontalHeader()->fontMetrics().horizontalAdvance(word), levels->columnWidth(c))
                << c << " " << word.toStdString();
    EXPECT_GE(levels->horizontalHeader()->height(), 2 * levels->horizontalHeader()->fontMetrics().lineSpacing());
}

// The conservative model's graded grid: three fields beside its switch,
// named by their labels, taking numbers only, editing the record, and
// open for input only while the switch is on.
TEST_F(WindowTest, GridGradingFieldsFollowTheConservativeModel)
{
    auto form = makeForm();
    const struct {
        const char* name;
        const char* spoken;
        // A pointer to member lets one loop check that each field writes to its own place in the
        // record, which would catch two fields wired to the same one.
        std::string CalculationParameters::*field;
    } fields[] = {
        {"FinestStepEdit", "Наименьший шаг сетки, м", &CalculationParameters::FinestStep},
        {"GridGrowthEdit", "Рост шага сетки", &CalculationParameters::GridGrowth},
        {"CoarsestStepEdit", "Наибольший шаг сетки, м", &CalculationParameters::CoarsestStep},
    };
    auto* model = control<QComboBox>(*form, "SoilModelCombo");
    EXPECT_EQ(model->accessibleName(), q("Модель грунта"));
    // Index 0 is the accurate model and index 1 the standard one; reordering the combo box would
    // turn this test round.
    model->setCurrentIndex(1);  // the standard model: no graded grid
    EXPECT_TRUE(control<QLabel>(*form, "SoilModelAccuracy")->text().contains(q("22 %")));
    for (const auto& f : fields) {
        auto* edit = control<QLineEdit>(*form, f.name);
        EXPECT_EQ(edit->accessibleName(), q(f.spoken));
        EXPECT_FALSE(edit->isEnabled()) << f.name;
        EXPECT_FALSE(edit->toolTip().isEmpty()) << f.name;
    }
    // The label is found through its buddy link, the same link that ties a caption to its field.
    // Its text keeps the colon that the accessible name «Рост шага сетки» goes without.
    for (const QLabel* label : form->findChildren<QLabel*>()) {
        if (label->buddy() == control<QLineEdit>(*form, "GridGrowthEdit")) {
            EXPECT_EQ(label->text(), q("Рост шага сетки:"));
        }
    }

    model->setCurrentIndex(0);  // the accurate model
    ASSERT_TRUE(form->parameters().ConservativeModel);
    for (const auto& f : fields) {
        auto* edit = control<QLineEdit>(*form, f.name);
        ASSERT_TRUE(edit->isEnabled()) << f.name;
        // Emptied first, so that the typed characters do not join a text already there. The keys
        // "1,25x" then leave "1,25", because the letter is refused.
        edit->clear();
        QTest::keyClicks(edit, q("1,25x"));
        EXPECT_EQ(edit->text(), q("1,25"));
        // The record has the new text although the field still holds the focus: no leaving or
        // confirming is needed.
        EXPECT_EQ(form->parameters().*(f.field), "1,25") << f.name;
    }

    // The opposite direction, from record to widgets. A changed copy is handed back; the empty
    // growth must appear as an empty field rather than as "0", and switching the model off through
    // the record must close the fields just as the combo box does.
    CalculationParameters p = form->parameters();
    p.FinestStep = "0,05";
    p.GridGrowth = "";
    p.ConservativeModel = false;
    form->setParameters(p);
    EXPECT_EQ(control<QLineEdit>(*form, "FinestStepEdit")->text(), q("0,05"));
    EXPECT_EQ(control<QLineEdit>(*form, "GridGrowthEdit")->text(), q(""));
    EXPECT_FALSE(control<QLineEdit>(*form, "FinestStepEdit")->isEnabled());
}

struct TypingCase {
    // Sent key by key, so it passes the field's input filter, which a direct setText() would go
    // round.
    const char* Control;
    const char* Typed;
    const char* Shown;
};

class Typing : public WindowTest, public ::testing::WithParamInterface<TypingCase> {};

// Integer fields take digits, and keep a typed separator (refused later,
// never dropped); real fields also the minus sign and the decimal
// separator, a point typed becoming the locale's comma. Letters and other
// signs are refused.
TEST_P(Typing, KeepsOnlyTheAllowedCharacters)
{
    auto form = makeForm();
    auto* edit = control<QLineEdit>(*form, GetParam().Control);
    // A new form without a default file already shows "0" in several fields; typing would add to
    // it.
    edit->clear();
    QTest::keyClicks(edit, q(GetParam().Typed));
    EXPECT_EQ(edit->text(), q(GetParam().Shown));
}

// In the integer field "-1,2.3a" loses the minus and the letter but keeps both separators as
// typed, giving "1,2.3". In the real field "0,5.x" the point turns into a comma and the letter is
// dropped, giving "0,5,". A second separator thus stays visible, to be refused when the number is
// read. "0,4 m" loses the space and the letter.
INSTANTIATE_TEST_SUITE_P(
    Fields, Typing,
    ::testing::Values(TypingCase{"Zraschetniy", "-1,2.3a", "1,2.3"}, TypingCase{"ShowResultEdit", "12e", "12"},
                      TypingCase{"deltaZedit", "3600,5", "3600,5"}, TypingCase{"TempInsideNumberEdit", "-3", "3"},
                      TypingCase{"DeltaXedit", "0,5.x", "0,5,"}, TypingCase{"DeltaEdit", "0,03", "0,03"},
                      TypingCase{"StartTempEdit", "-7,5b", "-7,5"}, TypingCase{"DepthEdit", "1.6a,5", "1,6,5"},
                      TypingCase{"LayerThicknessEdit", "0,4 m", "0,4"}, TypingCase{"WarmWallDepth", "-1,5", "-1,5"},
                      TypingCase{"AlfaInsideEdit", "8,7 W", "8,7"}));

// ---------------------------------------------------------------- start-up

TEST_F(WindowTest, StartUpLoadsDefaultFromTheWorkingFolder)
{
    // The two files differ in depth, 3 against 77, so the field shows which one was read.
    saveSample(work_->file("default.gvp"), "3");
    saveSample(data_->file("default.gvp"), "77");  // the installed copy is not used
    auto form = makeForm();
    EXPECT_TRUE(answerer_.Boxes.empty());
    EXPECT_EQ(control<QLineEdit>(*form, "DepthEdit")->text(), q("3"));
    EXPECT_EQ(form->parameters().Depth, "3");
    auto* levels = control<QTableWidget>(*form, "TempInsideGrid");
    EXPECT_EQ(levels->rowCount(), 1);
    EXPECT_EQ(levels->item(0, 0)->text(), q("Уровень 1"));
    EXPECT_EQ(levels->horizontalHeaderItem(0)->text(), q("Наименование"));
    EXPECT_EQ(levels->horizontalHeaderItem(1)->text(), q("Высота уровня (м)"));
    EXPECT_EQ(levels->horizontalHeaderItem(13)->text(), q("Декабрь (°C)"));
    auto* soil = control<QTableWidget>(*form, "SoilLayerParsGrid");
    EXPECT_EQ(soil->horizontalHeaderItem(0)->text(), q("Параметр"));
    EXPECT_EQ(soil->horizontalHeaderItem(1)->text(), q("Значение"));
    EXPECT_EQ(soil->item(0, 0)->text(), q("Плотность сухого грунта (кг/м³)"));
    EXPECT_EQ(soil->item(6, 0)->text(), q("Теплопроводность мерзлого грунта ( Вт/(м*К) )"));
    EXPECT_EQ(soil->item(0, 1)->text(), q("1600"));
    EXPECT_FLOAT_EQ(form->parameters().SoilLayerParsArray[SoilDensity], 1600.0f);
    auto* list = control<QListWidget>(*form, "LayerListBox");
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), q("Железобетон"));
    // The layer list is filled, but no layer is chosen for the user.
    EXPECT_TRUE(list->selectedItems().isEmpty());
    EXPECT_EQ(counter(), q("1"));  // the reminder ran last
}

// The start-up document is a new one made from the example: its title
// says so, and Save asks where to put it, leaving the example as it was.
TEST_F(WindowTest, StartUpDocumentIsANewOneAfterTheExample)
{
    saveSample(work_->file("default.gvp"), "3");
    // Kept as bytes, so that any rewriting of the example would show, even one that left its
    // values the same.
    const std::string example = readBytes(work_->file("default.gvp"));
    auto form = makeForm();
    const QString program = q("Kellerix ver.") + QLatin1String(KELLERIX_VERSION);
    EXPECT_EQ(form->windowTitle(), q("Новый, по образцу default.gvp[*] — ") + program);
    EXPECT_TRUE(form->currentFile().isEmpty());
    // Set before the command runs, because the dialog is answered while SaveButtonClick() is still
    // working.
    answerer_.FileAnswer = QString::fromStdString(work_->file("cellar.gvp"));
    form->runCommand([&] { form->SaveButtonClick(); });
    ASSERT_EQ(answerer_.Dialogs.size(), 1u);
    EXPECT_EQ(answerer_.Dialogs[0].Accept, QFileDialog::AcceptSave);
    // After the save the document belongs to a file: the words for a new one are gone and the
    // chosen name stands in the title.
    EXPECT_EQ(form->windowTitle(), q("cellar.gvp[*] — ") + program);
    EXPECT_EQ(readBytes(work_->file("default.gvp")), example);
}

TEST_F(WindowTest, StartUpFallsBackToTheInstalledCopy)
{
    // The working folder has no default.gvp here, so the copy in the data folder is the one that
    // loads.
    saveSample(data_->file("default.gvp"), "77");
    auto form = makeForm();
    EXPECT_EQ(control<QLineEdit>(*form, "DepthEdit")->text(), q("77"));
    EXPECT_EQ(control<QTableWidget>(*form, "TempInsideGrid")->rowCount(), 1);
}

TEST_F(WindowTest, StartUpWithoutAnyDefaultGivesTheReaderDefaults)
{
    // Neither folder holds a default.gvp. That is no error: the fields take the values the reader
    // gives for missing entries, which is "0" for those checked here.
    auto form = makeForm();
    EXPECT_TRUE(answerer_.Boxes.empty());
    for (const char* name : {"DepthEdit", "HouseDepthEdit", "Zraschetniy", "TempInsideNumberEdit", "AlfaInsideEdit"})
        EXPECT_EQ(control<QLineEdit>(*form, name)->text(), q("0")) << name;
    auto* levels = control<QTableWidget>(*form, "TempInsideGrid");
    // rowCount() does not include the header, whose titles must be set even when there are no
    // levels.
    EXPECT_EQ(levels->rowCount(), 0);  // only the header row
    EXPECT_EQ(levels->horizontalHeaderItem(2)->text(), q("Январь (°C)"));
    auto* list = control<QListWidget>(*form, "LayerListBox");
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), q("0"));
    // The start is counted when the form is built; the window has not been shown at this point.
    EXPECT_EQ(counter(), q("1"));
}

TEST_F(WindowTest, StartUpErrorIsShownAndTheRestOfFormCreateSkipped)
{
    // Depth stands before the unreadable count, so it has been read by the time the load fails.
    writeBytes(work_->file("default.gvp"),
               "[Calculation dimensions]\r\nDepth=5\r\n[Temperature levels]\r\nTemperature levels count=abc\r\n");
    auto form = makeForm();
    ASSERT_EQ(answerer_.Boxes.size(), 1u);
    EXPECT_EQ(answerer_.Boxes[0].Text, q("Файл «default.gvp», раздел «Temperature levels», параметр «Temperature "
                                         "levels count»: «abc» не целое число."));
    // What was read before the failure stays on screen, and the bad text "abc" is shown as it was,
    // where the user can correct it.
    EXPECT_EQ(control<QLineEdit>(*form, "DepthEdit")->text(), q("5"));
    EXPECT_EQ(control<QLineEdit>(*form, "TempInsideNumberEdit")->text(), q("abc"));
    auto* levels = control<QTableWidget>(*form, "TempInsideGrid");
    // Blank column titles show that the steps after the load did not run; the unchanged counter
    // below shows the same for the reminder.
    EXPECT_TRUE(levels->horizontalHeaderItem(0)->text().isEmpty());
    EXPECT_EQ(counter(), q("0"));  // no reminder
    EXPECT_TRUE(form->isEnabled());
}

// ---------------------------------------------------------- update reminder

struct ReminderCase {
    // The start counter as it stands before the program starts.
    const char* Stored;  // nullptr: no value yet
    // The reply given if the question comes; without effect in the cases that are not asked.
    QMessageBox::StandardButton Answer;
    bool Asked;
    // The counter after the start: one more if nothing was asked, "0" if the question came.
    const char* StoredAfter;
    bool PageOpened;
};

class UpdateReminder : public WindowTest, public ::testing::WithParamInterface<ReminderCase> {};

// A start of the program: the window built, shown, and its first events
// handled (the question comes then).
std::unique_ptr<TMainForm> startProgram(std::unique_ptr<TMainForm> form)
{
    form->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // The question arrives through the event loop after the window has appeared, so the loop gets
    // a short time to deliver it.
    QTest::qWait(20);
    // Returned so that the caller decides how long the window lives. A caller that ignores the
    // result destroys it at the end of the statement, which makes the call one complete start and
    // end of the program.
    return form;
}

TEST_P(UpdateReminder, CountsAndAsks)
{
    const ReminderCase& c = GetParam();
    // A null string stands for no stored value, as on a first start.
    setCounter(c.Stored ? q(c.Stored) : QString());
    UrlCatcher urls;
    answerer_.BoxAnswer = c.Answer;
    auto form = makeForm();
    EXPECT_TRUE(answerer_.Boxes.empty());  // never before the window is on screen
    form = startProgram(std::move(form));
    ASSERT_EQ(answerer_.Boxes.size(), c.Asked ? 1u : 0u);
    if (c.Asked) {
        EXPECT_EQ(answerer_.Boxes[0].Title, q("Проверка обновления"));
        EXPECT_EQ(answerer_.Boxes[0].Text, q("Проверить обновнение программы?"));
    }
    EXPECT_EQ(counter(), q(c.StoredAfter));
    // The size is asserted before the address is read, since Urls[0] does not exist when no page
    // was opened.
    ASSERT_EQ(urls.Urls.size(), c.PageOpened ? 1u : 0u);
    if (c.PageOpened) {
        // Да: the shipped help at its section on the version.
        QUrl help = QUrl::fromLocalFile(QString::fromStdString(data_->file("help.html")));
        help.setFragment(q("version"));
        EXPECT_EQ(urls.Urls[0], help);
    }
    // A window shown again asks nothing more.
    form->hide();
    form->show();
    QTest::qWait(20);
    // Hiding and showing must not repeat the question, so the number of boxes is the same as
    // before.
    EXPECT_EQ(answerer_.Boxes.size(), c.Asked ? 1u : 0u);
}

// Stored "3" and "4" count on to "4" and "5" without a question. "5" and "7" ask and return to
// "0", as do a missing value and the unreadable "abc". The page opens only in the cases answered
// with Yes.
INSTANTIATE_TEST_SUITE_P(Table, UpdateReminder,
                         // Either answer starts the count again.
                         ::testing::Values(ReminderCase{nullptr, QMessageBox::No, true, "0", false},
                                           ReminderCase{nullptr, QMessageBox::Yes, true, "0", true},
                                           ReminderCase{"3", QMessageBox::No, false, "4", false},
                                           ReminderCase{"4", QMessageBox::No, false, "5", false},
                                           ReminderCase{"abc", QMessageBox::No, true, "0", false},
                                           ReminderCase{"7", QMessageBox::No, true, "0", false},
                                           ReminderCase{"7", QMessageBox::Yes, true, "0", true},
                                           ReminderCase{"5", QMessageBox::Yes, true, "0", true}));

// After Да as after Нет: five starts count, the sixth asks again (the
// question does not come back at every start after Нет).
class UpdateReminderAnswer : public WindowTest, public ::testing::WithParamInterface<QMessageBox::StandardButton> {};

TEST_P(UpdateReminderAnswer, FiveStartsCountAndTheSixthAsks)
{
    UrlCatcher urls;
    answerer_.BoxAnswer = GetParam();
    // With no stored value the first start asks and sets the counter to 0. The next five raise it
    // from 1 to 5 silently, and the one after them finds 5, asks for the second time and returns
    // to 0.
    setCounter(QString());
    startProgram(makeForm());
    EXPECT_EQ(counter(), q("0"));
    for (int start = 1; start <= 5; ++start) {
        startProgram(makeForm());
        EXPECT_EQ(counter(), QString::number(start));
    }
    EXPECT_EQ(answerer_.Boxes.size(), 1u);
    startProgram(makeForm());
    EXPECT_EQ(answerer_.Boxes.size(), 2u);
    EXPECT_EQ(counter(), q("0"));
    // One page for each of the two questions answered with Yes, none after No.
    EXPECT_EQ(urls.Urls.size(), GetParam() == QMessageBox::Yes ? 2u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Answers, UpdateReminderAnswer, ::testing::Values(QMessageBox::Yes, QMessageBox::No));

// With a web host, Да opens the section on the version of its help page.
TEST_F(WindowTest, YesToTheUpdateQuestionOpensTheHostsHelpAtTheVersion)
{
    // The organisation and application names are those set in main(), so this reaches the same
    // store as the window. The temporary object is destroyed at the end of the statement, which
    // writes the value out before the form is built.
    QSettings(QStringLiteral("Kellerix"), QStringLiteral("Kellerix"))
        .setValue(QStringLiteral("WebHost"), QStringLiteral("https://kellerix.example.org"));
    setCounter(QString());
    UrlCatcher urls;
    answerer_.BoxAnswer = QMessageBox::Yes;
    startProgram(makeForm());
    ASSERT_EQ(urls.Urls.size(), 1u);
    EXPECT_EQ(urls.Urls[0], QUrl(QStringLiteral("https://kellerix.example.org/help#version")));
}

// The section the question opens says which version this is.
TEST(ShippedFiles, HelpPageHasTheVersionSection)
{
    const std::string page = readBytes(std::string(KELLERIX_SOURCE_DATA) + "/help.html");
    const std::size_t section = page.find("id=\"version\"");
    ASSERT_NE(section, std::string::npos);
    // The search starts inside the section, so it finds the next heading, or nothing if this
    // section is the last. Only the text in between is examined; the version named elsewhere on
    // the page does not count.
    const std::size_t end = page.find("<h2", section);
    const std::string text = page.substr(section, end == std::string::npos ? std::string::npos : end - section);
    EXPECT_NE(text.find(std::string("версии ") + KELLERIX_VERSION), std::string::npos)
        << "help.html names another version";
    EXPECT_NE(text.find("WebHost"), std::string::npos);
}

// --------------------------------------------------------------- web pages

TEST_F(WindowTest, WithoutWebHostHelpAndLinkOpenTheShippedHelpPage)
{
    UrlCatcher urls;
    auto form = makeForm();
    QTest::mouseClick(control<QToolButton>(*form, "HelpButton"), Qt::LeftButton);
    // A plain label that acts as a link: the click is handled on the label itself, and its font
    // and cursor, checked below, are what make it look like one.
    auto* link = control<QLabel>(*form, "Label23");
    QTest::mouseClick(link, Qt::LeftButton);
    const QUrl page = QUrl::fromLocalFile(QString::fromStdString(data_->file("help.html")));
    ASSERT_EQ(urls.Urls.size(), 2u);
    EXPECT_EQ(urls.Urls[0], page);
    EXPECT_EQ(urls.Urls[1], page);
    EXPECT_TRUE(link->font().bold());
    EXPECT_TRUE(link->font().underline());
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
}

// With a host the two controls part ways: the button goes to /help and the label to /kellerix,
// while without one both open the same local page.
TEST_F(WindowTest, WithWebHostHelpAndLinkOpenItsPages)
{
    QSettings(QStringLiteral("Kellerix"), QStringLiteral("Kellerix"))
        .setValue(QStringLiteral("WebHost"), QStringLiteral("https://kellerix.example.org"));
    UrlCatcher urls;
    auto form = makeForm();
    QTest::mouseClick(control<QToolButton>(*form, "HelpButton"), Qt::LeftButton);
    QTest::mouseClick(control<QLabel>(*form, "Label23"), Qt::LeftButton);
    ASSERT_EQ(urls.Urls.size(), 2u);
    EXPECT_EQ(urls.Urls[0], QUrl(QStringLiteral("https://kellerix.example.org/help")));
    EXPECT_EQ(urls.Urls[1], QUrl(QStringLiteral("https://kellerix.example.org/kellerix")));
}

// F1 opens the help as «?» does.
TEST_F(WindowTest, F1OpensTheHelp)
{
    UrlCatcher urls;
    auto form = makeForm();
    form->show();
    // Qt gives a shortcut key only to the active window, so the form has to be active before F1 is
    // sent.
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form.get(), Qt::Key_F1);
    ASSERT_EQ(urls.Urls.size(), 1u);
    EXPECT_EQ(urls.Urls[0], QUrl::fromLocalFile(QString::fromStdString(data_->file("help.html"))));
}

// Without a program that opens web addresses (the offscreen platform has
// none), the help button says that the page did not open.
TEST_F(WindowTest, HelpWithoutABrowserSaysThePageDidNotOpen)
{
    // No UrlCatcher exists in this test, so the address goes on to the system and the attempt to
    // open it fails.
    auto form = makeForm();
    QTest::mouseClick(control<QToolButton>(*form, "HelpButton"), Qt::LeftButton);
    ASSERT_EQ(answerer_.Boxes.size(), 1u);
    EXPECT_EQ(answerer_.Boxes[0].Icon, QMessageBox::Critical);
    // The message shows the address in its display form, so the expected text is built the same
    // way.
    const QString page = QUrl::fromLocalFile(QString::fromStdString(data_->file("help.html"))).toDisplayString();
    EXPECT_EQ(answerer_.Boxes[0].Text,
              q("Страница «%1» не открылась: в системе не найдена программа, открывающая такие адреса.").arg(page));
}

TEST(ShippedFiles, HelpPageCoversTheProgram)
{
    const std::string page = readBytes(std::string(KELLERIX_SOURCE_DATA) + "/help.html");
    // A plain text search: it shows that each topic is mentioned, not where. The first four are
    // tab titles, so renaming a tab means editing the help page as well.
    for (const char* topic : {"Расчет", "Параметры", "Климатические данные", "Ограждение", "Climate.csv",
                              "extremeclimate.csv", ".gvp", "kellerix-cli run", "kellerix-cli check",
                              "SurfTempFile1.txt", "Сравнение с нормативными методиками", "norms.csv"})
        EXPECT_NE(page.find(topic), std::string::npos) << topic;
}

// ------------------------------------------------------------ file dialogs

TEST_F(WindowTest, SaveAsksForAFileAndAddsTheSuffix)
{
    auto form = makeForm();
    control<QLineEdit>(*form, "DepthEdit")->setText(q("21,5"));
    // Given without a suffix; the file is read back below as calculation.gvp, which shows that the
    // default suffix was added.
    answerer_.FileAnswer = QString::fromStdString(work_->file("calculation"));
    QTest::mouseClick(control<QToolButton>(*form, "SaveButton"), Qt::LeftButton);
    ASSERT_EQ(answerer_.Dialogs.size(), 1u);
    const ModalAnswerer::SeenDialog& d = answerer_.Dialogs[0];
    EXPECT_EQ(d.Title, q("Сохранение параметров расчета"));
    EXPECT_EQ(d.Filters, QStringList{q("Параметры расчета Kellerix (*.gvp)")});
    EXPECT_EQ(d.DefaultSuffix, q("gvp"));
    EXPECT_EQ(d.Directory, QDir::current().absolutePath());  // the working folder before any file was chosen
    EXPECT_EQ(d.Accept, QFileDialog::AcceptSave);
    EXPECT_TRUE(d.ConfirmOverwrite);
    CalculationParameters loaded;
    // Read with the decimal comma, matching the "21,5" typed into the field. Loading into a fresh
    // record proves that the value went through the file.
    loadParameters(loaded, work_->file("calculation.gvp"), ',');
    EXPECT_EQ(loaded.Depth, "21,5");
}

TEST_F(WindowTest, SavingOverAFileAsksFirstAndKeepsItsOtherEntries)
{
    // A section the program does not write itself. Saving must merge into the file, so that this
    // entry and the new sections are both there afterwards.
    writeBytes(work_->file("old.gvp"), "[Notes]\r\nAuthor=Ivanov\r\n");
    auto form = makeForm();
    answerer_.FileAnswer = QString::fromStdString(work_->file("old.gvp"));
    // The reply to the question about replacing the file; the save goes ahead only after it.
    answerer_.BoxAnswer = QMessageBox::Yes;
    QTest::mouseClick(control<QToolButton>(*form, "SaveButton"), Qt::LeftButton);
    ASSERT_EQ(answerer_.Boxes.size(), 1u);  // the replace question
    const std::string text = readBytes(work_->file("old.gvp"));
    EXPECT_NE(text.find("Author=Ivanov"), std::string::npos);
    EXPECT_NE(text.find("[Calculation dimensions]"), std::string::npos);
}

TEST_F(WindowTest, OpenLoadsTheChosenFileAndCancelChangesNothing)
{
    auto form = makeForm();
    // An empty file answer stands for a cancelled dialog.
    answerer_.FileAnswer.clear();
    QTest::mouseClick(control<QToolButton>(*form, "OpenButton"), Qt::LeftButton);
    EXPECT_EQ(control<QLineEdit>(*form, "DepthEdit")->text(), q("0"));

    saveSample(work_->file("chosen.gvp"), "42");
    answerer_.FileAnswer = QString::fromStdString(work_->file("chosen.gvp"));
    QTest::mouseClick(control<QToolButton>(*form, "OpenButton"), Qt::LeftButton);
    // The cancelled dialog was recorded too, so the one that loads the file is the second, at
    // index 1.
    ASSERT_EQ(answerer_.Dialogs.size(), 2u);
    const ModalAnswerer::SeenDialog& d = answerer_.Dialogs[1];
    EXPECT_EQ(d.Title, q("Загрузка параметров расчета"));
    EXPECT_EQ(d.Filters, QStringList{q("Параметры расчета Kellerix (*.gvp)")});
    EXPECT_EQ(d.DefaultSuffix, q("gvp"));
    EXPECT_EQ(d.Mode, QFileDialog::ExistingFile);
    EXPECT_EQ(d.Accept, QFileDialog::AcceptOpen);
    EXPECT_EQ(control<QLineEdit>(*form, "DepthEdit")->text(), q("42"));
    EXPECT_EQ(control<QTableWidget>(*form, "TempInsideGrid")->rowCount(), 1);
    EXPECT_TRUE(answerer_.Boxes.empty());
}

// Results on screen belong to the file they were calculated from: opening
// another file marks them as such in the results window.
TEST_F(WindowTest, OpeningAnotherFileMarksTheResultsShown)
{
    auto form = makeForm();
    saveSample(work_->file("first.gvp"), "42");
    saveSample(work_->file("second.gvp"), "43");
    form->openFile(QString::fromStdString(work_->file("first.gvp")));
    TResultGridForm& results = form->resultGridForm();
    results.setParameterFile(QString::fromStdString(work_->file("first.gvp")));  // as a run sets it
    // Opening the same file again must not mark the results: what counts is which file is open,
    // not that a load took place.
    form->openFile(QString::fromStdString(work_->file("first.gvp")));
    EXPECT_FALSE(results.isStale());
    form->openFile(QString::fromStdString(work_->file("second.gvp")));
    EXPECT_TRUE(results.isStale());
    EXPECT_EQ(results.windowTitle(), q("Результаты — first.gvp (не для открытого файла)"));
}

// The defaults a load took are shown once, in one box that names each
// key; the values are loaded all the same. Defaults in a listed level or
// layer (a level depth, a layer count typed "1.0" that drops the
// insulation) change the building: the box is an error.
TEST_F(WindowTest, OpenShowsTheDefaultsTakenInOneWarning)
{
    auto form = makeForm();
    saveSample(work_->file("chosen.gvp"), "42");
    std::string text = readBytes(work_->file("chosen.gvp"));
    const std::string depth = "Level1 Depth=";
    // Removes the whole line: the length runs from the key to its line end, plus 2 for the "\r\n".
    // If the key were not in the file, find() would return npos and erase() would throw, so the
    // test could not pass by accident.
    text.erase(text.find(depth), text.find("\r\n", text.find(depth)) + 2 - text.find(depth));
    const std::string count = "Surface 1 layer count=";
    // Replaces key and value but leaves the line end, so that the entry is present and unreadable
    // rather than missing.
    text.replace(text.find(count), text.find("\r\n", text.find(count)) - text.find(count), count + "1.0");
    writeBytes(work_->file("chosen.gvp"), text);

    answerer_.FileAnswer = QString::fromStdString(work_->file("chosen.gvp"));
    QTest::mouseClick(control<QToolButton>(*form, "OpenButton"), Qt::LeftButton);
    EXPECT_EQ(control<QLineEdit>(*form, "DepthEdit")->text(), q("42"));
    ASSERT_EQ(answerer_.Boxes.size(), 1u);
    const ModalAnswerer::SeenBox& box = answerer_.Boxes[0];
    EXPECT_EQ(box.Icon, QMessageBox::Critical);
    // The two entries are the removed depth and the count "1.0". A missing entry and an unreadable
    // one are counted together but explained in different words.
    EXPECT_TRUE(box.Text.contains(q("у перечисленных уровней и слоев 2 записей нет или они не читаются")))
        << box.Text.toStdString();
    EXPECT_TRUE(box.Text.contains(q("параметр «Level1 Depth»: нет в файле, принято «0»."))) << box.Text.toStdString();
    EXPECT_TRUE(box.Text.contains(q("параметр «Surface 1 layer count»: значение «1.0» — не целое число")))
        << box.Text.toStdString();
}

// Entries outside the listed levels and layers (a month of the climate)
// taking their defaults stay a warning.
TEST_F(WindowTest, OpenWarnsOfOtherDefaults)
{
    auto form = makeForm();
    saveSample(work_->file("chosen.gvp"), "42");
    std::string text = readBytes(work_->file("chosen.gvp"));
    const std::string wind = "Wind velocity 7=";
    // Takes out one month's line together with its line end, so that the entry is missing
    // altogether. The rest of the file stays as it was saved, which is why a single box is
    // expected.
    text.erase(text.find(wind), text.find("\r\n", text.find(wind)) + 2 - text.find(wind));
    writeBytes(work_->file("chosen.gvp"), text);

    answerer_.FileAnswer = QString::fromStdString(work_->file("chosen.gvp"));
    QTest::mouseClick(control<QToolButton>(*form, "OpenButton"), Qt::LeftButton);
    ASSERT_EQ(answerer_.Boxes.size(), 1u);
    // The same kind of gap as a missing level depth, but graded lower, because it does not alter
    // the building.
    EXPECT_EQ(answerer_.Boxes[0].Icon, QMessageBox::Warning);
    EXPECT_TRUE(answerer_.Boxes[0].Text.contains(q("параметр «Wind velocity 7»: нет в файле")))
        << answerer_.Boxes[0].Text.toStdString();
}

}  // namespace
}  // namespace kellerix::test
