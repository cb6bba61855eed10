/*
 * Builds one of the three panels of the results window and draws its part of a ResultsView. The
 * panel neither calculates nor stores results: typed ranges and button presses leave it as
 * signals, and the owner changes the view and calls refresh(). The view keeps dates and
 * coordinates in a fixed compact form, which shownDate() and shownCoordinates() rewrite in the
 * interface's language just before display. The differences between walls and floor come from a
 * table of texts and from a few tests of the panel number.
 */
#include "result_window/results_panel.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "window/form_setup.h"
#include "plots/qt_text.h"
#include "plots/time_axis.h"
#include "result_window/table_copy.h"

using kellerix::qtext;
using kellerix::RangeEdit;
using kellerix::ResultsView;

namespace {

// QT_TRANSLATE_NOOP only marks a text for the translators. The constant holds the source text, and
// tr() translates it when a panel is built, by which time a translator can be installed.
const char* const SumEditHint =
    QT_TRANSLATE_NOOP("TResultsPanel", "Сумма максимальных теплопотерь в указанном диапазоне");
const char* const SumButtonHint =
    QT_TRANSLATE_NOOP("TResultsPanel", "Расчет суммы максимальных теплопотерь в указанном диапазоне");
const char* const LevelsHint =
    QT_TRANSLATE_NOOP("TResultsPanel", "Суммарные единовременные теплопотери по подземным уровням");
const char* const FloorHint = QT_TRANSLATE_NOOP("TResultsPanel", "Суммарные единовременные теплопотери по полу");
const char* const NodesHint = QT_TRANSLATE_NOOP("TResultsPanel", "Теплопотери по каждому из расчетных участков");

// The texts of each of the three panels: what differs between them.
struct PanelTexts {
    // Titles, words and captions are translated when used. The stems are not, since they form
    // object names: Depth1 with FromEdit gives Depth1FromEdit.
    const char* title;       // before the label with the dimensions
    const char* firstWord;   // first range: "Глубина" or "Длина"
    const char* secondWord;  // second range: "Длина" or "Ширина"
    const char* firstStem;   // control names: Depth1, Depth2, Length3
    const char* secondStem;  // Length1, Width2, Width3
    const char* byLevelsCaption;
};

// Indexed by panel number minus 1, so the order is wall 1, wall 2, floor.
const PanelTexts TextsOfPanels[ResultsView::PanelCount] = {
    {QT_TRANSLATE_NOOP("TResultsPanel", "Стена 1:"), QT_TRANSLATE_NOOP("TResultsPanel", "Глубина"),
     QT_TRANSLATE_NOOP("TResultsPanel", "Длина"), "Depth1", "Length1",
     QT_TRANSLATE_NOOP("TResultsPanel", "По уровням")},
    {QT_TRANSLATE_NOOP("TResultsPanel", "Стена 2:"), QT_TRANSLATE_NOOP("TResultsPanel", "Глубина"),
     QT_TRANSLATE_NOOP("TResultsPanel", "Ширина"), "Depth2", "Width2",
     QT_TRANSLATE_NOOP("TResultsPanel", "По уровням")},
    {QT_TRANSLATE_NOOP("TResultsPanel", "Пол:"), QT_TRANSLATE_NOOP("TResultsPanel", "Длина"),
     QT_TRANSLATE_NOOP("TResultsPanel", "Ширина"), "Length3", "Width3", QT_TRANSLATE_NOOP("TResultsPanel", "Для пола")},
};

// The column titles: of a table of nodes (and of the empty table), of the
// level totals of wall 1 and of the floor total. Each says what its rows
// are and the unit of the heat loss.
const char* const NodeTitles[3] = {QT_TRANSLATE_NOOP("TResultsPanel", "Координата"),
                                   QT_TRANSLATE_NOOP("TResultsPanel", "Дата"),
                                   QT_TRANSLATE_NOOP("TResultsPanel", "Теплопотери, Вт/м²")};
const char* const LevelTitles[3] = {QT_TRANSLATE_NOOP("TResultsPanel", "Уровень"),
                                    QT_TRANSLATE_NOOP("TResultsPanel", "Дата"),
                                    QT_TRANSLATE_NOOP("TResultsPanel", "Теплопотери, Вт")};
const char* const FloorTotalTitle = QT_TRANSLATE_NOOP("TResultsPanel", "Ограждение");
// The name of the floor total's row, as the view writes it.
const char* const FloorRowName = QT_TRANSLATE_NOOP("TResultsPanel", "Пол");

// Texts as wide as the widest a column shows, so nothing is cut off.
const char* const ColumnSamples[3] = {"88,88;88,88 м", "23ч30д9м99г", "-88888,8888"};

// The panel number matters only for level totals, where the floor's first column names the
// enclosure instead of a level. These titles must follow the view in use, because the loss is per
// square metre for nodes and a total for levels.
QStringList columnTitles(int panel, kellerix::PanelView view)
{
    if (view != kellerix::PanelView::Levels)
        return {TResultsPanel::tr(NodeTitles[0]), TResultsPanel::tr(NodeTitles[1]), TResultsPanel::tr(NodeTitles[2])};
    return {TResultsPanel::tr(panel == 3 ? FloorTotalTitle : LevelTitles[0]), TResultsPanel::tr(LevelTitles[1]),
            TResultsPanel::tr(LevelTitles[2])};
}

}  // namespace

