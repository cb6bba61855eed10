#include "simulation/run.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <optional>

#include "model/file_io.h"
#include "model/number_text.h"
#include "results/spreadsheet_report.h"
#include "simulation/boundary_values.h"
#include "simulation/conservative_building.h"
#include "simulation/derived_constants.h"
#include "simulation/equivalent_enclosure.h"
#include "simulation/grid_grading.h"
#include "simulation/input_check.h"
#include "simulation/physical_range.h"
#include "simulation/run_calendar.h"
#include "simulation/thread_choice.h"
#include "solver/block_geometry.h"
#include "solver/conservative_solver.h"
#include "solver/field_solver.h"
#include "solver/physical_constants.h"
#include "solver/thin_layers.h"
#include "solver/thermal_solver.h"

namespace kellerix {
namespace {

void refuseIf(bool condition, const Message& message)
{
    if (condition) throw RunRefused(message);
}

// The shape the solver relies on, and fields that fit in memory.
void refuseBadGrid(const GridCounts& g)
{
    const std::string d = std::to_string(g.HouseDepthKnots);
    refuseIf(g.HouseDepthKnots < 2,
             Message("Run", "Глубина здания должна занимать не меньше двух узлов сетки (получено узлов: %1).").arg(d));
    refuseIf(g.HouseLengthKnots < 1,
             Message("Run", "Длина здания должна занимать не меньше одного узла сетки (получено: %1).")
                 .arg(std::to_string(g.HouseLengthKnots)));
    refuseIf(g.HouseWidthKnots < 1,
             Message("Run", "Ширина здания должна занимать не меньше одного узла сетки (получено: %1).")
                 .arg(std::to_string(g.HouseWidthKnots)));
    refuseIf(g.WarmWallKnots < 1 || g.WarmWallKnots > g.HouseDepthKnots,
             Message("Run", "Глубина утепленной стены должна давать от 1 до %1 узлов сетки (получено: %2).")
                 .arg(d)
                 .arg(std::to_string(g.WarmWallKnots)));
    refuseIf(g.DepthKnots < g.HouseDepthKnots + 2,
             Message("Run", "Глубина расчетной области должна быть не меньше чем на два шага сетки больше глубины "
                            "здания."));
    refuseIf(g.LengthKnots < g.HouseLengthKnots + 2,
             Message("Run", "Длина расчетной области должна быть не меньше чем на два шага сетки больше длины "
                            "здания."));
    refuseIf(g.WidthKnots < g.HouseWidthKnots + 2,
             Message("Run", "Ширина расчетной области должна быть не меньше чем на два шага сетки больше ширины "
                            "здания."));
    const long double bytes =
        3.0L * sizeof(float) * (g.DepthKnots + 1.0L) * (g.LengthKnots + 1.0L) * (g.WidthKnots + 1.0L);
    const long double memory =
        static_cast<long double>(sysconf(_SC_PHYS_PAGES)) * static_cast<long double>(sysconf(_SC_PAGE_SIZE));
    refuseIf(bytes > memory * 0.75L,
             Message("Run", "Расчетная сетка слишком велика: поля температур не помещаются в память (%1 ГБ).")
                 .arg(formatGeneral(bytes / (1024.0L * 1024 * 1024), '.')));
}

// The state of one run, from preparation to completion.
class SimulationRun {
public:
    SimulationRun(CalculationParameters parameters, char decimalSeparator, RunContext& context)
        : parameters_(std::move(parameters)), sep_(decimalSeparator), context_(context)
    {
    }

    RunResults execute()
    {
        clearFloatingPoint();
        const Clock::time_point start = Clock::now();
        // The one set of input rules, before anything is prepared.
        refuseInput(parameters_, sep_, context_.WorkingDirectory, "");
        clearFloatingPoint();
        prepare();
        out_.Time.Preparation = seconds(start, Clock::now());
        for (int monthNumber = 1; monthNumber <= calendar_->MonthCount; ++monthNumber) runMonth(monthNumber);
        return complete();
    }

