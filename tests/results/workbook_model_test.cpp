#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <locale.h>

#include "model/file_io.h"
#include "results/workbook_model.h"
#include "support/test_files.h"

// Every umask call of this test program passes here (the program's own
// definition takes the C library's place); calls that change the mask are
// counted.
std::atomic<int> umaskChanges{0};
extern "C" mode_t umask(mode_t mask) noexcept
{
    static const auto next = reinterpret_cast<mode_t (*)(mode_t)>(::dlsym(RTLD_NEXT, "umask"));
    const mode_t previous = next(mask);
    if (previous != mask) ++umaskChanges;
    return previous;
}

namespace kellerix {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

std::vector<std::string> entriesOf(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// --- The model as the report drives it ---

TEST(WorkbookModel, CellsGoIntoTheActiveWorkbook)
{
    WorkbookModel model(nullptr);
    EXPECT_EQ(model.activeWorkbook(), -1);
    model.workbooks().add();
    model.cells(2, 1, std::string("0 м"));
    model.cells(2, 2, 1.5);
    model.cells(2, 2, -1.5);  // a later value replaces the earlier one
    model.workbooks().add();
    EXPECT_EQ(model.activeWorkbook(), 1);
    model.cells(1, 3, std::string("Пол"));

    ASSERT_EQ(model.workbookList().size(), 2u);
    const WorkbookCells first{{{2, 1}, std::string("0 м")}, {{2, 2}, -1.5}};
    const WorkbookCells second{{{1, 3}, std::string("Пол")}};
    EXPECT_EQ(model.workbookList()[0].cells(), first);
    EXPECT_EQ(model.workbookList()[1].cells(), second);
}

TEST(WorkbookModel, RefusedCells)
{
    struct Case {
        int row, column;
        CellValue value;
        const char* message;
    } cases[] = {
        {0, 1, 1.0, "Ячейка (0, 1) лежит за пределами листа"},
        {1, 0, 1.0, "Ячейка (1, 0) лежит за пределами листа"},
        {WorkbookModel::MaxRow + 1, 1, 1.0, "Ячейка (1048577, 1) лежит за пределами листа"},
        {1, WorkbookModel::MaxColumn + 1, std::string("x"), "Ячейка (1, 16385) лежит за пределами листа"},
        {3, 4, std::numeric_limits<double>::quiet_NaN(), "Значение для ячейки (3, 4) не является конечным числом"},
        {3, 4, -std::numeric_limits<double>::infinity(), "Значение для ячейки (3, 4) не является конечным числом"},
    };
    WorkbookModel model(nullptr);
    try {
        model.cells(1, 1, 1.0);
        ADD_FAILURE() << "a cell without a workbook";
    } catch (const SpreadsheetError& e) {
        EXPECT_STREQ(e.what(), "Нет открытой книги для записи в ячейку (1, 1)");
    }
    model.workbooks().add();
    for (const Case& c : cases) {
        try {
            model.cells(c.row, c.column, c.value);
            ADD_FAILURE() << c.message;
        } catch (const SpreadsheetError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    model.cells(WorkbookModel::MaxRow, WorkbookModel::MaxColumn, 0.0);  // the last cell of the sheet
    EXPECT_EQ(model.workbookList()[0].cells().size(), 1u);
}

TEST(WorkbookModel, ReleaseHandsOverOnlyWhenVisibleAndOnce)
{
    int handed = 0;
    std::vector<Workbook> received;
    auto make = [&] {
        return std::make_unique<WorkbookModel>([&](const std::vector<Workbook>& books) {
            ++handed;
            received = books;
        });
    };

    auto hidden = make();
    hidden->workbooks().add();
    hidden->cells(1, 1, 2.0);
    hidden->release();
    EXPECT_EQ(handed, 0);

    auto shown = make();
    shown->visible(false);
    shown->workbooks().add();
    shown->cells(1, 1, 2.0);
    shown->visible(true);
    shown->release();
    shown->release();
    EXPECT_EQ(handed, 1);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].cells().at({1, 1}), CellValue(2.0));
}

// --- Files ---

// The cells of an .xlsx file as openpyxl reads them.
struct ReadBack {
    bool available = false;
    std::vector<std::string> sheets;
    WorkbookCells cells;
};

std::string fromHex(const std::string& hex)
{
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

ReadBack readXlsx(const std::string& path)
{
    const test::CommandResult r = test::runCommand("/usr/bin/python3 " + test::shellQuote(KELLERIX_READ_XLSX_SCRIPT) +
                                                   " " + test::shellQuote(path));
    ReadBack back;
    if (r.exitCode == 77 || r.exitCode == 127) return back;  // no python3-openpyxl
    back.available = true;
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::istringstream lines(r.out);
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<std::string> f;
        std::istringstream fields(line);
        for (std::string x; std::getline(fields, x, '\t');) f.push_back(x);
        if (f.size() == 2 && f[0] == "sheet") {
            back.sheets.push_back(fromHex(f[1]));
        } else if (f.size() == 5 && f[0] == "cell") {
            const std::pair<int, int> at{std::stoi(f[1]), std::stoi(f[2])};
            if (f[3] == "s") {
                back.cells[at] = fromHex(f[4]);
            } else if (f[3] == "n") {
                double v = 0;
                std::from_chars(f[4].data(), f[4].data() + f[4].size(), v);
                back.cells[at] = v;
            } else {
                ADD_FAILURE() << "unexpected cell " << line;
            }
        } else {
            ADD_FAILURE() << "unexpected line " << line;
        }
    }
    return back;
}

// Texts (Cyrillic, a text that looks like a number) and numbers of the
// report's kinds; the empty text leaves the cell empty, as in the program.
const WorkbookCells SampleCells{
    {{1, 2}, std::string("0 м")},
    {{1, 3}, std::string("0,5 м")},
    {{2, 1}, std::string("сумма пиковых теплопотерь по узлам")},
    {{2, 2}, -0.1235},
    {{2, 3}, 1e-5},
    {{3, 2}, 123456789.125},
    {{3, 3}, 0.0},
    {{4, 11}, -5000.0},
    {{40, 1}, std::string("12ч16д1м00г")},
    {{40, 2}, std::string("12,5")},
    {{41, 1}, std::string("")},
};

WorkbookCells withoutEmptyTexts(WorkbookCells cells)
{
    std::erase_if(cells, [](const auto& c) {
        const auto* s = std::get_if<std::string>(&c.second);
        return s != nullptr && s->empty();
    });
    return cells;
}

TEST(WorkbookFile, ReadsBackTextsAsTextsAndNumbersAsNumbers)
{
    TempDir dir;
    const std::string path = dir.file("книга.xlsx");
    writeWorkbookFile(SampleCells, path);
    EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"книга.xlsx"});

