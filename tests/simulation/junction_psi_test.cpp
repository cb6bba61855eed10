// The default junction ψ of ISO 13370 against the study's table
// (tests/data/junction_psi/references.csv, written by
// tests/study/junction_psi_study.cpp): converged steady 3-D losses of
// basements that differ in size, depth, insulation and soil. The table's
// measured columns are the reference's losses on three grids; everything
// else is recomputed here from them and the program's ISO 13370 code, so a
// table that no longer follows from the code fails. Two buildings' base
// grids are solved again (a second each), so a table that no longer
// follows from the reference fails too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "simulation/junction_psi_buildings.h"
#include "simulation/standard_methods.h"

namespace kellerix::test {
namespace {

JunctionTable storedTable()
{
    std::ifstream in(KELLERIX_TEST_DATA_DIR "/junction_psi/references.csv");
    EXPECT_TRUE(in) << "no table";
    const JunctionTable t = readJunctionTable(in);
    EXPECT_EQ(t.header, JunctionTableHeader);
    for (const std::string& line : t.faults) ADD_FAILURE() << "not a row of a building: " << line;
    return t;
}

TEST(JunctionPsiTable, HoldsEveryBuildingConvergedAndFollowsFromTheCode)
{
    const JunctionTable t = storedTable();
    ASSERT_EQ(t.rows.size(), junctionBuildings().size());
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
        const JunctionReference& r = t.rows[i];
        const std::vector<std::string>& f = t.text[i];
        SCOPED_TRACE(r.building.name);
        EXPECT_EQ(f[1], r.building.heldOut ? "1" : "0");
        // Each grid halves the spacing: eight times the cells.
        EXPECT_EQ(r.cells[1], 8 * r.cells[0]);
        EXPECT_EQ(r.cells[2], 8 * r.cells[1]);
        // Converged monotonically at the order of the re-entrant corners
        // (1.4–1.6), the finest grid within 0.5 % of the limit.
        const RichardsonEstimate e = r.limit();
        EXPECT_GE(e.order, 1.3);
        EXPECT_LE(e.order, 2.0);
        EXPECT_LT(r.fineError(), 0.005);
        // The derived columns as written, to their last digit.
        const auto near = [](double value, const std::string& text, double lastDigit) {
            EXPECT_NEAR(value, std::stod(text), 0.6 * lastDigit) << text;
        };
        near(e.order, f[8], 1e-3);
        near(r.reference(), f[9], 1e-3);
        near(100 * r.fineError(), f[10], 1e-3);
        near(r.iso(), f[11], 1e-3);
        near(r.psi(), f[12], 1e-4);
        near(r.formulaPsi(), f[13], 1e-4);
        near(100 * r.formulaError(), f[14], 1e-2);
        near(100 * r.errorWith(1.0), f[15], 1e-2);
    }
}

TEST(JunctionPsiTable, TheDefaultCoefficientsAreTheFitOfTheFittingBuildings)
{
    const JunctionPsiCoefficients fit = fitJunctionPsi(storedTable().rows);
    // Stated to three decimals.
    EXPECT_NEAR(fit.factor, JunctionPsiFactor, 6e-4);
    EXPECT_NEAR(fit.soilExponent, JunctionPsiSoilExponent, 6e-4);
    EXPECT_NEAR(fit.depthExponent, JunctionPsiDepthExponent, 6e-4);
    EXPECT_NEAR(fit.enclosureExponent, JunctionPsiEnclosureExponent, 6e-4);
}

// The spread stated in the help and the report: the largest error of the
// loss over the fitting and the held-out buildings, with the formula and
// with a fixed ψ of 1.0.
TEST(JunctionPsiTable, TheStatedSpreadIsTheTables)
{
    const JunctionTable t = storedTable();
    double fitted = 0, heldOut = 0, fixedLow = 0, fixedHigh = 0;
    for (const JunctionReference& r : t.rows) {
        const double e = r.formulaError();
        (r.building.heldOut ? heldOut : fitted) = std::max(r.building.heldOut ? heldOut : fitted, std::abs(e));
        fixedLow = std::min(fixedLow, r.errorWith(1.0));
        fixedHigh = std::max(fixedHigh, r.errorWith(1.0));
        std::printf("%-24s ψ %.3f, formula %.3f W/(m·K); loss error %+.1f %% (ψ 1.0: %+.1f %%)\n", r.building.name,
                    r.psi(), r.formulaPsi(), 100 * e, 100 * r.errorWith(1.0));
    }
    // Stated in whole tenths of a percent, rounded up.
    for (const auto& [measured, stated] :
         {std::pair{fitted, JunctionPsiFittedSpread}, std::pair{heldOut, JunctionPsiHeldOutSpread},
          std::pair{std::max(fitted, heldOut), JunctionPsiLossSpread}}) {
        EXPECT_LE(measured, stated);
        EXPECT_GT(measured, stated - 0.001);
    }
    EXPECT_NEAR(fixedLow, FixedJunctionPsiLossLow, 0.0005);
    EXPECT_NEAR(fixedHigh, FixedJunctionPsiLossHigh, 0.0005);
    // The formula is what makes the difference.
    EXPECT_LT(JunctionPsiLossSpread, 0.5 * std::max(-fixedLow, fixedHigh));
}

// The help pages state the formula's coefficients and spread as the code
// has them (the English one with decimal points).
TEST(JunctionPsiTable, TheHelpStatesTheCoefficientsAndTheSpread)
{
    const auto number = [](double v, int decimals, char point) {
        char text[32];
        std::snprintf(text, sizeof text, "%.*f", decimals, v);
        std::string s = text;
        std::replace(s.begin(), s.end(), '.', point);
        if (s[0] == '-') s = "−" + s.substr(1);  // the typographic minus
        return s;
    };
    for (const auto& [file, point] : {std::pair{"help.html", ','}, std::pair{"help_en.html", '.'}}) {
        SCOPED_TRACE(file);
        std::ifstream in(std::string(KELLERIX_DATA_DIR "/") + file);
        ASSERT_TRUE(in);
        std::stringstream buffer;
        buffer << in.rdbuf();
        // The words as a reader sees them: every run of white space one space.
        std::string text;
        for (const char c : buffer.str()) {
            const bool space = c == ' ' || c == '\n' || c == '\t';
            if (!space)
                text += c;
            else if (!text.empty() && text.back() != ' ')
                text += ' ';
        }
        const std::string coefficients = "k = " + number(JunctionPsiFactor, 3, point) +
                                         ", p = " + number(JunctionPsiSoilExponent, 3, point) +
                                         ", n = " + number(JunctionPsiDepthExponent, 3, point) +
                                         ", m = " + number(JunctionPsiEnclosureExponent, 3, point);
        EXPECT_NE(text.find(coefficients), std::string::npos) << coefficients;
        for (double spread : {JunctionPsiFittedSpread, JunctionPsiHeldOutSpread}) {
            const std::string percent = number(100 * spread, 1, point) + " %";
            EXPECT_NE(text.find(percent), std::string::npos) << percent;
        }
        const std::string fixed = number(100 * FixedJunctionPsiLossLow, 0, point) + " " + (point == ',' ? "до" : "to") +
                                  " +" + number(100 * FixedJunctionPsiLossHigh, 0, point) + " %";
        EXPECT_NE(text.find(fixed), std::string::npos) << fixed;
    }
}

// The table's base grids of a bare and an insulated building, solved again.
TEST(JunctionPsiTable, TheReferenceGivesTheStoredBaseGrids)
{
    const JunctionTable t = storedTable();
    for (const char* name : {"8x6-z2-l1.0", "12x8-z3-l1.45-insall"}) {
        SCOPED_TRACE(name);
        const auto r = std::find_if(t.rows.begin(), t.rows.end(),
                                    [&](const JunctionReference& x) { return std::string(name) == x.building.name; });
        ASSERT_NE(r, t.rows.end());
        const SteadyReferenceResult s = solveSteadyReference(
            basementGeometry(junctionReferenceCase(r->building, JunctionSoilBeyond)), junctionBaseMesh());
        EXPECT_EQ(1LL * s.cells[0] * s.cells[1] * s.cells[2], r->cells[0]);
        EXPECT_NEAR(s.fromRoom, r->loss[0], 1e-4);
    }
}

}  // namespace
}  // namespace kellerix::test
