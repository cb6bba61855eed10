#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "support/epw_text.h"
#include "ui_test_support.h"

namespace kellerix::test {
namespace {

// A year whose monthly means are plain: in month m the air is at m °C,
// except 15 h (m + 2.5) and 3 h (m − 2.5), so every day's range is 5 K and
// the amplitude 2.5; the wind blows at 3.25 m/s; the sun gives 120·m W/m²
// at 12 and 13 h only (at most 1440 W/m², as weather can), so the mean
// over all hours is 10·m. Hour 1 of January 1st
// is the first line of the climate file: "0;1;3,25".
std::string plainYear()
{
    return epwText(epwHours(1, 1, 365, false, [](EpwHour& h) {
        h.AirTemperature = h.Month + (h.Hour == 15 ? 2.5L : h.Hour == 3 ? -2.5L : 0);
        h.WindVelocity = 3.25L;
        h.Irradiance = h.Hour == 12 || h.Hour == 13 ? 120 * h.Month : 0;
    }));
}

class EpwImportTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        writeBytes(work_->file("station.epw"), plainYear());
        form_ = makeForm();
        answerer_.FileAnswer = QString::fromStdString(work_->file("station.epw"));
    }
    void TearDown() override
    {
        form_.reset();
        WindowTest::TearDown();
    }
    // Ctrl+Z with the focus on the climate page (the message boxes of the
    // import took the window's activation).
    void pressCtrlZ()
    {
        QApplication::setActiveWindow(form_.get());
        auto* button = control<QPushButton>(*form_, "EpwImportButton");
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Z, Qt::ControlModifier);
    }
    void clickImport() { QTest::mouseClick(control<QPushButton>(*form_, "EpwImportButton"), Qt::LeftButton); }
    std::string firstLine(const char* file) const
    {
        const std::string text = readBytes(work_->file(file));
        return text.substr(0, text.find('\n'));
    }

    std::unique_ptr<TMainForm> form_;
};

TEST_F(EpwImportTest, TheButtonAsksForAnEpwFile)
{
    auto* button = control<QPushButton>(*form_, "EpwImportButton");
    EXPECT_EQ(button->text(), q("&Импорт EPW…"));
    answerer_.FileAnswer.clear();  // cancelled
    clickImport();
    ASSERT_EQ(answerer_.Dialogs.size(), 1u);
    EXPECT_EQ(answerer_.Dialogs[0].Filters, QStringList{q("Файлы погоды EnergyPlus (*.epw)")});
    EXPECT_EQ(answerer_.Dialogs[0].Mode, QFileDialog::ExistingFile);
    EXPECT_TRUE(answerer_.Boxes.empty());
}

// The typical year goes into Climate.csv of the working folder, written
// with the locale's decimal comma; a file already there is replaced only
// after the question. The window says where the file went and offers to
// switch the hourly climate on with a step of one hour.
TEST_F(EpwImportTest, TypicalYearWritesClimateCsvAndAsksBeforeReplacing)
{
    CalculationParameters p = form_->parameters();
    p.ClimateImport = false;
    p.TimeStep = "86400";
    form_->setParameters(p);
    answerer_.BoxAnswer = QMessageBox::Yes;
    clickImport();
    ASSERT_EQ(answerer_.Boxes.size(), 2u);  // where to, then the offer: no file to replace yet
    EXPECT_EQ(answerer_.Boxes[0].Text, q("Куда загрузить данные файла «station.epw»?"));
    EXPECT_EQ(firstLine("Climate.csv"), "0;1;3,25");
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(work_->file("extremeclimate.csv"))));
    const QString fullPath = QFileInfo(QString::fromStdString(work_->file("Climate.csv"))).absoluteFilePath();
    EXPECT_EQ(answerer_.Boxes[1].Icon, QMessageBox::Question);
    EXPECT_TRUE(answerer_.Boxes[1].Text.contains(fullPath)) << answerer_.Boxes[1].Text.toStdString();
    EXPECT_EQ(answerer_.Boxes[1].Buttons.join(q(" | ")).toStdString(), "Да | Нет");
    // Да: both settings, in the record and on the calculation page.
    EXPECT_TRUE(form_->parameters().ClimateImport);
    EXPECT_EQ(form_->parameters().TimeStep, "3600");
    EXPECT_TRUE(control<QCheckBox>(*form_, "ClimateImportCheckBox")->isChecked());
    EXPECT_EQ(control<QLineEdit>(*form_, "deltaZedit")->text(), q("3600"));
    EXPECT_TRUE(form_->isWindowModified());

    writeBytes(work_->file("Climate.csv"), "old");
    clickImport();
    ASSERT_EQ(answerer_.Boxes.size(), 5u);
    EXPECT_EQ(answerer_.Boxes[3].Text, q("Файл «Climate.csv» уже есть в рабочей папке. Заменить его?"));
    EXPECT_EQ(firstLine("Climate.csv"), "0;1;3,25");
    // The settings are already so: only where the file went.
    EXPECT_EQ(answerer_.Boxes[4].Icon, QMessageBox::Information);
    EXPECT_TRUE(answerer_.Boxes[4].Text.contains(fullPath)) << answerer_.Boxes[4].Text.toStdString();
}

