/*
 * Makes and wires the parts that input pages are built from: labelled inputs, number fields,
 * hints, links to the parameter record and file dialogs. Number fields rest on one validator with
 * a whole-number and a real-number mode; its verdict also decides when a field is marked red.
 * Record links run both ways: connectBindings carries typed text into the document, showBindings
 * carries the record into the fields, and a flag held by the caller keeps the second from setting
 * off the first. Long hints pass through wrappedToolTip, whether they belong to a widget or to a
 * table cell.
 */
#include "window/form_setup.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>
#include <QTableWidget>
#include <QTextDocument>
#include <QToolButton>
#include <QToolTip>
#include <QValidator>

#include "plots/qt_text.h"

namespace kellerix::ui {

// A separator that is not one ASCII character, such as the Arabic "٫", does not fit the char used
// here, and the point stands in for it.
char decimalSeparator()
{
    const QString point = QLocale().decimalPoint();
    if (point.size() == 1 && point.at(0).unicode() < 0x80) return static_cast<char>(point.at(0).unicode());
    return '.';
}

std::string text(const QLineEdit* edit) { return edit->text().toStdString(); }

QString spokenName(QString label)
{
    // Trimmed first, so that a blank after the colon does not hide it: "Шаг: " becomes "Шаг".
    label = label.trimmed();
    if (label.endsWith(QLatin1Char(':'))) label.chop(1);
    return label;
}

// `buddy` must not be null. The name set here is also the one InputProblemPlace quotes when a
// message points at the control.
QLabel* labelFor(const QString& caption, QWidget* buddy)
{
    auto* label = new QLabel(caption);
    label->setBuddy(buddy);
    buddy->setAccessibleName(spokenName(caption));
    return label;
}

QIcon themedIcon(const char* themeName, const char* fallback)
{
    return QIcon::fromTheme(QLatin1String(themeName), QIcon(QString::fromLatin1(fallback)));
}

QToolButton* pictureButton(const char* name, const QIcon& icon, const QString& hint)
{
    auto* button = new QToolButton;
    button->setObjectName(QLatin1String(name));
    button->setIcon(icon);
    button->setIconSize(QSize(24, 24));
    button->setFixedSize(33, 33);
    button->setToolTip(hint);
    // The button has no text, so without this assistive technology would have nothing to read out.
    button->setAccessibleName(hint);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

QTableWidget* newTable(const char* name, int rows, int columns)
{
    auto* table = new QTableWidget(rows, columns);
    table->setObjectName(QLatin1String(name));
    return table;
}

namespace {

bool isSeparator(QChar c) { return c == QLatin1Char('.') || c == QLatin1Char(','); }

// What a number field takes as it is typed. Real numbers: digits, a minus
// sign and the decimal separator, where a point and a comma both stand for
// the separator and are written as the locale's own one. Whole numbers:
// digits; a separator is kept in the text but makes it unacceptable, so
// that «7,5» stays as typed and is marked (it never becomes 75).
class NumberValidator : public QValidator {
public:
    NumberValidator(QObject* parent, bool wholeNumbers, char decimalSeparator)
        : QValidator(parent), WholeNumbers(wholeNumbers), Separator(QLatin1Char(decimalSeparator))
    {
    }
    // Rewrites `input` in place, so the field shows the converted separator: with a comma as
    // Separator "1.5" turns into "1,5". Invalid refuses the keystroke, while Intermediate lets
    // "7,5" stand in a whole-number field but leaves it unacceptable. Only the characters are
    // judged, and an empty text is Acceptable.
    State validate(QString& input, int&) const override
    {
        bool separator = false;
        for (QChar& c : input) {
            // isDigit is also true for the digits of other scripts; the limit keeps to 0–9.
            if (c.isDigit() && c.unicode() < 0x80) continue;
            if (isSeparator(c)) {
                separator = true;
                if (!WholeNumbers) c = Separator;
                continue;
            }
            if (c == QLatin1Char('-') && !WholeNumbers) continue;
            return Invalid;
        }
        return WholeNumbers && separator ? Intermediate : Acceptable;
    }

private:
    bool WholeNumbers;
    QChar Separator;
};

// A whole-number field holding a separator: its text red, and a word why
// (as a hint at the field and for assistive technology).
void markRefusedSeparator(QLineEdit* field)
{
    const bool refused = !field->hasAcceptableInput();
    // The property remembers the last verdict, so palette and hint change only when it changes,
    // not on each keystroke. On a new field it is unset and reads as false, that is, not marked.
    if (refused == field->property("kellerixRefused").toBool()) return;
    field->setProperty("kellerixRefused", refused);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Text, refused ? QColor(Qt::red) : QApplication::palette(field).color(QPalette::Text));
    field->setPalette(palette);
    const QString why = QCoreApplication::translate("NumberField", "Здесь только целое число: без дробной части.");
    field->setAccessibleDescription(refused ? why : QString());
    // Only the field being typed in pops up the hint; one filled by the program just turns red.
    if (refused && field->hasFocus()) QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), why, field);
}

}  // namespace

