// The preparation of a run from any parameter file: it ends with an Error
// naming what is wrong, or with a prepared run (stopped here at its first
// month). Grids too large to prepare quickly are left out.
#include <cstdint>
#include <string>

#include "model/parameter_file.h"
#include "simulation/derived_constants.h"
#include "simulation/grid.h"
#include "simulation/run.h"

using namespace kellerix;

namespace {

class StopAtOnce : public RunProgress {
public:
    void setMaximum(int) override {}
    void setPosition(int) override {}
    bool cancelRequested() override { return true; }
};

bool smallGrid(const CalculationParameters& p, char sep)
{
    try {
        const float dx = CalcPars(p, sep).DimensionStep;
        const GridCounts g = sizeGrid(p, dx, sep);
        const long long nodes = (g.DepthKnots + 1LL) * (g.LengthKnots + 1LL) * (g.WidthKnots + 1LL);
        return g.DepthKnots < 400 && g.LengthKnots < 400 && g.WidthKnots < 400 && nodes < 200000;
    } catch (const Error&) {
        return true;  // the run refuses it in its own words
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const char sep = ',';
    CalculationParameters p;
    try {
        readParameterBytes(p, bytes, sep);
    } catch (const Error&) {
        return 0;
    }
    p.Report = false;
    p.ClimateImport = false;  // no climate files here; the climate reader has its own target
    if (!smallGrid(p, sep)) return 0;
    HourlyClimate climate;
    StopAtOnce progress;
    RunContext context{climate, "/nonexistent", &progress};
    context.Threads = 1;
    try {
        runCalculation(p, sep, context);
    } catch (const Error&) {
    }
    return 0;
}