TEST_F(EpwImportTest, ExtremeYearKeepsAFileTheUserDoesNotReplace)
{
    CalculationParameters p = form_->parameters();
    p.ClimateImport = false;
    p.TimeStep = "86400";
    form_->setParameters(p);
    answerer_.BoxAnswer = QMessageBox::No;  // the extreme year, no to the offer, and no to replacing
    clickImport();
    EXPECT_EQ(firstLine("extremeclimate.csv"), "0;1;3,25");
    ASSERT_EQ(answerer_.Boxes.size(), 2u);
    EXPECT_TRUE(answerer_.Boxes[1].Text.contains(
        QFileInfo(QString::fromStdString(work_->file("extremeclimate.csv"))).absoluteFilePath()));
    // Нет leaves the settings as they were.
    EXPECT_FALSE(form_->parameters().ClimateImport);
    EXPECT_EQ(form_->parameters().TimeStep, "86400");

    writeBytes(work_->file("extremeclimate.csv"), "old");
    clickImport();
    ASSERT_EQ(answerer_.Boxes.size(), 4u);
    EXPECT_EQ(readBytes(work_->file("extremeclimate.csv")), "old");
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(work_->file("Climate.csv"))));
}

// The destinations stand in the order of the question, Отмена after them.
TEST_F(EpwImportTest, TheChoicesEndWithCancel)
{
    answerer_.BoxAnswer = QMessageBox::Cancel;
    clickImport();
    ASSERT_EQ(answerer_.Boxes.size(), 1u);
    EXPECT_EQ(answerer_.Boxes[0].Buttons.join(q(" | ")).toStdString(),
              "Типовой год (Climate.csv) | Экстремальный год (extremeclimate.csv) | Среднемесячные значения | "
              "Отмена");
}

// The monthly table: four rows from the file, the absorption row as it was.
TEST_F(EpwImportTest, MonthlyValuesFillFourRowsOfTheTable)
{
    auto* absorption = control<QTableWidget>(*form_, "PoglGrid");
    absorption->item(0, 4)->setText(q("0,65"));
    answerer_.BoxAnswer = QMessageBox::NoToAll;  // the monthly values
    clickImport();
    const CalculationParameters& p = form_->parameters();
    for (int m = 1; m <= 12; ++m) {
        SCOPED_TRACE(m);
        const std::string month = std::to_string(m);
        EXPECT_EQ(p.AirTemperature[m], month);
        EXPECT_EQ(p.AirTemperatureAmplitude[m], "2,5");
        EXPECT_EQ(p.WindVelocity[m], "3,25");
        EXPECT_EQ(p.Irradiance[m], std::to_string(10 * m));
    }
    EXPECT_EQ(control<QTableWidget>(*form_, "TempGrid")->item(0, 11)->text(), q("12"));
    EXPECT_EQ(control<QTableWidget>(*form_, "AmplGrid")->item(0, 0)->text(), q("2,5"));
    EXPECT_EQ(control<QTableWidget>(*form_, "RadGrid")->item(0, 6)->text(), q("70"));
    EXPECT_EQ(absorption->item(0, 4)->text(), q("0,65"));
    EXPECT_EQ(p.SoilSolarEmissivity[5], "0,65");
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(work_->file("Climate.csv"))));
}