    // The input rules and the grid, for a check that the calculation can
    // be made; nothing large is allocated.
    void prepareGridOnly()
    {
        clearFloatingPoint();
        refuseInput(parameters_, sep_, context_.WorkingDirectory, "");
        prepareGrid();
    }

private:
    using Clock = std::chrono::steady_clock;
    static double seconds(Clock::time_point from, Clock::time_point to)
    {
        return std::chrono::duration<double>(to - from).count();
    }
    // Adds the time since the last lap to `phase` (out_.Time's).
    void lap(double& phase)
    {
        const Clock::time_point now = Clock::now();
        phase += seconds(lap_, now);
        lap_ = now;
    }

    // Derived constants, climate, enclosures, calendar and grid, each value
    // refused where it is converted, all before anything is allocated; then
    // the results store, the fields and the optional surface lists.
    void prepare()
    {
        prepareGrid();
        allocate();
    }

    // Everything up to the grid, refused where no grid can be made or its
    // fields cannot fit in memory; nothing large is allocated yet.
    void prepareGrid()
    {
        soil_ = CalcPars(parameters_, sep_);
        checkFloatingPoint();  // an overflowing Δx is an arithmetic error, not a refusal
        // With the conservative model this also refuses a graded grid that
        // makes no grid.
        const Message modelAndGrid = modelAndGridText(parameters_, sep_, soil_.DimensionStep);
        out_.ModelAndGrid = modelAndGrid.sourceText();
        out_.ShownModelAndGrid = modelAndGrid.shownText();
        if (parameters_.ClimateImport) loadClimate(TypicalClimateFileName);
        inputs_ = GetInputInfo(parameters_, sep_);
        checkFloatingPoint();

        setup_.Soil = soil_;
        for (int b = 0; b < BorderCount; ++b)
            setup_.Enclosures[static_cast<std::size_t>(b)] = EquiWall(parameters_, b, soil_.DimensionStep);

        const int timeStep = parseInt(parameters_.TimeStep);
        const int calculationPeriod = parseInt(parameters_.CalculationPeriod);
        const int resultsPeriod = parseInt(parameters_.ResultsPeriod);
        calendar_.emplace(parameters_.ClimateImport, timeStep, calculationPeriod, resultsPeriod);
        setup_.TimeStep = timeStep;
        checkExtremeClimateFile();

        if (parameters_.ConservativeModel) prepareConservativeGrid();
        const GridCounts g = parameters_.ConservativeModel ? conservativeGrid_->Counts
                                                           : sizeGrid(parameters_, soil_.DimensionStep, sep_);
        checkFloatingPoint();
        refuseBadGrid(g);
        setup_.Grid = g;
    }

