/*
 * Creates the report for a command and gives it the shared parts: stepping, title, header and
 * footer, and lookup in the source. Construction copies the source's characters once. Paragraph
 * bounds and text come from that copy, while type codes and page labels are asked of the source
 * itself, so the two agree only while the source stays unchanged.
 */
#include "QMReportImp.h"

#include "QMCastReport.h"
#include "QMCharacterReport.h"
#include "QMIncrementalActionRunner.h"
#include "QMLocationCountReport.h"
#include "QMReportPrefs.h"
#include "QMSPText.h"
#include "QMSPTextBase.h"
#include "QMSceneReport.h"
#include "QMScript.h"
#include "QMScriptNoteReport.h"
#include "QMScriptReport.h"
#include "QMStatisticsReport.h"

namespace {

// A reference cast throws std::bad_cast when the preferences are of another class, so a mismatch
// stops the creation before a report exists.
template <class Prefs>
Prefs& PrefsOf(QMReportPrefs& prefs) {
    return dynamic_cast<Prefs&>(prefs);
}

}  // namespace

QMReportImp::QMReportImp(const std::string& title, QMSPText& source, QMReportOutput& output, QMReportPrefs& prefs)
    : fSource(source), fOut(output), fPrefs(prefs), fTitle(title) {
    Script().RefreshSceneList();
    fChars = fSource.GetText({0, fSource.GetTextLength()});
}

std::unique_ptr<QMReportImp> QMReportImp::CreateReport(int32_t kind, QMSPText& source, QMReportOutput& output,
                                                       QMReportPrefs& prefs, const std::string& title) {
    switch (kind) {
        case QMReportKind::kScene:
            return std::make_unique<QMSceneReport>(title, source, output, PrefsOf<QMSceneReportPrefs>(prefs));
        case QMReportKind::kLocation:
            return std::make_unique<QMLocationCountReport>(title, source, output,
                                                           PrefsOf<QMLocationReportPrefs>(prefs));
        case QMReportKind::kCharacter:
            return std::make_unique<QMCharacterReport>(title, source, output,
                                                       PrefsOf<QMCharacterReportPrefs>(prefs));
        case QMReportKind::kCast:
            return std::make_unique<QMCastReport>(title, source, output, PrefsOf<QMCastReportPrefs>(prefs));
        case QMReportKind::kScript:
            return std::make_unique<QMScriptReport>(title, source, output, PrefsOf<QMScriptReportPrefs>(prefs));
        case QMReportKind::kScriptNote:
            return std::make_unique<QMScriptNoteReport>(title, source, output,
                                                        PrefsOf<QMScriptNoteReportPrefs>(prefs));
        // kStatistics has no case of its own and lands here with the unknown kinds, so those need
        // QMStatisticsReportPrefs too.
        default:
            return std::make_unique<QMStatisticsReport>(title, source, output,
                                                        PrefsOf<QMStatisticsReportPrefs>(prefs));
    }
}

void QMReportImp::Run() { RunJobs({this}); }

void QMReportImp::RunJobs(std::vector<QMIncrementalActionTaker*> jobs) {
    QMIncrementalActionRunner runner("", GetProgressText(), std::move(jobs));
    runner.Run();
}

// Calls TakeAction directly, with one counter for the whole run, until it answers false.
void QMReportImp::RunToEnd() {
    int32_t counter = 0;
    while (TakeAction(counter)) {
    }
}

std::string QMReportImp::GetTitleLine() const {
    // Only the last dot counts: "Draft.v2.txt" becomes "Draft.v2", and a title without a dot stays
    // whole.
    const size_t dot = fTitle.rfind('.');
    return (dot == std::string::npos ? fTitle : fTitle.substr(0, dot)) + GetTitleSuffix();
}

// A kind the preferences do not hold comes back as kind 0 with default formatting.
QMReportElementWithIndent QMReportImp::Element(int32_t kind) const {
    return {fPrefs.GetElementPrefs().GetElement(kind), 0};
}

void QMReportImp::WriteTitle() {
    Apply(Element(1));
    Insert(GetTitleLine() + "\r\r");
}

void QMReportImp::WriteHeaderAndFooter(std::vector<QMReportHeaderFooter::Line> extraLines) {
    QMReportHeaderFooter hf;
    hf.header = Element(8);
    hf.footer = Element(9);
    hf.titleLine = GetTitleLine();
    hf.extraLines = std::move(extraLines);
    fOut.SetHeaderFooter(hf);
}

QMReportImp::Paragraph QMReportImp::ParagraphAt(int32_t offset) {
    Paragraph p;
    const auto length = static_cast<size_t>(TextLength());
    const auto at = static_cast<size_t>(std::clamp(offset, 0, TextLength()));
    // The search starts before the offset, so an offset on a return belongs to the paragraph that
    // return ends. In "AB\rCD\r" offset 2 gives 0 to 3 with "AB", and offset 3 gives 3 to 6 with
    // "CD". Offset 0 skips the search, as at - 1 would wrap to the largest size_t and find the
    // last return.
    const size_t before = at == 0 ? std::string::npos : fChars.rfind('\r', at - 1);
    const size_t start = before == std::string::npos ? 0 : before + 1;
    // A last paragraph without a return ends at the text's end. The offset just past a closing
    // return gives an empty paragraph.
    const size_t ret = fChars.find('\r', at);
    const size_t end = ret == std::string::npos ? length : ret + 1;
    p.start = static_cast<int32_t>(start);
    p.end = static_cast<int32_t>(end);
    p.text = fChars.substr(start, (ret == std::string::npos ? length : ret) - start);
    p.type = fSource.GetTypeCodeAt(p.start);
    return p;
}

QMScript& QMReportImp::Script() const { return fSource.GetScript(); }

std::string QMReportImp::PageLabelAt(int32_t offset) const { return fSource.GetBase().GetPageLabelAt(offset); }

int32_t QMReportImp::PageIndexAt(int32_t offset) const { return fSource.GetBase().GetPageIndexAt(offset); }
