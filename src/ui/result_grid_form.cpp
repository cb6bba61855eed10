#include "result_grid_form.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <utility>

#include "energy_page.h"
#include "norms_table.h"
#include "plot_widget.h"
#include "plots/picture_files.h"
#include "plots/qt_text.h"
#include "results/results_store.h"

using kellerix::qtext;
using kellerix::RangeEdit;
using kellerix::ResultsView;

namespace {

const QString SumEditHint = QStringLiteral("Сумма максимальных теплопотерь в указанном диапазоне");
const QString SumButtonHint = QStringLiteral("Расчет суммы максимальных теплопотерь в указанном диапазоне");
const QString LevelsHint = QStringLiteral("Суммарные единовременные теплопотери по подземным уровням");
const QString FloorHint = QStringLiteral("Суммарные единовременные теплопотери по полу");
const QString NodesHint = QStringLiteral("Теплопотери по каждому из расчетных участков");

// The texts of each of the three panels: what differs between them.
struct PanelTexts {
    const char* title;                    // before the label with the dimensions
    const char* firstWord;                // first range: "Глубина" or "Длина"
    const char* secondWord;               // second range: "Длина" or "Ширина"
    const char* firstStem;                // control names: Depth1, Depth2, Length3
    const char* secondStem;               // Length1, Width2, Width3
    const char* byLevelsCaption;
};

const PanelTexts TextsOfPanels[ResultsView::PanelCount] = {
    {"Стена:", "Глубина", "Длина", "Depth1", "Length1", "По уровням"},
    {"Стена:", "Глубина", "Ширина", "Depth2", "Width2", "По уровням"},
    {"Пол:", "Длина", "Ширина", "Length3", "Width3", "Для пола"},
};

// Texts as wide as the widest a column shows, so nothing is cut off.
const char* const ColumnSamples[3][2] = {
    {"Координата", "88,88;88,88 м"},
    {"Дата", "23ч30д12м99г"},
    {"Теплопотери", "-88888,8888"},
};

}  // namespace