    // The results store, the fields, the solver and the optional outputs.
    void allocate()
    {
        const GridCounts g = setup_.Grid;
        const int timeStep = setup_.TimeStep;

        // The conservative model's results are sized by its solver's node
        // areas, once the solver is made below.
        if (!parameters_.ConservativeModel)
            out_.Results.ResetResults(g.HouseDepthKnots, g.HouseLengthKnots, g.HouseWidthKnots, inputs_.LevelCount,
                                      soil_.DimensionStep);
        Rmain_ = Field3D(g);
        if (parameters_.SurfTempWrite) out_.SurfaceLines.emplace(sep_);
        if (parameters_.Report) {
            if (!context_.Report) throw SpreadsheetError(Message("Run", "Отчет в электронную таблицу здесь недоступен."));
            out_.Report = context_.Report->createApplication();
            // The graded grid's rows and widths where it has them.
            startReport(*out_.Report, g.DepthKnots, g.WidthKnots, soil_.DimensionStep, sep_,
                        conservativeGrid_ ? conservativeGrid_->Z : std::vector<double>{},
                        conservativeGrid_ ? conservativeGrid_->Y : std::vector<double>{});
        }
        Rmain_.fill(parseFloat(parameters_.InitialSoilTemperature, sep_));
        lowest_ = LowestTemperatures(Rmain_);
        out_.History.reset(inputs_.LevelCount);
        out_.History.StepSeconds = timeStep;
        out_.FreezingTemperature = soil_.FreezingTemperature;

        out_.Grid = g;
        out_.DimensionStep = soil_.DimensionStep;
        if (conservativeGrid_) {
            // The nodes of the inner surfaces: down to the floor, along to
            // the walls.
            const auto upTo = [](const std::vector<double>& c, int last) {
                return std::vector<double>(c.begin(), c.begin() + last + 1);
            };
            out_.BlockCoordinates = {conservativeGrid_->Z, conservativeGrid_->X, conservativeGrid_->Y};
            out_.NodeCoordinates = {upTo(conservativeGrid_->Z, g.HouseDepthKnots),
                                    upTo(conservativeGrid_->X, g.HouseLengthKnots),
                                    upTo(conservativeGrid_->Y, g.HouseWidthKnots)};
        }
        out_.MonthCount = calendar_->MonthCount;
        if (context_.Progress) context_.Progress->setMaximum(calendar_->MonthCount);

        if (parameters_.ConservativeModel) {
            const auto& s = parameters_.SoilLayerParsArray;
            const double latentHeat =
                double(LatentHeatOfFusion) * double(s[SoilDensity]) * double(s[SoilMoisture]);  // J/m³
            const FreezingSoil soil = freezingSoil(soil_, latentHeat);
            out_.FreezingHalfBand = static_cast<float>(soil.HalfBand);
            auto solver = std::make_unique<ConservativeSolver>(*conservativeGrid_, building_, soil, soil_.AlfaInside,
                                                               timeStep, Rmain_);
            out_.Results.ResetResults(conservativeAreas(*solver), inputs_.LevelCount);
            conservative_ = solver.get();
            float coldestRoom = inputs_.LevelMonthTemp.at(0)[1], warmestRoom = coldestRoom;
            for (const Monthly<float>& level : inputs_.LevelMonthTemp)
                for (const float t : level.values) {
                    coldestRoom = std::min(coldestRoom, t);
                    warmestRoom = std::max(warmestRoom, t);
                }
            range_.emplace(parseFloat(parameters_.InitialSoilTemperature, sep_), coldestRoom, warmestRoom);
            solver_ = std::move(solver);
        } else {
            solver_ = std::make_unique<FieldSolverOf<ThermalSolver>>(setup_, Rmain_);
        }
        const int threads = context_.Threads > 0 ? context_.Threads : automaticSweepThreads(fieldValueCount(g));
        solver_->setThreads(threads);
        if (context_.Threads <= 0 && threads > 1) threadChoice_.emplace(threads);
        boundary_.emplace(inputs_, context_.Climate, parameters_.ClimateImport, timeStep);
        checkFloatingPoint();
    }

    void runMonth(int monthNumber)
    {
        const bool inResults = calendar_->inResultsPeriod(monthNumber);
        if (inResults && parameters_.ClimateImport && !extremeClimateLoaded_) {
            loadClimate(ExtremeClimateFileName);
            extremeClimateLoaded_ = true;
        }
        stopIfCancelled();
        if (context_.Progress) context_.Progress->setPosition(monthNumber);
        const int steps = calendar_->beginMonth(monthNumber);
        // The boundary increments divide by the number of steps, and the
        // level rows are read at the first step: every month needs one.
        refuseIf(steps < 1,
                 Message("Run", "Шаг по времени (%1 с) длиннее месяца: в месяце %2 расчета нет ни одного шага.")
                     .arg(std::to_string(calendar_->timeStep()))
                     .arg(std::to_string(monthNumber)));
        boundary_->startMonth(RunCalendar::monthIndex(monthNumber), steps);
        checkFloatingPoint();
        for (int stepNumber = 1; stepNumber <= steps; ++stepNumber) {
            stopIfCancelled();
            if (threadChoice_) chooseThreads();
            runStep(stepNumber, monthNumber, inResults);
            checkFloatingPoint();
        }
    }

    // With the thread count left to the run: every block of steps is
    // timed, and the next block sweeps with the count the timing favours.
    void chooseThreads()
    {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point now = Clock::now();
        if (stepsInBlock_ == ThreadChoice::BlockSteps) {
            threadChoice_->record(std::chrono::duration<double>(now - blockStart_).count());
            stepsInBlock_ = 0;
        }
        if (stepsInBlock_ == 0) {
            solver_->setThreadsInUse(threadChoice_->threads());
            blockStart_ = now;
        }
        ++stepsInBlock_;
    }

