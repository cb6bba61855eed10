// The calculation report of the shipped example, made by the runner
// (`run --pdf`) and read back as a reader of the PDF reads it: its text
// (pdftotext), its fonts (pdffonts) and its pages (pdfinfo).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_test_support.h"
#include "support/test_files.h"

namespace kellerix {
namespace {

namespace fs = std::filesystem;
using test::cli;
using test::fields;
using test::lines;

// The pages the shipped example's report takes: title, input data (two),
// method, results (four), files. A change of the layout that moves a page
// break changes it; a table or picture lost or doubled changes it too.
constexpr int ShippedExampleReportPages = 9;

// A number of a result file as the report writes it: the decimal comma.
std::string withComma(std::string number)
{
    std::replace(number.begin(), number.end(), '.', ',');
    return number;
}

// A ratio of norms.csv as the report rounds it (3 decimals, halves away;
// the stored ratio has 4 decimals, so no tie is near), with a comma.
std::string ratioText(double ratio)
{
    std::ostringstream out;
    out.precision(3);
    out << std::fixed << ratio;
    std::string text = withComma(out.str());
    while (text.back() == '0') text.pop_back();
    if (text.back() == ',') text.pop_back();
    return text;
}

class ShippedExampleReport : public ::testing::Test {
protected:
    // One run of the shipped example for the whole suite (the accurate
    // model, about ten seconds).
    static void SetUpTestSuite()
    {
        dir_ = new test::TempDir;
        fs::copy_file(fs::path(KELLERIX_DATA_DIR) / "default.gvp", dir_->file("default.gvp"));
        run_ = new test::CommandResult(
            test::runCommand("cd " + test::shellQuote(dir_->path()) + " && " + cli() + " run default.gvp --pdf"));
    }
    static void TearDownTestSuite()
    {
        delete run_;
        delete dir_;
    }
    void SetUp() override { ASSERT_EQ(run_->exitCode, 0) << run_->err; }

    static std::string report() { return dir_->file("results/report.pdf"); }
    static std::string text(const std::string& options = "-layout")
    {
        const test::CommandResult r =
            test::runCommand("pdftotext " + options + " " + test::shellQuote(report()) + " -");
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return r.out;
    }

