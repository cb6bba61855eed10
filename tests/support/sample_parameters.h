// Calculations for tests: complete parameter records that run.
#pragma once

#include "model/calculation_parameters.h"

namespace kellerix::test {

// A small block (3 × 2.5 × 2.5 m, Δx 0.5) around a 1 × 1 × 1 m corner with
// one level, a one-layer concrete enclosure on every border, a constant
// monthly climate at `outside` °C and a constant room at `room` °C. The
// soil freezes at −50 °C, far from every temperature of the run.
CalculationParameters smallCalculation(int months, float room = 20, float outside = -10, float initial = 5);

// smallCalculation with the shipped block: 24 × 18 × 16 m around a
// 12 × 6 × 4 m corner of four 3 m levels at 18 °C.
CalculationParameters shippedBlock(int months);

// The level table of `levels` levels of `height` m, every month at `temp`.
void setLevels(CalculationParameters& p, int levels, const char* height, const char* temp);

// One layer on every border: 0.4 m concrete.
void setConcreteLayers(CalculationParameters& p);

}  // namespace kellerix::test
