// The spreadsheet program as the window reaches it: the report's workbooks
// are written into a fresh folder and opened in LibreOffice Calc, or with
// the desktop's program for .xlsx files when Calc is not installed.
#pragma once

#include <QString>

#include "results/spreadsheet.h"

namespace kellerix {

class SpreadsheetLauncher final : public SpreadsheetFactory {
public:
    // baseFolder: where the report folders are made; empty means the
    // user's documents folder, or the temporary folder when there is none.
    explicit SpreadsheetLauncher(QString baseFolder = QString());

    // Throws SpreadsheetError when neither "soffice" nor "xdg-open" is
    // found on the search path, or the base folder does not exist.
    std::unique_ptr<SpreadsheetApplication> createApplication() override;

private:
    QString baseFolder_;
};

// Opens a written workbook: "soffice --calc -n FILE" (a new, untitled
// document from the file) when `soffice` is not empty, else the desktop's
// program for the file. Throws SpreadsheetError when nothing is started.
// Call it on the window's thread.
void openWorkbookFile(const QString& soffice, const QString& file);

}  // namespace kellerix
