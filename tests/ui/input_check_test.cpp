// Start refuses what cannot give a meaningful answer before the run, in a
// message that names the tab and the field, and puts the focus on it; the
// tables take numbers as the fields do.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <functional>

#include "simulation/climate_file.h"
#include "support/sample_parameters.h"
#include "ui_test_support.h"

namespace kellerix::test {
namespace {

class StartCheck : public FormTest {
protected:
    StartCheck() : FormTest(true) {}
    void writeClimateFiles()
    {
        writeBytes(work_->file(TypicalClimateFileName), "0;-5;3\n");
        writeBytes(work_->file(ExtremeClimateFileName), "0;-5;3\n");
    }
    // The tab shown, the control with the focus and, in a table, the cell.
    void expectPointedAt(int tab, const char* name, int row = -1, int column = -1)
    {
        EXPECT_EQ(control<QTabWidget>(*form_, "PageControl")->currentIndex(), tab);
        auto* target = control<QWidget>(*form_, name);
        // The control that has the focus whenever the window is active.
        QWidget* focus = form_->focusWidget();
        EXPECT_TRUE(focus == target || target->isAncestorOf(focus))
            << name << " has no focus; " << (focus ? focus->objectName().toStdString() : "nothing") << " has";
        if (auto* table = qobject_cast<QTableWidget*>(target)) {
            EXPECT_EQ(table->currentRow(), row) << name;
            EXPECT_EQ(table->currentColumn(), column) << name;
        }
    }

};

struct RefusalCase {
    const char* Name;
    std::function<void(CalculationParameters&)> Edit;
    const char* Message;  // the start of the message
    int Tab;
    const char* Control;
    int Row = -1, Column = -1;
    // Words further on that the message names (the value, the column of a
    // file), when the start does not hold them.
    const char* Names = nullptr;
};

class Refusal : public StartCheck, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusal, NamesTheFieldAndPutsTheFocusOnIt)
{
    control<QTabWidget>(*form_, "PageControl")->setCurrentIndex(4);  // somewhere else
    CalculationParameters p = smallCalculation(2);
    GetParam().Edit(p);
    start(p);
    ASSERT_EQ(answerer_.Boxes.size(), 1u);
    EXPECT_EQ(answerer_.Boxes[0].Icon, QMessageBox::Critical);
    EXPECT_TRUE(answerer_.Boxes[0].Text.startsWith(q(GetParam().Message))) << answerer_.Boxes[0].Text.toStdString();
    if (GetParam().Names)
        EXPECT_TRUE(answerer_.Boxes[0].Text.contains(q(GetParam().Names))) << answerer_.Boxes[0].Text.toStdString();
    EXPECT_FALSE(form_->calculationJob().isRunning());
    expectPointedAt(GetParam().Tab, GetParam().Control, GetParam().Row, GetParam().Column);
    // Nothing typed is lost.
    EXPECT_EQ(form_->parameters().ResultsPeriod, p.ResultsPeriod);
    EXPECT_EQ(form_->parameters().Levels, p.Levels);
    EXPECT_EQ(form_->parameters().SoilTexts, p.SoilTexts);
    EXPECT_EQ(form_->parameters().WindVelocity, p.WindVelocity);
}

using P = CalculationParameters;

INSTANTIATE_TEST_SUITE_P(
    Table, Refusal,
    ::testing::Values(
        RefusalCase{"ResultsPeriodZero", [](P& p) { p.ResultsPeriod = "0"; },
                    "Вкладка «Расчет», поле «Период результатов (месяцев)»:\nПериод результатов 0 месяцев: расчет не "
                    "даст ни одного результата.",
                    0, "ShowResultEdit"},
        RefusalCase{"ResultsLongerThanCalculation", [](P& p) { p.ResultsPeriod = "3"; },
                    "Вкладка «Расчет», поле «Период результатов (месяцев)»:\nПериод результатов (3 мес.) длиннее "
                    "расчетного периода (2 мес.)",
                    0, "ShowResultEdit"},
        RefusalCase{"CalculationPeriodZero", [](P& p) { p.CalculationPeriod = "0"; },
                    "Вкладка «Расчет», поле «Расчетный период(месяцев)»:\nРасчетный период 0 месяцев", 0,
                    "Zraschetniy"},
        RefusalCase{"StepNotANumber", [](P& p) { p.DimensionStep = "half"; },
                    "Вкладка «Расчет», поле «Шаг по координате (м)»:\n«half» не число.", 0, "DeltaXedit"},
        RefusalCase{"EmptyBlockWidth", [](P& p) { p.Width = ""; },
                    "Вкладка «Расчет», поле «Расчетный массив: ширина, м»:\nЗначение не задано.", 0, "WidthEdit"},
        RefusalCase{"ClimateFilesMissing",
                    [](P& p) {
                        p.ClimateImport = true;
                        p.TimeStep = "3600";
                    },
                    "Вкладка «Расчет», переключатель «Импортировать климатические данные»:\nДля расчета по часовым "
                    "климатическим данным нужен файл «Climate.csv»",
                    0, "ClimateImportCheckBox"},
        RefusalCase{"EmptyLevelHeight",
                    [](P& p) {
                        p.Levels[0].Height = "";
                        p.Levels[0].Name = "Подвал";
                    },
                    "Вкладка «Параметры», таблица уровней, уровень 1 «Подвал», столбец «Высота уровня (м)»:\nЗначение "
                    "не задано.",
                    1, "TempInsideGrid", 0, 1},
        RefusalCase{
            "LevelTemperature", [](P& p) { p.Levels[0].Temp[3] = "20a"; },
            "Вкладка «Параметры», таблица уровней, уровень 1 «Уровень 1», столбец «Март (°C)»:\n«20a» не число.", 1,
            "TempInsideGrid", 0, 4},
        RefusalCase{
            "SoilMoisture", [](P& p) { p.SoilTexts[SoilMoisture] = "damp"; },
            "Вкладка «Параметры», таблица «Параметры грунта», строка «Суммарная влажность грунта»:\n«damp» не число.",
            1, "SoilLayerParsGrid", 1, 1},
        RefusalCase{"WindInMarch", [](P& p) { p.WindVelocity[3] = ""; },
                    "Вкладка «Климатические данные», таблица «Скорость ветра (м/с)», месяц III:\nЗначение не задано.",
                    2, "WindVelGrid", 0, 2},
        // The core's rules through the window: the levels against the
        // building's depth, the indoor coefficient, the climate files.
        RefusalCase{"LevelBelowTheBuilding", [](P& p) { p.Levels[0].Height = "2"; },
                    "Вкладка «Параметры», таблица уровней, уровень 1 «Уровень 1», столбец «Высота уровня (м)»:\nСумма "
                    "высот 1 уровней 2 м не равна глубине здания «1» м",
                    1, "TempInsideGrid", 0, 1},
        RefusalCase{"IndoorAlphaNegative", [](P& p) { p.ConvectiveHeatTransferCoefficient = "-1"; },
                    "Вкладка «Ограждение», поле «",
                    3, "AlfaInsideEdit", -1, -1, "«-1»"},
        RefusalCase{"ClimateOfIrradianceOnly",
                    [](P& p) {
                        p.ClimateImport = true;
                        p.TimeStep = "3600";
                        writeBytes("Climate.csv", "100\n");
                        writeBytes("extremeclimate.csv", "0;-5;3\n");
                    },
                    "Вкладка «Расчет», переключатель «Импортировать климатические данные»:\nДля расчета по часовым "
                    "климатическим данным нужен файл «Climate.csv» в рабочей папке (его дает импорт EPW на вкладке "
                    "«Климатические данные»). Файл климата «",
                    0, "ClimateImportCheckBox", -1, -1,
                    "Climate.csv», строка 1: в строке 1 полей из трех: нет поля 2 (температура воздуха)"},
        RefusalCase{"InsulationDepth", [](P& p) { p.WarmWallDepth = "x"; },
                    "Вкладка «Ограждение», поле «Заглубление утепл. стены (м)»:\n«x» не число.", 3, "WarmWallDepth"},
        // Values no soil, air, room or building can have: refused by the
        // input rules before the run, with their field.
        RefusalCase{"JanuaryBeyondAnyClimate", [](P& p) { p.AirTemperature[1] = "-173"; },
                    "Вкладка «Климатические данные», таблица «Среднемесячная температура воздуха (°C)», месяц I:\n"
                    "Температура воздуха «-173» °C вне возможного: от -100 до 100 °C — таких температур у грунта, "
                    "воздуха и помещений не бывает.",
                    2, "TempGrid", 0, 0},
        RefusalCase{"LevelTemperatureBeyondAnyRoom", [](P& p) { p.Levels[0].Temp[2] = "150"; },
                    "Вкладка «Параметры», таблица уровней, уровень 1 «Уровень 1», столбец «Февраль (°C)»:\n"
                    "Температура «150» °C вне возможного: от -100 до 100 °C",
                    1, "TempInsideGrid", 0, 3},
        RefusalCase{"FreezingAboveZero", [](P& p) { p.SoilTexts[FreezingTemperature] = "5"; },
                    "Вкладка «Параметры», таблица «Параметры грунта», строка «Температура промерзания (°C)»:\n"
                    "Температура замерзания грунта «5» °C вне возможного: от -60 до 0 °C",
                    1, "SoilLayerParsGrid", 2, 1},
        RefusalCase{"BlockDepthNotPositive", [](P& p) { p.Depth = "-3"; },
                    "Вкладка «Расчет», поле «Расчетный массив: глубина, м»:\nРазмер расчетного массива «-3» м вне "
                    "возможного: от 0,01 до 1000 м",
                    0, "DepthEdit"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.Name); });

// Hourly climate with a step other than an hour would stretch or squeeze
// the climate year: Старт offers to set 3600 s, with Отмена as the
// default, which keeps the step and puts the focus on it.
TEST_F(StartCheck, HourlyClimateWithAnotherStepOffersAnHour)
{
    writeClimateFiles();
    CalculationParameters p = smallCalculation(1);
    p.ClimateImport = true;
    p.TimeStep = "13800";
    answerer_.BoxAnswer = QMessageBox::Cancel;
    start(p);
    ASSERT_EQ(answerer_.Boxes.size(), 1u);
    EXPECT_EQ(answerer_.Boxes[0].Icon, QMessageBox::Warning);
    EXPECT_TRUE(answerer_.Boxes[0].Text.startsWith(q("Вкладка «Расчет», поле «Шаг по времени (с)»:\nПри импорте")))
        << answerer_.Boxes[0].Text.toStdString();
    EXPECT_TRUE(answerer_.Boxes[0].Text.endsWith(q("Установить шаг по времени 3600 с?")));
    EXPECT_EQ(answerer_.Boxes[0].Buttons.size(), 2);
    EXPECT_TRUE(answerer_.Boxes[0].Buttons.contains(q("&Установить 3600 с")));
    EXPECT_EQ(answerer_.Boxes[0].Default, q("Отмена"));
    EXPECT_FALSE(form_->calculationJob().isRunning());
    EXPECT_EQ(form_->parameters().TimeStep, "13800");
    expectPointedAt(0, "deltaZedit");

    answerer_.BoxAnswer = QMessageBox::Yes;
    QSignalSpy finished(&form_->calculationJob(), &CalculationJob::finished);
    QTest::mouseClick(control<QPushButton>(*form_, "CalkButton"), Qt::LeftButton);
    EXPECT_EQ(form_->parameters().TimeStep, "3600");
    EXPECT_EQ(control<QLineEdit>(*form_, "deltaZedit")->text(), q("3600"));
    ASSERT_TRUE(finished.wait(120000));
    EXPECT_EQ(finished[0][0].value<std::shared_ptr<CalculationOutcome>>()->Parameters.TimeStep, "3600");
}

// A run refused on its thread (within the input rules, but a grid that
// does not fit in memory) gives the focus back to Старт, not to whatever
// took it while the inputs waited.
TEST_F(StartCheck, ARefusalOfTheRunGivesTheFocusBackToStart)
{
    CalculationParameters p = smallCalculation(2);
    p.DimensionStep = "0,001";
    QSignalSpy failed(&form_->calculationJob(), &CalculationJob::failed);
    auto* calk = control<QPushButton>(*form_, "CalkButton");
    calk->setFocus();
    start(p);
    ASSERT_TRUE(failed.wait(120000));
    ASSERT_EQ(answerer_.Boxes.size(), 1u);
    expectPointedAt(0, "CalkButton");
}

// Typing into the number cells of the tables keeps only what a number
// field keeps (a point typed is the decimal comma); a level's name takes
// any text.
struct CellTypingCase {
    const char* Table;
    int Row, Column;
    const char* Typed;
    const char* Kept;
};

class CellTyping : public StartCheck, public ::testing::WithParamInterface<CellTypingCase> {};

TEST_P(CellTyping, KeepsWhatANumberFieldKeeps)
{
    form_->setParameters(smallCalculation(1));
    const CellTypingCase& c = GetParam();
    auto* table = control<QTableWidget>(*form_, c.Table);
    auto* tabs = control<QTabWidget>(*form_, "PageControl");
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->widget(i)->isAncestorOf(table)) tabs->setCurrentIndex(i);
    table->setFocus();
    table->setCurrentCell(c.Row, c.Column);
    table->item(c.Row, c.Column)->setText(QString());
    // The current cell's editor opens as the cell becomes current.
    if (!table->indexWidget(table->model()->index(c.Row, c.Column))) table->editItem(table->item(c.Row, c.Column));
    auto* editor = qobject_cast<QLineEdit*>(table->indexWidget(table->model()->index(c.Row, c.Column)));
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, q(c.Typed));
    QTest::keyClick(editor, Qt::Key_Tab);  // on to the next cell
    EXPECT_EQ(table->item(c.Row, c.Column)->text(), q(c.Kept));
}

INSTANTIATE_TEST_SUITE_P(Table, CellTyping,
                         ::testing::Values(CellTypingCase{"TempInsideGrid", 0, 1, "2,8m", "2,8"},
                                           CellTypingCase{"TempInsideGrid", 0, 13, "-1a8", "-18"},
                                           CellTypingCase{"TempInsideGrid", 0, 0, "Cellar 1", "Cellar 1"},
                                           CellTypingCase{"SoilLayerParsGrid", 1, 1, "0,2%", "0,2"},
                                           CellTypingCase{"TempGrid", 0, 0, "-12,5C", "-12,5"},
                                           CellTypingCase{"TempInsideGrid", 0, 2, "-17.3", "-17,3"},
                                           CellTypingCase{"PoglGrid", 0, 11, "0.7x", "0,7"}));

}  // namespace
}  // namespace kellerix::test
