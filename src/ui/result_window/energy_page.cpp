/*
 * Builds a page with a scrolling column of table, note and comparison slot beside a chart with its
 * save buttons, and feeds both sides from one stored balance. setBalance stores the balance, gives
 * the chart a new picture and calls fillTable, while a change in the quantity box calls fillTable
 * alone and leaves the chart as it is. fillTable reads Shown, Balance, LevelNames and the index of
 * the box, and builds the table anew on every run. Saving takes the picture back from the chart,
 * so what is written is the picture set there last.
 */
#include "result_window/energy_page.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <exception>
#include <memory>

#include "model/number_text.h"
#include "result_window/plot_widget.h"
#include "plots/energy_chart.h"
#include "plots/picture_files.h"
#include "plots/qt_text.h"

using kellerix::EnergyBalance;
using kellerix::EnergyRow;
using kellerix::qtext;

TEnergyPage::TEnergyPage(char decimalSeparator, QWidget* parent) : QWidget(parent), Separator(decimalSeparator)
{
    setObjectName(QStringLiteral("EnergySheet"));

    // Widgets and layouts are made without a parent here. They get one when their layout is set on
    // a widget, and Qt then deletes them together with the page.
    auto* tableColumn = new QVBoxLayout;
    auto* quantityRow = new QHBoxLayout;
    auto* quantityLabel = new QLabel(tr("Показать:"));
    QuantityBox = new QComboBox;
    QuantityBox->setObjectName(QStringLiteral("EnergyQuantityBox"));
    // The order of the items has to follow the values of Quantity, because fillTable and
    // setQuantity use the index of the box as that enum: 0 is energy, 1 is mean power.
    QuantityBox->addItem(tr("Теплопотери за месяц, кВт·ч"));
    QuantityBox->addItem(tr("Средняя мощность за месяц, Вт"));
    quantityLabel->setBuddy(QuantityBox);
    quantityRow->addWidget(quantityLabel);
    quantityRow->addWidget(QuantityBox, 1);
    tableColumn->addLayout(quantityRow);
    // Connected only after the items are in: the first addItem moves the index from -1 to 0, and
    // fillTable would then run while Table and Note are still null.
    connect(QuantityBox, &QComboBox::currentIndexChanged, this, [this] { fillTable(); });

    Table = new QTableWidget(0, 0);
    Table->setObjectName(QStringLiteral("EnergyTable"));
    Table->setAccessibleName(tr("Теплопотери по месяцам"));
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setSelectionMode(QAbstractItemView::ContiguousSelection);
    Table->setWordWrap(false);
    Table->verticalHeader()->hide();
    Table->horizontalHeader()->setSectionsClickable(false);
    Table->setMinimumSize(440, 200);
    tableColumn->addWidget(Table, 1);

    Note = new QLabel;
    Note->setObjectName(QStringLiteral("EnergyNoteLabel"));
    Note->setWordWrap(true);
    tableColumn->addWidget(Note);

    // Room for a further table below this one.
    auto* slot = new QWidget;
    slot->setObjectName(QStringLiteral("NormsComparisonSlot"));
    ComparisonSlot = new QVBoxLayout(slot);
    ComparisonSlot->setContentsMargins(0, 0, 0, 0);
    tableColumn->addWidget(slot);

    auto* chartColumn = new QVBoxLayout;
    Chart = new TPlotWidget;
    Chart->setObjectName(QStringLiteral("EnergyChart"));
    Chart->setMinimumSize(460, 340);
    chartColumn->addWidget(Chart, 1);
    auto* chartRow = new QHBoxLayout;
    auto* value = new QLabel;
    value->setObjectName(QStringLiteral("EnergyChartValueLabel"));
    value->setAccessibleName(tr("Значение под указателем"));
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    value->setWordWrap(true);
    // An empty hover text clears the label, so no value stays behind when the pointer leaves the
    // chart.
    connect(Chart, &TPlotWidget::hovered, value, &QLabel::setText);
    chartRow->addWidget(value, 1);
    for (const char* suffix : {"png", "svg"}) {
        const QString s = QString::fromLatin1(suffix);
        auto* save = new QPushButton(tr("Сохранить %1…").arg(s.toUpper()));
        save->setObjectName(QStringLiteral("SaveEnergyChart%1Button").arg(s.toUpper()));
        save->setAccessibleDescription(tr("Сохранить рисунок в файл %1").arg(s.toUpper()));
        // The suffix is captured by value, since the button outlives this pass of the loop. It
        // stays in lower case for the file name; only names and captions use the upper case.
        connect(save, &QPushButton::clicked, this, [this, s] { askAndSaveChart(s); });
        chartRow->addWidget(save);
    }
    chartColumn->addLayout(chartRow);

    // The tables and their captions in a column that scrolls when the page
    // is lower than they need: a caption never lies over a table.
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("EnergyTablesColumn"));
    tableColumn->setContentsMargins(0, 0, 0, 0);
    // The layout is set before scroll->setWidget, as QScrollArea expects of the widget it is
    // given. This is also the step that makes Table, Note and the slot children of the column.
    column->setLayout(tableColumn);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("EnergyTablesScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(column);
    // The column's minimum width plus the width of a vertical scroll bar, so that when the bar
    // appears it takes no width the tables need.
    scroll->setMinimumWidth(column->minimumSizeHint().width() + scroll->verticalScrollBar()->sizeHint().width());

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(scroll, 1);
    layout->addLayout(chartColumn, 1);

    // Shown is still false, so this puts up the "no results" header. It comes last because
    // fillTable needs both Table and Note.
    fillTable();
}

