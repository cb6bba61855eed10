#include "results/results_tables_export.h"

#include <algorithm>

#include "model/file_io.h"
#include "model/number_text.h"

namespace kellerix {

const std::vector<std::string>& resultTableFileNames()
{
    static const std::vector<std::string> names{"wall1.csv", "wall2.csv", "floor.csv"};
    return names;
}

namespace {

// The rows up to the last that holds a text; the header stays even when
// the table below it is empty.
std::size_t usedRows(const std::vector<ResultsView::Row>& rows)
{
    const auto holdsText = [](const ResultsView::Row& row) {
        return std::any_of(row.begin(), row.end(), [](const std::string& cell) { return !cell.empty(); });
    };
    std::size_t used = rows.empty() ? 0 : 1;
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (holdsText(rows[r])) used = r + 1;
    return used;
}

}  // namespace

std::string resultTableCsv(const std::vector<ResultsView::Row>& rows)
{
    const std::size_t used = usedRows(rows);

    std::string text = "\xEF\xBB\xBF";
    for (std::size_t r = 0; r < used; ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            if (c > 0) text += ',';
            text += csvField(rows[r][c]);
        }
        text += '\n';
    }
    return text;
}

void writeResultTablesCsv(const ResultsView& view, const std::string& folder)
{
    const std::vector<std::string>& names = resultTableFileNames();
    for (int panel = 1; panel <= ResultsView::PanelCount; ++panel)
        writeFileAtomically(fileInFolder(folder, names[static_cast<std::size_t>(panel - 1)]),
                            resultTableCsv(view.table(panel)));
}

Workbook resultTablesWorkbook(const ResultsView& view)
{
    static const char* const sheetNames[ResultsView::PanelCount] = {"Стена 1", "Стена 2", "Пол"};
    Workbook book{{}};
    for (int panel = 1; panel <= ResultsView::PanelCount; ++panel) {
        Worksheet sheet{sheetNames[panel - 1], {}};
        const std::vector<ResultsView::Row>& rows = view.table(panel);
        const std::size_t used = usedRows(rows);
        for (std::size_t r = 0; r < used; ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c) {
                const std::string& text = rows[r][c];
                if (text.empty()) continue;
                const std::pair<int, int> at{static_cast<int>(r) + 1, static_cast<int>(c) + 1};
                Ext value = 0;
                if (r > 0 && c == 2 && tryParseReal(text, view.decimalSeparator(), value))
                    sheet.Cells[at] = static_cast<double>(value);
                else
                    sheet.Cells[at] = text;
            }
        book.Sheets.push_back(std::move(sheet));
    }
    return book;
}

void writeResultTablesXlsx(const ResultsView& view, const std::string& folder)
{
    writeWorkbookFile(resultTablesWorkbook(view), fileInFolder(folder, ResultTablesWorkbookName));
}

}  // namespace kellerix