// Turns the view's date into a readable one: "23ч30д9м99г" becomes day 30, the short name of month
// 9, 23:00, year 100. A text of another form comes back unchanged.
QString shownDate(const std::string& text)
{
    // Static, so the pattern is compiled once although this runs for each row of the table. The
    // anchors refuse text with anything before or after the date.
    static const QRegularExpression pattern(QStringLiteral("^(\\d+)ч(\\d+)д(\\d+)м(\\d+)г$"));
    const QString source = qtext(text);
    const QRegularExpressionMatch m = pattern.match(source);
    if (!m.hasMatch()) return source;
    const int month = m.captured(3).toInt();
    // The digits alone do not prove a real month, and shortMonthName() is called only with 1 to
    // 12.
    if (month < 1 || month > 12) return source;
    // The groups are in the order hour, day, month, year and the shown text starts with the day,
    // hence group 2 first. Years of the run count from 0 in the data and from 1 on the screen.
    return QCoreApplication::translate("TResultsPanel", "%1 %2, %3:00, год %4", "day, month, hour, year of the run")
        .arg(m.captured(2), kellerix::plots::shortMonthName(month), m.captured(1),
             QString::number(m.captured(4).toInt() + 1));
}

// Splits the pair so that the unit can be translated. The separator is the semicolon, since a
// comma may be the decimal sign: "1,50;2,25 м" gives 1,50 and 2,25. Other texts are returned as
// they are.
QString shownCoordinates(const std::string& text)
{
    static const QRegularExpression pattern(QStringLiteral("^([^;]+);([^;]+) м$"));
    const QString source = qtext(text);
    const QRegularExpressionMatch m = pattern.match(source);
    if (!m.hasMatch()) return source;
    return QCoreApplication::translate("TResultsPanel", "%1;%2 м").arg(m.captured(1), m.captured(2));
}

