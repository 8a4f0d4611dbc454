/*
 * Handles one note per DoStep call; the first call also writes the header, footer and title and
 * collects the notes. Collect takes pointers to the notes and sorts them by the stored sort text,
 * and WriteNote then goes through the columns in a fixed order. The column names serve twice: the
 * preferences hide columns by name, and the positions in the list select the cases of WriteNote.
 */
#include "QMScriptNoteReport.h"

#include <algorithm>
#include <cstdio>

#include "QMRangeSpec.h"
#include "QMReportPrefs.h"
#include "QMReportTexts.h"
#include "QMSPText.h"
#include "QMSPTextData.h"
#include "QMScriptNote.h"
#include "QMScriptNoteMgr.h"
#include "QMTextOptions.h"
#include "QMTxText.h"

namespace {

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// A leading decimal number, -1 when there is none.
int32_t LeadingNumber(const std::string& text) {
    if (text.empty() || text[0] < '0' || text[0] > '9') return -1;
    int64_t value = 0;
    // Stops after nine digits at the latest when the number has no leading zeros; the value stays
    // at or below 999999999 and fits 32 bits.
    for (size_t i = 0; i < text.size() && text[i] >= '0' && text[i] <= '9' && value < 100000000; ++i)
        value = value * 10 + (text[i] - '0');
    return static_cast<int32_t>(value);
}

// Compares by number first and by text when the numbers are equal: "2" comes before "10", and "10"
// before "10A". Texts without a leading number count as -1 and come first.
bool NumberedLess(const std::string& a, const std::string& b) {
    const std::string la = Lower(a), lb = Lower(b);
    const int32_t na = LeadingNumber(la), nb = LeadingNumber(lb);
    return na != nb ? na < nb : la < lb;
}

std::string DateText(const boost::posix_time::ptime& time) {
    // A special value, such as a time not set, has no calendar date to print; the caption then
    // stands alone.
    if (time.is_special()) return {};
    const auto date = time.date();
    const auto clock = time.time_of_day();
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", static_cast<int>(date.year()),
                  static_cast<int>(date.month()), static_cast<int>(date.day()), static_cast<int>(clock.hours()),
                  static_cast<int>(clock.minutes()));
    return text;
}

std::string NoteText(const QMScriptNote& note) {
    QMTxText& text = note.GetText();
    return text.GetText(QMRangeSpec(0, text.GetTextLength()), QMCaseStyles::kIgnore, QMObjectMarks::kDrop);
}

bool Contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

// The positions must match the cases in WriteNote, and the spelling must match what HiddenColumns
// stores.
const std::vector<std::string>& QMScriptNoteReport::ColumnNames() {
    static const std::vector<std::string> names = {"Name",         "Type",          "Scene #",  "Page",
                                                   "Date Created", "Date Modified", "Note Text"};
    return names;
}

// Collect compares the stored sort text with these same spellings, so one changed only here would
// fall back to script order.
const std::vector<std::string>& QMScriptNoteReport::SortChoices() {
    static const std::vector<std::string> choices = {"Script Order", "Name",         "Type",         "Scene #",
                                                     "Page",         "Date Created", "Date Modified"};
    return choices;
}

QMScriptNoteReport::QMScriptNoteReport(const std::string& title, QMSPText& source, QMReportOutput& output,
                                       QMScriptNoteReportPrefs& prefs)
    : QMReportImp(title, source, output, prefs), fNotePrefs(prefs) {}

std::string QMScriptNoteReport::GetReportName() const { return QMReportText(375); }
std::string QMScriptNoteReport::GetProgressText() const { return QMReportText(269); }
std::string QMScriptNoteReport::GetTitleSuffix() const { return QMReportText(199); }

bool QMScriptNoteReport::DoStep(int32_t& done) {
    if (done == 0) {
        WriteHeaderAndFooter();
        WriteTitle();
        Collect();
    }
    // An excluded note also uses up a call, though it writes nothing. Without notes the first call
    // returns false.
    if (done < static_cast<int32_t>(fNotes.size())) WriteNote(*fNotes[static_cast<size_t>(done++)]);
    return done != static_cast<int32_t>(fNotes.size());
}