void TEnergyPage::setBalance(const EnergyBalance& balance, const std::vector<std::string>& levelNames)
{
    // The same balance with the same names leaves table and chart untouched. Separator need not be
    // compared, as the constructor sets it. While nothing is shown the call goes through.
    if (Shown && balance == Balance && levelNames == LevelNames) return;
    Balance = balance;
    LevelNames = levelNames;
    // Set before the chart and fillTable are updated: both take the "no results" state from it, so
    // an empty balance clears an earlier run from each of them.
    Shown = !balance.empty();
    Chart->setPicture(Shown ? std::make_shared<kellerix::plots::EnergyChartPicture>(balance, levelNames, Separator)
                            : nullptr);
    fillTable();
}

// Goes through the box, so its change signal refills the table. Setting the quantity already
// chosen emits nothing and costs no refill.
void TEnergyPage::setQuantity(Quantity quantity) { QuantityBox->setCurrentIndex(static_cast<int>(quantity)); }

void TEnergyPage::setComparisonWidget(QWidget* widget)
{
    // Deleting the earlier widget also takes it out of ComparisonSlot. On the first call
    // Comparison is null and delete does nothing; a null widget leaves the slot empty.
    delete Comparison;
    Comparison = widget;
    if (!widget) return;
    ComparisonSlot->addWidget(widget);
    // Laid out now, not when the page is first shown, so that its captions
    // have their width from the start.
    layout()->activate();
    if (widget->layout()) widget->layout()->activate();
}

QString TEnergyPage::number(double value) const
{
    // The -2 is a power of ten: values are rounded to 0.01, so 12.346 becomes 12.35 before it is
    // written with the page's separator.
    return qtext(kellerix::formatGeneral(kellerix::roundTo(static_cast<kellerix::Ext>(value), -2), Separator));
}

