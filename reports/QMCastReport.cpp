/*
 * Builds a table of characters with their speech and scene counts. DoStep is called repeatedly and
 * walks the script a batch of paragraphs at a time, gathering names and scenes into fMembers; the
 * step that reaches the end of the text then writes the whole report. Writing depends on order:
 * column widths come first because the tab stops and the room for names are worked out from them,
 * and the members are sorted after the headings but before their lines.
 */
#include "QMCastReport.h"

#include <algorithm>

#include "QMReportPrefs.h"
#include "QMReportTexts.h"
#include "QMSPText.h"
#include "QMScene.h"
#include "QMScript.h"
#include "QMScriptTextUtilities.h"

namespace {
constexpr int32_t kColumnRoom = 14;  // 0.2 inch
}  // namespace

QMCastReport::QMCastReport(const std::string& title, QMSPText& source, QMReportOutput& output,
                           QMCastReportPrefs& prefs)
    : QMReportImp(title, source, output, prefs), fCastPrefs(prefs) {
    // The order must match the values array in WriteReport, which is read by the same index. The
    // show flags are copied here, so a later change to the preferences does not reach them, while
    // the sort choice is read when the report is written.
    fColumns = {{prefs.ShowTotalDialogues, 120, 121},
                {prefs.ShowSpeakingScenes, 124, 125},
                {prefs.ShowNonSpeakingScenes, 126, 127},
                {prefs.ShowTotalScenes, 122, 123}};
}

std::string QMCastReport::GetReportName() const { return QMReportText(113); }
std::string QMCastReport::GetProgressText() const { return QMReportText(112); }
std::string QMCastReport::GetTitleSuffix() const { return " -- " + QMReportText(113); }

// Returns false once the text is used up. An empty text is at its end at once, so the first step
// writes a report without names.
bool QMCastReport::DoStep(int32_t& position) {
    CollectParagraphs(position);
    if (position == TextLength()) WriteReport();
    return position != TextLength();
}

void QMCastReport::CollectParagraphs(int32_t& position) {
    for (int32_t n = 0; n < 100 && position < TextLength(); ++n) {
        const Paragraph p = ParagraphAt(position);
        if (p.type == QMReportType::kSceneHeading) {
            // A scene is known by the offset of its heading. Cues before the first heading count
            // under offset 0, the starting value.
            fCurrentScene = p.start;
            const int32_t index = Script().FindSceneOfParagraph(p.start);
            const QMCastEntryList cast = index >= 0 ? Script().GetScene(index).GetCastList() : QMCastEntryList();
            // Just the silent entries are taken from the cast list; speakers are counted at their
            // cues below.
            for (const QMCastEntry& entry : cast.GetEntries())
                    if (!entry.speaking)
                        if (QMCastMember* member = FindOrAddMember(entry.name)) member->Scenes.insert(fCurrentScene);
        } else if (p.type == QMReportType::kCharacter) {
            const std::string name = QMReportUpper(StripCharacterExtension(TrimWhiteSpace(p.text, true), true));
            if (QMCastMember* member = FindOrAddMember(name)) {
                member->Scenes.insert(fCurrentScene);
                ++member->Speeches;
                member->SpeakingScenes.insert(fCurrentScene);
            }
        }
        // Moves on by at least one even if a paragraph reports no length, so the loop cannot
        // stall.
        position = std::max(p.end, position + 1);
    }
    // DoStep tests for equality with the text length, so an overshoot must be cut back: with 500
    // characters and a paragraph ending at 501, position becomes 500.
    position = std::min(position, TextLength());
}

// Finds a member regardless of case, adding it in capitals if new, and returns null for an empty
// name. The pointer holds until the next addition, since growing the vector can move its elements.
QMCastMember* QMCastReport::FindOrAddMember(const std::string& name) {
    if (name.empty()) return nullptr;
    const std::string upper = QMReportUpper(name);
    for (QMCastMember& member : fMembers)
        if (QMReportUpper(member.Name) == upper) return &member;
    fMembers.push_back({upper, 0, {}, {}});
    return &fMembers.back();
}

