#include "pages/levels_soil_page.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

#include "window/form_setup.h"
#include "window/input_problem_place.h"
#include "model/number_text.h"
#include "plots/qt_text.h"

using namespace kellerix;
using namespace kellerix::ui;

namespace {

constexpr int LevelColumns = 14;

const char* const LevelColumnTitles[LevelColumns] = {
    QT_TRANSLATE_NOOP("LevelsSoilPage", "Наименование"),  QT_TRANSLATE_NOOP("LevelsSoilPage", "Высота уровня (м)"),
    QT_TRANSLATE_NOOP("LevelsSoilPage", "Январь (°C)"),   QT_TRANSLATE_NOOP("LevelsSoilPage", "Февраль (°C)"),
    QT_TRANSLATE_NOOP("LevelsSoilPage", "Март (°C)"),     QT_TRANSLATE_NOOP("LevelsSoilPage", "Апрель (°C)"),
    QT_TRANSLATE_NOOP("LevelsSoilPage", "Май (°C)"),      QT_TRANSLATE_NOOP("LevelsSoilPage", "Июнь (°C)"),
    QT_TRANSLATE_NOOP("LevelsSoilPage", "Июль (°C)"),     QT_TRANSLATE_NOOP("LevelsSoilPage", "Август (°C)"),
    QT_TRANSLATE_NOOP("LevelsSoilPage", "Сентябрь (°C)"), QT_TRANSLATE_NOOP("LevelsSoilPage", "Октябрь (°C)"),
    QT_TRANSLATE_NOOP("LevelsSoilPage", "Ноябрь (°C)"),   QT_TRANSLATE_NOOP("LevelsSoilPage", "Декабрь (°C)"),
};

const char* const SoilRowTitles[SoilParameterCount] = {
    QT_TRANSLATE_NOOP("LevelsSoilPage", "Плотность сухого грунта (кг/м³)"),
    QT_TRANSLATE_NOOP("LevelsSoilPage", "Суммарная влажность грунта"),
    QT_TRANSLATE_NOOP("LevelsSoilPage", "Температура промерзания (°C)"),
    QT_TRANSLATE_NOOP("LevelsSoilPage", "Теплоемкость талого грунта( Дж/(кг*К) )"),
    QT_TRANSLATE_NOOP("LevelsSoilPage", "Теплопроводность талого грунта( Вт/(м*К) )"),
    QT_TRANSLATE_NOOP("LevelsSoilPage", "Теплоемкость мерзлого грунта ( Дж/(кг*К) )"),
    QT_TRANSLATE_NOOP("LevelsSoilPage", "Теплопроводность мерзлого грунта ( Вт/(м*К) )"),
};

// The narrowest width that holds `text` in at most two lines broken at a
// space.
int twoLineWidth(const QString& text, const QFontMetrics& metrics)
{
    int best = metrics.horizontalAdvance(text);
    for (qsizetype at = text.indexOf(QLatin1Char(' ')); at >= 0; at = text.indexOf(QLatin1Char(' '), at + 1))
        best = std::min(
            best, std::max(metrics.horizontalAdvance(text.left(at)), metrics.horizontalAdvance(text.mid(at + 1))));
    return best;
}

}  // namespace

LevelsSoilPage::LevelsSoilPage(ParameterDocument& document, PageHost& host, QWidget* parent)
    : QWidget(parent), Document(document), Host(host)
{
    auto* layout = new QVBoxLayout(this);
    buildLevelTable(layout);
    buildSoilTable(layout);

    const std::vector<TextBinding> bindings = {{TempInsideNumberEdit, &CalculationParameters::TemperatureLevelsCount}};
    connectBindings(this, bindings, Document, Filling);
    connect(TempInsideNumberEdit, &QLineEdit::textChanged, this,
            [this] { Host.runCommand([this] { TempInsideNumberEditChange(); }); });
    connect(SaveTempLevelsButton, &QPushButton::clicked, this,
            [this] { Host.runCommand([this] { SaveTempLevelsButtonClick(); }); });
    connect(TempInsideGrid, &QTableWidget::cellChanged, this, &LevelsSoilPage::levelCellChanged);
    connect(SoilLayerParsGrid, &QTableWidget::cellChanged, this, &LevelsSoilPage::soilCellChanged);
    // A new record: rows removed from another one do not come back.
    connect(&Document, &ParameterDocument::replaced, this, [this] {
        RemovedLevelRows.clear();
        showParameters();
    });
    connect(&Document, &ParameterDocument::edited, this, &LevelsSoilPage::showEdits);
}