void QMScriptNoteReport::Collect() {
    const QMScriptNoteMgr& manager = fSource.GetTextData().GetScriptNoteMgr();
    // Only the addresses are kept, so the notes must stay in place in the manager until the last
    // one is written.
    for (const QMScriptNote& note : manager.GetNotes()) fNotes.push_back(&note);
    const std::string& sort = fNotePrefs.SortBy;
    using Less = bool (*)(const QMScriptNote*, const QMScriptNote*);
    Less less = nullptr;
    if (sort == "Name")
        less = [](const QMScriptNote* a, const QMScriptNote* b) { return Lower(a->GetName()) < Lower(b->GetName()); };
    else if (sort == "Type")
        less = [](const QMScriptNote* a, const QMScriptNote* b) { return Lower(a->GetType()) < Lower(b->GetType()); };
    else if (sort == "Page")
        less = [](const QMScriptNote* a, const QMScriptNote* b) {
            return NumberedLess(a->GetPageText(), b->GetPageText());
        };
    else if (sort == "Scene #")
        less = [](const QMScriptNote* a, const QMScriptNote* b) {
            return NumberedLess(a->GetSceneText(), b->GetSceneText());
        };
    else if (sort == "Date Created")
        less = [](const QMScriptNote* a, const QMScriptNote* b) { return a->GetCreated() < b->GetCreated(); };
    else if (sort == "Date Modified")
        less = [](const QMScriptNote* a, const QMScriptNote* b) { return a->GetModified() < b->GetModified(); };
    else  // script order, also for a sort text none of the choices: unanchored notes first, then by place
        less = [](const QMScriptNote* a, const QMScriptNote* b) {
            return (a->HasAnchor() ? a->GetAnchor() : -1) < (b->HasAnchor() ? b->GetAnchor() : -1);
        };
    // Stable, so notes that compare equal keep the manager's order.
    std::stable_sort(fNotes.begin(), fNotes.end(), less);
}

void QMScriptNoteReport::WriteNote(const QMScriptNote& note) {
    // A note without a type is excluded under the name "None", but its type column stays empty.
    const std::string type = note.GetType().empty() ? "None" : note.GetType();
    if (Contains(fNotePrefs.ExcludedTypes, type)) return;
    const auto& columns = ColumnNames();
    auto hidden = [&](size_t column) { return Contains(fNotePrefs.HiddenColumns, columns[column]); };
    QMReportElementWithIndent e3 = Element(3), e7 = Element(7), dates = Element(7), body = Element(7);
    dates.element.MergeParagraph(QMParagraphDesc::QMParagraphDescWithIndents(-18, 72, 540));
    body.element.MergeParagraph(QMParagraphDesc::QMParagraphDescWithIndents(0, 90, 504));
    for (size_t column = 0; column < columns.size(); ++column) {
        // Name and type share one style, scene and page the next, and the two dates a third with a
        // hanging first line; the note text has its own.
        QMReportElementWithIndent e = column < 2 ? e3 : column < 4 ? e7 : column < 6 ? dates : body;
        std::string s, t;
        switch (column) {
            case 0:
                s = "\r";
                // The dash is written only if a type follows: a visible type "Plot" gives "Opening
                // - Plot", a hidden or empty one leaves "Opening" alone.
                if (!note.GetName().empty())
                    t = note.GetName() + (!hidden(1) && !note.GetType().empty() ? " - " : "");
                break;
            case 1:
                t = note.GetType();
                break;
            case 2:
                // The page follows the scene without a tab, so "Scene 12 Pg 34" ends at the right
                // margin as one piece. With the scene hidden the tab still takes the page there.
                fOut.SetTabStop(e.RightIndent() - 1, QMReportTab::kRight);
                s = "\t";
                if (!note.GetSceneText().empty()) t = "Scene " + note.GetSceneText();
                break;
            case 3:
                if (!note.GetPageText().empty()) t = " Pg " + note.GetPageText();
                break;
            case 4:
                // One return ends the scene and page line, the other leaves an empty line before
                // the dates.
                s = "\r\r";
                t = "Created:  " + DateText(note.GetCreated());
                break;
            case 5:
                s = "\r";
                t = "Modified: " + DateText(note.GetModified());
                break;
            default:
                // This column writes its text here, because a return in the style of e7 has to
                // come before it. Clearing t leaves just the closing return for the common code
                // below.
                Apply(e7);
                Insert("\r");
                Apply(body);
                Insert(hidden(6) ? "\r" : "\r" + NoteText(note));
                s = "\r";
                t.clear();
                break;
        }
        if (hidden(column)) t.clear();
        Apply(e);
        Insert(s + t);
    }
}
