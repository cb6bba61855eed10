#include "studies/convergence_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "model/number_text.h"
#include "simulation/grid_convergence.h"
#include "result_window/table_copy.h"

using namespace kellerix;

namespace {

QString number(const std::optional<double>& value, int decimals, char sep)
{
    return value ? QString::fromStdString(formatGeneral(roundTo(*value, -decimals), sep)) : QStringLiteral("—");
}

}  // namespace

ConvergenceDialog::ConvergenceDialog(const GridConvergenceStudy& study, char sep, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ConvergenceDialog"));
    setWindowTitle(tr("Погрешность сетки"));
    auto* layout = new QVBoxLayout(this);

    const QString ratio = QString::fromStdString(formatGeneral(roundTo(study.Ratio, -4), sep));
    QString grids = tr("Пиковые теплопотери на трех сетках; шаг каждой следующей больше в %1 раза.").arg(ratio);
    const char* gridNames[3] = {QT_TR_NOOP("Сетка 1 (заданная)"), QT_TR_NOOP("Сетка 2"), QT_TR_NOOP("Сетка 3")};
    for (std::size_t g = 0; g < 3; ++g)
        grids += QStringLiteral("\n%1: %2").arg(tr(gridNames[g]), QString::fromStdString(study.Grids[g]));
    grids += QLatin1Char('\n') + tr("GCI — индекс сходимости сетки (по Роучу, коэффициент запаса 1,25): оценка "
                                    "относительной погрешности значения на заданной сетке.");
    auto* about = new QLabel(grids);
    about->setObjectName(QStringLiteral("ConvergenceGrids"));
    about->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    layout->addWidget(about);

    const QStringList headers = {tr("Величина"),          tr("Сетка 1, Вт"),       tr("Сетка 2, Вт"),
                                 tr("Сетка 3, Вт"),       tr("Сходимость"),        tr("Порядок p"),
                                 tr("Экстраполяция, Вт"), QStringLiteral("GCI, %")};
    Table = new QTableWidget(static_cast<int>(study.Quantities.size()), static_cast<int>(headers.size()));
    Table->setObjectName(QStringLiteral("ConvergenceTable"));
    Table->setAccessibleName(tr("Погрешность сетки"));
    Table->setHorizontalHeaderLabels(headers);
    Table->verticalHeader()->hide();
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Ctrl+A, Ctrl+C: the whole table under its titles, for a spreadsheet.
    kellerix::ui::enableBlockCopy(Table);
    for (int row = 0; row < Table->rowCount(); ++row) {
        const ConvergenceQuantity& q = study.Quantities[static_cast<std::size_t>(row)];
        const RichardsonEstimate& e = q.Estimate;
        const QString cells[8] = {
            QString::fromStdString(q.ShownName),
            number(q.Values[0], 2, sep),
            number(q.Values[1], 2, sep),
            number(q.Values[2], 2, sep),
            QString::fromStdString(convergenceKindText(e.Kind)),
            number(e.Order, 2, sep),
            number(e.Extrapolated, 2, sep),
            number(e.Gci ? std::optional<double>(100 * *e.Gci) : std::nullopt, 2, sep),
        };
        for (int c = 0; c < 8; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c != 0 && c != 4) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Table->setItem(row, c, item);
        }
    }
    Table->resizeColumnsToContents();
    Table->resizeRowsToContents();
    int width = 2 * Table->frameWidth();
    for (int c = 0; c < Table->columnCount(); ++c) width += Table->columnWidth(c);
    int height = 2 * Table->frameWidth() + Table->horizontalHeader()->sizeHint().height();
    for (int r = 0; r < Table->rowCount(); ++r) height += Table->rowHeight(r);
    Table->setMinimumSize(width, std::min(height, 400));
    Table->setMaximumHeight(height);
    layout->addWidget(Table);

    if (!study.Warnings.empty()) {
        QString warnings;
        for (const std::string& w : study.Warnings)
            warnings += (warnings.isEmpty() ? "" : "\n") + QString::fromStdString(w);
        auto* note = new QLabel(warnings);
        note->setObjectName(QStringLiteral("ConvergenceWarnings"));
        note->setWordWrap(true);
        layout->addWidget(note);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    buttons->button(QDialogButtonBox::Close)->setText(tr("Закрыть"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}
