/*
 * Collects one entry per scene over several DoStep calls and writes the whole report in the last
 * of them. Text before the first heading becomes an entry of its own, numbered 0. While the
 * entries are built, fSeen carries the names met so far from scene to scene. The longest and
 * shortest entries, the column widths and the sort need the full list, so no output starts before
 * the last scene is in. The widths then set the tab stops of the column headings, the scene lines
 * and the page header alike.
 */
#include "QMSceneReport.h"

#include <algorithm>

#include "QMEmbeddedRef.h"
#include "QMRangeSpec.h"
#include "QMReportPrefs.h"
#include "QMReportTexts.h"
#include "QMSPText.h"
#include "QMScene.h"
#include "QMSceneLengthMeasure.h"
#include "QMSceneRangeSpec.h"
#include "QMScript.h"
#include "QMScriptTextUtilities.h"

namespace {

constexpr int32_t kColumnRoom = 14;  // 0.2 inch
constexpr int32_t kCastRightIndent = 108;  // 1.5 inches

// Compares in capitals, the same form fSeen stores, so the match within a scene and the test for a
// first appearance agree.
bool SameName(const std::string& a, const std::string& b) { return QMReportUpper(a) == QMReportUpper(b); }

std::string CueName(const std::string& cue) { return StripCharacterExtension(TrimWhiteSpace(cue, true), true); }

}  // namespace

QMSceneReport::QMSceneReport(const std::string& title, QMSPText& source, QMReportOutput& output,
                             QMSceneReportPrefs& prefs)
    : QMReportImp(title, source, output, prefs), fScenePrefs(prefs) {
    fE2 = Element(2);
    fE5 = Element(5);
    fE7Other = Element(7);
    fE8 = Element(8);
    QMFontSpec font = fE7Other.element.GetFont();
    font.SetSize(10);
    font.SetStyle(font.GetStyle() | QMReportStyle::kAllCaps);
    fE7Other.element.SetFont(font);
    // Copied only now so that the first-appearance style also gets the size 10 and the capitals
    // set above.
    fE7First = fE7Other;
    fE7First.AddStyles(QMReportStyle::kBold | QMReportStyle::kItalic);
}

int32_t QMSceneReport::GetStepCount() { return Script().GetSceneCount(); }
std::string QMSceneReport::GetReportName() const { return QMReportText(100); }
std::string QMSceneReport::GetProgressText() const { return QMReportText(99); }
std::string QMSceneReport::GetTitleSuffix() const { return " -- " + QMReportText(100); }

// Done counts the collected scenes, and true means that another call is needed. With 25 scenes the
// first two calls stop at 10 and 20, and the third collects five and writes everything. A script
// without scenes is written in the first call.
bool QMSceneReport::DoStep(int32_t& done) {
    const int32_t count = Script().GetSceneCount();
    if (done == 0) {
        // The search goes on one past the marker just found, or it would find the same one again.
        // The offsets must come out ascending for the binary search in CollectScene.
        for (int32_t at = 0;; ++at) {
            at = fSource.GetBase().FindEmbeddedKind(at, QMEmbeddedRefKind::kOmittedScene);
            if (at < 0) break;
            fOmittedMarkers.push_back(at);
        }
        CollectPrelude();
    }
    for (int32_t slice = 0; slice < 10 && done < count; ++slice) CollectScene(done++);
    if (done >= count) {
        done = count;
        FindLongestAndShortest();
        ComputeColumnWidths();
        WriteTitle();
        WriteColumnHeadings();
        WriteBody();
        WriteHeader();
    }
    return done != count;
}

// Adds nothing when the first heading stands at offset 0. Without any scene the whole text is the
// prelude, and even an empty text gives an entry, with length 0.
void QMSceneReport::CollectPrelude() {
    const int32_t first = Script().GetSceneCount() > 0 ? Script().GetScene(0).GetHeadingOffset() : TextLength();
    if (Script().GetSceneCount() > 0 && first == 0) return;
    QMSceneReportEntry entry;
    entry.number = "0";
    QMSceneLengthMeasure* measure = QMSceneLengthMeasure::Installed();
    entry.pages = first > 0 ? measure->SceneLengthInPages({0, first}, fSource) : 0;
    entry.length = first > 0 ? measure->SceneLengthText({0, first}, fSource) : "0";
    entry.page = PageLabelAt(0);
    fEntries.push_back(entry);
    CountCharacters(0, first);
}

