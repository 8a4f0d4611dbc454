/*
 * Prints the chosen pages of a script, with its title page if wanted. The constructor lays out the
 * pages and reads the range text into the navigator; RunJob then narrows that selection by
 * revision, odd or even and character, and starts the base class's Run. Print replaces the default
 * loop to fit the title page in, while each PrintPage draws the navigator's current page and moves
 * it on. Selection has to be complete before Run, since the page count and the walk both depend on
 * it.
 */
#include "QMPrintScript.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "QMAlert.h"
#include "QMDialogTypes.h"
#include "QMProgressUpdater.h"
#include "QMStringResourceKeys.h"

namespace {

std::string Trim(const std::string& text) {
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    const auto first = std::find_if_not(text.begin(), text.end(), blank);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    // For text of blanks alone, first is the end and last the beginning, so the comparison fails
    // and the result is empty.
    return first < last ? std::string(first, last) : std::string();
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

QMPrintDirection DirectionOf(const QMPrintOptions& options) {
    return options.printBackwards ? QMPrintDirection::kBackwards : QMPrintDirection::kForwards;
}

// A range names pages by the numbers printed on them (with the numbering's
// start, "12A" for a locked page).
QMPageLabelLookup LabelsOf(QMScriptPrintPages& pages) {
    // Labels must match exactly, including case: "12a" does not find "12A". The lambda holds a
    // reference, so the pages must outlive it.
    return [&pages](const std::string& label) {
        for (int32_t page = 0, count = pages.GetPageCount(); page < count; ++page)
            if (pages.GetPageLabel(page) == label) return page;
        return int32_t(QMPageNavigator::kNoPage);
    };
}

}  // namespace

std::string QMCueName(const std::string& cue) {
    const std::string trimmed = Trim(cue);
    // "MARY (V.O.)" is cut to "MARY " and trimmed again to "MARY"; without a parenthesis, find
    // gives npos and the whole text is kept.
    return Trim(trimmed.substr(0, trimmed.find('(')));
}

// Members are initialised in the order they are declared: fLaidOut must come before fNavigator, so
// that the page count and labels are read from pages already laid out.
QMPrintScript::QMPrintScript(QMPrintContext context, QMScriptPrintPages& pages, std::string jobName,
                             const std::string& rangeText, QMTitlePage titlePage, const QMPrintOptions& options)
    : QMPrintObject(std::move(context), std::move(jobName)),
      fPages(pages),
      fOptions(options),
      fLaidOut(pages),
      fNavigator(pages.GetPageCount(), DirectionOf(options), rangeText, LabelsOf(pages)),
      fTitlePage(titlePage) {}

bool QMPrintScript::RunJob() {
    if (!fNavigator.GetError().empty()) {
        ShowAlert(fNavigator.GetError(), "", kQMAlertButtonsOK, InformationDialogType());
        return false;
    }
    SelectPages();
    // Filters that leave no page are not an error: the answer is true, but no document starts and
    // no title page prints.
    if (!fNavigator.HasCurrent()) return true;
    return Run();
}

void QMPrintScript::SelectPages() {
    for (int32_t page = 0; page < fNavigator.GetPageCount(); ++page) {
        // False for a page the range left out, so the filters below can only narrow the selection,
        // never widen it.
        bool keep = SelectPageForRevisions(page, fOptions.revisionSelection);
        // Odd and even go by position, not by the printed label: index 0 is page 1 and odd, index
        // 1 is even.
        const bool even = (page + 1) % 2 == 0;
        if (keep && fOptions.whichPages == QMPrintWhichPages::kOdd && even) keep = false;
        if (keep && fOptions.whichPages == QMPrintWhichPages::kEven && !even) keep = false;
        if (keep)
            fNavigator.Select(page);
        else
            fNavigator.Exclude(page);
    }
    if (!fOptions.characterSides.empty()) FilterCharacterSides();
    // The page made current by the constructor may have been excluded just now.
    fNavigator.MoveToFirst();
}

bool QMPrintScript::SelectPageForRevisions(int32_t page, QMPrintRevisionSelection selection) {
    if (!fNavigator.IsSelected(page)) return false;
    switch (selection) {
        case QMPrintRevisionSelection::kSelectedSet: {
            int32_t set = fPages.FindRevisionSet(fOptions.selectedRevision);
            // A set name that is not found falls back to the active set.
            if (set < 0) set = fPages.GetActiveRevisionSet();
            // Only the page's highest set counts: with set 2 chosen, a page that also has changes
            // from set 3 is left out.
            return set >= 0 && set == fPages.GetHighestRevisionIndex(page);
        }
        case QMPrintRevisionSelection::kRevised:
            return fPages.IsPageRevised(page);
        case QMPrintRevisionSelection::kUnrevised:
            return !fPages.IsPageRevised(page);
        default:
            return true;
    }
}

void QMPrintScript::FilterCharacterSides() {
    for (int32_t page = 0; page < fNavigator.GetPageCount(); ++page) {
        if (!fNavigator.IsSelected(page)) continue;
        const std::vector<std::string> cues = fPages.GetCharacterCues(page);
        const bool speaks = std::any_of(cues.begin(), cues.end(), [this](const std::string& cue) {
            // Only the cue is reduced to its bare name; characterSides is compared as it stands,
            // so it must hold a name without blanks around it or an extension.
            return SameIgnoringCase(QMCueName(cue), fOptions.characterSides);
        });
        if (!speaks) fNavigator.Exclude(page);
    }
}

void QMPrintScript::PrintTitlePage() {
    // The empty range text selects all title pages, and they run forwards even in a backwards job.
    QMPageNavigator title(fPages.GetTitlePageCount(), QMPrintDirection::kForwards, "");
    for (; title.HasCurrent(); title.MoveToNext()) {
        GetPrintContext().StartPage();
        fPages.DrawTitlePage(GetPrintContext(), title.GetCurrent());
        GetPrintContext().EndPage();
    }
}

QMPrintOutcome QMPrintScript::Print() {
    const bool withTitle = fTitlePage == QMTitlePage::kPrint && fPages.GetTitlePageCount() > 0;
    const bool backwards = fNavigator.GetDirection() == QMPrintDirection::kBackwards;
    return RunPageLoop(GetPageCount(), [&](QMProgressUpdater& progress) {
        // The title page counts as one step however many pages it has. With three script pages,
        // progress goes 1 for the title and then 2, 3, 4; backwards it goes 1, 2, 3 and then 4 for
        // the title.
        const int32_t before = withTitle && !backwards ? 1 : 0;
        if (before) {
            PrintTitlePage();
            progress.Update(1);
        }
        for (int32_t index = 0;; ++index) {
            const bool done = PrintOnePage(index);
            progress.Update(index + 1 + before);
            if (done) break;
        }
        if (withTitle && backwards) {
            PrintTitlePage();
            progress.Update(GetPageCount());
        }
    });
}

void QMPrintScript::BeginPrint() {
    // Must be read before SetHiding, or EndPrint would restore the job's setting instead of the
    // writer's.
    fSavedHiding = fPages.GetHiding();
    fPages.SetHiding({true, true});
}

void QMPrintScript::EndPrint() { fPages.SetHiding(fSavedHiding); }

bool QMPrintScript::PrintPage(int32_t) {
    // The loop has already started a page when this is called; answering true ends the loop there.
    if (!fNavigator.HasCurrent()) return true;
    fPages.DrawPage(GetPrintContext(), fPages.GetPageStart(fNavigator.GetCurrent()));
    if (!fOptions.characterSides.empty() && fOptions.sidesHeading)
        fPages.DrawSidesHeading(GetPrintContext(), fOptions.characterSides);
    // Moving on before answering lets the last page report itself, so no blank page follows it.
    fNavigator.MoveToNext();
    return !fNavigator.HasCurrent();
}

std::string QMPrintScript::GetJobTitle() const {
    return QMPrintJobTitle(QMStringKeys::kQuillmatePrintJobScript, "the script", GetJobName());
}

int32_t QMPrintScript::GetPageCount() const {
    // Must stay the same condition as in Print, or the progress total would not match the steps.
    const bool withTitle = fTitlePage == QMTitlePage::kPrint && fPages.GetTitlePageCount() > 0;
    return fNavigator.CountSelected() + (withTitle ? 1 : 0);
}

std::string QMPageRangeError(QMScriptPrintPages& pages, const std::string& rangeText) {
    return QMPageNavigator(pages.GetPageCount(), QMPrintDirection::kForwards, rangeText, LabelsOf(pages)).GetError();
}