// The panel number must be 1 to 3, as it indexes the texts without a check. The fields and the
// table stay empty until the first refresh().
TResultsPanel::TResultsPanel(int panel, char decimalSeparator, QWidget* parent) : QWidget(parent), Panel(panel)
{
    const PanelTexts& texts = TextsOfPanels[panel - 1];
    const QString n = QString::number(panel);

    auto* columnLayout = new QVBoxLayout(this);
    columnLayout->setContentsMargins(0, 0, 0, 0);

    // Title: "Стена 1:", "Стена 2:" or "Пол:" and the building's dimensions, larger.
    auto* titleRow = new QHBoxLayout;
    auto* caption = new QLabel(tr(texts.title));
    caption->setObjectName(QStringLiteral("Wall%1Caption").arg(n));
    Title = new QLabel;
    Title->setObjectName(QStringLiteral("Wall%1Label").arg(n));
    for (QLabel* l : {caption, Title}) {
        QFont f = l->font();
        f.setPointSizeF(f.pointSizeF() * 1.25);
        l->setFont(f);
    }
    titleRow->addWidget(caption);
    titleRow->addWidget(Title);
    titleRow->addStretch();
    columnLayout->addLayout(titleRow);

    Frame = new QFrame;
    Frame->setObjectName(QStringLiteral("Wall%1Panel").arg(n));
    Frame->setFrameShape(QFrame::StyledPanel);
    Frame->setFrameShadow(QFrame::Raised);
    columnLayout->addWidget(Frame, 1);
    auto* body = new QVBoxLayout(Frame);

    // The table: three columns, the header row above, read-only, a
    // rectangular selection, a vertical scroll bar.
    Grid = new QTableWidget(0, 3);
    Grid->setObjectName(QStringLiteral("Wall%1StringGrid").arg(n));
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    Grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    Grid->setShowGrid(true);
    Grid->setWordWrap(false);
    Grid->setItemDelegate(new kellerix::ui::FullTextDelegate(Grid));  // a long level name shows whole as a hint
    Grid->verticalHeader()->hide();
    Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Grid->horizontalHeader()->setSectionsClickable(false);
    Grid->horizontalHeader()->setStretchLastSection(true);
    // Ctrl+C copies the selected block for a spreadsheet.
    kellerix::ui::enableBlockCopy(Grid);
    {
        // The column widths are measured from the fonts in use, so that both the cells and all the
        // titles a column can get fit without resizing when the view changes.
        const QFontMetrics cells(Grid->font());
        QFont headerFont = Grid->horizontalHeader()->font();
        headerFont.setBold(true);  // some styles draw the header bold; leave room for it
        const QFontMetrics header(headerFont);
        int total = 0;
        for (int c = 0; c < 3; ++c) {
            const std::string sample = ColumnSamples[c];
            // The sample is measured in the form the user sees, because a date takes a different
            // width once it is rewritten.
            const QString shown = c == 0 ? shownCoordinates(sample) : c == 1 ? shownDate(sample) : qtext(sample);
            int width = cells.horizontalAdvance(shown);
            // The floor's special title exists only for the first column; for the others the level
            // title is simply measured twice.
            for (const char* title : {NodeTitles[c], LevelTitles[c], c == 0 ? FloorTotalTitle : LevelTitles[c]})
                width = std::max(width, header.horizontalAdvance(tr(title)));
            // Room for the cell margins: a sample of 90 pixels under a title of 110 gives a column
            // of 126.
            width += 16;
            Grid->setColumnWidth(c, width);
            total += width;
        }
        // Compact rows, as a grid of numbers reads best.
        Grid->verticalHeader()->setMinimumSectionSize(cells.height() + 2);
        Grid->verticalHeader()->setDefaultSectionSize(cells.height() + 8);
        const int frame = 2 * Grid->frameWidth();
        // The vertical scroll bar is always visible, so its width is part of the minimum; without
        // it the last column would be squeezed or a horizontal bar would appear.
        Grid->setMinimumWidth(total + frame + Grid->verticalScrollBar()->sizeHint().width());
        // Keeps at least fifteen rows and the header in sight.
        Grid->setMinimumHeight(Grid->verticalHeader()->defaultSectionSize() * 15 +
                               Grid->horizontalHeader()->sizeHint().height() + frame);
    }
    body->addWidget(Grid, 1);

    body->addWidget(new QLabel(tr("Диапазон расчета пиковых тепловых потерь, м:")));

    // Range rows with the per-level and per-node buttons, then the sum row
    // with its button.
    auto* grid = new QGridLayout;
    grid->setColumnStretch(4, 1);
    // Wide enough for "888,88" in the current font with margins, and never below 39 pixels.
    const int editWidth = std::max(39, QFontMetrics(font()).horizontalAdvance(QStringLiteral("888,88")) + 14);
    const char* const words[2] = {texts.firstWord, texts.secondWord};
    const char* const stems[2] = {texts.firstStem, texts.secondStem};
    // Row 0 is the first range and row 1 the second; each has a lower and an upper limit.
    for (int r = 0; r < 2; ++r) {
        const QString word = tr(words[r]);
        const QString stem = QString::fromUtf8(stems[r]);
        auto* fromLabel = new QLabel(tr("%1 от:").arg(word));
        auto* toLabel = new QLabel(tr("до:"));
        auto* from = new QLineEdit;
        auto* to = new QLineEdit;
        from->setObjectName(stem + QStringLiteral("FromEdit"));
        to->setObjectName(stem + QStringLiteral("ToEdit"));
        from->setAccessibleName(tr("%1 от:").arg(word));
        to->setAccessibleName(tr("%1 до:").arg(word));
        fromLabel->setBuddy(from);
        toLabel->setBuddy(to);
        for (QLineEdit* e : {from, to}) {
            e->setFixedWidth(editWidth);
            // Metres, typed as the number fields of the main window take them.
            e->setValidator(kellerix::ui::realsValidator(e, decimalSeparator));
        }
        // The enum value serves as the index into Range. refresh() goes the other way and casts 0
        // to 3 to RangeEdit, so the four values must stay within that range.
        const RangeEdit fromEdit = r == 0 ? kellerix::FirstFrom : kellerix::SecondFrom;
        const RangeEdit toEdit = r == 0 ? kellerix::FirstTo : kellerix::SecondTo;
        Range[static_cast<std::size_t>(fromEdit)] = from;
        Range[static_cast<std::size_t>(toEdit)] = to;
        // textEdited comes only from the user's typing, not from setText(), so refresh() does not
        // send the view's own text back to it. The capture is written which = which because a
        // structured binding cannot be captured directly in C++17.
        for (auto [edit, which] : {std::pair{from, fromEdit}, std::pair{to, toEdit}})
            connect(edit, &QLineEdit::textEdited, this,
                    [this, which = which](const QString& text) { emit rangeEdited(which, text); });
        grid->addWidget(fromLabel, r, 0);
        grid->addWidget(from, r, 1);
        grid->addWidget(toLabel, r, 2);
        grid->addWidget(to, r, 3);
    }

    ByLevels = new QPushButton(tr(texts.byLevelsCaption));
    ByLevels->setObjectName(QStringLiteral("ByLevels%1Button").arg(n));
    ByLevels->setToolTip(tr(panel == 3 ? FloorHint : LevelsHint));
    ByKnots = new QPushButton(tr("По узлам"));
    ByKnots->setObjectName(QStringLiteral("ByKnots%1Button").arg(n));
    ByKnots->setToolTip(tr(NodesHint));
    grid->addWidget(ByLevels, 0, 5);
    grid->addWidget(ByKnots, 1, 5);

    auto* sumLabel = new QLabel(tr("Теплопотери, Вт:"));
    QFont bold = sumLabel->font();
    bold.setBold(true);
    sumLabel->setFont(bold);
    HeatLoss = new QLineEdit;
    HeatLoss->setObjectName(QStringLiteral("Wall%1HeatLossEdit").arg(n));
    // The sum is only shown here; its text comes from the view in refresh().
    HeatLoss->setReadOnly(true);
    HeatLoss->setToolTip(tr(SumEditHint));
    HeatLoss->setAccessibleName(tr("Теплопотери, Вт:"));
    HeatLoss->setMinimumWidth(QFontMetrics(font()).horizontalAdvance(QStringLiteral("-8888888,8888")) + 14);
    sumLabel->setBuddy(HeatLoss);
    SumButton = new QPushButton(tr("Расчет"));
    SumButton->setObjectName(QStringLiteral("Wall%1Button").arg(n));
    // Only the first sum button shows its hint; all three describe themselves.
    SumButton->setAccessibleDescription(tr(SumButtonHint));
    if (panel == 1) SumButton->setToolTip(tr(SumButtonHint));
    grid->addWidget(sumLabel, 2, 0);
    grid->addWidget(HeatLoss, 2, 1, 1, 4);
    grid->addWidget(SumButton, 2, 5);
    body->addLayout(grid);

    // Signals are passed straight on to the panel's own, so the owner needs no access to the
    // buttons.
    connect(ByKnots, &QPushButton::clicked, this, &TResultsPanel::byKnotsClicked);
    connect(SumButton, &QPushButton::clicked, this, &TResultsPanel::sumClicked);
    // Wall 2 has no level view: its button stays disabled.
    if (panel == 2)
        ByLevels->setEnabled(false);
    else
        connect(ByLevels, &QPushButton::clicked, this, &TResultsPanel::byLevelsClicked);
}