void QMSceneReport::CollectScene(int32_t index) {
    const QMScene scene = Script().GetScene(index);
    QMSceneReportEntry entry;
    const QMGenericRange<int> range = scene.GetRange();
    // An omitted scene counts 0; the markers were found once for the whole
    // text (asking the scene would search to the end of the text each time).
    const auto marker = std::lower_bound(fOmittedMarkers.begin(), fOmittedMarkers.end(), range.GetStart());
    // The marker found is the first at or after the scene's start and counts only if it lies
    // before the end. For a scene from 200 to 300 a marker at 240 makes it omitted; one at 300
    // belongs to what follows.
    if (marker != fOmittedMarkers.end() && *marker < range.GetEnd()) {
        entry.pages = 0;
        entry.length = "0";
    } else {
        const QMGenericRange<int> body = fSource.ResolveRange(
            QMSceneRangeSpec(QMRangeSpec::QMRangeSpecAtOffset(range.GetStart()), QMSceneTrim::kYes));
        QMSceneLengthMeasure* measure = QMSceneLengthMeasure::Installed();
        entry.pages = measure->SceneLengthInPages(body, fSource);
        entry.length = measure->SceneLengthText(body, fSource);
    }
    entry.number = scene.GetSceneNumber();
    entry.heading = scene.GetHeadingText();
    entry.page = scene.GetPage();
    const QMCastEntryList castList = scene.CollectCastList();
    for (const QMCastEntry& cast : castList.GetEntries()) {
        // A listed name starts at 0, so it is shown even when it has no cue in the scene. It also
        // enters fSeen, so an item made later from a cue alone is not flagged as first.
        entry.cast.push_back({cast.name, 0, true});
        fSeen.insert(QMReportUpper(cast.name));
    }
    fEntries.push_back(entry);
    // Must follow the push_back, as the cues are counted into the newest entry.
    CountCharacters(range.GetStart(), range.GetEnd());
}

void QMSceneReport::CountCharacters(int32_t from, int32_t to) {
    QMSceneReportEntry& newest = fEntries.back();
    for (int32_t at = from; at < to;) {
        const Paragraph p = ParagraphAt(at);
        // Moves at least one character on, so a paragraph without length cannot stall the loop.
        at = p.end > at ? p.end : at + 1;
        if (p.type != QMReportType::kCharacter) continue;
        const std::string name = CueName(p.text);
        auto found = std::find_if(newest.cast.begin(), newest.cast.end(),
                                  [&](const QMSceneCastItem& item) { return SameName(item.name, name); });
        if (found != newest.cast.end()) {
            ++found->count;
            continue;
        }
        // fSeen is asked before the name goes in, or no new item would be flagged as first. If BOB
        // has his first cue in scene 2, a second one there raises the count to 2, and a cue in
        // scene 5 makes a new item with first false.
        newest.cast.push_back({name, 1, !fSeen.count(QMReportUpper(name))});
        fSeen.insert(QMReportUpper(name));
    }
}

// Negative pages mean that nothing is held yet. The strict comparisons keep the earlier entry on a
// tie, which is the earlier one in the script as long as this runs before SortEntries.
void QMSceneReport::FindLongestAndShortest() {
    for (const QMSceneReportEntry& entry : fEntries) {
        if (fLongest.pages < 0 || fLongest.pages < entry.pages) fLongest = entry;
        if (fShortest.pages < 0 || fShortest.pages > entry.pages) fShortest = entry;
    }
}

// To be run once per report, since the cast indents are added to those already there.
void QMSceneReport::ComputeColumnWidths() {
    const QMFontSpec font = fE5.element.GetFont();
    fLengthWidth = std::max(fOut.MeasureText(fLongest.length, font) + kColumnRoom,
                            fOut.MeasureText(QMReportText(108), font) + kColumnRoom);
    fPageWidth = fOut.MeasureText(QMReportText(107), font) + kColumnRoom;
    bool numbered = false;
    for (int32_t i = 0; i < Script().GetSceneCount(); ++i)
        numbered = numbered || !Script().GetScene(i).GetSceneNumber().empty();
    // A width of 0 means that no scene has a number; Tabs, HeadingsLine and WriteEntry then all
    // drop the number column, so tabs and fields stay in step.
    fNumberWidth = numbered ? fOut.MeasureText(QMReportText(105), font) : 0;
    fHeadingWidth = fE5.RightIndent() - fNumberWidth - fLengthWidth - fPageWidth - fE5.LeftIndent();
    fE2.AddStyles(QMReportStyle::kUnderline);
    for (QMReportElementWithIndent* cast : {&fE7First, &fE7Other}) {
        cast->AddLeftIndent(fNumberWidth + kQMReportIndent);
        cast->AddRightIndent(-kCastRightIndent);
    }
}

