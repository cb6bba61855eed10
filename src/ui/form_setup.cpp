#include "form_setup.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QTextDocument>
#include <QToolButton>
#include <QToolTip>

#include "plots/qt_text.h"

namespace kellerix::ui {

char decimalSeparator()
{
    const QString point = QLocale().decimalPoint();
    if (point.size() == 1 && point.at(0).unicode() < 0x80) return static_cast<char>(point.at(0).unicode());
    return '.';
}

std::string text(const QLineEdit* edit) { return edit->text().toStdString(); }

QString spokenName(QString label)
{
    label = label.trimmed();
    if (label.endsWith(QLatin1Char(':'))) label.chop(1);
    return label;
}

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

QValidator* digitsValidator(QObject* parent)
{
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), parent);
}

QValidator* realsValidator(QObject* parent) { return realsValidator(parent, decimalSeparator()); }

QValidator* realsValidator(QObject* parent, char decimalSeparator)
{
    const QString sep = QString(QLatin1Char(decimalSeparator));
    return new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9\\-%1]*").arg(QRegularExpression::escape(sep))), parent);
}

QLineEdit* numberEdit(const char* name, QValidator* validator, int width)
{
    auto* field = new QLineEdit;
    field->setObjectName(QLatin1String(name));
    field->setValidator(validator);
    field->setFixedWidth(width);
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
    if (auto* line = qobject_cast<QLineEdit*>(editor); line && index.column() >= FirstNumberColumn)
        line->setValidator(realsValidator(line));
    return editor;
}

bool FullTextDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                 const QModelIndex& index)
{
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

void wrapLongToolTips(QObject* owner) { qApp->installEventFilter(new ToolTipWrapper(owner)); }

void connectBindings(QObject* context, const std::vector<TextBinding>& bindings, PageHost& host, const bool& filling)
{
    for (const TextBinding& b : bindings) {
        QObject::connect(b.Edit, &QLineEdit::textChanged, context, [b, &host, &filling](const QString& t) {
            if (filling) return;
            host.parameters().*(b.Field) = t.toStdString();
            host.parametersEdited();
        });
    }
}

void showBindings(const std::vector<TextBinding>& bindings, const CalculationParameters& record)
{
    for (const TextBinding& b : bindings) b.Edit->setText(qtext(record.*(b.Field)));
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
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

}  // namespace kellerix::ui
