// The constants of the climate formulas: the outside heat-transfer
// coefficient from the wind, the January correction of the air
// temperature, the long-wave term of the sol-air temperature and the daily
// swing. Each is held in extended precision with exactly the value the
// calculation has always used; the expressions that use them evaluate in
// the same order as before, so every result stays bit for bit the same.
#pragma once

#include "model/floating_point.h"

namespace kellerix::climate {

// ---- Outside heat-transfer coefficient α_out = (√v·WindSlope + StillAir)·KcalToWatt
// The building-physics formula for an outer surface in the wind, written
// in the old technical units, kcal/(m²·h·K): 5 in still air, growing with
// the square root of the wind speed v in m/s. In W/(m²·K) it reads
// 5.8 + 11.6·√v.

// kcal/(m²·h·K) per √(m/s): the wind's share of α_out.
constexpr Ext WindSlope = 10;
// kcal/(m²·h·K): α_out in still air.
constexpr Ext StillAir = 5;
// (W/(m²·K)) per (kcal/(m²·h·K)): 1 kcal/h = 1.163 W, rounded to 1.16.
constexpr Ext KcalToWatt = 1.16L;

// ---- January correction T_1' = (62·T_1 − 2.5·T_12) / 59.5
// The same as T_1 + 2.5·(T_1 − T_12)/59.5: the January mean carried
// further along the line from the December mean, by 2.5 days over the
// 59.5-day span, which makes January colder when December is warmer.
// The run interpolates linearly from one monthly mean to the next, each
// taken at the middle of its month (BoundaryValues, RunCalendar). An
// empirical rule of the model's climate input; everything after it reads
// the corrected January value.

// Days: December and January together (31 + 31).
constexpr Ext JanuaryDecemberDays = 62.0L;
// Days: how far the January value is carried along the December–January line.
constexpr Ext JanuaryShiftDays = 2.5L;
// Days: the span the shift is measured against, 62 − 2.5.
constexpr Ext JanuaryCorrectionSpan = 59.5L;
static_assert(JanuaryDecemberDays - JanuaryShiftDays == JanuaryCorrectionSpan);

// ---- Sol-air temperature T_sa = I·A/α + T − SkyLongWaveLoss/α
// W/m²: long-wave radiation that a horizontal ground surface loses to the
// sky beyond what it receives from it (ε·ΔR), about 55 kcal/(m²·h).
// Divided by α_out it lowers the sol-air temperature by some 2 to 11 K.
constexpr Ext SkyLongWaveLoss = 63.96L;

// ---- Daily swing of the outside temperature: + amplitude·cos(2π·(t − WarmestHour)/day)
// s: one day.
constexpr long long SecondsPerDay = 86400;
// s after midnight: the warmest moment of the day, 15:00, where the
// cosine of the daily swing has its maximum.
constexpr long long WarmestHour = 54000;
// 1/s: the angular frequency of the daily swing, 2π / 86400 s, held as
// the 15-digit value the calculation has always used.
constexpr Ext SwingFrequency = 7.27220521664304e-5L;

}  // namespace kellerix::climate
