/*
 * Turns a refused input value into a place in the tabbed window and a message that starts with its
 * name. A field of the record is looked up through the pages' locators; a control given directly
 * is named by its accessible name. Both ways find the tab page as well, which pointAt later brings
 * up.
 */
#include "window/input_problem_place.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>

#include <stdexcept>

#include "plots/qt_text.h"

using namespace kellerix;

namespace {

// The page of `tabs` that holds `control`; the current page for none.
QWidget* pageOf(const QTabWidget* tabs, const QWidget* control)
{
    for (int i = 0; i < tabs->count(); ++i)
        if (control && tabs->widget(i)->isAncestorOf(control)) return tabs->widget(i);
    return tabs->currentWidget();
}

QString tabName(const QTabWidget* tabs, QWidget* page)
{
    // The "&" marks the tab's shortcut key and would look odd in a message.
    return tabs->tabText(tabs->indexOf(page)).remove(QLatin1Char('&'));
}

}  // namespace

InputProblemPlace::InputProblemPlace(const Pages& pages, const InputField& field) : Tabs(pages.Tabs)
{
    std::optional<FieldPlace> place;
    // The first page that knows the field wins, and the rest are not asked.
    for (const FieldLocator* locator : pages.Locators)
        if ((place = locator->locate(field))) break;
    if (!place) throw std::logic_error("a field of the input that no page of the window holds");
    Control = place->Control;
    Row = place->Row;
    Column = place->Column;
    Page = pageOf(Tabs, Control);
    Name = QCoreApplication::translate("InputProblemPlace", "Вкладка «%1», %2").arg(tabName(Tabs, Page), place->Where);
}

// `control` must not be null. Row and Column stay -1, so pointAt selects no cell.
InputProblemPlace::InputProblemPlace(const Pages& pages, QWidget* control) : Tabs(pages.Tabs), Control(control)
{
    Page = pageOf(Tabs, control);
    Name = QCoreApplication::translate("InputProblemPlace", "Вкладка «%1», поле «%2»")
               .arg(tabName(Tabs, Page), control->accessibleName());
}

InputProblemPlace InputProblemPlace::of(const Pages& pages, const InputRefused& refusal)
{
    return refusal.Control ? InputProblemPlace(pages, refusal.Control)
                           : InputProblemPlace(pages, refusal.Problem.Field);
}

QString InputProblemPlace::message(const std::string& why) const
{
    QString reason = qtext(why);
    // An empty reason has no first character to change.
    if (!reason.isEmpty()) reason[0] = reason[0].toUpper();
    return Name + QStringLiteral(":\n") + reason;
}

QString InputProblemPlace::message(const Pages& pages, const InputProblem& problem)
{
    return InputProblemPlace(pages, problem.Field).message(problem.Reason);
}

void InputProblemPlace::pointAt() const
{
    // The page comes up first, so that the control is visible when it gets the focus.
    Tabs->setCurrentWidget(Page);
    if (auto* table = qobject_cast<QTableWidget*>(Control); table && Row >= 0 && Row < table->rowCount())
        table->setCurrentCell(Row, Column);
    Control->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(Control)) edit->selectAll();
}
