#include "studies/study_job.h"

#include <QMetaObject>

#include <sstream>

#include "plots/qt_text.h"
#include "simulation/study.h"

using namespace kellerix;

namespace {

class QueuedStudyProgress : public StudyProgress {
public:
    QueuedStudyProgress(StudyJob* job, const std::atomic<bool>& cancel) : job_(job), cancel_(cancel) {}
    void fileFinished(std::size_t, const StudyTally& tally) override
    {
        QMetaObject::invokeMethod(
            job_,
            [job = job_, finished = int(tally.finished()), total = int(tally.Total),
             text = qtext(studyTallyText(tally))] { emit job->progress(finished, total, text); },
            Qt::QueuedConnection);
    }
    bool cancelRequested() override { return cancel_.load(); }

private:
    StudyJob* job_;
    const std::atomic<bool>& cancel_;
};

}  // namespace

StudyJob::StudyJob(QObject* parent) : QObject(parent) {}

StudyJob::~StudyJob()
{
    CancelRequested = true;
    wait();
}

void StudyJob::wait()
{
    if (Thread.joinable()) Thread.join();
}

void StudyJob::cancel() { CancelRequested = true; }

void StudyJob::start(std::shared_ptr<const ParameterSweep> sweep, const QString& folder, char decimalSeparator,
                     int jobs, bool resume)
{
    CancelRequested = true;
    wait();
    CancelRequested = false;
    Running = true;
    const std::string out = folder.toStdString();
    Thread = std::thread([this, sweep = std::move(sweep), out, decimalSeparator, jobs, resume] {
        const auto post = [this](auto call) {
            Running = false;
            QMetaObject::invokeMethod(this, call, Qt::QueuedConnection);
        };
        try {
            // The input rules, as each variant's run applies them, before
            // any file is written; the climate files where the runs read
            // them.
            const auto refusal = firstRefusedVariant(*sweep, decimalSeparator, "",
                                                     [this] { return CancelRequested.load(); });
            if (refusal) {
                post([this, message = qtext(refusal->Text), key = qtext(refusal->Entry.Key)] {
                    emit variantRefused(message, key);
                });
                return;
            }
            if (CancelRequested.load()) {
                post([this] { emit finished(QString(), true, 0, QString()); });
                return;
            }
            StudyOptions study;
            study.Run.OutputDirectory = out;
            study.Run.DecimalSeparator = decimalSeparator;
            study.Jobs = jobs;
            study.Resume = resume;
            study.ParametersPaths = sweep->writeFiles(out);
            const int count = static_cast<int>(study.ParametersPaths.size());
            QMetaObject::invokeMethod(
                this, [this, count] { emit filesWritten(count); }, Qt::QueuedConnection);
            addSweepColumns(study, *sweep);
            QueuedStudyProgress progress(this, CancelRequested);
            std::ostringstream notes;
            const StudyOutcome outcome = runStudy(study, notes, &progress);
            post([this, path = qtext(outcome.SummaryPath), cancelled = outcome.Cancelled,
                  failed = static_cast<int>(outcome.Failed), reused = static_cast<int>(outcome.Reused),
                  text = qtext(notes.str())] { emit finished(path, cancelled, failed, text, reused); });
        } catch (const std::exception& e) {
            post([this, message = qtext(e.what())] { emit failed(message); });
        }
    });
}