// Must run before Tabs and before names are cut to fNameWidth. A heading measuring 60 gives a
// column of 74, and the names get what the shown columns leave over.
void QMCastReport::ComputeColumnWidths() {
    const QMReportElementWithIndent e3 = Element(3);
    const QMFontSpec font = e3.element.GetFont();
    int32_t shown = 0;
    for (Column& column : fColumns) {
        if (!column.shown) continue;
        const std::string one = QMReportText(column.line1), two = QMReportText(column.line2);
        column.width = fOut.MeasureText(one.size() > two.size() ? one : two, font) + kColumnRoom;
        shown += column.width;
    }
    fNameWidth = e3.RightIndent() - e3.LeftIndent() - shown;
}

// Works leftwards from the right edge. With the edge at 468 and shown widths 80 and 70, the stops
// are 467, 397 and 317: the two values end at 397 and 467, and 317 marks where the names' part
// stops.
std::vector<std::pair<int32_t, int32_t>> QMCastReport::Tabs() const {
    std::vector<std::pair<int32_t, int32_t>> tabs;
    int32_t x = Element(8).RightIndent() - 1;
    tabs.emplace_back(QMReportTab::kRight, x);
    for (auto column = fColumns.rbegin(); column != fColumns.rend(); ++column) {
        if (!column->shown) continue;
        x -= column->width;
        tabs.emplace_back(QMReportTab::kRight, x);
    }
    return tabs;
}

// The leading tab passes the stop that ends the names' part, so the first heading lands on the
// first value's stop.
std::string QMCastReport::HeadingLine1() const {
    std::string line = "\t";
    for (const Column& column : fColumns)
        if (column.shown) line += "\t" + QMReportText(column.line1);
    return line;
}

std::string QMCastReport::HeadingLine2() const {
    std::string line = QMReportText(128) + "\t";
    for (const Column& column : fColumns)
        if (column.shown) line += "\t" + QMReportText(column.line2);
    return line;
}

void QMCastReport::SortMembers() {
    // The choice is stored as the wording shown to the user and compared with the same report
    // texts. If none matches, the members stay in order of first appearance.
    const std::string& sort = fCastPrefs.SortBy;
    auto by = [&](auto key, bool descending) {
        std::sort(fMembers.begin(), fMembers.end(), [&](const QMCastMember& a, const QMCastMember& b) {
            return descending ? key(a) > key(b) : key(a) < key(b);
        });
    };
    auto total = [](const QMCastMember& m) { return m.Scenes.size(); };
    auto speaking = [](const QMCastMember& m) { return m.SpeakingScenes.size(); };
    if (sort == QMReportText(115))
        std::sort(fMembers.begin(), fMembers.end(),
                  [](const QMCastMember& a, const QMCastMember& b) { return a.Name < b.Name; });
    else if (sort == QMReportText(116))
        by(total, true);
    else if (sort == QMReportText(117))
        by(total, false);
    else if (sort == QMReportText(118))
        by(speaking, true);
    else if (sort == QMReportText(119))
        by(speaking, false);
}

void QMCastReport::WriteReport() {
    ComputeColumnWidths();
    WriteTitle();
    const QMReportElementWithIndent e3 = Element(3), e4 = Element(4), e6 = Element(6);
    for (const auto& [kind, position] : Tabs()) fOut.SetTabStop(position, kind);
    // The column headings (and the empty line under them) stay with the
    // first names.
    Apply(e4.KeptWithNext());
    Insert(HeadingLine1() + "\r");
    Apply(e3.KeptWithNext());
    Insert(HeadingLine2());
    WriteHeaderAndFooter({{HeadingLine1(), Tabs(), e4}, {HeadingLine2(), Tabs(), e3}});
    SortMembers();
    // The first return ends the second heading line and the other makes the empty line. Both go in
    // before the style changes, so they keep the keep-with-next setting.
    Insert("\r\r");
    Apply(e6);
    for (const QMCastMember& member : fMembers) {
        std::string line = fOut.TruncateText(member.Name, fNameWidth, e6.element.GetFont()) + "\t";
        // Each speaking scene is also put in Scenes, so the difference cannot be negative. Three
        // scenes with one spoken in give 1 speaking, 2 non-speaking and 3 in total.
        const int32_t values[] = {member.Speeches, static_cast<int32_t>(member.SpeakingScenes.size()),
                                  static_cast<int32_t>(member.Scenes.size() - member.SpeakingScenes.size()),
                                  static_cast<int32_t>(member.Scenes.size())};
        for (size_t i = 0; i < fColumns.size(); ++i)
            if (fColumns[i].shown) line += "\t" + std::to_string(values[i]);
        Insert(line + "\r");
    }
}