TResultGridForm::TResultGridForm(const kellerix::ResultsStore& store, char decimalSeparator, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      Store(store), View(decimalSeparator)
{
    setObjectName(QStringLiteral("ResultGridForm"));
    setWindowTitle(QStringLiteral("Результаты"));
    // Closing only hides the window; it never ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("HeatLossSheet"));
    auto* panels = new QHBoxLayout(page);
    panels->setSpacing(12);
    for (int panel = 1; panel <= ResultsView::PanelCount; ++panel) panels->addWidget(buildPanel(panel));
    PageControl->addTab(page, QStringLiteral("Теплопотери"));
    PageControl->addTab(buildPlotsPage(), QStringLiteral("Графики"));
    EnergyPage = new TEnergyPage(decimalSeparator);
    NormsTable = new TNormsTable;
    EnergyPage->setComparisonWidget(NormsTable);
    PageControl->addTab(EnergyPage, QStringLiteral("Энергия"));

    RunDescription = new QLabel;
    RunDescription->setObjectName(QStringLiteral("RunDescriptionLabel"));
    RunDescription->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    RunDescription->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(RunDescription);
    layout->addWidget(PageControl);
    // Fixed size: the size the contents need.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    refresh();
}

QWidget* TResultGridForm::buildPanel(int panel)
{
    const PanelTexts& texts = TextsOfPanels[panel - 1];
    PanelWidgets& w = Panels[static_cast<std::size_t>(panel - 1)];
    const QString n = QString::number(panel);

    auto* column = new QWidget;
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);

    // Title: "Стена:" or "Пол:" and the building's dimensions, larger.
    auto* titleRow = new QHBoxLayout;
    auto* caption = new QLabel(QString::fromUtf8(texts.title));
    caption->setObjectName(QStringLiteral("Wall%1Caption").arg(n));
    w.title = new QLabel;
    w.title->setObjectName(QStringLiteral("Wall%1Label").arg(n));
    for (QLabel* l : {caption, w.title}) {
        QFont f = l->font();
        f.setPointSizeF(f.pointSizeF() * 1.25);
        l->setFont(f);
    }
    titleRow->addWidget(caption);
    titleRow->addWidget(w.title);
    titleRow->addStretch();
    columnLayout->addLayout(titleRow);

    w.frame = new QFrame;
    w.frame->setObjectName(QStringLiteral("Wall%1Panel").arg(n));
    w.frame->setFrameShape(QFrame::StyledPanel);
    w.frame->setFrameShadow(QFrame::Raised);
    columnLayout->addWidget(w.frame);
    auto* body = new QVBoxLayout(w.frame);

    // The table: three columns, the header row above, read-only, a
    // rectangular selection, a vertical scroll bar.
    w.grid = new QTableWidget(0, 3);
    w.grid->setObjectName(QStringLiteral("Wall%1StringGrid").arg(n));
    w.grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    w.grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    w.grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    w.grid->setShowGrid(true);
    w.grid->setWordWrap(false);
    w.grid->verticalHeader()->hide();
    w.grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    w.grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    w.grid->horizontalHeader()->setSectionsClickable(false);
    w.grid->horizontalHeader()->setStretchLastSection(true);
    {
        const QFontMetrics cells(w.grid->font());
        QFont headerFont = w.grid->horizontalHeader()->font();
        headerFont.setBold(true);  // some styles draw the header bold; leave room for it
        const QFontMetrics header(headerFont);
        int total = 0;
        for (int c = 0; c < 3; ++c) {
            const int width = std::max(header.horizontalAdvance(QString::fromUtf8(ColumnSamples[c][0])),
                                       cells.horizontalAdvance(QString::fromUtf8(ColumnSamples[c][1]))) +
                              16;
            w.grid->setColumnWidth(c, width);
            total += width;
        }
        // Compact rows, as a grid of numbers reads best.
        w.grid->verticalHeader()->setMinimumSectionSize(cells.height() + 2);
        w.grid->verticalHeader()->setDefaultSectionSize(cells.height() + 8);
        const int frame = 2 * w.grid->frameWidth();
        w.grid->setMinimumWidth(total + frame + w.grid->verticalScrollBar()->sizeHint().width());
        w.grid->setMinimumHeight(w.grid->verticalHeader()->defaultSectionSize() * 15 +
                                 w.grid->horizontalHeader()->sizeHint().height() + frame);
    }
    body->addWidget(w.grid);

    body->addWidget(new QLabel(QStringLiteral("Диапазон расчета пиковых тепловых потерь, м:")));

    // Range rows with the per-level and per-node buttons, then the sum row
    // with its button.
    auto* grid = new QGridLayout;
    grid->setColumnStretch(4, 1);
    const int editWidth = std::max(39, QFontMetrics(font()).horizontalAdvance(QStringLiteral("888,88")) + 14);
    const char* const words[2] = {texts.firstWord, texts.secondWord};
    const char* const stems[2] = {texts.firstStem, texts.secondStem};
    for (int r = 0; r < 2; ++r) {
        const QString word = QString::fromUtf8(words[r]);
        const QString stem = QString::fromUtf8(stems[r]);
        auto* fromLabel = new QLabel(word + QStringLiteral(" от:"));
        auto* toLabel = new QLabel(QStringLiteral("до:"));
        auto* from = new QLineEdit;
        auto* to = new QLineEdit;
        from->setObjectName(stem + QStringLiteral("FromEdit"));
        to->setObjectName(stem + QStringLiteral("ToEdit"));
        from->setAccessibleName(word + QStringLiteral(" от:"));
        to->setAccessibleName(word + QStringLiteral(" до:"));
        fromLabel->setBuddy(from);
        toLabel->setBuddy(to);
        for (QLineEdit* e : {from, to}) e->setFixedWidth(editWidth);
        const RangeEdit fromEdit = r == 0 ? kellerix::FirstFrom : kellerix::SecondFrom;
        const RangeEdit toEdit = r == 0 ? kellerix::FirstTo : kellerix::SecondTo;
        w.range[static_cast<std::size_t>(fromEdit)] = from;
        w.range[static_cast<std::size_t>(toEdit)] = to;
        for (auto [edit, which] : {std::pair{from, fromEdit}, std::pair{to, toEdit}})
            connect(edit, &QLineEdit::textEdited, this,
                    [this, panel, which](const QString& text) { View.setRangeText(panel, which, text.toStdString()); });
        grid->addWidget(fromLabel, r, 0);
        grid->addWidget(from, r, 1);
        grid->addWidget(toLabel, r, 2);
        grid->addWidget(to, r, 3);
    }

    w.byLevels = new QPushButton(QString::fromUtf8(texts.byLevelsCaption));
    w.byLevels->setObjectName(QStringLiteral("ByLevels%1Button").arg(n));
    w.byLevels->setToolTip(panel == 3 ? FloorHint : LevelsHint);
    w.byKnots = new QPushButton(QStringLiteral("По узлам"));
    w.byKnots->setObjectName(QStringLiteral("ByKnots%1Button").arg(n));
    w.byKnots->setToolTip(NodesHint);
    grid->addWidget(w.byLevels, 0, 5);
    grid->addWidget(w.byKnots, 1, 5);

    auto* sumLabel = new QLabel(QStringLiteral("Теплопотери, Вт:"));
    QFont bold = sumLabel->font();
    bold.setBold(true);
    sumLabel->setFont(bold);
    w.heatLoss = new QLineEdit;
    w.heatLoss->setObjectName(QStringLiteral("Wall%1HeatLossEdit").arg(n));
    w.heatLoss->setReadOnly(true);
    w.heatLoss->setToolTip(SumEditHint);
    w.heatLoss->setAccessibleName(QStringLiteral("Теплопотери, Вт:"));
    w.heatLoss->setMinimumWidth(QFontMetrics(font()).horizontalAdvance(QStringLiteral("-8888888,8888")) + 14);
    sumLabel->setBuddy(w.heatLoss);
    w.sumButton = new QPushButton(QStringLiteral("Расчет"));
    w.sumButton->setObjectName(QStringLiteral("Wall%1Button").arg(n));
    // Only the first sum button shows its hint; all three describe themselves.
    w.sumButton->setAccessibleDescription(SumButtonHint);
    if (panel == 1) w.sumButton->setToolTip(SumButtonHint);
    grid->addWidget(sumLabel, 2, 0);
    grid->addWidget(w.heatLoss, 2, 1, 1, 4);
    grid->addWidget(w.sumButton, 2, 5);
    body->addLayout(grid);

    switch (panel) {
    case 1:
        connect(w.byKnots, &QPushButton::clicked, this, &TResultGridForm::ByKnots1ButtonClick);
        connect(w.byLevels, &QPushButton::clicked, this, &TResultGridForm::ByLevels1ButtonClick);
        connect(w.sumButton, &QPushButton::clicked, this, &TResultGridForm::Wall1ButtonClick);
        break;
    case 2:
        // Wall 2 has no level view: its button stays disabled.
        w.byLevels->setEnabled(false);
        connect(w.byKnots, &QPushButton::clicked, this, &TResultGridForm::ByKnots2ButtonClick);
        connect(w.sumButton, &QPushButton::clicked, this, &TResultGridForm::Wall2ButtonClick);
        break;
    default:
        connect(w.byKnots, &QPushButton::clicked, this, &TResultGridForm::ByKnots3ButtonClick);
        connect(w.byLevels, &QPushButton::clicked, this, &TResultGridForm::ByLevels3ButtonClick);
        connect(w.sumButton, &QPushButton::clicked, this, &TResultGridForm::Wall3ButtonClick);
        break;
    }
    return column;
}

