// A sweep's study started from the window: the variant files written and
// calculated as the runner's `vary --run` does, on a worker thread of its
// own, each finished file reported through a queued signal; Стоп ends the
// calculations under way at their next month and skips the rest.
#pragma once

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>
#include <thread>

#include "model/parameter_sweep.h"

class StudyJob : public QObject {
    Q_OBJECT
public:
    explicit StudyJob(QObject* parent = nullptr);
    // Stops a study still going and waits for its thread.
    ~StudyJob() override;

    // Checks every variant against the input rules, then writes the
    // sweep's files into `folder` and calculates them there; `jobs` files
    // at a time (0: one per core); with `resume`, the variants whose
    // results in the folder are whole and made from the same file are
    // taken as they are (see StudyOptions::Resume). A variant the rules
    // refuse ends the study before anything is written (variantRefused);
    // stopped while the variants are checked, it ends with finished and
    // no summary.
    void start(std::shared_ptr<const kellerix::ParameterSweep> sweep, const QString& folder, char decimalSeparator,
               int jobs = 0, bool resume = false);
    void cancel();
    // The worker thread is at work (its end may not be announced yet).
    bool isRunning() const { return Running.load(); }
    // A stop was asked for and the worker has not ended yet.
    bool isStopping() const { return Running.load() && CancelRequested.load(); }
    // Waits for the worker thread; its queued signals come by the event loop.
    void wait();

signals:
    void filesWritten(int count);
    // `finished` of `total` variants have ended; `tally` tells how: done
    // (reused ones among them), failed, left and about how long is left.
    void progress(int finished, int total, const QString& tally);
    // The summary was written; `failed` files (stopped ones included)
    // have no results, `reused` were taken from earlier calculations;
    // `notes` are the files' warnings and messages.
    void finished(const QString& summaryPath, bool cancelled, int failed, const QString& notes, int reused = 0);
    void failed(const QString& message);
    // A variant the input rules refuse, in the runner's words; `key` is
    // the entry they name (empty for a climate file).
    void variantRefused(const QString& message, const QString& key);

private:
    std::thread Thread;
    std::atomic<bool> CancelRequested{false};
    std::atomic<bool> Running{false};
};
