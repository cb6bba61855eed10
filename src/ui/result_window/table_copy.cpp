#include "result_window/table_copy.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QKeySequence>
#include <QTableView>

#include <algorithm>
#include <vector>

namespace kellerix::ui {

namespace {

// Selected cells in the view's row and column order.
QModelIndexList selectedCells(const QAbstractItemView* view)
{
    const QItemSelectionModel* selection = view->selectionModel();
    return selection ? selection->selectedIndexes() : QModelIndexList();
}

// Whether the view shows the titles of its columns.
bool showsHeaderRow(const QAbstractItemView* view)
{
    const auto* table = qobject_cast<const QTableView*>(view);
    return table && !table->horizontalHeader()->isHidden();
}

void copySelectedBlock(const QAbstractItemView* view)
{
    const QString text = tabSeparatedBlock(selectedCells(view), showsHeaderRow(view));
    if (!text.isEmpty()) QGuiApplication::clipboard()->setText(text);
}

// The item views copy only the current cell on the copy keys; this takes
// the key press first and copies the whole block.
class BlockCopyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* view = qobject_cast<QAbstractItemView*>(watched);
        if (view && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) &&
            static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
            if (event->type() == QEvent::KeyPress) copySelectedBlock(view);
            event->accept();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

namespace {

QString cellText(QString text)
{
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

}  // namespace

QString tabSeparatedBlock(const QModelIndexList& cells, bool headerRow)
{
    if (cells.isEmpty()) return {};
    int top = cells.front().row(), bottom = top, left = cells.front().column(), right = left;
    for (const QModelIndex& cell : cells) {
        top = std::min(top, cell.row());
        bottom = std::max(bottom, cell.row());
        left = std::min(left, cell.column());
        right = std::max(right, cell.column());
    }
    const int columns = right - left + 1;
    std::vector<QString> block(static_cast<std::size_t>((bottom - top + 1) * columns));
    for (const QModelIndex& cell : cells)
        block[static_cast<std::size_t>((cell.row() - top) * columns + cell.column() - left)] =
            cellText(cell.data(Qt::DisplayRole).toString());
    QString out;
    if (headerRow) {
        const QAbstractItemModel* model = cells.front().model();
        for (int c = left; c <= right; ++c) {
            out += cellText(model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
            out += c == right ? QLatin1Char('\n') : QLatin1Char('\t');
        }
    }
    for (std::size_t i = 0; i < block.size(); ++i) {
        out += block[i];
        out += (i + 1) % static_cast<std::size_t>(columns) == 0 ? QLatin1Char('\n') : QLatin1Char('\t');
    }
    return out;
}

void enableBlockCopy(QAbstractItemView* view)
{
    view->installEventFilter(new BlockCopyFilter(view));
    auto* copy = new QAction(QCoreApplication::translate("TableCopy", "Копировать"), view);
    copy->setObjectName(view->objectName() + QStringLiteral("CopyAction"));
    // The filter handles the keys; the menu only shows them.
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetShortcut);
    QObject::connect(copy, &QAction::triggered, view, [view] { copySelectedBlock(view); });
    view->addAction(copy);
    view->setContextMenuPolicy(Qt::ActionsContextMenu);
}

}  // namespace kellerix::ui
