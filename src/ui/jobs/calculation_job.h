// A calculation started from the window: runs on a worker thread of its
// own, reports the months through queued signals on the thread that owns
// the job, and can be stopped at the next month boundary. This is the one
// place of the window that knows the run driver.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "model/calculation_parameters.h"

namespace kellerix {
class HourlyClimate;
class SpreadsheetFactory;
struct GridConvergenceStudy;
struct RunContext;
struct RunResults;
}  // namespace kellerix

// What a finished run hands back, for the closing files and the views.
struct CalculationOutcome {
    std::shared_ptr<kellerix::RunResults> Results;
    kellerix::CalculationParameters Parameters;  // the copy the run worked on
};

class CalculationJob : public QObject {
    Q_OBJECT
public:
    explicit CalculationJob(QObject* parent = nullptr);
    // Stops a run still going and waits for its thread.
    ~CalculationJob() override;

    // Starts a run on its own copy of the parameters; the climate and
    // surface temperature files are read and written in workingDirectory.
    // A run already going is cancelled first.
    void start(kellerix::CalculationParameters parameters, char decimalSeparator, const QString& workingDirectory);
    // Starts the grid error estimate of the parameters in the same way: the
    // calculation on their grid and on two grids coarser by `ratio` and
    // its square, one after the other; the progress counts the months of
    // the three. convergenceFinished() hands the study over.
    void startConvergence(kellerix::CalculationParameters parameters, char decimalSeparator,
                          const QString& workingDirectory, double ratio);
    // Stops the current run: cancelled() is emitted at once, and nothing
    // more is heard of that run; its thread ends at the next month.
    void cancel();
    bool isRunning() const { return current_ != nullptr; }
    // Reaches the spreadsheet program for runs with the report on; the
    // run calls it on its own thread. Without one such a run is refused.
    void setReportFactory(kellerix::SpreadsheetFactory* factory) { report_ = factory; }
    // Waits until every worker thread has ended (runs already finished,
    // failed or cancelled); the queued signals of the current run are
    // delivered by the event loop as usual.
    void waitForThreads();

signals:
    void maximum(int months);
    void progress(int month);
    void finished(std::shared_ptr<CalculationOutcome> outcome);
    void convergenceFinished(std::shared_ptr<const kellerix::GridConvergenceStudy> study);
    void failed(const QString& message);
    void cancelled();

private:
    struct Run;
    class QueuedProgress;
    // The work of a run on its worker thread; on success it hands back the
    // call that announces the result on the job's thread.
    using Work = std::function<std::function<void()>(kellerix::RunContext&)>;
    void launch(const QString& workingDirectory, Work work);
    // On the job's thread: the run's thread has ended.
    void ended(const std::shared_ptr<Run>& run);

    std::shared_ptr<Run> current_;
    std::vector<std::shared_ptr<Run>> runs_;  // every run whose thread has not been joined
    // The imported climate table: a run starts from the one the last
    // finished run left, as records a shorter file does not replace stay.
    std::shared_ptr<const kellerix::HourlyClimate> climate_;
    kellerix::SpreadsheetFactory* report_ = nullptr;
};