// Months as rows and the totals last; the columns are the levels and the
// three enclosures. The whole floor is the floor enclosure, so it has one
// column here.
void TEnergyPage::fillTable()
{
    const bool power = QuantityBox->currentIndex() == static_cast<int>(Quantity::MeanPower);
    if (!Shown) {
        // clear() drops items and headers but keeps the size of the table, so rows and columns are
        // set separately. One stretched column gives the message the full width.
        Table->clear();
        Table->setRowCount(0);
        Table->setColumnCount(1);
        Table->setHorizontalHeaderLabels({tr("Нет результатов расчета")});
        Table->horizontalHeader()->setStretchLastSection(true);
        Note->clear();
        return;
    }
    const std::vector<std::string> titles = kellerix::energyColumnTitles(Balance, LevelNames);
    // Maps table columns to indices in the balance. With LevelCount 2 it holds 0, 1, wall 1, wall
    // 2 and the floor enclosure, which makes six table columns together with the month.
    std::vector<std::size_t> columns;
    for (std::size_t v = 0; v < static_cast<std::size_t>(Balance.LevelCount); ++v) columns.push_back(v);
    columns.push_back(Balance.wall1Column());
    columns.push_back(Balance.wall2Column());
    columns.push_back(Balance.floorEnclosureColumn());

    QStringList headers{tr("Месяц")};
    // Only level columns take their caption from titles; the three enclosures get translated texts
    // of the page.
    for (std::size_t c : columns)
        headers << (c == Balance.floorEnclosureColumn() ? tr("Пол")
                    : c == Balance.wall1Column()        ? tr("Стена 1")
                    : c == Balance.wall2Column()        ? tr("Стена 2")
                                                        : qtext(titles[c]));
    Table->clear();
    Table->setColumnCount(static_cast<int>(headers.size()));
    Table->setHorizontalHeaderLabels(headers);
    // Undoes the stretching left by the "no results" state, so the last column can take the width
    // of its contents.
    Table->horizontalHeader()->setStretchLastSection(false);

    // Pointers into Balance, which does not change while the table is filled. Total goes in last,
    // and the bold test below relies on that: with 12 months there are 13 rows and r = 12 is the
    // total.
    std::vector<const EnergyRow*> rows;
    for (const EnergyRow& m : Balance.Months) rows.push_back(&m);
    rows.push_back(&Balance.Total);
    Table->setRowCount(static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const EnergyRow& row = *rows[r];
        const bool total = r + 1 == rows.size();
        const auto put = [&](int column, const QString& text, Qt::Alignment align) {
            auto* item = new QTableWidgetItem(text);
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            item->setTextAlignment(align | Qt::AlignVCenter);
            if (total) {
                QFont f = item->font();
                f.setBold(true);
                item->setFont(f);
            }
            Table->setItem(static_cast<int>(r), column, item);
        };
        put(0, kellerix::plots::shownMonthLabel(row), Qt::AlignLeft);
        // Column 0 holds the month, so columns[n] is written to column n + 1: with two levels,
        // wall 1 is columns[2] and lands in column 3.
        for (std::size_t n = 0; n < columns.size(); ++n)
            put(static_cast<int>(n) + 1, number(power ? row.meanPower(columns[n]) : row.Energy[columns[n]]),
                Qt::AlignRight);
    }
    Table->resizeColumnsToContents();
    // The outer parentheses make arg() apply to whichever text is chosen; %1 becomes the hours of
    // the total row.
    Note->setText((power ? tr("Средняя мощность, Вт, за %1 ч периода вывода результатов. Нижний уровень, как и в его "
                              "единовременных теплопотерях, — вместе со всем полом.")
                         : tr("Теплопотери, кВт·ч, за %1 ч периода вывода результатов. Нижний уровень, как и в его "
                              "единовременных теплопотерях, — вместе со всем полом."))
                      .arg(number(Balance.Total.hours())));
}

void TEnergyPage::saveChart(const QString& path) const
{
    // Without a picture nothing is written and no error is raised. An exception from savePicture
    // goes on to the caller, unlike in askAndSaveChart, where a message box reports it.
    if (const kellerix::plots::Picture* picture = Chart->picture())
        kellerix::plots::savePicture(*picture, path, kellerix::plots::defaultPictureSize());
}

void TEnergyPage::askAndSaveChart(const QString& suffix)
{
    if (const kellerix::plots::Picture* picture = Chart->picture()) askAndSavePicture(this, *picture, suffix);
}