// Values filled into the table are unsaved changes like typed ones.
TEST_F(EpwImportTest, FilledMonthlyValuesMarkTheRecordChanged)
{
    ASSERT_FALSE(form_->isWindowModified());
    answerer_.BoxAnswer = QMessageBox::NoToAll;
    clickImport();
    EXPECT_TRUE(form_->isWindowModified());
}

// A fill can be undone: the four rows get back exactly the texts they
// held, and the record is unchanged again.
TEST_F(EpwImportTest, AFillIsUndoneToTheTextsBefore)
{
    CalculationParameters p = form_->parameters();
    p.AirTemperature[1] = "-12,50";  // texts as typed, not as the fill would write them
    p.WindVelocity[7] = "";
    p.Irradiance[12] = "1E2";
    form_->setParameters(p);
    const CalculationParameters before = form_->parameters();
    auto* undo = control<QPushButton>(*form_, "UndoFillButton");
    EXPECT_EQ(undo->text(), q("Отменить заполнение"));
    EXPECT_FALSE(undo->isEnabled());
    answerer_.BoxAnswer = QMessageBox::NoToAll;
    clickImport();
    ASSERT_EQ(form_->parameters().WindVelocity[7], "3,25");
    ASSERT_TRUE(undo->isEnabled());
    QTest::mouseClick(undo, Qt::LeftButton);
    EXPECT_TRUE(form_->parameters() == before);
    EXPECT_EQ(control<QTableWidget>(*form_, "TempGrid")->item(0, 0)->text(), q("-12,50"));
    EXPECT_TRUE(control<QTableWidget>(*form_, "WindVelGrid")->item(0, 6)->text().isEmpty());
    EXPECT_EQ(control<QTableWidget>(*form_, "RadGrid")->item(0, 11)->text(), q("1E2"));
    EXPECT_FALSE(undo->isEnabled());  // once
}

// Ctrl+Z on the page undoes the fill as the button does; an edit of the
// filled rows after the fill leaves nothing to undo.
TEST_F(EpwImportTest, CtrlZUndoesAFillUntilTheRowsAreEdited)
{
    form_->show();
    QApplication::setActiveWindow(form_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    control<QTabWidget>(*form_, "PageControl")->setCurrentIndex(2);
    const CalculationParameters before = form_->parameters();
    answerer_.BoxAnswer = QMessageBox::NoToAll;
    clickImport();
    ASSERT_FALSE(form_->parameters().AirTemperature == before.AirTemperature);
    pressCtrlZ();
    EXPECT_TRUE(form_->parameters() == before);

    clickImport();
    control<QTableWidget>(*form_, "AmplGrid")->item(0, 2)->setText(q("3"));
    EXPECT_FALSE(control<QPushButton>(*form_, "UndoFillButton")->isEnabled());
    pressCtrlZ();
    EXPECT_EQ(form_->parameters().AirTemperatureAmplitude[3], "3");
    EXPECT_EQ(form_->parameters().AirTemperature[1], "1");  // the fill stays
}

TEST_F(EpwImportTest, CancelChangesNothing)
{
    const CalculationParameters before = form_->parameters();
    answerer_.BoxAnswer = QMessageBox::Cancel;
    clickImport();
    EXPECT_EQ(answerer_.Boxes.size(), 1u);
    EXPECT_TRUE(form_->parameters().AirTemperature == before.AirTemperature);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(work_->file("Climate.csv"))));
}

// A file with a gap is reported, naming line and field, before anything
// is asked or written.
TEST_F(EpwImportTest, AFaultyFileIsReported)
{
    std::string text = plainYear();
    const std::size_t at = text.find("\n1999,1,1,3,");  // line 11: 3 h, at −1.5 °C
    ASSERT_NE(at, std::string::npos);
    text.replace(text.find(",-1.5,", at), 6, ",99.9,");
    writeBytes(work_->file("station.epw"), text);
    answerer_.BoxAnswer = QMessageBox::Yes;
    clickImport();
    ASSERT_EQ(answerer_.Boxes.size(), 1u);
    EXPECT_EQ(answerer_.Boxes[0].Icon, QMessageBox::Critical);
    EXPECT_TRUE(answerer_.Boxes[0].Text.contains(q("строка 11, поле 7"))) << answerer_.Boxes[0].Text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(work_->file("Climate.csv"))));
}

}  // namespace
}  // namespace kellerix::test
