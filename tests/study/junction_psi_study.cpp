// The study behind the default junction ψ of ISO 13370 (defaultJunctionPsi):
// every building of junction_psi_buildings.h solved by the steady reference
// on three grids (the base mesh, halved, halved twice), its loss
// extrapolated to a zero spacing, set beside the standard's formulas
// without ψ, the ψ that closes the gap, the default formula's ψ and the
// errors of the loss with it and with a fixed ψ of 1.0. Writes the table
// tests/data/junction_psi/references.csv holds:
//
//   nice -n 10 build/RelWithDebInfo/tests/kellerix_junction_psi_study > tests/data/junction_psi/references.csv
//
// and then the least-squares coefficients of the formula on the fitting
// buildings (stderr), which standard_methods.h states. Slow: about two
// minutes of an idle core a building, nearly all of it on the finest grid
// (6 to 10.5 million cells, about 1 GB), several times that on a busy
// machine.
// Names given on the command line solve those buildings alone. With
// `--recompute TABLE` it solves nothing: it reads the losses of TABLE and
// writes the table again with what follows from them (after a change of
// the standard's code or of the formula).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "simulation/junction_psi_buildings.h"
#include "support/steady_reference.h"

using namespace kellerix;
using namespace kellerix::test;

int main(int argc, char** argv)
{
    std::vector<std::string> names(argv + 1, argv + argc);
    std::vector<JunctionReference> rows;
    if (names.size() == 2 && names[0] == "--recompute") {
        std::ifstream in(names[1]);
        const JunctionTable t = readJunctionTable(in);
        if (!in.eof() || !t.faults.empty()) {
            std::fprintf(stderr, "cannot read %s\n", names[1].c_str());
            return 1;
        }
        rows = t.rows;
        names = {""};  // nothing to solve
    }
    for (const JunctionBuilding& b : junctionBuildings()) {
        if (!names.empty() && std::find(names.begin(), names.end(), b.name) == names.end()) continue;
        const ReferenceGeometry g = basementGeometry(junctionReferenceCase(b, JunctionSoilBeyond));
        JunctionReference row;
        row.building = b;
        for (int level = 0; level < 3; ++level) {
            ReferenceMeshOptions m = junctionBaseMesh();
            m.halvings = level;
            const auto start = std::chrono::steady_clock::now();
            const SteadyReferenceResult r = solveSteadyReference(g, m);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            row.cells[level] = 1LL * r.cells[0] * r.cells[1] * r.cells[2];
            row.loss[level] = r.fromRoom;
            std::fprintf(stderr, "%s grid %d: %lld cells, %.4f W, %d iterations, residual %.1e, balance %.1e, %.0f s\n",
                         b.name, level, row.cells[level], r.fromRoom, r.iterations, r.solverResidual, r.balanceResidual,
                         seconds);
        }
        rows.push_back(row);
    }
    writeJunctionTable(stdout, rows);
    const JunctionPsiCoefficients fit = fitJunctionPsi(rows);
    std::fprintf(stderr, "least squares on the fitting buildings: ψ = %.4f · λ^%.4f · (z/B')^%.4f · ρ^%.4f\n",
                 fit.factor, fit.soilExponent, fit.depthExponent, fit.enclosureExponent);
}
