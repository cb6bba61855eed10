// A command stopped by a value that does not convert says, in Russian,
// which field on which tab holds it and why, and puts the focus there; the
// conversion's own English text never reaches a message box.
#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <functional>

#include "window/message_text.h"
#include "model/number_text.h"
#include "support/sample_parameters.h"
#include "ui_test_support.h"

namespace kellerix::test {
namespace {

// A shown window with two levels (heights 1 m) and the layers A, B of the
// first border.
class CommandRefusal : public FormTest {
protected:
    CommandRefusal() : FormTest(true) {}
    void SetUp() override
    {
        // The base set-up comes first, since the lines below already work on form_.
        FormTest::SetUp();
        CalculationParameters p = smallCalculation(2);
        setLevels(p, 2, "1", "18");
        // Both arrays are emptied before A and B go in, so no layer that smallCalculation may
        // bring stays behind; the cases count on row 0 being A and row 1 being B.
        p.LayerNamesArray = {};
        p.LayerParsArray = {};
        p.LayerNamesArray[0][0] = "A";
        p.LayerNamesArray[0][1] = "B";
        p.LayerParsArray[0][0] = {0.1f, 800, 1000, 1};
        p.LayerParsArray[0][1] = {0.2f, 900, 2000, 2};
        form_->setParameters(p);
        // No case expects tab 4, so the tab check passes only if the refusal itself turned the
        // page.
        control<QTabWidget>(*form_, "PageControl")->setCurrentIndex(4);  // somewhere else
    }

public:
    void click(const char* button) { QTest::mouseClick(control<QAbstractButton>(*form_, button), Qt::LeftButton); }
    QLineEdit* edit(const char* name) { return control<QLineEdit>(*form_, name); }
    // Typing over a field's text as the user does; "" deletes it.
    static void retype(QLineEdit* field, const char* text)
    {
        field->setFocus();
        field->selectAll();
        // Typing an empty string sends no key and would leave the selected text in place, so
        // emptying a field goes through Delete, which removes the selection.
        if (*text)
            QTest::keyClicks(field, q(text));
        else
            QTest::keyClick(field, Qt::Key_Delete);
    }
    // Sets the item's text directly instead of typing into the cell editor, which drops letters
    // from number cells; that is how "high" can get into a height. Row and column count from 0,
    // and the item must exist.
    void levelCell(int row, int column, const char* text)
    {
        control<QTableWidget>(*form_, "TempInsideGrid")->item(row, column)->setText(q(text));
    }
    // Qt signals a row change only when the row differs from the current one, so a case that
    // depends on leaving a layer must pick two different rows.
    void pickLayer(int row)
    {
        auto* list = control<QListWidget>(*form_, "LayerListBox");
        list->setCurrentRow(row);
    }
    // setText is not held back by a field's validator, so text such as "dense" arrives whole. The
    // order is name, thickness, LayerTeploemkEdit, density, conductivity.
    void layerValues(const char* name, const char* t, const char* c, const char* d, const char* l)
    {
        edit("LayerName")->setText(q(name));
        edit("LayerThicknessEdit")->setText(q(t));
        edit("LayerTeploemkEdit")->setText(q(c));
        edit("LayerPlotnEdit")->setText(q(d));
        edit("LayerTeploprovEdit")->setText(q(l));
    }
};

struct CommandCase {
    const char* Name;
    // Receives the fixture and drives it from a lambda outside the class, which is why the helpers
    // of CommandRefusal are public.
    std::function<void(CommandRefusal&)> Do;
    const char* Message;  // the whole message
    int Tab;
    const char* Control;
    // Zero-based cell, read only when Control is a table; cases that point at a plain field leave
    // both at -1.
    int Row = -1, Column = -1;
};

// The parameter is added in a subclass so that CommandRefusal stays usable with TEST_F, as the
// load test below does with the same set-up.
class CommandRefusalCase : public CommandRefusal, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(CommandRefusalCase, NamesTabFieldAndValueAndFocusesTheField)
{
    const CommandCase& c = GetParam();
    c.Do(*this);
    // Exactly one box: a refusal reported twice fails here, and with none the test stops before
    // Boxes[0] is read.
    ASSERT_EQ(answerer_.Boxes.size(), 1u);
    EXPECT_EQ(answerer_.Boxes[0].Icon, QMessageBox::Critical);
    EXPECT_EQ(answerer_.Boxes[0].Text, q(c.Message));
    EXPECT_FALSE(answerer_.Boxes[0].Text.contains(QLatin1String("valid")));
    EXPECT_EQ(control<QTabWidget>(*form_, "PageControl")->currentIndex(), c.Tab);
    auto* target = control<QWidget>(*form_, c.Control);
    // The window's own focus widget is asked for, which is known even while the window is not
    // active. An open cell editor is a child of its table, so the ancestor test below accepts it
    // as focus in the table.
    QWidget* focus = form_->focusWidget();
    EXPECT_TRUE(focus == target || target->isAncestorOf(focus))
        << c.Control << " has no focus; " << (focus ? focus->objectName().toStdString() : "nothing") << " has";
    // A case may name a row the grid does not have, such as row 2 of a two-row grid; then only the
    // tab and the focus are checked.
    if (auto* table = qobject_cast<QTableWidget*>(target); table && c.Row < table->rowCount()) {
        EXPECT_EQ(table->currentRow(), c.Row);
        EXPECT_EQ(table->currentColumn(), c.Column);
    }
}

// EmptiedLevelCount presses no button: deleting the count is itself what gets refused.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandRefusalCase,
    ::testing::Values(
        CommandCase{"EmptiedLevelCount",
                    [](CommandRefusal& t) { CommandRefusal::retype(t.edit("TempInsideNumberEdit"), ""); },
                    "Вкладка «Параметры», поле «Количество подземных уровней помещений»:\nЗначение не задано.", 1,
                    "TempInsideNumberEdit"},
        CommandCase{"BadHeightOnSave",
                    [](CommandRefusal& t) {
                        // Row 1 is level 2 in the message, because rows count from 0 and levels
                        // from 1; column 1 is the height.
                        t.levelCell(1, 1, "high");
                        t.click("SaveTempLevelsButton");
                    },
                    "Вкладка «Параметры», таблица уровней, уровень 2 «Уровень 2», столбец «Высота уровня (м)»:\n«high» "
                    "не число.",
                    1, "TempInsideGrid", 1, 1},
        CommandCase{
            "CountBeyondTheHeightsOnSave",
            [](CommandRefusal& t) {
                // Only two levels have heights, so with a count of 3 the first gap is level 3, row
                // 2. Typing the 3 must raise no box, as the test allows one in all.
                CommandRefusal::retype(t.edit("TempInsideNumberEdit"), "3");
                t.click("SaveTempLevelsButton");
            },
            "Вкладка «Параметры», таблица уровней, уровень 3, столбец «Высота уровня (м)»:\nЗначение не задано.", 1,
            "TempInsideGrid", 2, 1},
        CommandCase{"LayerDensityOnAdd",
                    [](CommandRefusal& t) {
                        // The other three numbers convert, decimal commas included, so density is
                        // the only field the message can name.
                        t.layerValues("C", "0,4", "840", "dense", "2,04");
                        t.click("AddLayerButton");
                    },
                    "Вкладка «Ограждение», поле «Плотность (кг/м³)»:\n«dense» не число.", 3, "LayerPlotnEdit"},
        CommandCase{"LayerThicknessOnChange",
                    [](CommandRefusal& t) {
                        t.pickLayer(1);
                        CommandRefusal::retype(t.edit("LayerThicknessEdit"), "");
                        t.click("SaveChangesButton");
                    },
                    "Вкладка «Ограждение», поле «Толщина слоя (м)»:\nЗначение не задано.", 3, "LayerThicknessEdit"},
        CommandCase{"LayerConductivityOnPickingAnother",
                    [](CommandRefusal& t) {
                        t.pickLayer(0);
                        // A lone minus can be typed as the start of a negative number, yet it does
                        // not convert. No button follows: moving to the other layer is the command
                        // that is refused.
                        CommandRefusal::retype(t.edit("LayerTeploprovEdit"), "-");
                        t.pickLayer(1);
                    },
                    "Вкладка «Ограждение», поле «Теплопроводность ( Вт/(м·К) )»:\n«-» не число.", 3,
                    "LayerTeploprovEdit"},
        CommandCase{"EmptiedLayerValueAtStart",
                    [](CommandRefusal& t) {
                        // The emptied value is never saved to the layer, yet Start must still stop
                        // on what the editor holds.
                        t.pickLayer(1);
                        CommandRefusal::retype(t.edit("LayerTeploprovEdit"), "");
                        t.click("CalkButton");
                    },
                    "Вкладка «Ограждение», поле «Теплопроводность ( Вт/(м·К) )»:\nЗначение не задано.", 3,
                    "LayerTeploprovEdit"},
        CommandCase{"LayerWithoutName",
                    [](CommandRefusal& t) {
                        // All four numbers convert, which leaves the missing name as the only
                        // reason to refuse.
                        t.layerValues("", "0,4", "840", "2500", "2,04");
                        t.click("AddLayerButton");
                    },
                    "Вкладка «Ограждение», поле «Наименование слоя»:\nВведите наименование слоя: слой без "
                    "наименования не сохраняется.",
                    3, "LayerName"}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.Name); });

