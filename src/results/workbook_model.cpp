#include "results/workbook_model.h"

#include "model/file_io.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include <xlsxwriter.h>

#include "model/file_io.h"

namespace kellerix {
namespace {

namespace fs = std::filesystem;

std::string cellName(int row, int column) { return "(" + std::to_string(row) + ", " + std::to_string(column) + ")"; }

SpreadsheetError writeError(const std::string& path, const std::string& reason)
{
    return SpreadsheetError("Не удалось записать файл «" + path + "»: " + reason);
}

std::string reasonOf(lxw_error error, int savedErrno)
{
    switch (error) {
    case LXW_ERROR_CREATING_XLSX_FILE:
        return savedErrno != 0 ? std::string(std::strerror(savedErrno)) : "файл не создается";
    case LXW_ERROR_MEMORY_MALLOC_FAILED: return "недостаточно памяти";
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED: return "текст ячейки длиннее 32767 знаков";
    default: return std::string("ошибка формирования xlsx (") + lxw_strerror(error) + ")";
    }
}

// The xlsx writer formats numbers with the C library, which follows the
// process's numeric locale; a decimal comma there would turn every number
// of the file into an invalid value. For the time of the writing this
// thread uses the C numeric conventions, the other categories unchanged.
class CNumericScope {
public:
    CNumericScope()
    {
        locale_t current = duplocale(uselocale(static_cast<locale_t>(0)));
        if (current == static_cast<locale_t>(0)) return;
        scoped_ = newlocale(LC_NUMERIC_MASK, "C", current);
        if (scoped_ == static_cast<locale_t>(0)) {
            freelocale(current);
            return;
        }
        previous_ = uselocale(scoped_);
    }
    ~CNumericScope()
    {
        if (scoped_ == static_cast<locale_t>(0)) return;
        uselocale(previous_);
        freelocale(scoped_);
    }
    CNumericScope(const CNumericScope&) = delete;
    CNumericScope& operator=(const CNumericScope&) = delete;

private:
    locale_t scoped_ = static_cast<locale_t>(0);
    locale_t previous_ = static_cast<locale_t>(0);
};

// A temporary file beside the target, removed unless it was renamed.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& target)
    {
        const fs::path t(target);
        const fs::path folder = t.has_parent_path() ? t.parent_path() : fs::path(".");
        std::string pattern = (folder / ("." + t.filename().string() + ".XXXXXX")).string();
        const int fd = mkstemp(pattern.data());
        if (fd < 0) throw writeError(target, std::strerror(errno));
        // mkstemp creates the file for the owner only; the report gets the
        // permissions of any new file.
        fchmod(fd, static_cast<mode_t>(newFileMode()));
        close(fd);
        path_ = pattern;
    }
    ~TemporaryFile()
    {
        if (!path_.empty()) unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::string& path() const { return path_; }
    void renameTo(const std::string& target)
    {
        if (std::rename(path_.c_str(), target.c_str()) != 0) throw writeError(target, std::strerror(errno));
        path_.clear();
    }

private:
    std::string path_;
};

// The workbook of the writer; freed unless closed.
class XlsxWorkbook {
public:
    explicit XlsxWorkbook(const std::string& path) : workbook_(workbook_new(path.c_str())) {}
    ~XlsxWorkbook()
    {
        if (workbook_ != nullptr) lxw_workbook_free(workbook_);
    }
    XlsxWorkbook(const XlsxWorkbook&) = delete;
    XlsxWorkbook& operator=(const XlsxWorkbook&) = delete;