// The page ends at the left edge of the length column, the length one unit inside the right
// indent: with a right indent of 468 and a length width of 60, at 408 and 467.
std::vector<std::pair<int32_t, int32_t>> QMSceneReport::Tabs(const QMReportElementWithIndent& e) const {
    std::vector<std::pair<int32_t, int32_t>> tabs;
    if (fNumberWidth > 0) tabs.emplace_back(QMReportTab::kLeft, e.LeftIndent() + fNumberWidth);
    tabs.emplace_back(QMReportTab::kRight, e.RightIndent() - 1);
    tabs.emplace_back(QMReportTab::kRight, e.RightIndent() - fLengthWidth);
    return tabs;
}

std::string QMSceneReport::HeadingsLine() const {
    std::string line = fNumberWidth > 0 ? QMReportText(105) + "\t" : "";
    return line + QMReportText(106) + "\t" + QMReportText(107) + "\t" + QMReportText(108);
}

void QMSceneReport::WriteColumnHeadings() {
    Apply(fE8.KeptWithNext());
    for (const auto& [kind, position] : Tabs(fE8)) fOut.SetTabStop(position, kind);
    Insert("\r" + HeadingsLine() + "\r");
}

// A sort text that matches none of the three leaves the script order. Entries that compare equal
// may change places, as std::sort is not stable.
void QMSceneReport::SortEntries() {
    const std::string& sort = fScenePrefs.SortBy;
    if (sort == QMReportText(102))
        std::sort(fEntries.begin(), fEntries.end(), [](const QMSceneReportEntry& a, const QMSceneReportEntry& b) {
            return QMReportUpper(a.heading) < QMReportUpper(b.heading);
        });
    else if (sort == QMReportText(104))
        std::sort(fEntries.begin(), fEntries.end(),
                  [](const QMSceneReportEntry& a, const QMSceneReportEntry& b) { return a.pages > b.pages; });
    else if (sort == QMReportText(103))
        std::sort(fEntries.begin(), fEntries.end(),
                  [](const QMSceneReportEntry& a, const QMSceneReportEntry& b) { return a.pages < b.pages; });
}

void QMSceneReport::WriteBody() {
    if (fEntries.empty()) return;
    // Taken before the sort, while the last entry is still the last one of the script.
    const std::string lastPage = fEntries.back().page;
    SortEntries();
    for (const QMSceneReportEntry& entry : fEntries) WriteEntry(entry);
    // A caption goes to the page of the scene it names.
    Apply(fE2.KeptWithNext());
    Insert("\r" + QMReportText(109) + "\r");
    WriteEntry(fLongest);
    Apply(fE2.KeptWithNext());
    Insert("\r" + QMReportText(110) + "\r");
    WriteEntry(fShortest);
    Apply(fE2);
    Insert("\r" + QMReportText(111) + lastPage);
}

void QMSceneReport::WriteEntry(const QMSceneReportEntry& entry) {
    // The empty line before a scene line stays with it, and the scene line
    // with its cast.
    Apply(fE5.KeptWithNext());
    for (const auto& [kind, position] : Tabs(fE5)) fOut.SetTabStop(position, kind);
    Insert("\r");
    // Cut to its column so that a long heading does not run into the page number.
    const std::string heading = fOut.TruncateText(entry.heading, fHeadingWidth, fE5.element.GetFont());
    Apply(entry.cast.empty() ? fE5 : fE5.KeptWithNext());
    Insert((fNumberWidth > 0 ? entry.number + "\t" : "") + heading + "\t" + entry.page + "\t" + entry.length + "\r");
    fOut.ClearTabStops();
    for (size_t i = 0; i < entry.cast.size(); ++i) {
        if (i > 0) Insert(", ");
        const QMSceneCastItem& item = entry.cast[i];
        Apply(item.first ? fE7First : fE7Other);
        Insert(item.name + " (" + std::to_string(item.count) + ")");
    }
    if (!entry.cast.empty()) Insert("\r");
}

// Repeats the column headings in the page header with the same tabs, so it needs the widths from
// ComputeColumnWidths.
void QMSceneReport::WriteHeader() {
    QMReportHeaderFooter::Line headings{HeadingsLine(), Tabs(fE8), fE8};
    WriteHeaderAndFooter({headings});
    fOut.ClearTabStops();
}