// A parameter file whose text stops the load names the file and the entry,
// in Russian.
TEST_F(CommandRefusal, ALoadStoppedByAValueNamesFileAndEntry)
{
    writeBytes(work_->file("bad.gvp"), "[Temperature levels]\r\nTemperature levels count=two\r\n");
    answerer_.FileAnswer = QString::fromStdString(work_->file("bad.gvp"));
    answerer_.NextAnswers = {QMessageBox::Discard};  // should the edits be saved first
    click("OpenButton");
    // A question about saving may come before the refusal, so the last box is checked and their
    // number is left open.
    ASSERT_FALSE(answerer_.Boxes.empty());
    EXPECT_EQ(answerer_.Boxes.back().Text,
              q("Файл «bad.gvp», раздел «Temperature levels», параметр «Temperature levels count»: «two» не "
                "целое число."));
    // The count is still the one from SetUp, so a load that stops midway must not leave its values
    // in the record.
    EXPECT_EQ(form_->parameters().TemperatureLevelsCount, "2");  // the record as it was
}

// A conversion failure is worded from its fields: the text, the kind of
// number and the place the core knows; a control byte is escaped and a
// long value cut.
struct PhraseCase {
    const char* Name;
    // Called in the test body, so each error is built while its own test runs and not when the
    // suite is registered.
    std::function<ConversionError()> Failure;
    const char* Shown;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as the raw bytes of the struct.
void PrintTo(const PhraseCase& c, std::ostream* os) { *os << c.Name; }

// Needs no window: the wording is a plain function of the error, so this does not derive from
// FormTest.
class ConversionPhrase : public ::testing::TestWithParam<PhraseCase> {};

TEST_P(ConversionPhrase, IsWordedFromItsFields) { EXPECT_EQ(ui::conversionText(GetParam().Failure()), q(GetParam().Shown)); }

// The kind of number picks between «не целое число» and «не число». In LongValueCut the closing x
// is gone from the expected text, so the cut keeps the start of the value.
INSTANTIATE_TEST_SUITE_P(
    Table, ConversionPhrase,
    ::testing::Values(
        PhraseCase{"Integer", [] { return ConversionError("abc", NumberKind::Integer); }, "«abc» не целое число."},
        PhraseCase{"Empty", [] { return ConversionError("", NumberKind::Real); }, "Значение не задано."},
        PhraseCase{"SoilEntry",
                   [] { return ConversionError("x", NumberKind::Real).at({.Section = "Soil", .Key = "Density"}); },
                   "Раздел «Soil», параметр «Density»: «x» не число."},
        PhraseCase{"ClimateField",
                   [] {
                       // The comma at the end is what keeps "1,5," from being a number. The second
                       // at() adds file and line without wiping the field set by the first, so the
                       // message carries all four.
                       return ConversionError("1,5,", NumberKind::Real)
                           .at({.Field = 1, .FieldName = "солнечная радиация"})
                           .at({.File = "Climate.csv", .Line = 3});
                   },
                   "Файл климата «Climate.csv», строка 3, поле 1 (солнечная радиация): «1,5,» не число."},
        PhraseCase{"ControlBytesEscaped",
                   [] { return ConversionError("\x1b[31m", NumberKind::Real).at({.File = "a.gvp", .Section = "S", .Key = "K"}); },
                   "Файл «a.gvp», раздел «S», параметр «K»: «\\x1B[31m» не число."},
        PhraseCase{"LongValueCut",
                   [] { return ConversionError(std::string(1000, '9') + "x", NumberKind::Real); },
                   "«9999999999999999999999999999999999999999…» не число."}),
    [](const ::testing::TestParamInfo<PhraseCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace kellerix::test