// The full title is kept only as the frame's accessible name, which refresh() sets; before the
// first refresh it is empty.
QString TResultsPanel::title() const { return Frame->accessibleName(); }

void TResultsPanel::refresh(const ResultsView& view)
{
    const QString label = qtext(view.label(Panel));
    const QString title = tr(TextsOfPanels[Panel - 1].title) + QLatin1Char(' ') + label;
    Title->setText(label);
    Frame->setAccessibleName(title);
    Grid->setAccessibleName(title);
    for (int e = 0; e < 4; ++e) {
        const QString text = qtext(view.rangeText(Panel, static_cast<RangeEdit>(e)));
        QLineEdit* edit = Range[static_cast<std::size_t>(e)];
        // Writing the same text again would move the cursor to the end, which would disturb a user
        // correcting the middle of a number.
        if (edit->text() != text) edit->setText(text);
    }
    HeatLoss->setText(qtext(view.sumText(Panel)));
    // The view decides whether a sum is possible at the moment, so the button follows it at each
    // refresh.
    SumButton->setEnabled(view.sumEnabled(Panel));
    refreshTable(view);
}

void TResultsPanel::refreshTable(const ResultsView& view)
{
    const std::vector<ResultsView::Row>& rows = view.table(Panel);
    // Titles that fit the rows shown, in the interface's language (the
    // view's own titles go into files).
    Grid->setHorizontalHeaderLabels(columnTitles(Panel, view.view(Panel)));
    // The first row of the view's table holds its titles, which go into the header instead: four
    // rows make three in the body, and a table of titles alone leaves the body empty.
    const int bodyRows = static_cast<int>(rows.size()) - 1;
    // Surplus rows are removed with their items, and the remaining items are reused below.
    Grid->setRowCount(bodyRows);
    // Only node rows have coordinates in the first column. A level name is the user's text and
    // must not be rewritten, even if it looks like a pair of coordinates.
    const bool nodes = view.view(Panel) == kellerix::PanelView::Nodes;
    for (int r = 0; r < bodyRows; ++r)
        for (int c = 0; c < 3; ++c) {
            const std::string& cell = rows[static_cast<std::size_t>(r + 1)][static_cast<std::size_t>(c)];
            QString text = c == 1 ? shownDate(cell) : c == 0 && nodes ? shownCoordinates(cell) : qtext(cell);
            // The floor's row name is a fixed word from the view and can be translated. The panel
            // test leaves alone a level of wall 1 that the user happened to give the same name.
            if (c == 0 && Panel == 3 && !nodes && text == QString::fromUtf8(FloorRowName)) text = tr(FloorRowName);
            if (QTableWidgetItem* item = Grid->item(r, c)) {
                // Unchanged cells are not touched, which spares the table change signals and
                // repainting.
                if (item->text() != text) item->setText(text);
            } else {
                item = new QTableWidgetItem(text);
                item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
                // The table takes ownership of the item and deletes it when its row is removed.
                Grid->setItem(r, c, item);
            }
        }
}
