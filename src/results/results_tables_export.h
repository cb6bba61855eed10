// The three tables of the results view (wall 1, wall 2, the floor) as
// files for a spreadsheet: one comma-separated file per table, and one
// workbook with a worksheet per table. Each holds its table's header and
// rows with the texts the window shows.
#pragma once

#include <string>
#include <vector>

#include "results/results_view.h"
#include "results/workbook_model.h"

namespace kellerix {

// The CSV file names, in panel order.
const std::vector<std::string>& resultTableFileNames();
// The workbook's file name.
inline constexpr const char* ResultTablesWorkbookName = "tables.xlsx";

// One table as CSV text: UTF-8 with a byte order mark (so a spreadsheet
// reads the Cyrillic texts right), one line per row ending in '\n', the
// header first, each cell through csvField. The empty rows after the last
// row that holds a text are left out.
std::string resultTableCsv(const std::vector<ResultsView::Row>& rows);

// Writes the three tables into `folder` under resultTableFileNames(),
// replacing files of those names; throws IoError naming the file.
void writeResultTablesCsv(const ResultsView& view, const std::string& folder);

// The three tables as worksheets "Стена 1", "Стена 2", "Пол", rows as in
// the CSV files; the values of the third column below the header that read
// as numbers (with the view's decimal separator) are numbers, every other
// cell that holds a text a text.
Workbook resultTablesWorkbook(const ResultsView& view);
// Writes that workbook as ResultTablesWorkbookName into `folder`; throws
// SpreadsheetError naming the file.
void writeResultTablesXlsx(const ResultsView& view, const std::string& folder);

}  // namespace kellerix
