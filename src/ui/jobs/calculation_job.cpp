#include "jobs/calculation_job.h"

#include <QFile>
#include <QMetaObject>

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>

#include "window/message_text.h"
#include "model/number_text.h"
#include "model/parameter_file.h"
#include "plots/qt_text.h"
#include "simulation/climate_file.h"
#include "simulation/grid_convergence.h"
#include "simulation/run.h"

using namespace kellerix;

namespace {

// The work on `parameters`, its conversion errors naming the entry that
// holds the text (the conversion's own message names none).
template <class Work>
auto namingEntries(const CalculationParameters& parameters, Work&& work)
{
    try {
        return work();
    } catch (const ConversionError& e) {
        throw placedInRecord(e, parameters);
    }
}

}  // namespace

struct CalculationJob::Run {
    std::atomic<bool> CancelRequested{false};
    std::thread Thread;
};

// The run's progress reports, handed to the job's thread as queued calls;
// a report of a run that is no longer the current one is dropped there.
class CalculationJob::QueuedProgress : public RunProgress {
public:
    QueuedProgress(CalculationJob* job, std::shared_ptr<Run> run) : job_(job), run_(std::move(run)) {}

    void setMaximum(int months) override
    {
        post([job = job_, run = run_, months] {
            if (job->current_ == run) emit job->maximum(months);
        });
    }
    void setPosition(int month) override
    {
        post([job = job_, run = run_, month] {
            if (job->current_ == run) emit job->progress(month);
        });
    }
    bool cancelRequested() override { return run_->CancelRequested.load(); }

private:
    template <class F>
    void post(F&& call)
    {
        QMetaObject::invokeMethod(job_, std::forward<F>(call), Qt::QueuedConnection);
    }

    CalculationJob* job_;
    std::shared_ptr<Run> run_;
};

CalculationJob::CalculationJob(QObject* parent) : QObject(parent), climate_(std::make_shared<HourlyClimate>()) {}

CalculationJob::~CalculationJob()
{
    for (const auto& run : runs_) run->CancelRequested = true;
    waitForThreads();
}

void CalculationJob::start(CalculationParameters parameters, char decimalSeparator, const QString& workingDirectory)
{
    launch(workingDirectory, [this, parameters = std::move(parameters), decimalSeparator](RunContext& context) mutable {
        auto results = std::make_shared<RunResults>(
            namingEntries(parameters, [&] { return runCalculation(parameters, decimalSeparator, context); }));
        return std::function<void()>(
            [this, results = std::move(results), parameters = std::move(parameters)]() mutable {
                auto outcome = std::make_shared<CalculationOutcome>();
                outcome->Results = std::move(results);
                outcome->Parameters = std::move(parameters);
                emit finished(outcome);
            });
    });
}

void CalculationJob::startConvergence(CalculationParameters parameters, char decimalSeparator,
                                      const QString& workingDirectory, double ratio)
{
    launch(workingDirectory, [this, parameters = std::move(parameters), decimalSeparator, ratio](RunContext& context) {
        std::shared_ptr<const GridConvergenceStudy> study = std::make_shared<GridConvergenceStudy>(namingEntries(
            parameters, [&] { return runGridConvergence(parameters, decimalSeparator, context, ratio); }));
        return std::function<void()>([this, study] { emit convergenceFinished(study); });
    });
}

void CalculationJob::launch(const QString& workingDirectory, Work work)
{
    if (current_) cancel();
    auto run = std::make_shared<Run>();
    current_ = run;
    runs_.push_back(run);

    // Everything the worker touches is its own: the parameters and a copy
    // of the climate table.
    auto climate = std::make_shared<HourlyClimate>(*climate_);
    const std::string folder = QFile::encodeName(workingDirectory).toStdString();

    run->Thread = std::thread([this, run, work = std::move(work), climate, folder, report = report_]() mutable {
        QueuedProgress progress(this, run);
        // Threads 0: the run chooses its sweep threads by the grid's size
        // and by timing its steps.
        RunContext context{*climate, folder, &progress, 0, report};
        std::function<void()> announce;
        QString error;
        bool stopped = false;
        try {
            announce = work(context);
        } catch (const RunCancelled&) {
            stopped = true;
        } catch (const Error& e) {
            error = ui::errorText(e);
        } catch (const std::exception& e) {
            error = tr("Внутренняя ошибка программы: %1").arg(qtext(e.what()));
        } catch (...) {
            error = tr("Внутренняя ошибка программы");
        }
        QMetaObject::invokeMethod(
            this,
            // The results travel whole to the window's thread and end there.
            [this, run, announce = std::move(announce), climate = std::move(climate), error, stopped]() mutable {
                ended(run);
                if (current_ != run) return;
                current_.reset();
                if (stopped) {
                    emit cancelled();
                } else if (announce) {
                    climate_ = climate;
                    announce();
                } else {
                    emit failed(error);
                }
            },
            Qt::QueuedConnection);
    });
}

void CalculationJob::cancel()
{
    if (!current_) return;
    current_->CancelRequested = true;
    current_.reset();
    emit cancelled();
}

void CalculationJob::ended(const std::shared_ptr<Run>& run)
{
    if (run->Thread.joinable()) run->Thread.join();
    runs_.erase(std::remove(runs_.begin(), runs_.end(), run), runs_.end());
}

void CalculationJob::waitForThreads()
{
    for (const auto& run : runs_)
        if (run->Thread.joinable()) run->Thread.join();
}
