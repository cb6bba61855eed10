/*
 * Runs a grid convergence study for one parameter file and reports it twice: as a CSV table for
 * programs and as lines for a person. The refusals come first, then the output folder, then the
 * calculations, so that a bad input costs no calculation time. Both reports are built from the
 * same GridConvergenceStudy; the CSV uses '.' and more decimals, the printed lines use the
 * separator of the run.
 */
#include "cli/converge_command.h"

#include <chrono>
#include <filesystem>

#include "simulation/parameter_loading.h"
#include "cli/command_guard.h"
#include "cli/run_command.h"
#include "model/file_io.h"
#include "model/message_catalogue.h"
#include "model/number_text.h"
#include "simulation/climate_file.h"

namespace kellerix::cli {
namespace {

// A derived value with `decimals` decimals, '.'; empty when there is none.
std::string machine(const std::optional<double>& value, int decimals)
{
    // roundTo takes the power of ten to round to, hence the minus: 4 decimals turn 1.87654 into
    // 1.8765.
    return value ? formatGeneral(roundTo(*value, -decimals), '.') : std::string();
}

// The same for a person, with the decimal separator of the run.
std::string shown(const std::optional<double>& value, int decimals, char sep)
{
    // The dash marks a missing value for a reader, where the CSV leaves the field empty.
    return value ? formatGeneral(roundTo(*value, -decimals), sep) : std::string("—");
}

}  // namespace

// Builds the whole table in memory, so the caller can write it in one step.
std::string convergenceCsv(const GridConvergenceStudy& study)
{
    // The twelve columns must stay in step with the row built below, where q.Values fills fine,
    // medium and coarse and so has to hold three values in that order.
    std::string text =
        "quantity,name,fine,medium,coarse,ratio,convergence,order,extrapolated,gci_percent,order_used,asymptotic\n";
    const std::string ratio = formatGeneral(study.Ratio, '.');
    for (const ConvergenceQuantity& q : study.Quantities) {
        const RichardsonEstimate& e = q.Estimate;
        // The name goes through csvField, but the key is written as it is and so must not hold a
        // comma or a quote.
        text += q.Key + ',' + csvField(q.Name);
        for (double v : q.Values) text += ',' + numberText(static_cast<float>(v));
        // Gci is a fraction and the column is in per cent: 0.0312 is written as 3.12. The last
        // field stays empty when no order was observed, so "no" means an order exists but the
        // grids are outside the asymptotic range.
        text += ',' + ratio + ',' + convergenceKindKey(e.Kind) + ',' + machine(e.Order, 4) + ',' +
                machine(e.Extrapolated, 4) + ',' +
                machine(e.Gci ? std::optional<double>(100 * *e.Gci) : std::nullopt, 4) + ',' + machine(e.UsedOrder, 4) +
                ',' + (e.Order ? (e.Asymptotic ? "yes" : "no") : "") + '\n';
    }
    return text;
}

int runConvergeCommand(const ConvergeOptions& options, std::ostream& out, std::ostream& err)
{
    return runGuarded(err, [&] {
        const auto start = std::chrono::steady_clock::now();
        const char sep = options.Run.DecimalSeparator;
        CalculationParameters parameters;
        loadParameterFile(parameters, options.Run.ParametersPath, sep, err, options.Run.Strict);
        {
            // The input rules and the file's own grid, the finest of the
            // study, before anything is written or calculated.
            HourlyClimate scratch;
            // A throwaway context for the check alone, with no progress display; its climate
            // record ends with this block and the calculation below starts with a fresh one.
            const RunContext probe{scratch, "", nullptr};
            refuseCalculationBeyondMemory(parameters, sep, probe);
        }
        prepareOutputFolder(options.Run.OutputDirectory);
        const std::string csv = fileInFolder(options.Run.OutputDirectory, "convergence.csv");
        refuseIrregularTarget(csv);  // before the calculations, not after them
        HourlyClimate climate;
        // Progress goes to `err`, which keeps `out` for the results. The context holds a pointer
        // to this object, so it must outlive the study.
        StderrProgress progress(err);
        RunContext context{climate, "", &progress};
        context.Threads = sweepThreads(options.Run.Threads, err);
        const GridConvergenceStudy study = runGridConvergence(parameters, sep, context, options.Ratio);
        for (const std::string& warning : study.Warnings) err << warning << '\n';
        // Written before the printing starts, so the table is already on disk when the summary
        // names it.
        writeFileAtomically(csv, convergenceCsv(study));

        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        out << fillPlaceholders(translate("Runner", "Оценка погрешности сетки, отношение шагов %1:"),
                                {formatGeneral(roundTo(study.Ratio, -4), sep)})
            << '\n';
        // QT_TRANSLATE_NOOP only marks the texts for the translation tools; the lookup happens in
        // translate() below. The order is that of study.Grids and of q.Values, the file's own grid
        // first.
        const char* gridNames[3] = {QT_TRANSLATE_NOOP("Runner", "заданная"), QT_TRANSLATE_NOOP("Runner", "грубее в r"),
                                    QT_TRANSLATE_NOOP("Runner", "грубее в r²")};
        for (std::size_t g = 0; g < 3; ++g)
            out << "  "
                << fillPlaceholders(translate("Runner", "сетка %1 (%2): %3"),
                                    {std::to_string(g + 1), translate("Runner", gridNames[g]), study.Grids[g]})
                << '\n';
        for (const ConvergenceQuantity& q : study.Quantities) {
            const RichardsonEstimate& e = q.Estimate;
            out << q.ShownName << ": " << shown(q.Values[0], 2, sep) << " / " << shown(q.Values[1], 2, sep) << " / "
                << shown(q.Values[2], 2, sep) << ' ' << translate("Runner", "Вт") << "; " << convergenceKindText(e.Kind);
            // Each part appears only when the estimate holds it, so a quantity without an order
            // ends after its kind of convergence.
            if (e.Order) out << fillPlaceholders(translate("Runner", ", порядок %1"), {shown(e.Order, 2, sep)});
            if (e.Extrapolated)
                out << fillPlaceholders(translate("Runner", ", экстраполяция %1 Вт"), {shown(e.Extrapolated, 2, sep)});
            if (e.Gci) out << ", GCI " << shown(100 * *e.Gci, 2, sep) << " %";
            if (e.Order && !e.Asymptotic)
                out << fillPlaceholders(translate("Runner", " (сетки вне асимптотической области: погрешность оценена "
                                                            "с порядком %1)"),
                                        {shown(e.UsedOrder, 2, sep)});
            out << '\n';
        }
        out << fillPlaceholders(translate("Runner", "Таблица: %1; время %2 с"),
                                {csv, formatGeneral(roundTo(took.count(), -1), sep)})
            << '\n';
        return ExitSuccess;
    });
}

}  // namespace kellerix::cli
