// Typing into the number fields: a point and a comma are both the decimal
// separator of a real number (the one the locale does not use becomes the
// locale's), never dropped; a whole-number field keeps a typed separator
// visibly refused and Старт names the field, instead of reading «7,5» as 75.
// (The table cells: CellTyping in input_check_test.cpp.)
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTest>

#include "support/sample_parameters.h"
#include "ui_test_support.h"

namespace kellerix::test {
namespace {

struct TypingCase {
    const char* Name;
    QLocale::Language Language;  // the locale the window is built under
    const char* Field;
    const char* Typed;
    const char* Shown;  // the field's text, which is also the record's
    bool Acceptable;
};

class NumberTyping : public WindowTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(NumberTyping, KeepsEverySeparatorTyped)
{
    const TypingCase& c = GetParam();
    QLocale::setDefault(QLocale(c.Language, c.Language == QLocale::Russian ? QLocale::Russia : QLocale::UnitedStates));
    const std::unique_ptr<TMainForm> form = makeForm();
    auto* field = control<QLineEdit>(*form, c.Field);
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, q(c.Typed));
    EXPECT_EQ(field->text(), q(c.Shown));
    EXPECT_EQ(field->hasAcceptableInput(), c.Acceptable);
    // A refused text is marked in the field and says why.
    EXPECT_EQ(field->accessibleDescription().isEmpty(), c.Acceptable);
    EXPECT_EQ(field->palette().color(QPalette::Text) == QColor(Qt::red), !c.Acceptable);
    EXPECT_TRUE(answerer_.Boxes.empty());  // typing asks nothing
}

INSTANTIATE_TEST_SUITE_P(
    Table, NumberTyping,
    ::testing::Values(
        //         name               locale              field              typed    shown    acceptable
        TypingCase{"PointInRussian",  QLocale::Russian,   "StartTempEdit",   "7.5",   "7,5",   true},
        TypingCase{"CommaInRussian",  QLocale::Russian,   "StartTempEdit",   "7,5",   "7,5",   true},
        TypingCase{"NegativeJanuary", QLocale::Russian,   "DeltaEdit",       "-17.3", "-17,3", true},
        TypingCase{"SmallHalfBand",   QLocale::Russian,   "DeltaEdit",       "0.05",  "0,05",  true},
        TypingCase{"LayerValue",      QLocale::Russian,   "LayerTeploprovEdit", "0.2", "0,2",  true},
        TypingCase{"CommaInEnglish",  QLocale::English,   "StartTempEdit",   "7,5",   "7.5",   true},
        TypingCase{"PointInEnglish",  QLocale::English,   "StartTempEdit",   "7.5",   "7.5",   true},
        TypingCase{"LettersRefused",  QLocale::Russian,   "StartTempEdit",   "7a",    "7",     true},
        TypingCase{"WholeComma",      QLocale::Russian,   "Zraschetniy",     "7,5",   "7,5",   false},
        TypingCase{"WholePoint",      QLocale::Russian,   "deltaZedit",      "7.5",   "7.5",   false},
        TypingCase{"WholeInEnglish",  QLocale::English,   "TempInsideNumberEdit", "2,5", "2,5", false},
        TypingCase{"WholeDigits",     QLocale::Russian,   "ShowResultEdit",  "12",    "12",    true}),
    [](const ::testing::TestParamInfo<TypingCase>& info) { return std::string(info.param.Name); });

class NumberTypingInTheWindow : public FormTest {
protected:
    NumberTypingInTheWindow() : FormTest(true) {}
};

// The record takes the text with the locale's separator.
TEST_F(NumberTypingInTheWindow, TheRecordTakesThePointAsTheSeparator)
{
    form_->setParameters(smallCalculation(2));
    auto* field = control<QLineEdit>(*form_, "StartTempEdit");
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, q("7.5"));
    EXPECT_EQ(form_->parameters().InitialSoilTemperature, "7,5");
}

// Старт refuses a whole-number field that holds a separator, naming it,
// with the focus in it.
TEST_F(NumberTypingInTheWindow, StartRefusesAWholeNumberWithASeparator)
{
    form_->setParameters(smallCalculation(2));
    auto* field = control<QLineEdit>(*form_, "Zraschetniy");
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, q("7,5"));
    QTest::mouseClick(control<QPushButton>(*form_, "CalkButton"), Qt::LeftButton);
    ASSERT_EQ(answerer_.Boxes.size(), 1u);
    EXPECT_EQ(answerer_.Boxes[0].Text,
              q("Вкладка «Расчет», поле «Расчетный период(месяцев)»:\n«7,5» не целое число."));
    EXPECT_FALSE(form_->calculationJob().isRunning());
    EXPECT_EQ(form_->focusWidget(), field);
}

}  // namespace
}  // namespace kellerix::test
