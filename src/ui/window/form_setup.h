// Set-up helpers shared by the pages of the main window: labels that name
// their inputs for assistive technology, the two kinds of number edit,
// picture buttons, tables, text bindings to the parameter record and the
// file dialogs.
#pragma once

#include <QIcon>
#include <QString>
#include <QStyledItemDelegate>

#include <functional>
#include <string>
#include <vector>

#include "model/calculation_parameters.h"
#include "window/parameter_document.h"

class QAbstractItemView;
class QHelpEvent;
class QLabel;
class QLineEdit;
class QObject;
class QTableWidget;
class QToolButton;
class QValidator;
class QWidget;

namespace kellerix::ui {

// The decimal separator of the user's locale settings.
char decimalSeparator();

// Sets a flag for the life of the object and restores its value after.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : flag_(flag), saved_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = saved_; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
    bool saved_;
};

// The edit's text as the record holds it.
std::string text(const QLineEdit* edit);

// The label's text as a name for assistive technology: without the colon.
QString spokenName(QString label);
// A label for `buddy`; the buddy takes the label's text as its name.
QLabel* labelFor(const QString& caption, QWidget* buddy);

QIcon themedIcon(const char* themeName, const char* fallback);
// A 33 × 33 button with a picture; its hint is also its name.
QToolButton* pictureButton(const char* name, const QIcon& icon, const QString& hint);
QTableWidget* newTable(const char* name, int rows, int columns);

// The two kinds of number a field takes: digits only (counts, periods, the
// time step), and real numbers with the separator of the user's locale and
// a minus sign. Every number field of the window uses one of these two.
// In a real number a typed point or comma is the decimal separator (the
// one the locale does not use is converted, never dropped); a whole-number
// field keeps a typed separator but refuses it: the text is not acceptable
// and a field made by numberEdit shows it in red with the reason.
QValidator* digitsValidator(QObject* parent);
QValidator* realsValidator(QObject* parent);
// Real numbers with the separator given.
QValidator* realsValidator(QObject* parent, char decimalSeparator);
// A new number field with its object name, validator and width.
QLineEdit* numberEdit(const char* name, QValidator* validator, int width);
// Wide enough for "-00000,000" in the font of `widget`.
int numberFieldWidth(const QWidget* widget);

// Cell editors that take what the number fields take (and cut-off texts
// shown whole as hints): from
// `firstNumberColumn` on, the cells of a table take real numbers only
// (letters are refused as they are typed); the columns before it, texts.
// Cells of a table: one whose text is cut off shows the whole text as its
// hint.
class FullTextDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
};

class NumberCellDelegate : public FullTextDelegate {
public:
    explicit NumberCellDelegate(QObject* parent, int firstNumberColumn = 0);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int FirstNumberColumn;
};

// A hint as the window shows it: a long one (more than about sixty
// characters) as rich text that wraps into lines; a short one as it is.
QString wrappedToolTip(const QString& text);
// From now on every long plain hint of a widget of the program is shown
// wrapped (one filter on the application, living as long as `owner`).
void wrapLongToolTips(QObject* owner);

// A text field and the record's text it edits.
struct TextBinding {
    QLineEdit* Edit;
    std::string kellerix::CalculationParameters::*Field;
};
// Every change of a bound field's text goes into the document's record,
// except while `filling` (the fields are being filled from the record).
void connectBindings(QObject* context, const std::vector<TextBinding>& bindings, ParameterDocument& document,
                     const bool& filling);
// Shows the record's texts in the fields; a field that already shows its
// text is left alone (its cursor and selection stay).
void showBindings(const std::vector<TextBinding>& bindings, const kellerix::CalculationParameters& record);

// A file dialog of the program: Qt's own dialog with the object name,
// name filter and default suffix given; an empty answer when cancelled.
struct FileQuestion {
    QString Title;
    QString ObjectName;
    QString NameFilter;
    QString DefaultSuffix;  // empty: none
    bool Save = false;      // a file to write (asks before overwriting) or an existing one to read
    QString Directory;
};
QString askFile(QWidget* parent, const FileQuestion& question);

}  // namespace kellerix::ui