// Three pictures, one per tab, each with the value under the cursor and
// its save commands below it.
QWidget* TResultGridForm::buildPlotsPage()
{
    static const char* const Tabs[PictureCount] = {"Температурный разрез", "Тепловые потоки",
                                                   "Теплопотери по времени"};
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("PlotsSheet"));
    auto* layout = new QVBoxLayout(page);
    auto* tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("PlotTabs"));
    layout->addWidget(tabs);
    for (int n = 0; n < PictureCount; ++n) {
        auto* sheet = new QWidget;
        auto* column = new QVBoxLayout(sheet);
        column->setContentsMargins(4, 4, 4, 4);
        auto* plot = new TPlotWidget;
        plot->setObjectName(QStringLiteral("Plot%1").arg(n + 1));
        Plots[static_cast<std::size_t>(n)] = plot;
        column->addWidget(plot, 1);
        auto* row = new QHBoxLayout;
        auto* value = new QLabel;
        value->setObjectName(QStringLiteral("PlotValue%1Label").arg(n + 1));
        value->setAccessibleName(QStringLiteral("Значение под указателем"));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        connect(plot, &TPlotWidget::hovered, value, &QLabel::setText);
        row->addWidget(value, 1);
        for (const char* suffix : {"png", "svg"}) {
            const QString s = QString::fromLatin1(suffix);
            auto* save = new QPushButton(QStringLiteral("Сохранить %1…").arg(s.toUpper()));
            save->setObjectName(QStringLiteral("SavePlot%1%2Button").arg(n + 1).arg(s.toUpper()));
            save->setAccessibleDescription(QStringLiteral("Сохранить рисунок в файл %1").arg(s.toUpper()));
            connect(save, &QPushButton::clicked, this, [this, n, s] { askAndSavePicture(n, s); });
            row->addWidget(save);
        }
        column->addLayout(row);
        tabs->addTab(sheet, QString::fromUtf8(Tabs[n]));
    }
    return page;
}

