// Boundary values of every time step: the outside heat-transfer coefficient
// and outside (sol-air) temperature with the daily swing, and the room air
// of every level written into the temperature field.
#pragma once

#include <vector>

#include "simulation/climate_file.h"
#include "simulation/derived_constants.h"
#include "simulation/grid.h"

namespace kellerix {

class BoundaryValues {
public:
    BoundaryValues(const InputInfo& inputs, const HourlyClimate& climate, bool climateImport, int timeStep);

    // Per-step increments of the month towards the next month's values.
    void startMonth(int monthIndex, int stepsInMonth);

    // Outside values and level temperatures of step s of the month, with
    // the imported record `climateRecord` when climate import is on. The
    // daily swing is added to OutsideTemp last.
    void setStep(int stepNumber, int climateRecord);

    // Writes the room air of the step into Rmain: the ground-surface plane
    // inside the building takes level 1, each level its own rows; rows
    // outside 0 .. HouseDepthKnots − 1 are never written.
    void writeRoomAir(Field3D& Rmain, const GridCounts& g, const LevelLayout& levels) const;

    float AlfaOut = 0;             // W/(m²·K)
    float OutsideTemp = 0;         // °C
    std::vector<float> LevelTemp;  // index v − 1
    float AlfaOutIncrement = 0;
    float SolAirIncrement = 0;
    std::vector<float> LevelTempIncrement;  // index v − 1

private:
    const InputInfo& inputs_;
    const HourlyClimate& climate_;
    bool climateImport_;
    int timeStep_;
    int monthIndex_ = 1;
};

// The daily swing's time of day for step s: s·Δt reduced into 1..86400 s.
long long swingSeconds(int stepNumber, int timeStep);

}  // namespace kellerix
