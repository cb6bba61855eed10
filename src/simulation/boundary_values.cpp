#include "simulation/boundary_values.h"

#include <algorithm>
#include <cmath>

#include "model/number_text.h"
#include "simulation/climate_constants.h"

namespace kellerix {
namespace {

int nextMonth(int m) { return m == 12 ? 1 : m + 1; }

}  // namespace

BoundaryValues::BoundaryValues(const InputInfo& inputs, const HourlyClimate& climate, bool climateImport, int timeStep)
    : LevelTemp(inputs.LevelMonthTemp.size(), 0.0f),
      LevelTempIncrement(inputs.LevelMonthTemp.size(), 0.0f),
      inputs_(inputs),
      climate_(climate),
      climateImport_(climateImport),
      timeStep_(timeStep)
{
}

void BoundaryValues::startMonth(int monthIndex, int stepsInMonth)
{
    monthIndex_ = monthIndex;
    const int m = monthIndex, next = nextMonth(monthIndex);
    const Ext s = stepsInMonth;
    const MonthlyClimate& c = inputs_.Climate;
    if (!climateImport_) {
        AlfaOutIncrement = static_cast<float>((Ext(c.MonthAlfaOut[next]) - Ext(c.MonthAlfaOut[m])) / s);
        SolAirIncrement = static_cast<float>((Ext(c.MonthSolAirTemp[next]) - Ext(c.MonthSolAirTemp[m])) / s);
    }
    for (std::size_t v = 0; v < LevelTempIncrement.size(); ++v) {
        const Monthly<float>& level = inputs_.LevelMonthTemp[v];
        LevelTempIncrement[v] = static_cast<float>((Ext(level[next]) - Ext(level[m])) / s);
    }
}

long long swingSeconds(int stepNumber, int timeStep)
{
    using climate::SecondsPerDay;
    long long t = static_cast<long long>(stepNumber) * timeStep;
    if (t > SecondsPerDay) t = (t - 1) % SecondsPerDay + 1;
    return t;
}

void BoundaryValues::setStep(int stepNumber, int climateRecord)
{
    const int m = monthIndex_;
    const Ext s = stepNumber;
    const MonthlyClimate& c = inputs_.Climate;
    if (climateImport_) {
        const ClimateRecord& r = climate_[climateRecord];
        AlfaOut = outsideHeatTransfer(r.WindVelocity);
        // The hour's coefficient for the sun, the month's for the sky
        // (solAirTemperature says why).
        OutsideTemp =
            solAirTemperature(r.Irradiance, c.MonthAbsorption[m], AlfaOut, r.AirTemperature, c.MonthAlfaOut[m]);
    } else {
        AlfaOut = static_cast<float>(s * Ext(AlfaOutIncrement) + Ext(c.MonthAlfaOut[m]));
        OutsideTemp = static_cast<float>(s * Ext(SolAirIncrement) + Ext(c.MonthSolAirTemp[m]));
    }
    for (std::size_t v = 0; v < LevelTemp.size(); ++v)
        LevelTemp[v] = static_cast<float>(s * Ext(LevelTempIncrement[v]) + Ext(inputs_.LevelMonthTemp[v][m]));

    const long long t = swingSeconds(stepNumber, timeStep_);
    OutsideTemp =
        static_cast<float>(Ext(OutsideTemp) + std::cos(Ext(t - climate::WarmestHour) * climate::SwingFrequency) *
                                                  Ext(c.MonthAmplitude[m]));
}

void BoundaryValues::writeRoomAir(Field3D& Rmain, const GridCounts& g, const LevelLayout& levels) const
{
    const int L = g.HouseLengthKnots, W = g.HouseWidthKnots, D = g.HouseDepthKnots;
    auto writeRow = [&](std::int64_t row, float value) {
        for (int j = 0; j < L; ++j) {
            float* p = &Rmain(static_cast<int>(row), j, 0);
            std::fill(p, p + W, value);
        }
    };
    writeRow(0, LevelTemp.at(0));
    for (int v = 0; v < levels.levelCount(); ++v) {
        const std::int64_t first = std::max<std::int64_t>(levels.FirstRow[static_cast<std::size_t>(v)], 0);
        const std::int64_t last = std::min<std::int64_t>(levels.LastRow[static_cast<std::size_t>(v)], D - 1);
        for (std::int64_t row = first; row <= last; ++row) writeRow(row, LevelTemp[static_cast<std::size_t>(v)]);
    }
}

}  // namespace kellerix