    // One time step: the clock, the boundary values and the room air, then
    // the three sweeps, each followed in the results period by the fluxes
    // of the enclosure it crosses.
    void runStep(int stepNumber, int monthNumber, bool inResults)
    {
        calendar_->advanceClock();
        const Date now = calendar_->CurrentDate;
        boundary_->setStep(stepNumber, climateRecordIndex_);
        // The level heights are read at the first step; the run's copy of
        // the parameters gives the same rows at every later step.
        if (!levels_) levels_ = computeLevelLayout(parameters_, inputs_.LevelCount, soil_.DimensionStep, sep_);
        boundary_->writeRoomAir(Rmain_, setup_.Grid, *levels_);

        ResultsStore& results = out_.Results;
        const bool whole = solver_->stepsWhole();
        double& steps = out_.Time.Steps;
        double& recording = out_.Time.Recording;
        lap_ = Clock::now();
        if (conservative_) {
            range_->include(boundary_->OutsideTemp);
            try {
                conservative_->step(boundary_->OutsideTemp, boundary_->AlfaOut);
            } catch (const StepNotConverged& failure) {
                throw notConverged(*conservative_, failure, monthNumber);
            }
            range_->check(*conservative_, Rmain_, monthNumber);
        } else if (whole)
            solver_->step(boundary_->OutsideTemp, boundary_->AlfaOut);
        else
            solver_->widthSweep();
        lap(steps);
        if (inResults) {
            solver_->wall1Fluxes(results.Wall1Loss);
            results.RecordWall1Step(now, levels_->LevelKnots);
            if (out_.SurfaceLines) out_.SurfaceLines->addWall1Lines(now, Rmain_, setup_.Grid);
            lap(recording);
        }
        if (!whole) {
            solver_->lengthSweep();
            lap(steps);
        }
        if (inResults) {
            solver_->wall2Fluxes(results.Wall2Loss);
            results.RecordWall2Step(now, levels_->LevelKnots);
            lap(recording);
        }
        if (!whole) {
            solver_->depthSweep(boundary_->OutsideTemp, boundary_->AlfaOut);
            lap(steps);
        }
        if (inResults) {
            solver_->floorFluxes(results.FloorLoss);
            results.RecordFloorStep(now);
            out_.History.record(now, results);
            if (out_.SurfaceLines) out_.SurfaceLines->addFloorLines(now, Rmain_, setup_.Grid);
        }
        lowest_.update(Rmain_);
        lap(recording);
        if (++climateRecordIndex_ > ClimateRecordCount) climateRecordIndex_ = 1;
        ++out_.StepCount;
    }

    // The conservative model's block as entered and its graded grid; the
    // level rows are the grid's own.
    void prepareConservativeGrid()
    {
        const GridGrading grading = gridGrading(parameters_, sep_, soil_.DimensionStep);
        building_ = withThinLayersJoined(conservativeBuilding(parameters_, sep_, inputs_.LevelCount),
                                         grading.FinestStep);
        const BuildingBlock& b = building_;
        refuseThinLayers(b, grading);
        refuseLargeConservativeGrid(conservativeNodeCount(b, grading), grading);
        conservativeGrid_ = conservativeGrid(b, grading);
        LevelLayout levels;
        for (std::size_t v = 0; v < conservativeGrid_->FirstRow.size(); ++v) {
            levels.FirstRow.push_back(conservativeGrid_->FirstRow[v]);
            levels.LastRow.push_back(conservativeGrid_->LastRow[v]);
            levels.LevelKnots.push_back(conservativeGrid_->LastRow[v] - conservativeGrid_->FirstRow[v]);
        }
        levels_ = levels;
    }