void LevelsSoilPage::buildLevelTable(QVBoxLayout* layout)
{
    TempInsideNumberEdit = numberEdit("TempInsideNumberEdit", digitsValidator(this),
                                      fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
    TempInsideNumberEdit->setToolTip(tr("Количество подземных уровней"));
    SaveTempLevelsButton = new QPushButton(tr("Со&хранить"));
    SaveTempLevelsButton->setObjectName(QStringLiteral("SaveTempLevelsButton"));
    SaveTempLevelsButton->setToolTip(tr("Определить глубину части здания по высотам уровней"));
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(labelFor(tr("Количество подземных уровней помещений:"), TempInsideNumberEdit));
    countRow->addWidget(TempInsideNumberEdit);
    countRow->addWidget(SaveTempLevelsButton);
    countRow->addStretch(1);
    layout->addLayout(countRow);

    TempInsideGrid = newTable("TempInsideGrid", 0, LevelColumns);
    TempInsideGrid->setAccessibleName(tr("Температуры подземных уровней"));
    TempInsideGrid->verticalHeader()->hide();
    // Titles in two lines ("Сентябрь" over "(°C)"), so that the fourteen
    // columns fit a screen 1 280 pixels wide; each title is its own hint.
    QHeaderView* header = TempInsideGrid->horizontalHeader();
    header->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    header->setMinimumHeight(2 * header->fontMetrics().lineSpacing() + 10);
    header->setStretchLastSection(false);
    TempInsideGrid->setHorizontalHeaderLabels(QStringList(LevelColumns, QString()));
    // As wide as its columns when there is room: the window opens with the
    // whole table in view.
    TempInsideGrid->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    TempInsideGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    TempInsideGrid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    TempInsideGrid->setWordWrap(false);
    // The level's name is a text; its height and temperatures are numbers.
    TempInsideGrid->setItemDelegate(new NumberCellDelegate(TempInsideGrid, 1));
    layout->addWidget(TempInsideGrid, 1);
}

void LevelsSoilPage::buildSoilTable(QVBoxLayout* layout)
{
    auto* soilLabel = new QLabel(tr("Параметры грунта:"));
    SoilLayerParsGrid = newTable("SoilLayerParsGrid", SoilParameterCount, 2);
    soilLabel->setBuddy(SoilLayerParsGrid);
    SoilLayerParsGrid->setAccessibleName(spokenName(soilLabel->text()));
    SoilLayerParsGrid->verticalHeader()->hide();
    SoilLayerParsGrid->setHorizontalHeaderLabels({QString(), QString()});
    SoilLayerParsGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    SoilLayerParsGrid->horizontalHeader()->setStretchLastSection(true);
    SoilLayerParsGrid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    SoilLayerParsGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SoilLayerParsGrid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    SoilLayerParsGrid->setItemDelegate(new NumberCellDelegate(SoilLayerParsGrid, 1));
    for (int r = 0; r < SoilParameterCount; ++r) {
        auto* name = new QTableWidgetItem;
        name->setFlags(Qt::ItemIsEnabled);
        name->setBackground(palette().color(QPalette::Button));
        SoilLayerParsGrid->setItem(r, 0, name);
        SoilLayerParsGrid->setItem(r, 1, new QTableWidgetItem);
    }
    // Wide enough for the longest row name; the whole table visible.
    int nameWidth = 220;
    for (const char* title : SoilRowTitles)
        nameWidth = std::max(nameWidth, fontMetrics().horizontalAdvance(tr(title)) + 16);
    SoilLayerParsGrid->setColumnWidth(0, nameWidth);
    SoilLayerParsGrid->setColumnWidth(1, 220);
    SoilLayerParsGrid->resizeRowsToContents();
    const int frame = 2 * SoilLayerParsGrid->frameWidth();
    int height = SoilLayerParsGrid->horizontalHeader()->sizeHint().height() + frame;
    for (int r = 0; r < SoilParameterCount; ++r) height += SoilLayerParsGrid->rowHeight(r);
    SoilLayerParsGrid->setFixedHeight(height);
    SoilLayerParsGrid->setMinimumWidth(nameWidth + 220 + frame +
                                       SoilLayerParsGrid->verticalScrollBar()->sizeHint().width());
    layout->addWidget(soilLabel);
    layout->addWidget(SoilLayerParsGrid);
}

void LevelsSoilPage::writeTableTitles()
{
    QStringList titles;
    for (const char* t : LevelColumnTitles) titles << tr(t);
    TempInsideGrid->setHorizontalHeaderLabels(titles);
    for (int c = 0; c < LevelColumns; ++c) TempInsideGrid->horizontalHeaderItem(c)->setToolTip(titles.at(c));
    fitLevelColumns();
    SoilLayerParsGrid->setHorizontalHeaderLabels({tr("Параметр"), tr("Значение")});
    for (int r = 0; r < SoilParameterCount; ++r) SoilLayerParsGrid->item(r, 0)->setText(tr(SoilRowTitles[r]));
}

void LevelsSoilPage::showParameters()
{
    showLevelTable(true);
    showEdits();
}

void LevelsSoilPage::showEdits()
{
    FlagScope filling(Filling);
    const CalculationParameters& p = Document.record();
    const QString count = qtext(p.TemperatureLevelsCount);
    if (TempInsideNumberEdit->text() != count) TempInsideNumberEdit->setText(count);
    showLevelTable(TempInsideGrid->rowCount() != static_cast<int>(p.Levels.size()));
    for (int r = 0; r < SoilParameterCount; ++r) {
        QTableWidgetItem* cell = SoilLayerParsGrid->item(r, 1);
        const QString shown = qtext(p.SoilTexts[static_cast<std::size_t>(r)]);
        if (cell->text() != shown) cell->setText(shown);
    }
}

void LevelsSoilPage::setInputsEnabled(bool enabled)
{
    for (QWidget* w :
         std::initializer_list<QWidget*>{TempInsideNumberEdit, SaveTempLevelsButton, TempInsideGrid, SoilLayerParsGrid})
        w->setEnabled(enabled);
}

bool LevelsSoilPage::holdsSoilTable(const QWidget* widget) const
{
    return widget && (widget == SoilLayerParsGrid || SoilLayerParsGrid->isAncestorOf(widget));
}

namespace {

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

std::optional<FieldPlace> LevelsSoilPage::locate(const InputField& field) const
{
    switch (field.What) {
    case InputField::Kind::Text:
        return FieldPlace{
            TempInsideNumberEdit, -1, -1,
            QCoreApplication::translate("InputProblemPlace", "поле «%1»").arg(TempInsideNumberEdit->accessibleName())};
    case InputField::Kind::LevelCell: {
        const QString levelName = cellText(TempInsideGrid, field.Row, 0);
        const QString column = headerText(TempInsideGrid, field.Column);
        return FieldPlace{
            TempInsideGrid, field.Row, field.Column,
            levelName.isEmpty()
                ? QCoreApplication::translate("InputProblemPlace", "таблица уровней, уровень %1, столбец «%2»")
                      .arg(field.Row + 1)
                      .arg(column)
                : QCoreApplication::translate("InputProblemPlace", "таблица уровней, уровень %1 «%2», столбец «%3»")
                      .arg(field.Row + 1)
                      .arg(levelName, column)};
    }
    case InputField::Kind::SoilValue:
        return FieldPlace{SoilLayerParsGrid, field.Row, 1,
                          QCoreApplication::translate("InputProblemPlace", "таблица «%1», строка «%2»")
                              .arg(SoilLayerParsGrid->accessibleName(), cellText(SoilLayerParsGrid, field.Row, 0))};
    default: return std::nullopt;
    }
}

void LevelsSoilPage::showLevelTable(bool fit)
{
    FlagScope filling(Filling);
    const std::vector<TemperatureLevel>& levels = Document.record().Levels;
    const int rows = static_cast<int>(levels.size());
    TempInsideGrid->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        const TemperatureLevel& level = levels[static_cast<std::size_t>(r)];
        for (int c = 0; c < LevelColumns; ++c) {
            const std::string& value = c == 0 ? level.Name : c == 1 ? level.Height : level.Temp[c - 1];
            QTableWidgetItem* item = TempInsideGrid->item(r, c);
            if (!item) TempInsideGrid->setItem(r, c, item = new QTableWidgetItem);
            const QString shown = qtext(value);
            if (item->text() != shown) item->setText(shown);
        }
    }
    if (fit) fitLevelColumns();
}

void LevelsSoilPage::fitLevelColumns()
{
    // Each column as wide as its title in two lines and a number such as
    // "-88,88"; the names as wide as the longest, within reason.
    QFont bold = TempInsideGrid->horizontalHeader()->font();
    bold.setBold(true);  // some styles draw the header bold
    const QFontMetrics header(bold);
    const QFontMetrics cells(TempInsideGrid->font());
    const int number = cells.horizontalAdvance(QStringLiteral("-88,88"));
    for (int c = 0; c < TempInsideGrid->columnCount(); ++c) {
        int width = c == 0 ? 0 : number;
        if (const QTableWidgetItem* title = TempInsideGrid->horizontalHeaderItem(c))
            width = std::max(width, twoLineWidth(title->text(), header));
        if (c == 0)
            for (int r = 0; r < TempInsideGrid->rowCount(); ++r)
                if (const QTableWidgetItem* name = TempInsideGrid->item(r, 0))
                    width = std::max(width, std::min(cells.horizontalAdvance(name->text()), 5 * number));
        TempInsideGrid->setColumnWidth(c, width + 18);
    }
}

void LevelsSoilPage::setLevelRowCount(int count)
{
    Document.edit([&](CalculationParameters& p) {
        RemovedLevelRows.resize(p.Levels, static_cast<std::size_t>(std::max(count, 0)));
    });
}

void LevelsSoilPage::levelCellChanged(int row, int column)
{
    if (Filling || row < 0 || row >= static_cast<int>(Document.record().Levels.size())) return;
    std::string value = TempInsideGrid->item(row, column)->text().toStdString();
    Document.edit([&](CalculationParameters& p) {
        TemperatureLevel& level = p.Levels[static_cast<std::size_t>(row)];
        if (column == 0)
            level.Name = std::move(value);
        else if (column == 1)
            level.Height = std::move(value);
        else
            level.Temp[column - 1] = std::move(value);
    });
    if (column == 1) followHouseDepth();
}

void LevelsSoilPage::followHouseDepth()
{
    // A height or count that is not a number yet (being typed, or left
    // empty) leaves the depth as it is; Старт names it.
    std::string depth;
    try {
        depth = houseDepthFromLevels(Document.record(), Document.record().TemperatureLevelsCount, decimalSeparator());
    } catch (const Error&) {
        return;
    }
    if (depth != Document.record().HouseDepth) Document.edit([&](CalculationParameters& p) { p.HouseDepth = depth; });
}

void LevelsSoilPage::soilCellChanged(int row, int column)
{
    if (Filling || column != 1) return;
    const std::string value = SoilLayerParsGrid->item(row, 1)->text().toStdString();
    Document.edit([&](CalculationParameters& p) { p.SoilTexts[static_cast<std::size_t>(row)] = value; });
}

void LevelsSoilPage::TempInsideNumberEditChange()
{
    // A count typed with a separator is marked in the field and refused by
    // Старт; the table keeps its rows meanwhile.
    if (Filling || !TempInsideNumberEdit->hasAcceptableInput()) return;
    const std::string count = text(TempInsideNumberEdit);
    int n = 0;
    if (!tryParseInt(count, n)) {
        InputField field;
        field.Text = &CalculationParameters::TemperatureLevelsCount;
        throw InputRefused({field, InputRule::NotAnInteger, notAnIntegerReason(count), false});
    }
    if (n > 0) {
        setLevelRowCount(n);
        followHouseDepth();
    }
}

void LevelsSoilPage::SaveTempLevelsButtonClick()
{
    const std::string count = text(TempInsideNumberEdit);
    try {
        const std::string depth = houseDepthFromLevels(Document.record(), count, decimalSeparator());
        Document.edit([&](CalculationParameters& p) { p.HouseDepth = depth; });
    } catch (const ConversionError&) {
        // The depth stays; the message names the count or the height.
        if (std::optional<InputProblem> problem = houseDepthProblem(Document.record(), count, decimalSeparator()))
            throw InputRefused(std::move(*problem));
        throw;
    }
}

void LevelsSoilPage::SoilLayerParsGridExit()
{
    try {
        Document.edit([](CalculationParameters& p) { convertSoilTable(p, decimalSeparator()); });
    } catch (const ConversionError&) {
        // The values before the bad text are stored; the message names
        // its row.
        if (std::optional<InputProblem> problem = soilProblem(Document.record(), decimalSeparator()))
            throw InputRefused(std::move(*problem));
        throw;
    }
}
