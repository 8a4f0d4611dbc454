/*
 * Carries a print job from starting the document to finishing or abandoning it. Run calls the
 * virtual Print between the two; the default Print goes through RunPageLoop, which wraps the page
 * callback in BeginPrint, EndPrint and a progress display. Failures come back as an outcome, and
 * fReported limits each Run to one alert, whichever level notices the trouble first.
 */
#include "QMPrintObject.h"

#include "QMAlert.h"
#include "QMDialogTypes.h"
#include "QMPrintOptions.h"
#include "QMProgressUpdater.h"
#include "QMStringResource.h"

namespace {

constexpr int32_t kPrintingString = 65028;

// Abandons the started job unless it was finished.
class JobScope {
public:
    explicit JobScope(QMPrintContext& context) : fContext(context) {}
    ~JobScope() {
        if (fOpen == Open::kYes) fContext.AbortDocument();
    }
    JobScope(const JobScope&) = delete;
    JobScope& operator=(const JobScope&) = delete;
    void Finished() { fOpen = Open::kNo; }

private:
    enum class Open { kNo, kYes };
    QMPrintContext& fContext;
    Open fOpen = Open::kYes;
};

}  // namespace

std::string QMPrintingTitle(const std::string& jobTitle) {
    return QMStringResource::TextOr(kPrintingString, "Printing") + " " + jobTitle;
}

std::string QMPrintJobTitle(const QMStringResourceID& key, const std::string& fallback, const std::string& jobName) {
    std::string what = key.GetResourceString();
    if (what.empty()) what = fallback;
    return jobName.empty() ? what : what + " " + jobName;
}

QMPrintObject::QMPrintObject(QMPrintContext context, std::string jobName, QMPrintSelection selection)
    : fJobName(std::move(jobName)), fContext(std::move(context)), fSelection(selection) {}

QMPrintObject::~QMPrintObject() = default;

bool QMPrintObject::Run() {
    if (fContext.IsEmpty()) return false;
    fReported = false;
    if (!fContext.StartDocument(fJobName)) {
        Report(kCannotStartPrinting, fContext.GetLastError());
        return false;
    }
    // Created only once the document has started, so a failed start aborts nothing; from here each
    // way out before Finished aborts the job.
    JobScope job(fContext);
    // The pages' drawing reads the stored options once for the whole job.
    const QMPrintJobOptions options;
    QMPrintOutcome outcome = QMPrintOutcome::kFailed;
    try {
        outcome = Print();
    } catch (...) {
        // Catches what RunPageLoop does not, such as an exception from GetPageCount or EndPrint;
        // outcome then still holds kFailed.
        Report(kUnknownPrintingError, "");
    }
    if (outcome == QMPrintOutcome::kFailed) return false;
    if (!fContext.EndDocument()) {
        Report(kCannotFinishPrinting, fContext.GetLastError());
        return false;
    }
    job.Finished();
    return true;
}

QMPrintOutcome QMPrintObject::Print() {
    return RunPageLoop(GetPageCount(), [this](QMProgressUpdater& progress) {
        // Only PrintPage's answer ends the loop; the page count merely feeds the progress display.
        // PrintPage is therefore called at least once, even with a count of 0.
        for (int32_t index = 0;; ++index) {
            const bool done = PrintOnePage(index);
            progress.Update(index + 1);
            if (done) break;
        }
    });
}

QMPrintOutcome QMPrintObject::RunPageLoop(int32_t total, const std::function<void(QMProgressUpdater&)>& pages) {
    QMProgressUpdater progress;
    progress.Begin(QMPrintingTitle(GetJobTitle()), 1, total, 0);
    QMPrintOutcome outcome = QMPrintOutcome::kPrinted;
    // Whatever a page throws stops the job here; the display closes and
    // the end step runs in any case.
    try {
        BeginPrint();
        pages(progress);
    } catch (...) {
        Report(kUnknownPrintingError, "");
        outcome = QMPrintOutcome::kFailed;
    }
    progress.End();
    // Runs even when BeginPrint itself threw, so an override must cope with a setup that was not
    // completed.
    EndPrint();
    return outcome;
}

bool QMPrintObject::PrintOnePage(int32_t index) {
    fContext.StartPage();
    const bool done = PrintPage(index);
    fContext.EndPage();
    return done;
}

void QMPrintObject::Report(const std::string& message, const std::string& detail) {
    // A later failure in the same Run stays silent, so the writer sees the first cause.
    if (fReported) return;
    fReported = true;
    ShowAlert(message, detail, kQMAlertButtonsOK, InformationDialogType());
}
