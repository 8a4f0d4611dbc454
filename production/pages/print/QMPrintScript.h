#pragma once

// Prints a script: chooses the pages (page range, odd or even, revised
// pages, a character's sides), prints the title page before the script or
// after it when printing backwards, and hides script notes and omitted
// scenes for the time of the job. The same object writes a script to PDF
// on a PDF context.

#include <cstdint>
#include <string>

#include "QMPageNavigator.h"
#include "QMPrintObject.h"
#include "QMPrintOptions.h"
#include "QMScriptPrintPages.h"

enum class QMTitlePage { kOmit, kPrint };

class QMPrintScript : public QMPrintObject {
public:
    // The options are the program-wide print options unless given.
    QMPrintScript(QMPrintContext context, QMScriptPrintPages& pages, std::string jobName, const std::string& rangeText,
                  QMTitlePage titlePage, const QMPrintOptions& options = QMPrintOptions::Instance());

    // Selects the pages and, when one is left, runs the job. A range text
    // that names no page shows its error and prints nothing. False when
    // nothing was printed for an error or the job failed.
    bool RunJob();

    void SelectPages();
    bool SelectPageForRevisions(int32_t page, QMPrintRevisionSelection selection);
    void FilterCharacterSides();
    void PrintTitlePage();

    QMPrintOutcome Print() override;
    void BeginPrint() override;
    void EndPrint() override;
    bool PrintPage(int32_t index) override;
    std::string GetJobTitle() const override;
    // The selected pages, and the title page when it is printed.
    int32_t GetPageCount() const override;

    const QMPageNavigator& GetNavigator() const { return fNavigator; }

private:
    // The script's pages laid out for printing while the job lives.
    class PagesScope {
    public:
        explicit PagesScope(QMScriptPrintPages& pages) : fPages(pages) { fPages.BeginPages(); }
        ~PagesScope() { fPages.EndPages(); }
        PagesScope(const PagesScope&) = delete;
        PagesScope& operator=(const PagesScope&) = delete;

    private:
        QMScriptPrintPages& fPages;
    };

    QMScriptPrintPages& fPages;
    QMPrintOptions fOptions;
    PagesScope fLaidOut;
    QMPageNavigator fNavigator;
    QMScriptHiding fSavedHiding;
    QMTitlePage fTitlePage;
};

// The bare name of a character cue: blanks trimmed, cut at the first "(".
std::string QMCueName(const std::string& cue);

// Why the page-range text cannot be printed from the script's pages (the
// text the writer is shown); empty when it can.
std::string QMPageRangeError(QMScriptPrintPages& pages, const std::string& rangeText);
