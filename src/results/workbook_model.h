// The spreadsheet program of this platform: workbooks held in memory and
// written as .xlsx files when the run lets go of them.
//
// The model stands for a spreadsheet program started invisibly: letting go
// of it while it is still invisible (a run that stopped before its report
// was finished) discards the workbooks, as such a program quits; letting go
// of it once it has been made visible hands the workbooks to what its
// factory chose: files in a given folder, or files in a fresh folder that
// are then opened for the user.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "results/spreadsheet.h"

namespace kellerix {

inline constexpr const char* ReportSectionFileName = "report-section.xlsx";
inline constexpr const char* ReportResultsFileName = "report-results.xlsx";

// The name of the worksheet a new workbook starts with.
inline constexpr const char* FirstWorksheetName = "Лист1";

struct Worksheet {
    std::string Name;
    WorkbookCells Cells;
    bool operator==(const Worksheet&) const = default;
};

// A workbook: its worksheets in order, the first one made with it.
struct Workbook {
    std::vector<Worksheet> Sheets{Worksheet{FirstWorksheetName, {}}};
    // The cells of the first worksheet.
    const WorkbookCells& cells() const { return Sheets.front().Cells; }
    bool operator==(const Workbook&) const = default;
};

class WorkbookModel final : public SpreadsheetApplication {
public:
    static constexpr int MaxRow = 1048576;
    static constexpr int MaxColumn = 16384;

    // What becomes of the workbooks, in the order they were added, when a
    // visible model is let go of.
    using Disposal = std::function<void(const std::vector<Workbook>& workbooks)>;

    explicit WorkbookModel(Disposal disposal);
    WorkbookModel(const WorkbookModel&) = delete;
    WorkbookModel& operator=(const WorkbookModel&) = delete;

    void visible(bool value) override;
    SpreadsheetWorkbooks& workbooks() override;
    // Throws SpreadsheetError when no workbook is open, the cell lies
    // outside the worksheet or the number is not finite.
    void cells(int row, int column, const CellValue& value) override;
    // Throws SpreadsheetError when no workbook is open or the name is
    // empty or taken in the workbook.
    void addWorksheet(const std::string& name) override;
    // Once: when visible, hands the workbooks to the disposal (which may
    // throw); otherwise discards them. Later calls do nothing.
    void release() override;

    bool isVisible() const { return visible_; }
    const std::vector<Workbook>& workbookList() const { return workbooks_; }
    // Index into workbookList(), −1 before the first add.
    int activeWorkbook() const { return active_; }

private:
    class Collection final : public SpreadsheetWorkbooks {
    public:
        explicit Collection(WorkbookModel& model) : model_(model) {}
        void add() override;

    private:
        WorkbookModel& model_;
    };

    Disposal disposal_;
    Collection collection_{*this};
    std::vector<Workbook> workbooks_;
    int active_ = -1;
    std::size_t activeSheet_ = 0;
    bool visible_ = false;
    bool released_ = false;
};

// Writes a workbook as an .xlsx file of one worksheet: texts as strings,
// numbers as numbers. The file is written under a temporary name in the
// target's folder and renamed over the target only when complete; on
// failure no file is left and SpreadsheetError names the file and the
// reason.
void writeWorkbookFile(const WorkbookCells& cells, const std::string& path);
// The same for a workbook of several worksheets, each under its name.
void writeWorkbookFile(const Workbook& workbook, const std::string& path);

// The workbooks go into `folder` as fileNames[0], fileNames[1], …
// (a workbook beyond the names: "book-N.xlsx", N counted from 1); nothing
// is opened. The folder must exist when the workbooks are written.
class FolderWorkbookFactory final : public SpreadsheetFactory {
public:
    explicit FolderWorkbookFactory(std::string folder,
                                   std::vector<std::string> fileNames = {ReportSectionFileName, ReportResultsFileName});
    std::unique_ptr<SpreadsheetApplication> createApplication() override;

private:
    std::string folder_;
    std::vector<std::string> fileNames_;
};

// The workbooks go into a fresh folder "kellerix-report-XXXXXX" under
// `baseFolder`, named as above; once all are written, each file's path is
// handed to `opener` in order. Creating the application object fails when
// the base folder does not exist.
class OpeningWorkbookFactory final : public SpreadsheetFactory {
public:
    using Opener = std::function<void(const std::string& file)>;

    OpeningWorkbookFactory(std::string baseFolder, Opener opener);
    std::unique_ptr<SpreadsheetApplication> createApplication() override;

private:
    std::string baseFolder_;
    Opener opener_;
};

}  // namespace kellerix