    static test::TempDir* dir_;
    static test::CommandResult* run_;
};

test::TempDir* ShippedExampleReport::dir_ = nullptr;
test::CommandResult* ShippedExampleReport::run_ = nullptr;

// Every level's peak and date as levels.csv has them, the floor's as
// floor_total.csv, each on one line of the peaks table.
TEST_F(ShippedExampleReport, ShowsEveryPeakAndDateOfTheResultFiles)
{
    const std::vector<std::string> pdf = lines(text());
    const auto lineWith = [&](const std::string& a, const std::string& b) {
        return std::any_of(pdf.begin(), pdf.end(), [&](const std::string& line) {
            const std::size_t at = line.find(a);
            return at != std::string::npos && line.find(b, at + a.size()) != std::string::npos;
        });
    };
    const std::vector<std::string> levels = lines(test::readBytes(dir_->file("results/levels.csv")));
    ASSERT_EQ(levels.size(), 5u);
    for (std::size_t v = 1; v < levels.size(); ++v) {
        const std::vector<std::string> f = fields(levels[v]);
        ASSERT_EQ(f.size(), 4u) << levels[v];
        EXPECT_TRUE(lineWith(withComma(f[2]), f[3])) << levels[v];
    }
    const std::vector<std::string> total = lines(test::readBytes(dir_->file("results/floor_total.csv")));
    ASSERT_EQ(total.size(), 2u);
    const std::vector<std::string> floor = fields(total[1]);
    EXPECT_TRUE(lineWith(withComma(floor[0]), floor[1])) << total[1];
}

// The parameter file's SHA-256, the model and grid of run_info.txt, and
// the peak-to-ISO 13370 ratio of every row of norms.csv.
TEST_F(ShippedExampleReport, NamesTheFileItsModelAndTheIsoRatios)
{
    const std::string pdf = text();
    const test::CommandResult sha = test::runCommand("sha256sum " + test::shellQuote(dir_->file("default.gvp")));
    ASSERT_EQ(sha.exitCode, 0);
    const std::string digest = sha.out.substr(0, 64);
    EXPECT_NE(pdf.find(digest), std::string::npos) << digest;
    EXPECT_NE(pdf.find("default.gvp"), std::string::npos);

    // A table cell breaks a long text at its spaces.
    const auto flat = [](const std::string& t) { return std::regex_replace(t, std::regex("\\s+"), " "); };
    const std::string model = lines(test::readBytes(dir_->file("results/run_info.txt"))).front();
    EXPECT_NE(flat(text("-raw")).find(model), std::string::npos) << model;

    const std::vector<std::string> norms = lines(test::readBytes(dir_->file("results/norms.csv")));
    ASSERT_GE(norms.size(), 2u);
    const std::vector<std::string> header = fields(norms[0]);
    const auto column = std::find(header.begin(), header.end(), "peak_to_iso13370") - header.begin();
    ASSERT_LT(static_cast<std::size_t>(column), header.size()) << norms[0];
    std::vector<std::string> ratios;
    for (std::size_t r = 1; r < norms.size(); ++r) {
        const std::vector<std::string> f = fields(norms[r]);
        ASSERT_FALSE(f[static_cast<std::size_t>(column)].empty()) << norms[r];
        // norms.csv keeps four decimals of the ratio, the report three of
        // the ratio itself: a stored ...5 may go either way.
        const double stored = std::stod(f[static_cast<std::size_t>(column)]);
        const std::string below = ratioText(stored - 4.9e-5), above = ratioText(stored + 4.9e-5);
        EXPECT_TRUE(pdf.find(" " + below + " ") != std::string::npos ||
                    pdf.find(" " + above + " ") != std::string::npos)
            << below << " / " << above;
        ratios.push_back(below);
    }
    EXPECT_EQ(ratios.size(), 5u);
    // The formulas with the numbers put in, and the command that repeats
    // the run.
    EXPECT_NE(pdf.find("B′ = A / (0,5·P) = "), std::string::npos);
    EXPECT_NE(pdf.find("kellerix-cli run default.gvp --out results --pdf"), std::string::npos);
    EXPECT_NE(pdf.find("не выполнялась"), std::string::npos);  // no convergence.csv in the folder
}

// The method's accuracy is stated as the help page states it: every
// deviation of the help's validation table stands in the report too.
TEST_F(ShippedExampleReport, StatesTheAccuracyTheHelpStates)
{
    const std::string help = test::readBytes(std::string(KELLERIX_DATA_DIR) + "/help.html");
    const std::string pdf = std::regex_replace(text(), std::regex("\\s+"), " ");
    const std::regex deviation("<td>((?:\\+|−)[0-9]+,[0-9]+ %)</td>");  // − is several bytes
    int found = 0;
    for (auto it = std::sregex_iterator(help.begin(), help.end(), deviation); it != std::sregex_iterator(); ++it) {
        EXPECT_NE(pdf.find((*it)[1].str()), std::string::npos) << (*it)[1].str();
        ++found;
    }
    EXPECT_EQ(found, 6);  // two models, walls and floor, and the insulated walls
}

// Every font embedded (a reader without them sees the same page), the
// text selectable (it is read back above), the page count stable.
TEST_F(ShippedExampleReport, EmbedsEveryFontAndKeepsItsPages)
{
    const test::CommandResult fonts = test::runCommand("pdffonts " + test::shellQuote(report()));
    ASSERT_EQ(fonts.exitCode, 0) << fonts.err;
    const std::vector<std::string> rows = lines(fonts.out);
    ASSERT_GT(rows.size(), 2u) << fonts.out;  // header, rule, at least one font
    // Columns: name type encoding emb sub uni object ID; "emb" is the
    // fourth from the end.
    for (std::size_t r = 2; r < rows.size(); ++r) {
        std::istringstream in(rows[r]);
        std::vector<std::string> words;
        for (std::string w; in >> w;) words.push_back(w);
        ASSERT_GE(words.size(), 7u) << rows[r];
        EXPECT_EQ(words[words.size() - 5], "yes") << rows[r];
    }
    const test::CommandResult info = test::runCommand("pdfinfo " + test::shellQuote(report()));
    ASSERT_EQ(info.exitCode, 0) << info.err;
    std::smatch pages;
    ASSERT_TRUE(std::regex_search(info.out, pages, std::regex("Pages:\\s+(\\d+)"))) << info.out;
    EXPECT_EQ(std::stoi(pages[1]), ShippedExampleReportPages);
    EXPECT_TRUE(std::regex_search(info.out, std::regex("Page size:\\s+595 x 842 pts \\(A4\\)"))) << info.out;
}

// The results period of the example starts on 16 January: its first and
// last months are partial and carry their days.
TEST_F(ShippedExampleReport, LabelsThePartialMonthsWithTheirDays)
{
    const std::string pdf = text();
    EXPECT_NE(pdf.find("январь 02г (16–31)"), std::string::npos);
    EXPECT_NE(pdf.find("январь 03г (1–16)"), std::string::npos);
}

// The small sample (one month) as calc.gvp in `dir`.
void writeOneMonth(const test::TempDir& dir)
{
    std::string gvp = test::readBytes(KELLERIX_SAMPLE_GVP);
    for (const char* key : {"Calculation period=", "Results period="}) {
        const std::size_t at = gvp.find(key);
        ASSERT_NE(at, std::string::npos) << key;
        gvp.replace(at, gvp.find('\n', at) - at, std::string(key) + "1");
    }
    test::writeBytes(dir.file("calc.gvp"), gvp);
}

// The report takes what the run was told: ψ set on the command line (in
// the formulas and in the command that repeats the run), and the grid
// error table `converge` wrote into the same folder, row by row.
TEST(ReportCommandTest, TakesTheRunsOptionsAndTheGridErrorTable)
{
    test::TempDir dir;
    writeOneMonth(dir);
    const std::string in = "cd " + test::shellQuote(dir.path()) + " && ";
    const test::CommandResult converge = test::runCommand(in + cli() + " converge calc.gvp --out out");
    ASSERT_EQ(converge.exitCode, 0) << converge.err;
    const test::CommandResult r = test::runCommand(in + cli() + " run calc.gvp --out out --psi 0.7 --pdf");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const test::CommandResult pdf =
        test::runCommand("pdftotext -layout " + test::shellQuote(dir.file("out/report.pdf")) + " -");
    ASSERT_EQ(pdf.exitCode, 0) << pdf.err;
    const std::string text = std::regex_replace(pdf.out, std::regex("\\s+"), " ");
    EXPECT_NE(text.find("— 0,7 Вт/(м·К), задан ключом --psi"), std::string::npos);
    EXPECT_NE(text.find(" + 0,7·"), std::string::npos);  // ψ·P in H_g
    EXPECT_NE(text.find("kellerix-cli run calc.gvp --out out --psi 0.7 --pdf"), std::string::npos);
    EXPECT_EQ(text.find("не выполнялась"), std::string::npos);
    const std::vector<std::string> table = lines(test::readBytes(dir.file("out/convergence.csv")));
    ASSERT_EQ(table.size(), 6u);  // four levels and the floor
    for (std::size_t q = 1; q < table.size(); ++q) {
        const std::vector<std::string> f = fields(table[q]);
        EXPECT_NE(text.find(withComma(f[2]) + " " + withComma(f[3]) + " " + withComma(f[4])), std::string::npos)
            << table[q];
    }
}

// A report that does not fit (files limited to 64 KiB, as on a full disk:
// the tables fit, the PDF does not) is refused with the report's path in
// the output folder; no partial PDF is left, and the folder keeps its
// earlier set whole, the earlier report among it.
TEST(ReportCommandTest, AReportThatCannotBeWrittenKeepsTheEarlierSet)
{
    test::TempDir dir;
    writeOneMonth(dir);
    const std::string run = "cd " + test::shellQuote(dir.path()) + " && ";
    const test::CommandResult first = test::runCommand(run + cli() + " run calc.gvp --pdf");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    std::map<std::string, std::string> old;
    for (const fs::directory_entry& e : fs::directory_iterator(dir.file("results")))
        old[e.path().filename().string()] = test::readBytes(e.path().string());
    ASSERT_GT(old["report.pdf"].size(), 64u * 1024);
    for (const auto& [name, bytes] : old)
        if (name != "report.pdf") ASSERT_LT(bytes.size(), 64u * 1024) << name;

    const test::CommandResult limited =
        test::runCommand(run + "trap '' XFSZ; ulimit -f 128; " + cli() + " run calc.gvp --pdf");
    EXPECT_EQ(limited.exitCode, 1) << limited.err;
    EXPECT_NE(limited.err.find("«results/report.pdf»: "), std::string::npos) << limited.err;
    EXPECT_NE(limited.err.find("Не записаны: report.pdf."), std::string::npos) << limited.err;
    std::map<std::string, std::string> now;
    for (const fs::directory_entry& e : fs::directory_iterator(dir.file("results")))
        now[e.path().filename().string()] = test::readBytes(e.path().string());
    // Byte for byte, and no partial file left.
    EXPECT_EQ(now.size(), old.size());
    for (const auto& [name, bytes] : old) EXPECT_TRUE(now.count(name) && now[name] == bytes) << name;
}

// In a study each file gets its own report in its folder, naming that
// file and its SHA-256, written by the job threads one at a time.
TEST(ReportCommandTest, AStudyWritesEachFilesReport)
{
    test::TempDir dir;
    writeOneMonth(dir);
    std::string other = test::readBytes(dir.file("calc.gvp"));
    const std::size_t at = other.find("Initial soil temperature=");
    ASSERT_NE(at, std::string::npos);
    other.replace(at, other.find('\n', at) - at, "Initial soil temperature=9");
    test::writeBytes(dir.file("warm.gvp"), other);
    const std::string in = "cd " + test::shellQuote(dir.path()) + " && ";
    const test::CommandResult r = test::runCommand(in + cli() + " run calc.gvp warm.gvp --out study --jobs 2 --pdf");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const std::string name : {"calc", "warm"}) {
        const test::CommandResult pdf =
            test::runCommand("pdftotext " + test::shellQuote(dir.file("study/" + name + "/report.pdf")) + " -");
        ASSERT_EQ(pdf.exitCode, 0) << name << ": " << pdf.err;
        const test::CommandResult sha = test::runCommand("sha256sum " + test::shellQuote(dir.file(name + ".gvp")));
        ASSERT_EQ(sha.exitCode, 0);
        EXPECT_NE(pdf.out.find(sha.out.substr(0, 64)), std::string::npos) << name;
        EXPECT_NE(pdf.out.find(name + ".gvp"), std::string::npos) << name;
    }
    // Pictures still belong to a single run.
    EXPECT_EQ(test::runCommand(in + cli() + " run calc.gvp warm.gvp --out s2 --plots").exitCode, 2);
}

}  // namespace
}  // namespace kellerix
