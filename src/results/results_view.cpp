#include "results/results_view.h"

#include <cmath>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>

#include "model/number_text.h"
#include "results/results_store.h"

namespace kellerix {
namespace {

const ResultsView::Row HeaderRow{"Координата", "Дата", "Теплопотери"};

// Row of node (a, b) in a per-node table whose second direction has
// `second` nodes; row 0 is the header.
std::size_t nodeRow(int a, int b, int second)
{
    return static_cast<std::size_t>(a) * static_cast<std::size_t>(second) + static_cast<std::size_t>(b) + 1;
}

// A range end in metres as a node index, clipped to 0 .. count − 1.
int snapToNode(float metres, float dx, int count)
{
    Ext q = Ext(metres) / Ext(dx);
    q = std::clamp(q, 0.0L, Ext(count - 1));
    return static_cast<int>(roundHalfEven(q));
}

// Whether a range end in metres lies beyond the first or the last node.
bool beyondNodes(float metres, float dx, int count)
{
    const Ext q = Ext(metres) / Ext(dx);
    return q < 0 || q > Ext(count - 1);
}

bool sameShape(const Grid2<float>& values, const Grid2<std::string>& dates, int rows, int columns)
{
    return values.rows() == rows && values.columns() == columns && dates.rows() == rows && dates.columns() == columns;
}

}  // namespace

ResultsView::ResultsView(char decimalSeparator) : separator_(decimalSeparator) {}

ResultsView::Panel& ResultsView::panelAt(int panel)
{
    if (panel < 1 || panel > PanelCount) throw std::out_of_range("Нет панели результатов " + std::to_string(panel));
    return panels_[static_cast<std::size_t>(panel - 1)];
}

const ResultsView::Panel& ResultsView::panelAt(int panel) const
{
    return const_cast<ResultsView*>(this)->panelAt(panel);
}

std::string ResultsView::number(long double value, int digit) const
{
    return formatGeneral(roundTo(value, digit), separator_);
}

std::string ResultsView::coordinate(int index) const { return number(Ext(index) * Ext(dx_), -2); }

std::string ResultsView::coordinate(int axis, int index) const
{
    const std::vector<double>& c = coordinates_[static_cast<std::size_t>(axis)];
    if (c.empty()) return coordinate(index);
    return number(Ext(c[static_cast<std::size_t>(index)]), -2);
}

std::array<int, 2> ResultsView::panelAxes(int panel)
{
    switch (panel) {
    case 1: return {0, 1};
    case 2: return {0, 2};
    default: return {1, 2};
    }
}

void ResultsView::clearBody(Panel& p) { std::fill(p.rows.begin() + 1, p.rows.end(), Row{}); }

std::array<int, 2> ResultsView::nodeCounts(int panel) const
{
    if (!coordinates_[0].empty()) {
        const auto [a, b] = panelAxes(panel);
        return {static_cast<int>(coordinates_[static_cast<std::size_t>(a)].size()),
                static_cast<int>(coordinates_[static_cast<std::size_t>(b)].size())};
    }
    switch (panel) {
    case 1: return {depthKnots_, lengthKnots_};
    case 2: return {depthKnots_, widthKnots_};
    case 3: return {lengthKnots_, widthKnots_};
    default: throw std::out_of_range("Нет панели результатов " + std::to_string(panel));
    }
}

void ResultsView::PrepareResults(const ResultsGeometry& g)
{
    dx_ = g.DimensionStep;
    depthKnots_ = g.HouseDepthKnots;
    lengthKnots_ = g.HouseLengthKnots;
    widthKnots_ = g.HouseWidthKnots;
    coordinates_ = g.NodeCoordinates;

    // Shown in the window only: in the interface's language.
    const std::string size = translate("ResultsView", "%1 на %2 м.");
    panelAt(1).label = fillPlaceholders(size, {g.HouseDepth, g.HouseLength});
    panelAt(2).label = fillPlaceholders(size, {g.HouseDepth, g.HouseWidth});
    panelAt(3).label = fillPlaceholders(size, {g.HouseLength, g.HouseWidth});

    for (int panel = 1; panel <= PanelCount; ++panel) {
        Panel& p = panelAt(panel);
        const auto [first, second] = nodeCounts(panel);
        const auto [firstAxis, secondAxis] = panelAxes(panel);
        p.range[FirstTo] = coordinate(firstAxis, first - 1);
        p.range[SecondTo] = coordinate(secondAxis, second - 1);
        p.rows.resize(static_cast<std::size_t>(first) * static_cast<std::size_t>(second) + 1);
        p.rows[0] = HeaderRow;
    }
}

void ResultsView::ByKnots(int panel, const ResultsStore& store)
{
    Panel& p = panelAt(panel);
    const auto [first, second] = nodeCounts(panel);
    const bool matches = panel == 1   ? sameShape(store.Wall1MaxLoss, store.Wall1MaxDate, first, second)
                         : panel == 2 ? sameShape(store.Wall2MaxLoss, store.Wall2MaxDate, first, second)
                                      : sameShape(store.FloorMaxLoss, store.FloorMaxDate, second, first);
    if (!matches || p.rows.size() < nodeRow(first, 0, second))
        throw ResultsViewError(Message("ResultsView", "Результаты не совпадают с размерами здания в окне результатов"));

    p.sumEnabled = true;
    clearBody(p);
    for (int a = 0; a < first; ++a)
        for (int b = 0; b < second; ++b) {
            float value;
            const std::string* date;
            if (panel == 1) {
                value = store.Wall1MaxLoss(a, b);
                date = &store.Wall1MaxDate(a, b);
            } else if (panel == 2) {
                value = store.Wall2MaxLoss(a, b);
                date = &store.Wall2MaxDate(a, b);
            } else {  // the floor is stored width first: [width][length]
                value = store.FloorMaxLoss(b, a);
                date = &store.FloorMaxDate(b, a);
            }
            Row& row = p.rows[nodeRow(a, b, second)];
            const auto [firstAxis, secondAxis] = panelAxes(panel);
            row[0] = coordinate(firstAxis, a) + ";" + coordinate(secondAxis, b) + " м";
            row[2] = number(value, -4);
            row[1] = *date;
        }
    p.view = PanelView::Nodes;
}

void ResultsView::ByLevels1(const ResultsStore& store, const std::vector<std::string>& levelNames)
{
    Panel& p = panelAt(1);
    p.sumEnabled = false;
    clearBody(p);
    const std::size_t levelCount = store.LevelMaxLoss.size();
    // A table shorter than the level list (a tiny building with many
    // levels) grows so that no level is lost.
    if (p.rows.size() < levelCount + 1) p.rows.resize(levelCount + 1);
    for (std::size_t n = 1; n <= levelCount; ++n) {
        Row& row = p.rows[n];
        row[0] = n - 1 < levelNames.size() ? levelNames[n - 1] : std::string();
        row[2] = number(store.LevelMaxLoss[n - 1], -4);
        row[1] = store.LevelMaxDate[n - 1];
    }
    p.view = PanelView::Levels;
}

void ResultsView::ByLevels3(const ResultsStore& store)
{
    Panel& p = panelAt(3);
    p.sumEnabled = false;
    clearBody(p);
    if (p.rows.size() < 2) p.rows.resize(2);
    p.rows[1] = Row{"Пол", store.FloorTotalMaxDate, number(store.FloorTotalMaxLoss, -4)};
    p.view = PanelView::Levels;
}

void ResultsView::Sum(int panel)
{
    Panel& p = panelAt(panel);
    if (p.view != PanelView::Nodes)
        throw ResultsViewError(
            Message("ResultsView", "Сумма считается по таблице узлов: сначала нажмите \"По узлам\""));

    // Everything is computed before the sum field changes, so a failure
    // leaves it as it was.
    std::array<float, 4> metres;
    for (std::size_t e = 0; e < metres.size(); ++e) metres[e] = parseFloat(p.range[e], separator_);

    const auto [first, second] = nodeCounts(panel);
    // The ends beyond the enclosure's edge nodes, clipped to them: the
    // fields show the edge once the sum is done.
    std::array<std::optional<std::string>, 4> clipped;
    float sum = 0;
    if (!coordinates_[0].empty()) {
        sum = gradedSum(panel, metres);
        const auto [firstAxis, secondAxis] = panelAxes(panel);
        for (std::size_t e = 0; e < metres.size(); ++e) {
            const int axis = e < SecondFrom ? firstAxis : secondAxis;
            const std::vector<double>& c = coordinates_[static_cast<std::size_t>(axis)];
            if (double(metres[e]) < c.front()) clipped[e] = coordinate(axis, 0);
            if (double(metres[e]) > c.back()) clipped[e] = coordinate(axis, static_cast<int>(c.size()) - 1);
        }
    } else if (first >= 2 && second >= 2 && dx_ > 0) {
        for (std::size_t e = 0; e < metres.size(); ++e) {
            const int count = e < SecondFrom ? first : second;
            if (beyondNodes(metres[e], dx_, count)) clipped[e] = coordinate(snapToNode(metres[e], dx_, count));
        }
        const int a0 = snapToNode(metres[FirstFrom], dx_, first);
        const int a1 = snapToNode(metres[FirstTo], dx_, first);
        const int b0 = snapToNode(metres[SecondFrom], dx_, second);
        const int b1 = snapToNode(metres[SecondTo], dx_, second);
        auto value = [&, columns = second](int a, int b) {
            return parseReal(p.rows[nodeRow(a, b, columns)][2], separator_);
        };
        for (int a = a0; a < a1; ++a)
            for (int b = b0; b < b1; ++b) {
                // Read one after the other, so the first bad text is the one reported.
                const Ext q00 = value(a, b), q01 = value(a, b + 1), q10 = value(a + 1, b), q11 = value(a + 1, b + 1);
                const Ext q = q00 + q01 + q10 + q11;
                const float cell = static_cast<float>(q / 4.0L * Ext(dx_) * Ext(dx_));
                sum = static_cast<float>(Ext(sum) + Ext(cell));
            }
    }
    p.sum = number(sum, -4);
    for (std::size_t e = 0; e < clipped.size(); ++e)
        if (clipped[e]) p.range[e] = *clipped[e];
}

// The range sum on a grid with node coordinates: every cell between
// neighbouring nodes inside the range, the mean of its four corners times
// its own area.
float ResultsView::gradedSum(int panel, const std::array<float, 4>& metres) const
{
    const Panel& p = panelAt(panel);
    const std::array<int, 2> counts = nodeCounts(panel);
    const int first = counts[0], second = counts[1];
    const auto [firstAxis, secondAxis] = panelAxes(panel);
    const std::vector<double>& ca = coordinates_[static_cast<std::size_t>(firstAxis)];
    const std::vector<double>& cb = coordinates_[static_cast<std::size_t>(secondAxis)];
    const auto nearest = [](const std::vector<double>& c, float at) {
        std::size_t best = 0;
        for (std::size_t i = 1; i < c.size(); ++i)
            if (std::abs(c[i] - double(at)) < std::abs(c[best] - double(at))) best = i;
        return static_cast<int>(best);
    };
    const int a0 = nearest(ca, metres[FirstFrom]), a1 = nearest(ca, metres[FirstTo]);
    const int b0 = nearest(cb, metres[SecondFrom]), b1 = nearest(cb, metres[SecondTo]);
    const auto value = [&](int a, int b) { return parseReal(p.rows[nodeRow(a, b, second)][2], separator_); };
    Ext sum = 0;
    for (int a = a0; a < a1 && a + 1 < first; ++a)
        for (int b = b0; b < b1 && b + 1 < second; ++b) {
            const Ext q = value(a, b) + value(a, b + 1) + value(a + 1, b) + value(a + 1, b + 1);
            const Ext area = Ext(ca[static_cast<std::size_t>(a) + 1] - ca[static_cast<std::size_t>(a)]) *
                             Ext(cb[static_cast<std::size_t>(b) + 1] - cb[static_cast<std::size_t>(b)]);
            sum += q / 4.0L * area;
        }
    return static_cast<float>(sum);
}

void ResultsView::clearSum(int panel) { panelAt(panel).sum.clear(); }

const std::vector<ResultsView::Row>& ResultsView::table(int panel) const { return panelAt(panel).rows; }
const std::string& ResultsView::sumText(int panel) const { return panelAt(panel).sum; }
const std::string& ResultsView::label(int panel) const { return panelAt(panel).label; }
bool ResultsView::sumEnabled(int panel) const { return panelAt(panel).sumEnabled; }
PanelView ResultsView::view(int panel) const { return panelAt(panel).view; }

const std::string& ResultsView::rangeText(int panel, RangeEdit edit) const
{
    return panelAt(panel).range.at(static_cast<std::size_t>(edit));
}

void ResultsView::setRangeText(int panel, RangeEdit edit, std::string text)
{
    panelAt(panel).range.at(static_cast<std::size_t>(edit)) = std::move(text);
}

void ResultsView::setEnergy(EnergyBalance balance, std::vector<std::string> levelNames)
{
    energy_ = std::move(balance);
    energyLevelNames_ = std::move(levelNames);
}

}  // namespace kellerix
