#pragma once

// Runs step-wise jobs one after the other under a determinate progress
// dialog from the dialog factory: the bar's range is the sum of the jobs'
// step counts, and every step posts the steps it did as an "Increment
// Progress" message, which moves the bar and lets the dialog answer the
// user. When the user cancels, the running job stops between two steps and
// is told so (QMIncrementalActionTaker::SetDone), so that it can put back
// what it changed; the jobs after it do not run. Without a dialog factory
// (or a dialog) the jobs run unseen and cannot be cancelled.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QMIncrementalActionTaker;
class QMProgressDialog;
class QMProgressInterface;

class QMIncrementalActionRunner {
public:
    enum Result : int32_t { kRanToTheEnd = 0, kCancelled = 1 };

    // The jobs are not owned and must outlive the runner.
    QMIncrementalActionRunner(const std::string& caption, const std::string& message, QMIncrementalActionTaker* job);
    QMIncrementalActionRunner(const std::string& caption, const std::string& message,
                              std::vector<QMIncrementalActionTaker*> jobs);
    // Closes the dialog.
    ~QMIncrementalActionRunner();
    QMIncrementalActionRunner(const QMIncrementalActionRunner&) = delete;
    QMIncrementalActionRunner& operator=(const QMIncrementalActionRunner&) = delete;

    Result Run();

    int32_t GetTotalSteps() const { return fTotal; }
    // The dialog shown; null where none is.
    QMProgressDialog* GetDialog() const { return fSteps; }

private:
    void OpenProgress(const std::string& caption, const std::string& message);
    bool CancelRequested() const;

    std::vector<QMIncrementalActionTaker*> fJobs;
    int32_t fTotal = 0;
    std::unique_ptr<QMProgressInterface> fDialog;
    QMProgressDialog* fSteps = nullptr;
};
