/*
 * Words the comparison of simulated and design losses as CSV text and as a worksheet section. Both
 * outputs take their numbers from rowValues, which fixes the order and the decimals, so they agree
 * with each other and must stay in step with the captions and the CSV header. A missing value
 * travels with its reason through normRatio, leaves its field empty, and is explained in the last
 * column by rowReasons.
 */
#include "results/norms_table.h"

#include "model/file_io.h"

#include <cmath>
#include <utility>

#include "model/number_text.h"

namespace kellerix {

NormValue normRatio(const NormValue& numerator, const NormValue& denominator)
{
    // When both are missing the numerator's reason wins. Both language texts are copied, so the
    // ratio can be explained in the files and in the window.
    if (!numerator) return {std::nullopt, numerator.Reason, numerator.ShownReason};
    if (!denominator) return {std::nullopt, denominator.Reason, denominator.ShownReason};
    if (*denominator.Value == 0) return NormValue::none(Message("Norms", "делитель равен нулю"));
    const double r = *numerator.Value / *denominator.Value;
    // Catches overflow, such as 1e300 / 1e-10, and operands that are themselves not finite.
    if (!std::isfinite(r)) return NormValue::none(Message("Norms", "отношение не определено"));
    return NormValue::of(r);
}

// Eight captions: the name, then the seven entries of rowValues. The reasons column is not among
// them; writeNormsSection adds its caption itself.
const std::vector<std::string>& normsColumnCaptions()
{
    static const std::vector<std::string> captions{
        "Уровень",
        "Расчет: пик, Вт",
        "Расчет: среднее за холодный месяц, Вт",
        "ISO 13370: холодный месяц, Вт",
        "Зонный метод, Вт",
        "Пик / ISO 13370",
        "Холодный месяц / ISO 13370",
        "Пик / зонный метод",
    };
    return captions;
}

}  // namespace kellerix

namespace kellerix {
namespace {

constexpr int WattDecimals = 3;
constexpr int RatioDecimals = 4;

// The row's values in column order, each with its decimals.
std::vector<std::pair<NormValue, int>> rowValues(const NormsRow& r)
{
    // The ratios are formed from the unrounded watts, so they can differ slightly from a division
    // of the printed values.
    return {{r.SimulatedPeak, WattDecimals}, {r.SimulatedColdestMonth, WattDecimals},
            {r.Iso13370, WattDecimals},      {r.ZoneMethod, WattDecimals},
            {r.peakToIso(), RatioDecimals},  {r.coldestMonthToIso(), RatioDecimals},
            {r.peakToZone(), RatioDecimals}};
}

}  // namespace

namespace {

std::string rowReasons(const NormsRow& row, bool shown)
{
    const std::pair<const char*, const NormValue*> parts[] = {
        {QT_TRANSLATE_NOOP("Norms", "расчет"), &row.SimulatedColdestMonth},
        {"ISO 13370", &row.Iso13370},
        {QT_TRANSLATE_NOOP("Norms", "зонный метод"), &row.ZoneMethod}};
    std::string text, last;
    for (const auto& [what, value] : parts) {
        const std::string& reason = shown ? value->shownReason() : value->Reason;
        // `value` is a pointer, so `*value` asks whether the NormValue holds a number. `last` is
        // the reason printed last: if the first two parts share a reason, it appears once, under
        // "расчет".
        if (*value || reason.empty() || reason == last) continue;
        if (!text.empty()) text += "; ";
        text += (shown ? translate("Norms", what) : std::string(what)) + ": " + reason;
        last = reason;
    }
    return text;
}

}  // namespace

std::string normsRowReasons(const NormsRow& row) { return rowReasons(row, false); }
std::string normsRowShownReasons(const NormsRow& row) { return rowReasons(row, true); }

std::string normsCsvText(const NormsTable& table)
{
    std::string text = "level,name,simulated_peak,simulated_coldest_month,iso13370_coldest_month,zone_method,"
                       "peak_to_iso13370,coldest_month_to_iso13370,peak_to_zone_method,reason\n";
    for (std::size_t i = 0; i < table.Rows.size(); ++i) {
        const NormsRow& r = table.Rows[i];
        // The floor is known by its place as the last row, not by its name; a table with a single
        // row yields just "floor".
        text += i + 1 == table.Rows.size() ? std::string("floor") : std::to_string(i + 1);
        text += ',' + csvField(r.Name);
        for (const auto& [value, decimals] : rowValues(r)) {
            // The comma is written before the check, so a missing value still takes up its field
            // and later columns don't shift.
            text += ',';
            if (value) text += formatGeneral(roundTo(*value.Value, -decimals), '.');
        }
        text += ',' + csvField(normsRowReasons(r)) + '\n';
    }
    return text;
}

// `r` is the next free row throughout, so the return value counts the title, the captions, the
// table rows and the notes; a table without rows or notes gives 2.
int writeNormsSection(SpreadsheetApplication& app, const NormsTable& table, int row, int column)
{
    int r = row;
    app.cells(r++, column, std::string(NormsTableTitle));
    const std::vector<std::string>& captions = normsColumnCaptions();
    for (std::size_t c = 0; c < captions.size(); ++c) app.cells(r, column + static_cast<int>(c), captions[c]);
    app.cells(r++, column + static_cast<int>(captions.size()), std::string("Причина пустых ячеек"));
    for (const NormsRow& nr : table.Rows) {
        app.cells(r, column, nr.Name);
        int c = column + 1;
        for (const auto& [value, decimals] : rowValues(nr)) {
            if (value) app.cells(r, c, static_cast<double>(roundTo(*value.Value, -decimals)));
            // Advances past missing values too. After seven values `c` is column + 8, the column
            // captioned for the reasons above.
            ++c;
        }
        const std::string reasons = normsRowReasons(nr);
        if (!reasons.empty()) app.cells(r, c, reasons);
        ++r;
    }
    for (const std::string& note : table.Notes) app.cells(r++, column, note);
    return r - row;
}

}  // namespace kellerix