    // An enclosure of one layer closer than a thousandth of the finest
    // step would fall together with its neighbours' planes (thin layers
    // of several are joined to their neighbours): refused, not lost.
    void refuseThinLayers(const BuildingBlock& b, const GridGrading& grading) const
    {
        for (int border = 0; border < BorderCount; ++border) {
            const auto& layers = b.Layers[static_cast<std::size_t>(border)];
            for (std::size_t l = 0; l < layers.size(); ++l)
                refuseIf(layers[l].Thickness < grading.FinestStep * 1e-3,
                         Message("Run", "Слой %1 ограждения «%2» («%3») толщиной %4 м тоньше, чем различает сетка "
                                        "с наименьшим шагом %5 м (не меньше %6 м).")
                             .arg(std::to_string(l + 1))
                             .arg(borderName(border))
                             .arg("Surface " + std::to_string(border) + " layer" + std::to_string(l + 1) + " width")
                             .arg(formatGeneral(float(layers[l].Thickness), sep_))
                             .arg(formatGeneral(float(grading.FinestStep), sep_))
                             .arg(formatGeneral(float(grading.FinestStep * 1e-3), sep_)));
        }
    }

    // A graded grid whose nodes would not fit in memory, refused before it
    // is made.
    void refuseLargeConservativeGrid(double nodes, const GridGrading& grading) const
    {
        const long double memory =
            static_cast<long double>(sysconf(_SC_PHYS_PAGES)) * static_cast<long double>(sysconf(_SC_PAGE_SIZE));
        const long double bytes = static_cast<long double>(nodes) * ConservativeBytesPerNode;
        refuseIf(!(bytes <= memory * 0.75L) || !(nodes < INT_MAX / 4),
                 Message("Run", "Сетка консервативной модели слишком велика: %1 узлов не помещаются в память "
                                "(наименьший шаг «Finest step» %2 м, рост «Grid growth» %3, наибольший шаг "
                                "«Coarsest step» %4 м).")
                     .arg(formatGeneral(nodes, '.'))
                     .arg(formatGeneral(float(grading.FinestStep), sep_))
                     .arg(formatGeneral(float(grading.Growth), sep_))
                     .arg(formatGeneral(float(grading.CoarsestStep), sep_)));
    }

    // The areas of the inner-surface nodes of the conservative grid, and
    // the level each wall row belongs to.
    ResultsStore::NodeAreas conservativeAreas(const ConservativeSolver& probe) const
    {
        ResultsStore::NodeAreas a;
        a.Wall1 = probe.wall1Areas();
        a.Wall2 = probe.wall2Areas();
        a.Floor = probe.floorAreas();
        const GridCounts& g = conservativeGrid_->Counts;
        for (int r = 0; r <= g.HouseDepthKnots; ++r) {
            // A wall row belongs to the level whose air it sees.
            const std::int64_t row = roomAirRow(g, r);
            int level = row == 0 ? 0 : -1;
            for (std::size_t v = 0; v < levels_->FirstRow.size(); ++v)
                if (row >= levels_->FirstRow[v] && row <= levels_->LastRow[v]) level = static_cast<int>(v);
            a.WallRowLevel.push_back(level);
        }
        splitRowsOnLevelBoundaries(a);
        return a;
    }

    // A boundary between levels lies halfway between two node planes,
    // unless another plane of the building (a layer's, the insulated
    // wall's depth) falls on it: that row's patch of wall is then shared
    // by the two levels as the boundary cuts it, and the levels keep the
    // heights the user gave them.
    void splitRowsOnLevelBoundaries(ResultsStore::NodeAreas& a) const
    {
        const std::vector<double>& z = conservativeGrid_->Z;
        const int rows = static_cast<int>(a.WallRowLevel.size());
        std::vector<double> bottom;  // of each level, m
        double top = 0;
        for (double h : building_.LevelHeights) bottom.push_back(top += h);
        a.WallRowShare.assign(static_cast<std::size_t>(rows), 1.0);
        a.WallRowOtherLevel.assign(static_cast<std::size_t>(rows), -1);
        for (int r = 1; r + 1 < rows; ++r) {
            const auto at = static_cast<std::size_t>(r);
            const int v = a.WallRowLevel[at];
            if (v < 0) continue;
            const double upper = (z[at - 1] + z[at]) / 2, lower = (z[at] + z[at + 1]) / 2;
            const double levelTop = v == 0 ? 0.0 : bottom[static_cast<std::size_t>(v) - 1];
            const double levelBottom = bottom[static_cast<std::size_t>(v)];
            const auto other = [&](int w) { return w >= 0 && w < static_cast<int>(bottom.size()); };
            if (lower > levelBottom + 1e-9 && other(v + 1) && levelBottom > upper) {
                a.WallRowShare[at] = (levelBottom - upper) / (lower - upper);
                a.WallRowOtherLevel[at] = v + 1;
            } else if (upper < levelTop - 1e-9 && other(v - 1) && levelTop < lower) {
                a.WallRowShare[at] = (lower - levelTop) / (lower - upper);
                a.WallRowOtherLevel[at] = v - 1;
            }
        }
    }

