#include "input_problem_place.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>

#include "calculation_page.h"
#include "climate_page.h"
#include "enclosure_page.h"
#include "levels_soil_page.h"
#include "plots/qt_text.h"

using namespace kellerix;

namespace {

const char* const MonthNumerals[12] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};

QString cellText(const QTableWidget* table, int row, int column)
{
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text() : QString();
}

QString headerText(const QTableWidget* table, int column)
{
    const QTableWidgetItem* item = table->horizontalHeaderItem(column);
    return item ? item->text() : QString();
}

}  // namespace

InputProblemPlace::InputProblemPlace(const Pages& pages, const InputField& field) : Tabs(pages.Tabs)
{
    QString where;
    switch (field.What) {
    case InputField::Kind::Text:
        if (QLineEdit* edit = pages.Calculation->fieldFor(field.Text)) {
            Page = pages.Calculation;
            Control = edit;
        } else if (QLineEdit* edit = pages.Enclosure->fieldFor(field.Text)) {
            Page = pages.Enclosure;
            Control = edit;
        } else {
            Page = pages.LevelsSoil;
            Control = pages.LevelsSoil->levelCountEdit();
        }
        where = QCoreApplication::translate("InputProblemPlace", "поле «%1»").arg(Control->accessibleName());
        break;
    case InputField::Kind::LevelCell: {
        QTableWidget* table = pages.LevelsSoil->levelTable();
        Page = pages.LevelsSoil;
        Control = table;
        Row = field.Row;
        Column = field.Column;
        const QString levelName = cellText(table, Row, 0);
        where = levelName.isEmpty()
                    ? QCoreApplication::translate("InputProblemPlace", "таблица уровней, уровень %1, столбец «%2»")
                          .arg(Row + 1)
                          .arg(headerText(table, Column))
                    : QCoreApplication::translate("InputProblemPlace", "таблица уровней, уровень %1 «%2», столбец «%3»")
                          .arg(Row + 1)
                          .arg(levelName, headerText(table, Column));
        break;
    }
    case InputField::Kind::SoilValue: {
        QTableWidget* table = pages.LevelsSoil->soilTable();
        Page = pages.LevelsSoil;
        Control = table;
        Row = field.Row;
        Column = 1;
        where = QCoreApplication::translate("InputProblemPlace", "таблица «%1», строка «%2»")
                    .arg(table->accessibleName(), cellText(table, Row, 0));
        break;
    }
    case InputField::Kind::ClimateCell: {
        QTableWidget* table = pages.Climate->tableFor(field.Series);
        Page = pages.Climate;
        Control = table;
        Row = 0;
        Column = field.Column - 1;
        where = QCoreApplication::translate("InputProblemPlace", "таблица «%1», месяц %2")
                    .arg(table->accessibleName(), QLatin1String(MonthNumerals[field.Column - 1]));
        break;
    }
    case InputField::Kind::Layer:
    case InputField::Kind::LayerCount:
        Page = pages.Enclosure;
        Control = pages.Enclosure->layerList();
        where = field.What == InputField::Kind::Layer
                    ? QCoreApplication::translate("InputProblemPlace", "ограждение «%1», слой %2")
                          .arg(QCoreApplication::translate("EnclosurePage", borderName(field.Row)))
                          .arg(field.Column + 1)
                    : QCoreApplication::translate("InputProblemPlace", "ограждение «%1»").arg(QCoreApplication::translate("EnclosurePage", borderName(field.Row)));
        break;
    case InputField::Kind::ClimateFile:
        Page = pages.Calculation;
        Control = pages.Calculation->climateImportCheckBox();
        where = QCoreApplication::translate("InputProblemPlace", "переключатель «%1»")
                    .arg(static_cast<QCheckBox*>(Control)->text());
        break;
    }
    Name = QCoreApplication::translate("InputProblemPlace", "Вкладка «%1», %2")
               .arg(Tabs->tabText(Tabs->indexOf(Page)).remove(QLatin1Char('&')), where);
}

InputProblemPlace::InputProblemPlace(const Pages& pages, QWidget* control) : Tabs(pages.Tabs), Control(control)
{
    for (int i = 0; i < Tabs->count() && !Page; ++i)
        if (Tabs->widget(i)->isAncestorOf(control)) Page = Tabs->widget(i);
    if (!Page) Page = Tabs->currentWidget();
    Name = QCoreApplication::translate("InputProblemPlace", "Вкладка «%1», поле «%2»")
               .arg(Tabs->tabText(Tabs->indexOf(Page)).remove(QLatin1Char('&')), control->accessibleName());
}

InputProblemPlace InputProblemPlace::of(const Pages& pages, const InputRefused& refusal)
{
    return refusal.Control ? InputProblemPlace(pages, refusal.Control)
                           : InputProblemPlace(pages, refusal.Problem.Field);
}

QString InputProblemPlace::message(const std::string& why) const
{
    QString reason = qtext(why);
    if (!reason.isEmpty()) reason[0] = reason[0].toUpper();
    return Name + QStringLiteral(":\n") + reason;
}

QString InputProblemPlace::message(const Pages& pages, const InputProblem& problem)
{
    return InputProblemPlace(pages, problem.Field).message(problem.Reason);
}

void InputProblemPlace::pointAt() const
{
    Tabs->setCurrentWidget(Page);
    if (auto* table = qobject_cast<QTableWidget*>(Control); table && Row >= 0 && Row < table->rowCount())
        table->setCurrentCell(Row, Column);
    Control->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(Control)) edit->selectAll();
}