    const ReadBack back = readXlsx(path);
    if (!back.available) GTEST_SKIP() << "python3-openpyxl is not installed";
    EXPECT_EQ(back.sheets, std::vector<std::string>{"Лист1"});
    EXPECT_EQ(back.cells, withoutEmptyTexts(SampleCells));
}

// This thread with the numeric conventions of ru_RU (a decimal comma),
// built from the system's locale sources into a folder of its own, as the
// window's thread has them from the user's settings; inactive when the
// locale cannot be built.
class RussianNumbers {
public:
    explicit RussianNumbers(const std::string& folder)
    {
        fs::create_directory(folder);
        const test::CommandResult made =
            test::runCommand("localedef -i ru_RU -f UTF-8 " + test::shellQuote(folder + "/ru_RU.UTF-8") + " 2>&1");
        if (made.exitCode != 0) return;
        const char* old = std::getenv("LOCPATH");
        const std::string oldPath = old != nullptr ? old : "";
        setenv("LOCPATH", folder.c_str(), 1);
        locale_ = newlocale(LC_NUMERIC_MASK, "ru_RU.UTF-8", static_cast<locale_t>(0));
        if (old != nullptr)
            setenv("LOCPATH", oldPath.c_str(), 1);
        else
            unsetenv("LOCPATH");
        if (locale_ != static_cast<locale_t>(0)) previous_ = uselocale(locale_);
    }
    ~RussianNumbers()
    {
        if (locale_ == static_cast<locale_t>(0)) return;
        uselocale(previous_);
        freelocale(locale_);
    }
    RussianNumbers(const RussianNumbers&) = delete;
    RussianNumbers& operator=(const RussianNumbers&) = delete;

    bool active() const { return locale_ != static_cast<locale_t>(0); }

private:
    locale_t locale_ = static_cast<locale_t>(0);
    locale_t previous_ = static_cast<locale_t>(0);
};