    // Hands back what the run made; the solver and its sweep coefficients
    // go with the run.
    RunResults complete()
    {
        out_.Levels = *levels_;  // set at the first step, and every month has one
        if (conservative_) out_.Convergence = conservative_->energyAccount();
        conservative_ = nullptr;
        solver_.reset();
        out_.FinalField = std::move(Rmain_);
        out_.LowestField = lowest_.take();
        return std::move(out_);
    }

    // A climate file replaces only the records it holds: a short one is
    // accepted, with a warning naming the count.
    void loadClimate(const char* name)
    {
        const std::string path = fileInFolder(context_.WorkingDirectory, name);
        const int records = LoadCSVFile(path, ';', sep_, context_.Climate);
        if (records < ClimateRecordCount)
            out_.Warnings.push_back(fillPlaceholders(
                translate("Run", "Файл климата «%1» содержит %2 записей из %3: остальные часы года взяты из "
                                 "прежних данных."),
                {path, std::to_string(records), std::to_string(ClimateRecordCount)}));
    }

    // The extreme-year file is read when the results period starts; its
    // absence is found before the first step instead of after most of the
    // calculation.
    void checkExtremeClimateFile() const
    {
        if (!parameters_.ClimateImport) return;
        // The last month is in the results period whenever any month is.
        if (calendar_->MonthCount < 1 || !calendar_->inResultsPeriod(calendar_->MonthCount)) return;
        const std::string path = fileInFolder(context_.WorkingDirectory, ExtremeClimateFileName);
        struct stat status {};
        if (::stat(path.c_str(), &status) != 0) throw ioErrorFor("открыть", path, errno);
        if (!S_ISREG(status.st_mode)) throw IoError(Message("Run", "Не удалось прочитать файл «%1»: это не обычный файл").arg(path));
    }

    void stopIfCancelled() const
    {
        if (context_.Progress && context_.Progress->cancelRequested()) throw RunCancelled();
    }

    const CalculationParameters parameters_;
    const char sep_;
    RunContext& context_;

    SoilPars soil_;
    InputInfo inputs_;
    SolverSetup setup_;
    std::optional<RunCalendar> calendar_;
    Field3D Rmain_;
    std::unique_ptr<FieldSolver> solver_;
    ConservativeSolver* conservative_ = nullptr;  // solver_, with the conservative model
    std::optional<PhysicalRange> range_;          // with the conservative model
    std::optional<BoundaryValues> boundary_;
    std::optional<LevelLayout> levels_;
    BuildingBlock building_;
    std::optional<ConservativeGrid> conservativeGrid_;
    LowestTemperatures lowest_;
    std::optional<ThreadChoice> threadChoice_;
    std::chrono::steady_clock::time_point blockStart_;
    int stepsInBlock_ = 0;
    Clock::time_point lap_;  // the end of the last timed part of a step
    int climateRecordIndex_ = 1;
    bool extremeClimateLoaded_ = false;
    RunResults out_;
};

}  // namespace

void refuseCalculationBeyondMemory(const CalculationParameters& parameters, char decimalSeparator,
                                   const RunContext& context)
{
    auto climate = std::make_unique<HourlyClimate>(context.Climate);
    RunContext probe{*climate, context.WorkingDirectory, nullptr, context.Threads, nullptr};
    SimulationRun run(parameters, decimalSeparator, probe);
    run.prepareGridOnly();
}

RunResults runCalculation(CalculationParameters parameters, char decimalSeparator, RunContext& context)
{
    return SimulationRun(std::move(parameters), decimalSeparator, context).execute();
}

}  // namespace kellerix
