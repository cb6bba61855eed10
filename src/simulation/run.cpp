#include "simulation/run.h"

#include <unistd.h>

#include <array>
#include <optional>

#include "model/file_names.h"
#include "model/number_text.h"
#include "results/results_store.h"
#include "results/surface_temperature_files.h"
#include "simulation/boundary_values.h"
#include "simulation/derived_constants.h"
#include "simulation/equivalent_enclosure.h"
#include "simulation/run_calendar.h"
#include "solver/thermal_solver.h"

namespace kellerix {
namespace {

void refuseIf(bool condition, const std::string& message)
{
    if (condition) throw RunRefused(message);
}

// The shape the solver relies on, and fields that fit in memory.
void refuseBadGrid(const GridCounts& g)
{
    const std::string d = std::to_string(g.HouseDepthKnots);
    refuseIf(g.HouseDepthKnots < 2,
             "Глубина здания должна занимать не меньше двух узлов сетки (получено узлов: " + d + ").");
    refuseIf(g.HouseLengthKnots < 1, "Длина здания должна занимать не меньше одного узла сетки (получено: " +
                                         std::to_string(g.HouseLengthKnots) + ").");
    refuseIf(g.HouseWidthKnots < 1, "Ширина здания должна занимать не меньше одного узла сетки (получено: " +
                                        std::to_string(g.HouseWidthKnots) + ").");
    refuseIf(g.WarmWallKnots < 1 || g.WarmWallKnots > g.HouseDepthKnots,
             "Глубина утепленной стены должна давать от 1 до " + d + " узлов сетки (получено: " +
                 std::to_string(g.WarmWallKnots) + ").");
    refuseIf(g.DepthKnots < g.HouseDepthKnots + 2,
             "Глубина расчетной области должна быть не меньше чем на два шага сетки больше глубины здания.");
    refuseIf(g.LengthKnots < g.HouseLengthKnots + 2,
             "Длина расчетной области должна быть не меньше чем на два шага сетки больше длины здания.");
    refuseIf(g.WidthKnots < g.HouseWidthKnots + 2,
             "Ширина расчетной области должна быть не меньше чем на два шага сетки больше ширины здания.");
    const long double bytes = 3.0L * sizeof(float) * (g.DepthKnots + 1.0L) * (g.LengthKnots + 1.0L) *
                              (g.WidthKnots + 1.0L);
    const long double memory =
        static_cast<long double>(sysconf(_SC_PHYS_PAGES)) * static_cast<long double>(sysconf(_SC_PAGE_SIZE));
    refuseIf(bytes > memory * 0.75L, "Расчетная сетка слишком велика: поля температур не помещаются в память (" +
                                         formatGeneral(bytes / (1024.0L * 1024 * 1024), '.') + " ГБ).");
}

}  // namespace

RunSummary runCalculation(CalculationParameters p, char sep, RunContext& ctx)
{
    clearFloatingPoint();

    // Preparation.
    const SoilPars soil = CalcPars(p, sep);
    checkFloatingPoint();  // an overflowing Δx is an arithmetic error, not a refusal
    refuseIf(!(soil.DimensionStep > 0),
             "Шаг сетки должен быть больше нуля (задано: «" + p.DimensionStep + "»).");
    if (p.ClimateImport)
        LoadCSVFile(fileInFolder(ctx.WorkingDirectory, TypicalClimateFileName), ';', sep, ctx.Climate);
    const InputInfo inputs = GetInputInfo(p, sep);
    checkFloatingPoint();
    refuseIf(inputs.LevelCount < 1,
             "Число уровней должно быть не меньше одного (задано: «" + p.TemperatureLevelsCount + "»).");

    SolverSetup setup;
    setup.Soil = soil;
    for (int b = 0; b < BorderCount; ++b) {
        const EquivalentLayer e = EquiWall(p, b, soil.DimensionStep);
        setup.EquiWallTempprov[static_cast<std::size_t>(b)] = e.Diffusivity;
        setup.EquiWallTeploprov[static_cast<std::size_t>(b)] = e.Conductivity;
    }

    const int timeStep = parseInt(p.TimeStep);
    refuseIf(timeStep <= 0, "Шаг по времени должен быть больше нуля (задано: «" + p.TimeStep + "»).");
    const int calculationPeriod = parseInt(p.CalculationPeriod);
    refuseIf(calculationPeriod < 0,
             "Расчетный период не может быть отрицательным (задано: «" + p.CalculationPeriod + "»).");
    const int resultsPeriod = parseInt(p.ResultsPeriod);
    refuseIf(resultsPeriod < 0,
             "Период вывода результатов не может быть отрицательным (задано: «" + p.ResultsPeriod + "»).");
    RunCalendar calendar(p.ClimateImport, timeStep, calculationPeriod, resultsPeriod);
    setup.TimeStep = timeStep;

    const GridCounts g = sizeGrid(p, soil.DimensionStep, sep);
    checkFloatingPoint();
    refuseBadGrid(g);
    setup.Grid = g;

    ctx.Results.ResetResults(g.HouseDepthKnots, g.HouseLengthKnots, g.HouseWidthKnots, inputs.LevelCount,
                             soil.DimensionStep);
    Field3D Rmain(g), Rbeta(g), Ralfa(g);
    std::optional<SurfaceTemperatureLists> surface;
    if (p.SurfTempWrite) surface.emplace(sep);
    Rmain.fill(parseFloat(p.InitialSoilTemperature, sep));

    RunSummary summary;
    summary.Grid = g;
    summary.DimensionStep = soil.DimensionStep;
    summary.MonthCount = calendar.MonthCount;
    if (ctx.Progress) ctx.Progress->setMaximum(calendar.MonthCount);
    int climateRecordIndex = 1;
    bool extremeClimateLoaded = false;

    ThermalSolver solver(setup, Rmain, Ralfa, Rbeta);
    solver.setThreads(ctx.Threads);
    BoundaryValues boundary(inputs, ctx.Climate, p.ClimateImport, timeStep);
    std::optional<LevelLayout> levels;
    checkFloatingPoint();

    // Month loop.
    for (int monthNumber = 1; monthNumber <= calendar.MonthCount; ++monthNumber) {
        const bool inResults = calendar.inResultsPeriod(monthNumber);
        if (inResults && p.ClimateImport && !extremeClimateLoaded) {
            LoadCSVFile(fileInFolder(ctx.WorkingDirectory, ExtremeClimateFileName), ';', sep, ctx.Climate);
            extremeClimateLoaded = true;
        }
        if (ctx.Progress) {
            if (ctx.Progress->cancelRequested()) throw RunCancelled();
            ctx.Progress->setPosition(monthNumber);
        }
        const int monthIndex = RunCalendar::monthIndex(monthNumber);
        const int steps = calendar.beginMonth(monthNumber);
        boundary.startMonth(monthIndex, steps);
        checkFloatingPoint();

        for (int stepNumber = 1; stepNumber <= steps; ++stepNumber) {
            calendar.advanceClock();
            const Date now = calendar.CurrentDate;
            boundary.setStep(stepNumber, climateRecordIndex);
            // The level heights are read at the first step; the run's copy of
            // the parameters gives the same rows at every later step.
            if (!levels) levels = computeLevelLayout(p, inputs.LevelCount, soil.DimensionStep, sep);
            boundary.writeRoomAir(Rmain, g, *levels);

            solver.widthSweep();
            if (inResults) {
                solver.wall1Fluxes(ctx.Results.Wall1Loss);
                ctx.Results.RecordWall1Step(now, levels->LevelKnots);
                if (surface) surface->addWall1Lines(now, Rmain, g);
            }
            solver.lengthSweep();
            if (inResults) {
                solver.wall2Fluxes(ctx.Results.Wall2Loss);
                ctx.Results.RecordWall2Step(now, levels->LevelKnots);
            }
            solver.depthSweep(boundary.OutsideTemp, boundary.AlfaOut);
            if (inResults) {
                solver.floorFluxes(ctx.Results.FloorLoss);
                ctx.Results.RecordFloorStep(now);
                if (surface) surface->addFloorLines(now, Rmain, g);
            }
            if (++climateRecordIndex > ClimateRecordCount) climateRecordIndex = 1;
            ++summary.StepCount;
            checkFloatingPoint();
        }
    }

    // Completion.
    if (surface) surface->save(ctx.WorkingDirectory);
    summary.Levels = levels ? *levels : computeLevelLayout(p, inputs.LevelCount, soil.DimensionStep, sep);
    if (ctx.KeepFinalField) summary.FinalField = std::make_unique<Field3D>(std::move(Rmain));
    return summary;
}

}  // namespace kellerix