// A worksheet added to a workbook takes the cells that follow; the model
// refuses one without a workbook, without a name or with a name taken. The
// file holds every worksheet under its name.
TEST(WorkbookFile, FurtherWorksheetsKeepTheirNamesAndCells)
{
    WorkbookModel model(nullptr);
    EXPECT_THROW(model.addWorksheet("Энергия"), SpreadsheetError);
    model.workbooks().add();
    model.cells(1, 1, std::string("первый"));
    model.addWorksheet("Энергия");
    model.cells(2, 3, 4.5);
    EXPECT_THROW(model.addWorksheet("Энергия"), SpreadsheetError);
    EXPECT_THROW(model.addWorksheet(""), SpreadsheetError);
    const Workbook book = model.workbookList().at(0);
    ASSERT_EQ(book.Sheets.size(), 2u);
    EXPECT_EQ(book.Sheets[0], (Worksheet{"Лист1", {{{1, 1}, std::string("первый")}}}));
    EXPECT_EQ(book.Sheets[1], (Worksheet{"Энергия", {{{2, 3}, 4.5}}}));
    // A new workbook starts on its own first sheet.
    model.workbooks().add();
    model.cells(1, 1, 1.0);
    EXPECT_EQ(model.workbookList().at(1).cells().size(), 1u);
    EXPECT_EQ(model.workbookList().at(0).Sheets[1].Cells.size(), 1u);

    TempDir dir;
    const std::string path = dir.file("sheets.xlsx");
    writeWorkbookFile(book, path);
    const ReadBack back = readXlsx(path);
    if (!back.available) GTEST_SKIP() << "python3-openpyxl is not installed";
    EXPECT_EQ(back.sheets, (std::vector<std::string>{"Лист1", "Энергия"}));
    EXPECT_EQ(back.cells, (WorkbookCells{{{1, 1}, std::string("первый")}, {{2, 3}, 4.5}}));
}

// The xlsx writer formats numbers with the C library.
TEST(WorkbookFile, NumbersStayNumbersUnderADecimalCommaLocale)
{
    TempDir dir;
    const std::string path = dir.file("numbers.xlsx");
    const WorkbookCells cells{{{1, 1}, 12.5}, {{1, 2}, -0.1235}};
    {
        RussianNumbers russian(dir.file("locales"));
        if (!russian.active()) GTEST_SKIP() << "the ru_RU locale cannot be built";
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%g", 12.5);
        ASSERT_STREQ(buffer, "12,5");  // the locale does use the comma
        writeWorkbookFile(cells, path);
    }
    const ReadBack back = readXlsx(path);
    if (!back.available) GTEST_SKIP() << "python3-openpyxl is not installed";
    EXPECT_EQ(back.cells, cells);
}

// A write that fails leaves no file behind and names the file.
TEST(WorkbookFile, FailedWriteLeavesNoFile)
{
    TempDir dir;
    const std::string missing = dir.file("нет такой папки") + "/report.xlsx";
    try {
        writeWorkbookFile(SampleCells, missing);
        ADD_FAILURE() << "written into a missing folder";
    } catch (const SpreadsheetError& e) {
        EXPECT_EQ(std::string(e.what()), "Не удалось записать файл «" + missing + "»: No such file or directory");
    }
    EXPECT_TRUE(entriesOf(dir.path()).empty());

    // A failure after the writing has begun: a text longer than a cell holds.
    const std::string path = dir.file("report.xlsx");
    writeWorkbookFile({{{1, 1}, std::string("старое")}}, path);
    const std::string before = test::readBytes(path);
    try {
        writeWorkbookFile({{{1, 1}, 1.0}, {{2, 1}, std::string(40000, 'x')}}, path);
        ADD_FAILURE() << "an oversized text was written";
    } catch (const SpreadsheetError& e) {
        EXPECT_EQ(std::string(e.what()), "Не удалось записать файл «" + path + "»: текст ячейки длиннее 32767 знаков");
    }
    EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"report.xlsx"});
    EXPECT_EQ(test::readBytes(path), before);
}

