/*
 * Shows a ready comparison table in a grid of one row per table row, with the notes as text below
 * it. The constructor fixes the columns and their captions; showTable then fills rows and notes,
 * and clearTable removes them while the headers stay. The column order is agreed between the
 * captions and the value list in showTable, with the reasons for empty cells in one further column
 * at the end.
 */
#include "result_window/norms_table.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "model/number_text.h"
#include "plots/qt_text.h"

using kellerix::qtext;

namespace {

constexpr int WattDecimals = 1;
constexpr int RatioDecimals = 3;
const QString Missing = QStringLiteral("—");

// The table's title and column captions as the results name them (the
// report writes them as they stand), listed for the catalogue: the window
// shows them in the interface's language.
[[maybe_unused]] const char* const ShownTexts[] = {
    QT_TRANSLATE_NOOP("TNormsTable", "Сравнение с нормативными методиками"),
    QT_TRANSLATE_NOOP("TNormsTable", "Уровень"),
    QT_TRANSLATE_NOOP("TNormsTable", "Расчет: пик, Вт"),
    QT_TRANSLATE_NOOP("TNormsTable", "Расчет: среднее за холодный месяц, Вт"),
    QT_TRANSLATE_NOOP("TNormsTable", "ISO 13370: холодный месяц, Вт"),
    QT_TRANSLATE_NOOP("TNormsTable", "Зонный метод, Вт"),
    QT_TRANSLATE_NOOP("TNormsTable", "Пик / ISO 13370"),
    QT_TRANSLATE_NOOP("TNormsTable", "Холодный месяц / ISO 13370"),
    QT_TRANSLATE_NOOP("TNormsTable", "Пик / зонный метод"),
};

// The item has no owner until setItem hands it to the table, so every result has to be placed in a
// cell.
QTableWidgetItem* readOnly(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

}  // namespace

TNormsTable::TNormsTable(QWidget* parent) : QWidget(parent), Table(new QTableWidget(this)), Notes(new QLabel(this))
{
    setObjectName(QStringLiteral("NormsTable"));
    auto* title = new QLabel(tr(kellerix::NormsTableTitle), this);
    title->setObjectName(QStringLiteral("NormsTitle"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setWordWrap(true);
    Table->setObjectName(QStringLiteral("NormsGrid"));
    Table->setAccessibleName(tr(kellerix::NormsTableTitle));
    title->setBuddy(Table);
    QStringList captions;
    // Looked up at run time in the TNormsTable context, where the texts listed above are
    // registered. A caption without a translation is shown as it stands.
    for (const std::string& c : kellerix::normsColumnCaptions()) captions << tr(c.c_str());
    // Follows the eight captions of the results, so it has index 8, the column where showTable
    // puts the reasons.
    captions << tr("Причина пустых ячеек");
    Table->setColumnCount(static_cast<int>(captions.size()));
    Table->setHorizontalHeaderLabels(captions);
    Table->verticalHeader()->hide();
    Table->horizontalHeader()->setStretchLastSection(true);
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Notes->setObjectName(QStringLiteral("NormsNotes"));
    Notes->setWordWrap(true);
    Notes->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(title);
    layout->addWidget(Table, 1);
    layout->addWidget(Notes);
}

void TNormsTable::showTable(const kellerix::NormsTable& table, char decimalSeparator)
{
    // Rows that remain keep their old items until setItem below replaces and deletes them, so each
    // cell of a row has to be set again.
    Table->setRowCount(static_cast<int>(table.Rows.size()));
    for (int r = 0; r < Table->rowCount(); ++r) {
        const kellerix::NormsRow& row = table.Rows[static_cast<std::size_t>(r)];
        // The name meant for display is preferred; a row without one falls back to Name.
        Table->setItem(r, 0, readOnly(qtext(row.ShownName.empty() ? row.Name : row.ShownName)));
        // The order has to match the captions for columns 1 to 7: four values in watts, then three
        // ratios worked out by the row itself.
        const std::pair<kellerix::NormValue, int> values[] = {
            {row.SimulatedPeak, WattDecimals}, {row.SimulatedColdestMonth, WattDecimals},
            {row.Iso13370, WattDecimals},      {row.ZoneMethod, WattDecimals},
            {row.peakToIso(), RatioDecimals},  {row.coldestMonthToIso(), RatioDecimals},
            {row.peakToZone(), RatioDecimals}};
        int c = 1;
        // A value is tested before its number is read, so a missing one becomes a dash and is
        // never dereferenced. The decimals are negated into a power of ten: 1 gives -1, which
        // rounds 123.46 to 123.5.
        for (const auto& [value, decimals] : values) {
            QTableWidgetItem* item = readOnly(
                value ? qtext(kellerix::formatGeneral(kellerix::roundTo(*value.Value, -decimals), decimalSeparator))
                      : Missing);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (!value) item->setToolTip(qtext(value.shownReason()));
            Table->setItem(r, c++, item);
        }
        // After the seven values c has reached 8, the column of reasons.
        Table->setItem(r, c, readOnly(qtext(kellerix::normsRowShownReasons(row))));
    }
    Table->resizeColumnsToContents();
    QStringList notes;
    // The choice is made for the whole list: if ShownNotes has any entry, Notes is not used at
    // all.
    for (const std::string& n : table.ShownNotes.empty() ? table.Notes : table.ShownNotes) notes << qtext(n);
    Notes->setText(notes.join(QLatin1Char('\n')));
}

void TNormsTable::clearTable()
{
    // Only the rows go, with their items; columns and captions stay ready for the next showTable.
    Table->setRowCount(0);
    Notes->clear();
}