    lxw_workbook* get() const { return workbook_; }
    // Writes the file; the workbook is gone afterwards whatever the result.
    lxw_error close()
    {
        lxw_workbook* w = workbook_;
        workbook_ = nullptr;
        return workbook_close(w);
    }

private:
    lxw_workbook* workbook_;
};

std::string fileNameOf(const std::vector<std::string>& names, std::size_t index)
{
    return index < names.size() ? names[index] : "book-" + std::to_string(index + 1) + ".xlsx";
}

std::vector<std::string> writeInto(const std::string& folder, const std::vector<std::string>& names,
                                   const std::vector<Workbook>& workbooks)
{
    std::vector<std::string> files;
    for (std::size_t i = 0; i < workbooks.size(); ++i) {
        files.push_back((fs::path(folder) / fileNameOf(names, i)).string());
        writeWorkbookFile(workbooks[i], files.back());
    }
    return files;
}

}  // namespace

// --- WorkbookModel ---

WorkbookModel::WorkbookModel(Disposal disposal) : disposal_(std::move(disposal)) {}

void WorkbookModel::visible(bool value) { visible_ = value; }

SpreadsheetWorkbooks& WorkbookModel::workbooks() { return collection_; }

void WorkbookModel::Collection::add()
{
    model_.workbooks_.emplace_back();
    model_.active_ = static_cast<int>(model_.workbooks_.size()) - 1;
    model_.activeSheet_ = 0;
}

void WorkbookModel::addWorksheet(const std::string& name)
{
    if (active_ < 0) throw SpreadsheetError("Нет открытой книги для листа «" + name + "»");
    std::vector<Worksheet>& sheets = workbooks_[static_cast<std::size_t>(active_)].Sheets;
    if (name.empty()) throw SpreadsheetError("Лист без имени");
    for (const Worksheet& sheet : sheets)
        if (sheet.Name == name) throw SpreadsheetError("Лист «" + name + "» в книге уже есть");
    sheets.push_back({name, {}});
    activeSheet_ = sheets.size() - 1;
}

void WorkbookModel::cells(int row, int column, const CellValue& value)
{
    if (active_ < 0) throw SpreadsheetError("Нет открытой книги для записи в ячейку " + cellName(row, column));
    if (row < 1 || row > MaxRow || column < 1 || column > MaxColumn)
        throw SpreadsheetError("Ячейка " + cellName(row, column) + " лежит за пределами листа");
    if (const double* number = std::get_if<double>(&value); number != nullptr && !std::isfinite(*number))
        throw SpreadsheetError("Значение для ячейки " + cellName(row, column) + " не является конечным числом");
    workbooks_[static_cast<std::size_t>(active_)].Sheets[activeSheet_].Cells[{row, column}] = value;
}

void WorkbookModel::release()
{
    if (released_) return;
    released_ = true;
    if (visible_ && disposal_) disposal_(workbooks_);
}

// --- Files ---

void writeWorkbookFile(const WorkbookCells& cells, const std::string& path)
{
    writeWorkbookFile(Workbook{{Worksheet{FirstWorksheetName, cells}}}, path);
}

void writeWorkbookFile(const Workbook& book, const std::string& path)
{
    TemporaryFile temporary(path);
    {
        CNumericScope numbers;
        XlsxWorkbook workbook(temporary.path());
        if (workbook.get() == nullptr) throw writeError(path, reasonOf(LXW_ERROR_MEMORY_MALLOC_FAILED, 0));
        for (const Worksheet& page : book.Sheets) {
            lxw_worksheet* sheet = workbook_add_worksheet(workbook.get(), page.Name.c_str());
            if (sheet == nullptr) throw writeError(path, "лист «" + page.Name + "» не создается");

            for (const auto& [at, value] : page.Cells) {
                const auto row = static_cast<lxw_row_t>(at.first - 1);
                const auto column = static_cast<lxw_col_t>(at.second - 1);
                lxw_error error = LXW_NO_ERROR;
                if (const std::string* text = std::get_if<std::string>(&value))
                    error = worksheet_write_string(sheet, row, column, text->c_str(), nullptr);
                else
                    error = worksheet_write_number(sheet, row, column, std::get<double>(value), nullptr);
                if (error != LXW_NO_ERROR) throw writeError(path, reasonOf(error, 0));
            }
        }

        errno = 0;
        const lxw_error error = workbook.close();
        if (error != LXW_NO_ERROR) throw writeError(path, reasonOf(error, errno));
    }
    temporary.renameTo(path);
}

FolderWorkbookFactory::FolderWorkbookFactory(std::string folder, std::vector<std::string> fileNames)
    : folder_(std::move(folder)), fileNames_(std::move(fileNames))
{
}

std::unique_ptr<SpreadsheetApplication> FolderWorkbookFactory::createApplication()
{
    return std::make_unique<WorkbookModel>(
        [folder = folder_, names = fileNames_](const std::vector<Workbook>& workbooks) {
            writeInto(folder, names, workbooks);
        });
}

OpeningWorkbookFactory::OpeningWorkbookFactory(std::string baseFolder, Opener opener)
    : baseFolder_(std::move(baseFolder)), opener_(std::move(opener))
{
}

std::unique_ptr<SpreadsheetApplication> OpeningWorkbookFactory::createApplication()
{
    std::error_code ec;
    if (!fs::is_directory(baseFolder_, ec))
        throw SpreadsheetError(Message("Report", "Папка для отчета «%1» не найдена").arg(baseFolder_));
    return std::make_unique<WorkbookModel>(
        [base = baseFolder_, opener = opener_](const std::vector<Workbook>& workbooks) {
            if (workbooks.empty()) return;
            std::string folder = (fs::path(base) / "kellerix-report-XXXXXX").string();
            if (mkdtemp(folder.data()) == nullptr)
                throw SpreadsheetError(
                    Message("Report", "Не удалось создать папку отчета в «%1»: %2").arg(base).arg(std::strerror(errno)));
            const std::vector<std::string> files =
                writeInto(folder, {ReportSectionFileName, ReportResultsFileName}, workbooks);
            if (opener)
                for (const std::string& file : files) opener(file);
        });
}

}  // namespace kellerix