void TResultGridForm::setRunDescription(const QString& text)
{
    RunDescription->setText(text);
    RunDescription->setAccessibleName(text);
    RunDescription->setVisible(!text.isEmpty());
}

void TResultGridForm::setPictures(const std::vector<std::shared_ptr<const kellerix::plots::Picture>>& pictures)
{
    for (int n = 0; n < PictureCount; ++n)
        Plots[static_cast<std::size_t>(n)]->setPicture(
            static_cast<std::size_t>(n) < pictures.size() ? pictures[static_cast<std::size_t>(n)] : nullptr);
}

void TResultGridForm::savePicture(int index, const QString& path) const
{
    if (const kellerix::plots::Picture* picture = Plots[static_cast<std::size_t>(index)]->picture())
        kellerix::plots::savePicture(*picture, path, kellerix::plots::defaultPictureSize());
}

void TResultGridForm::askAndSavePicture(int index, const QString& suffix)
{
    const kellerix::plots::Picture* picture = Plots[static_cast<std::size_t>(index)]->picture();
    if (!picture) return;
    QFileDialog dialog(this, QStringLiteral("Сохранить рисунок"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    dialog.setNameFilter(suffix == QStringLiteral("svg") ? QStringLiteral("Рисунок SVG (*.svg)")
                                                         : QStringLiteral("Рисунок PNG (*.png)"));
    dialog.selectFile(picture->fileStem() + QLatin1Char('.') + suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString path = dialog.selectedFiles().front();
    runAction([this, index, path] { savePicture(index, path); });
}

void TResultGridForm::setLevelNamesSource(std::function<std::vector<std::string>()> source)
{
    LevelNames = std::move(source);
}

void TResultGridForm::PrepareResults(const kellerix::ResultsGeometry& geometry)
{
    View.PrepareResults(geometry);
    refresh();
}

void TResultGridForm::byKnots(int panel)
{
    View.ByKnots(panel, Store);
    refresh();
}

void TResultGridForm::sum(int panel)
{
    View.Sum(panel);
    refresh();
}

void TResultGridForm::byLevels1(const std::vector<std::string>& levelNames)
{
    View.ByLevels1(Store, levelNames);
    refresh();
}

void TResultGridForm::byLevels3()
{
    View.ByLevels3(Store);
    refresh();
}

void TResultGridForm::showResults()
{
    show();
    raise();
    activateWindow();
}

void TResultGridForm::showEvent(QShowEvent* event)
{
    if (!Placed) {
        // Centred on the desktop the first time it appears.
        if (layout()) layout()->activate();
        if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
        Placed = true;
    }
    QWidget::showEvent(event);
}

void TResultGridForm::ByKnots1ButtonClick() { runAction([this] { byKnots(1); }); }
void TResultGridForm::ByKnots2ButtonClick() { runAction([this] { byKnots(2); }); }
void TResultGridForm::ByKnots3ButtonClick() { runAction([this] { byKnots(3); }); }
void TResultGridForm::ByLevels3ButtonClick() { runAction([this] { byLevels3(); }); }
void TResultGridForm::Wall1ButtonClick() { runAction([this] { sum(1); }); }
void TResultGridForm::Wall2ButtonClick() { runAction([this] { sum(2); }); }
void TResultGridForm::Wall3ButtonClick() { runAction([this] { sum(3); }); }

void TResultGridForm::ByLevels1ButtonClick()
{
    runAction([this] { byLevels1(LevelNames ? LevelNames() : std::vector<std::string>()); });
}

void TResultGridForm::runAction(const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::exception& e) {
        QMessageBox::critical(this, QStringLiteral("Ошибка"), qtext(e.what()));
    }
}

void TResultGridForm::refresh()
{
    for (int panel = 1; panel <= ResultsView::PanelCount; ++panel) {
        PanelWidgets& w = Panels[static_cast<std::size_t>(panel - 1)];
        const QString label = qtext(View.label(panel));
        w.title->setText(label);
        w.frame->setAccessibleName(QString::fromUtf8(TextsOfPanels[panel - 1].title) + QLatin1Char(' ') + label);
        w.grid->setAccessibleName(QString::fromUtf8(TextsOfPanels[panel - 1].title) + QLatin1Char(' ') + label);
        for (int e = 0; e < 4; ++e) {
            const QString text = qtext(View.rangeText(panel, static_cast<RangeEdit>(e)));
            QLineEdit* edit = w.range[static_cast<std::size_t>(e)];
            if (edit->text() != text) edit->setText(text);
        }
        w.heatLoss->setText(qtext(View.sumText(panel)));
        w.sumButton->setEnabled(View.sumEnabled(panel));
        refreshTable(panel);
    }
    EnergyPage->setBalance(View.energy(), View.energyLevelNames());
    if (View.norms().Rows.empty())
        NormsTable->clearTable();
    else
        NormsTable->showTable(View.norms(), View.decimalSeparator());
}

void TResultGridForm::refreshTable(int panel)
{
    QTableWidget* grid = Panels[static_cast<std::size_t>(panel - 1)].grid;
    const std::vector<ResultsView::Row>& rows = View.table(panel);
    const ResultsView::Row& header = rows.front();
    grid->setHorizontalHeaderLabels({qtext(header[0]), qtext(header[1]), qtext(header[2])});
    const int bodyRows = static_cast<int>(rows.size()) - 1;
    grid->setRowCount(bodyRows);
    for (int r = 0; r < bodyRows; ++r)
        for (int c = 0; c < 3; ++c) {
            const QString text = qtext(rows[static_cast<std::size_t>(r + 1)][static_cast<std::size_t>(c)]);
            if (QTableWidgetItem* item = grid->item(r, c)) {
                if (item->text() != text) item->setText(text);
            } else {
                item = new QTableWidgetItem(text);
                item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
                grid->setItem(r, c, item);
            }
        }
}