// A workbook is written without touching the process's umask: while it
// was cleared for a moment, other threads' new files and folders came out
// writable for everyone.
TEST(WorkbookFile, LeavesTheUmaskAlone)
{
    TempDir dir;
    const int before = umaskChanges;
    writeWorkbookFile(SampleCells, dir.file("report.xlsx"));
    EXPECT_EQ(umaskChanges, before);
    struct stat report {};
    ASSERT_EQ(::stat(dir.file("report.xlsx").c_str(), &report), 0);
    EXPECT_EQ(report.st_mode & 0777, static_cast<mode_t>(newFileMode()));
}

// --- The two ways of letting go ---

void fillLikeAReport(SpreadsheetApplication& app)
{
    app.visible(false);
    app.workbooks().add();
    app.cells(2, 1, std::string("0 м"));
    app.visible(true);
    app.cells(2, 2, 7.25);
    app.workbooks().add();
    app.cells(1, 1, std::string("Пол"));
}

TEST(FolderWorkbookFactory, WritesTheNamedFilesWhenLetGo)
{
    TempDir dir;
    FolderWorkbookFactory factory(dir.path());

    auto unfinished = factory.createApplication();
    unfinished->visible(false);
    unfinished->workbooks().add();
    unfinished->cells(2, 1, std::string("0 м"));
    unfinished->release();
    EXPECT_TRUE(entriesOf(dir.path()).empty());

    auto app = factory.createApplication();
    fillLikeAReport(*app);
    EXPECT_TRUE(entriesOf(dir.path()).empty());  // nothing before the release
    app->release();
    EXPECT_EQ(entriesOf(dir.path()), (std::vector<std::string>{"report-results.xlsx", "report-section.xlsx"}));

    const ReadBack section = readXlsx(dir.file("report-section.xlsx"));
    if (!section.available) GTEST_SKIP() << "python3-openpyxl is not installed";
    EXPECT_EQ(section.cells, (WorkbookCells{{{2, 1}, std::string("0 м")}, {{2, 2}, 7.25}}));
    EXPECT_EQ(readXlsx(dir.file("report-results.xlsx")).cells, (WorkbookCells{{{1, 1}, std::string("Пол")}}));
}

TEST(FolderWorkbookFactory, MissingFolderFailsAtRelease)
{
    TempDir dir;
    const std::string folder = dir.file("out");
    FolderWorkbookFactory factory(folder);
    auto app = factory.createApplication();
    fillLikeAReport(*app);
    try {
        app->release();
        ADD_FAILURE() << "released into a missing folder";
    } catch (const SpreadsheetError& e) {
        EXPECT_NE(std::string(e.what()).find("«" + folder + "/report-section.xlsx»"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(entriesOf(dir.path()).empty());
}

TEST(OpeningWorkbookFactory, WritesIntoAFreshFolderThenOpensEachFile)
{
    TempDir base;
    std::vector<std::string> opened;
    OpeningWorkbookFactory factory(base.path(), [&](const std::string& file) {
        EXPECT_TRUE(fs::is_regular_file(file)) << file;
        opened.push_back(file);
    });

    for (int run = 1; run <= 2; ++run) {
        auto app = factory.createApplication();
        fillLikeAReport(*app);
        app->release();
    }
    const std::vector<std::string> folders = entriesOf(base.path());
    ASSERT_EQ(folders.size(), 2u);
    ASSERT_EQ(opened.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const fs::path file(opened[i]);
        EXPECT_EQ(file.filename(), i % 2 == 0 ? "report-section.xlsx" : "report-results.xlsx");
        EXPECT_EQ(file.parent_path().parent_path(), fs::path(base.path()));
        EXPECT_EQ(file.parent_path().filename().string().rfind("kellerix-report-", 0), 0u);
    }
    EXPECT_EQ(fs::path(opened[0]).parent_path(), fs::path(opened[1]).parent_path());
    EXPECT_NE(fs::path(opened[0]).parent_path(), fs::path(opened[2]).parent_path());
}

TEST(OpeningWorkbookFactory, MissingBaseFolderFailsAtCreation)
{
    TempDir dir;
    const std::string base = dir.file("Документы");
    OpeningWorkbookFactory factory(base, [](const std::string&) { ADD_FAILURE() << "opened"; });
    try {
        factory.createApplication();
        ADD_FAILURE() << "created without a base folder";
    } catch (const SpreadsheetError& e) {
        EXPECT_EQ(std::string(e.what()), "Папка для отчета «" + base + "» не найдена");
    }
}

}  // namespace
}  // namespace kellerix