// The validator belongs to `parent` and reads the locale's separator once, when it is made.
QValidator* digitsValidator(QObject* parent) { return new NumberValidator(parent, true, decimalSeparator()); }

QValidator* realsValidator(QObject* parent) { return realsValidator(parent, decimalSeparator()); }

QValidator* realsValidator(QObject* parent, char decimalSeparator)
{
    return new NumberValidator(parent, false, decimalSeparator);
}

QLineEdit* numberEdit(const char* name, QValidator* validator, int width)
{
    auto* field = new QLineEdit;
    field->setObjectName(QLatin1String(name));
    // The field does not take ownership: the validator has to live as long as the field, through
    // the parent it was made with.
    field->setValidator(validator);
    field->setFixedWidth(width);
    QObject::connect(field, &QLineEdit::textChanged, field, [field] { markRefusedSeparator(field); });
    return field;
}

int numberFieldWidth(const QWidget* widget)
{
    return widget->fontMetrics().horizontalAdvance(QStringLiteral("-00000,000")) + 16;
}

NumberCellDelegate::NumberCellDelegate(QObject* parent, int firstNumberColumn)
    : FullTextDelegate(parent), FirstNumberColumn(firstNumberColumn)
{
}

QWidget* NumberCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    // The editor may be of another kind, depending on the cell's data, so only a line edit gets
    // the validator. The editor owns it, and both go when editing ends.
    if (auto* line = qobject_cast<QLineEdit*>(editor); line && index.column() >= FirstNumberColumn)
        line->setValidator(realsValidator(line));
    return editor;
}

bool FullTextDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                 const QModelIndex& index)
{
    // A hint that the cell has of its own goes first; the base class shows it.
    if (event && event->type() == QEvent::ToolTip && index.isValid() && !index.data(Qt::ToolTipRole).isValid()) {
        const QString shown = index.data(Qt::DisplayRole).toString();
        // The text's room: the cell less the margins a view draws it with.
        if (!shown.isEmpty() && option.fontMetrics.horizontalAdvance(shown) > option.rect.width() - 8) {
            QToolTip::showText(event->globalPos(), wrappedToolTip(shown), view->viewport(), option.rect);
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

// Qt breaks only rich text into lines, so a plain text of 61 characters or more becomes a
// paragraph. Escaping keeps "<" and "&" as typed, and pre-wrap keeps the line breaks. The result
// is rich text itself, so passing it through again changes nothing.
QString wrappedToolTip(const QString& text)
{
    constexpr int LongHint = 60;
    if (text.size() <= LongHint || Qt::mightBeRichText(text)) return text;
    return QStringLiteral("<p style='white-space:pre-wrap'>%1</p>").arg(text.toHtmlEscaped());
}

namespace {

class ToolTipWrapper : public QObject {
public:
    using QObject::QObject;
    // Sees the events of the whole application and takes over only a widget's long plain hint. A
    // widget without a hint gets its event as usual, which lets FullTextDelegate::helpEvent answer
    // for table cells.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip || !watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        const QString tip = widget->toolTip();
        const QString wrapped = wrappedToolTip(tip);
        if (wrapped == tip) return false;  // Qt shows it as it is
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), wrapped, widget, QRect(),
                           widget->toolTipDuration());
        return true;
    }
};

}  // namespace

// Needs the application object to exist already.
void wrapLongToolTips(QObject* owner) { qApp->installEventFilter(new ToolTipWrapper(owner)); }

void connectBindings(QObject* context, const std::vector<TextBinding>& bindings, ParameterDocument& document,
                     const bool& filling)
{
    for (const TextBinding& b : bindings) {
        // The binding is copied, but `document` and `filling` are held by reference and read at
        // each change: both must outlive the connection, which ends with `context` or the field.
        QObject::connect(b.Edit, &QLineEdit::textChanged, context, [b, &document, &filling](const QString& t) {
            if (filling) return;
            document.edit([&](CalculationParameters& p) { p.*(b.Field) = t.toStdString(); });
        });
    }
}

void showBindings(const std::vector<TextBinding>& bindings, const CalculationParameters& record)
{
    for (const TextBinding& b : bindings) {
        const QString shown = qtext(record.*(b.Field));
        // setText emits textChanged, so on fields joined by connectBindings the caller raises
        // `filling` around this call, for instance with FlagScope; otherwise the shown text would
        // go back into the document as an edit.
        if (b.Edit->text() != shown) b.Edit->setText(shown);
    }
}

QString askFile(QWidget* parent, const FileQuestion& question)
{
    QFileDialog dialog(parent, question.Title);
    dialog.setObjectName(question.ObjectName);
    dialog.setNameFilter(question.NameFilter);
    if (!question.DefaultSuffix.isEmpty()) dialog.setDefaultSuffix(question.DefaultSuffix);
    dialog.setDirectory(question.Directory);
    if (question.Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    // exec waits until the dialog is closed. Callers test the returned path for being empty.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

}  // namespace kellerix::ui
