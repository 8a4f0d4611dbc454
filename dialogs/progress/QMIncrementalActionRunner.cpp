/*
 * Runs a list of jobs one step at a time, posting progress after each step and stopping when the
 * user cancels. The constructor drops null jobs, adds up the step counts and opens the dialog with
 * that total as its range; Run then takes the jobs in order. The jobs are held as plain pointers
 * and are not deleted here, so they must stay alive until Run returns.
 */
#include "QMIncrementalActionRunner.h"

#include <algorithm>
#include <limits>

#include "QMDialogFactory.h"
#include "QMIncrementalActionTaker.h"
#include "QMNotificationCenter.h"
#include "QMProgressDialog.h"
#include "QMProgressMessages.h"

namespace {

// The sum of the jobs' step counts, held within 32 bits.
int32_t TotalSteps(const std::vector<QMIncrementalActionTaker*>& jobs) {
    // Added up in 64 bits, since the counts together can pass the 32-bit range: two jobs of
    // 2000000000 steps give 2147483647, not a wrapped negative number.
    int64_t total = 0;
    for (QMIncrementalActionTaker* job : jobs) total += job->StepCount();
    return static_cast<int32_t>(std::clamp<int64_t>(total, 0, std::numeric_limits<int32_t>::max()));
}

}  // namespace

QMIncrementalActionRunner::QMIncrementalActionRunner(const std::string& caption, const std::string& message,
                                                     QMIncrementalActionTaker* job)
    : QMIncrementalActionRunner(caption, message, std::vector<QMIncrementalActionTaker*>{job}) {}

QMIncrementalActionRunner::QMIncrementalActionRunner(const std::string& caption, const std::string& message,
                                                     std::vector<QMIncrementalActionTaker*> jobs)
    : fJobs(std::move(jobs)) {
    // Has to come before TotalSteps and Run, which call the jobs without a null check.
    std::erase(fJobs, nullptr);
    fTotal = TotalSteps(fJobs);
    OpenProgress(caption, message);
}

QMIncrementalActionRunner::~QMIncrementalActionRunner() = default;

void QMIncrementalActionRunner::OpenProgress(const std::string& caption, const std::string& message) {
    QMDialogFactory* factory = QMDialogFactory::Instance();
    if (!factory) return;
    fDialog = factory->CreateProgressDialog(caption, true, true);
    // Points into the object fDialog holds, and is null when that is not a QMProgressDialog;
    // CancelRequested then answers false and Run goes through all the jobs.
    fSteps = dynamic_cast<QMProgressDialog*>(fDialog.get());
    if (fSteps) {
        fSteps->SetStatusText(message);
        fSteps->SetStepRange(0, fTotal);
    }
    if (fDialog) {
        fDialog->SetRange({0, fTotal});
        fDialog->SetText(message);
    }
}

bool QMIncrementalActionRunner::CancelRequested() const { return fSteps && fSteps->IsCancelRequested(); }

// Each step's count goes out as soon as the step is done, the last one's
// too; the user is heard between steps.
QMIncrementalActionRunner::Result QMIncrementalActionRunner::Run() {
    QMNotificationCenter* center = QMNotificationCenter::Instance();
    for (QMIncrementalActionTaker* job : fJobs) {
        int32_t counter = 0;
        int32_t previous = 0;
        for (;;) {
            const bool more = job->TakeAction(counter);
            // Posts the difference, not the running count: a counter that goes to 3 and then 5
            // posts 3 and then 2. Both counts start again at 0 for the next job.
            center->PostMessage(
                QMNotification(QMProgressMessages::QMIncrementProgressMessage(counter - previous, ""), nullptr));
            previous = counter;
            if (!more) break;
            // Asked only while the job has more to do. A request made during a job's last step
            // waits for a later job with steps left; in the final job's last step, the result is
            // still kRanToTheEnd.
            if (CancelRequested()) {
                job->SetDone(true);
                return kCancelled;
            }
        }
    }
    return kRanToTheEnd;
}
