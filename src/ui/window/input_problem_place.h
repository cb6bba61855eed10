// Where a problem of the input sits in the main window: its page, its
// control and, in a table, its cell; a name for it in the interface's
// language that a message starts with; and the focus put on it. Each page
// finds its own fields (FieldLocator); the place adds the tab.
#pragma once

#include <QString>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/error.h"
#include "simulation/input_check.h"

class QTabWidget;
class QWidget;

// A field of the input on a page: its control, its cell in a table, and
// the words that name it after the tab ("поле «…»", "таблица «…», месяц
// I").
struct FieldPlace {
    QWidget* Control = nullptr;
    int Row = -1, Column = -1;
    QString Where;
};

// A page that holds fields of the input finds them.
class FieldLocator {
public:
    virtual ~FieldLocator() = default;
    // The place of `field` on this page; nothing when the page does not
    // hold it.
    virtual std::optional<FieldPlace> locate(const kellerix::InputField& field) const = 0;
};

// A command stopped at a value of the input; the window's message names
// where the value is.
class InputRefused : public kellerix::Error {
public:
    explicit InputRefused(kellerix::InputProblem problem) : kellerix::Error(problem.Reason), Problem(std::move(problem))
    {
    }
    // A field of the window that holds no text of the record (the layer
    // editor's fields): the control itself, and why (a sentence that does
    // not name the field).
    InputRefused(QWidget* control, const std::string& reason) : kellerix::Error(reason), Control(control)
    {
        Problem.Reason = reason;
    }
    kellerix::InputProblem Problem;
    QWidget* Control = nullptr;  // null: the field of Problem
};

class InputProblemPlace {
public:
    // The tabs of the window and its pages that find fields, asked in
    // this order.
    struct Pages {
        QTabWidget* Tabs;
        std::vector<const FieldLocator*> Locators;
    };
    InputProblemPlace(const Pages& pages, const kellerix::InputField& field);
    // A control on one of the pages, named by its accessible name.
    InputProblemPlace(const Pages& pages, QWidget* control);
    // Where the refusal points.
    static InputProblemPlace of(const Pages& pages, const InputRefused& refusal);

    // "Вкладка «Расчет», поле «…»" and the like.
    QString name() const { return Name; }
    // The message of `problem`: where, then why.
    static QString message(const Pages& pages, const kellerix::InputProblem& problem);
    // The message of a problem at this place: where, then `reason`.
    QString message(const std::string& reason) const;
    // Shows the page, selects the cell and puts the focus on the control.
    void pointAt() const;

private:
    QTabWidget* Tabs = nullptr;
    QWidget* Page = nullptr;
    QWidget* Control = nullptr;
    int Row = -1, Column = -1;
    QString Name;
};
