#pragma once

// One print job: owns the print context of the job and prints it page by
// page under a progress display. Run starts the document, runs the page
// loop and finishes the document; a failure at any of the three is
// reported to the user once, and the job is then abandoned (a partial PDF
// is removed), never finished as if it had printed.
//
// Subclasses say how many pages there are and print one page at a time;
// a subclass that replaces the page loop (a script with its title page)
// builds it from RunPageLoop and PrintOnePage.

#include <cstdint>
#include <functional>
#include <string>

#include "QMPrintContext.h"
#include "QMStringResourceID.h"

class QMProgressUpdater;

// Whether a printer takes only the items selected in its view.
enum class QMPrintSelection { kAll, kSelected };

enum class QMPrintOutcome { kPrinted, kFailed };

class QMPrintObject {
public:
    QMPrintObject(QMPrintContext context, std::string jobName, QMPrintSelection selection = QMPrintSelection::kAll);
    virtual ~QMPrintObject();
    QMPrintObject(const QMPrintObject&) = delete;
    QMPrintObject& operator=(const QMPrintObject&) = delete;

    // Starts the job under the job name, prints and finishes it; true when
    // every page reached the device. An empty context prints nothing and
    // answers false.
    bool Run();

    // The page loop: page 0, 1, ... until PrintPage answers that it printed
    // the last page; progress counts the pages.
    virtual QMPrintOutcome Print();
    // Around the pages; EndPrint runs also when a page failed.
    virtual void BeginPrint() {}
    virtual void EndPrint() {}
    // Prints one page onto the started page; true when it was the last.
    virtual bool PrintPage(int32_t index) = 0;
    // Shown in the progress display after "Printing".
    virtual std::string GetJobTitle() const = 0;
    virtual int32_t GetPageCount() const = 0;

    QMPrintContext& GetPrintContext() { return fContext; }
    const std::string& GetJobName() const { return fJobName; }
    QMPrintSelection GetSelection() const { return fSelection; }

    static constexpr const char* kUnknownPrintingError = "An unknown printing error has occurred.";
    static constexpr const char* kCannotStartPrinting = "The printout could not be started.";
    static constexpr const char* kCannotFinishPrinting = "The printout could not be finished.";

protected:
    // What every page loop shares: the progress display titled with the
    // job title over `total` steps, BeginPrint, then `pages`; anything they
    // throw stops printing at once (the failed page is not ended) and shows
    // the one alert. Then the display closes and EndPrint runs.
    QMPrintOutcome RunPageLoop(int32_t total, const std::function<void(QMProgressUpdater&)>& pages);
    // Starts a page, prints page `index` onto it and ends it; answers
    // PrintPage's answer.
    bool PrintOnePage(int32_t index);

private:
    void Report(const std::string& message, const std::string& detail);

    std::string fJobName;
    QMPrintContext fContext;
    QMPrintSelection fSelection;
    bool fReported = false;
};

// "Printing" and the title, as the progress display shows it.
std::string QMPrintingTitle(const std::string& jobTitle);
// A job title: the key's text (the fallback when the string lists lack
// it), one blank and the job's name.
std::string QMPrintJobTitle(const QMStringResourceID& key, const std::string& fallback, const std::string& jobName);
