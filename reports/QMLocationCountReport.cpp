/*
 * Builds a list of a script's scene headings with their pages, either in script order or grouped
 * and counted. Each DoStep has CollectHeadings split a batch of headings into fEntries, and the
 * step that reaches the end of the text also writes the report. The chosen sort text steers
 * everything: PartOrder decides which heading part becomes first, second and third, and
 * WriteReport either lists the entries as found or sends them through SortEntries to WriteGrouped,
 * which relies on that order. The separators that split a heading also join it again on output.
 */
#include "QMLocationCountReport.h"

#include <algorithm>
#include <tuple>

#include "QMReportPrefs.h"
#include "QMReportTexts.h"
#include "QMSPText.h"
#include "QMSPTextData.h"
#include "QMTypefillParsers.h"

namespace {

// The part kinds in the order the sort text puts them.
std::tuple<int32_t, int32_t, int32_t> PartOrder(const std::string& sort) {
    // Kinds are numbered as in QMHeadingPart, so {2, 1, 3} means location, then scene intro, then
    // time of day. Texts 88, 89 and 90 share it because they differ only in how SortEntries orders
    // the finished groups.
    if (sort == QMReportText(88) || sort == QMReportText(89) || sort == QMReportText(90)) return {2, 1, 3};
    if (sort == QMReportText(91) || sort == QMReportText(87)) return {1, 2, 3};
    if (sort == QMReportText(92)) return {3, 2, 1};
    // Kind 0 picks the empty string in CollectHeadings, so under an unknown sort text the headings
    // compare equal and end up in a single group.
    return {0, 0, 0};
}

// Placeholders for an empty first and second part and for all three empty.
std::tuple<std::string, std::string, std::string> Placeholders(const std::string& sort) {
    // Text 93 stands for a missing location, 94 for a missing scene intro and 96 for a missing
    // time of day, so the order here must follow PartOrder. Text 95 replaces a heading whose three
    // parts are all empty.
    if (sort == QMReportText(88) || sort == QMReportText(89) || sort == QMReportText(90))
        return {QMReportText(93), QMReportText(94), QMReportText(95)};
    if (sort == QMReportText(91)) return {QMReportText(94), QMReportText(93), QMReportText(95)};
    if (sort == QMReportText(92)) return {QMReportText(96), QMReportText(93), QMReportText(95)};
    return {};
}

std::string TrimSpaces(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    // A character to keep exists by now, so the second search cannot fail. For "  INT " first is 2
    // and the last is 4, giving 4 - 2 + 1 = 3 characters.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Curly quotation marks read as straight ones.
std::string Normalised(std::string text) {
    // These are the single-byte Windows-1252 marks. Entries are compared as exact text, so without
    // this two headings differing only in quote style would be counted apart.
    for (char& c : text) {
        // Plain char may be signed; a byte such as 0x91 would then be negative and match none of
        // the constants.
        const auto u = static_cast<unsigned char>(c);
        if (u == 0x91 || u == 0x92) c = '\'';
        if (u == 0x93 || u == 0x94) c = '"';
    }
    return QMReportUpper(text);
}

}  // namespace

std::string QMLocationEntry::GetPartOfKind(int32_t kind) const {
    if (first.kind == kind) return first.text;
    if (second.kind == kind) return second.text;
    // The third kind needs no check: with kinds 1 to 3 shared out by PartOrder it is the one left
    // over, and with kind 0 throughout the text is empty anyway.
    return third.text;
}

QMLocationCountReport::QMLocationCountReport(const std::string& title, QMSPText& source, QMReportOutput& output,
                                             QMLocationReportPrefs& prefs)
    : QMReportImp(title, source, output, prefs), fLocationPrefs(prefs) {
    fIntroSeparator = source.GetTextData().GetSceneIntroSeparator();
    fTimeSeparator = source.GetTextData().GetTimeOfDaySeparator();
}

std::string QMLocationCountReport::GetReportName() const { return QMReportText(86); }
std::string QMLocationCountReport::GetProgressText() const { return QMReportText(85); }
std::string QMLocationCountReport::GetTitleSuffix() const { return " -- " + QMReportText(86); }

bool QMLocationCountReport::DoStep(int32_t& offset) {
    // CollectHeadings clears fFirstSearch, so the title has to be written before that call and is
    // not repeated on later steps.
    if (offset == 0 && fFirstSearch) {
        WriteHeaderAndFooter();
        WriteTitle();
    }
    CollectHeadings(offset);
    // A script without headings gets here on its first step; fEntries is then empty and nothing
    // follows the title.
    if (offset >= TextLength()) {
        offset = TextLength();
        WriteReport();
    }
    return offset != TextLength();
}

void QMLocationCountReport::CollectHeadings(int32_t& offset) {
    const auto [k1, k2, k3] = PartOrder(fLocationPrefs.SortBy);
    // A call takes at most 100 headings, and offset stays on the last one found as the point to
    // resume from. With 250 headings the calls stop after 100 and 200; the third collects 50, runs
    // off the end and sets offset to the text length.
    for (int32_t n = 0; n < 100; ++n) {
        // The first search may find the paragraph at offset 0 itself; every
        // later one starts after the heading found last.
        int32_t at = fFirstSearch ? offset : ParagraphAt(offset).end;
        fFirstSearch = false;
        while (at < TextLength() && ParagraphAt(at).type != QMReportType::kSceneHeading) at = ParagraphAt(at).end;
        if (at >= TextLength()) {
            offset = TextLength();
            return;
        }
        offset = at;
        const QMSceneHeading heading(Normalised(ParagraphAt(at).text), fIntroSeparator, fTimeSeparator);
        // The index is the part kind, with slot 0 left empty for an unknown sort text.
        const std::string parts[4] = {"", TrimSpaces(heading.GetSceneIntro()), TrimSpaces(heading.GetLocation()),
                                      TrimSpaces(heading.GetTimeOfDay())};
        QMLocationEntry entry;
        entry.first = {k1, parts[k1]};
        entry.second = {k2, parts[k2]};
        entry.third = {k3, parts[k3]};
        entry.offset = at;
        fEntries.push_back(entry);
    }
}

void QMLocationCountReport::WriteReport() {
    // fEntries is still in the order of the text here, so the script order list needs no sorting.
    if (fLocationPrefs.SortBy == QMReportText(87)) {
        WriteScriptOrder();
    } else {
        SortEntries();
        WriteGrouped();
    }
}

std::string QMLocationCountReport::Page(int32_t offset) const { return "P." + PageLabelAt(offset); }

void QMLocationCountReport::WriteScriptOrder() {
    const QMReportElementWithIndent e = Element(7);
    const QMFontSpec font = e.element.GetFont();
    for (const QMLocationEntry& entry : fEntries) {
        Apply(e);
        const std::string page = Page(entry.offset);
        const std::string intro = entry.GetPartOfKind(1), time = entry.GetPartOfKind(3);
        std::string head = intro.empty() ? entry.GetPartOfKind(2) : intro + fIntroSeparator + entry.GetPartOfKind(2);
        const std::string tail = time.empty() ? "" : fTimeSeparator + time;
        // Only the head is shortened; time of day and page keep their full width. With indents at
        // 0 and 400, a tail and page 90 wide and a kQMReportIndent of 10, the head may take 300.
        head = fOut.TruncateText(
            head, e.RightIndent() - fOut.MeasureText(tail + page, font) - e.LeftIndent() - kQMReportIndent, font);
        fOut.SetTabStop(e.RightIndent() - 1, QMReportTab::kRight);
        Insert(head + tail + "\t" + page + "\r");
    }
}

void QMLocationCountReport::SortEntries() {
    // Equal headings keep script order, so that each heading's line shows
    // the page of its first scene.
    std::stable_sort(fEntries.begin(), fEntries.end(), [](const QMLocationEntry& a, const QMLocationEntry& b) {
        return std::tie(a.first.text, a.second.text, a.third.text) <
               std::tie(b.first.text, b.second.text, b.third.text);
    });
    const bool most = fLocationPrefs.SortBy == QMReportText(89);
    const bool least = fLocationPrefs.SortBy == QMReportText(90);
    if (!most && !least) return;
    // Runs of equal first text, picked by size; a tie keeps the earlier.
    std::vector<std::vector<QMLocationEntry>> groups;
    // The sort above has put equal first texts side by side, so comparing with the latest group is
    // enough to find where a new one starts.
    for (const QMLocationEntry& entry : fEntries) {
        if (groups.empty() || groups.back().front().first.text != entry.first.text) groups.emplace_back();
        groups.back().push_back(entry);
    }
    // Groups of 3 for CAR, 1 for BAR and 3 for HOUSE come out as CAR, HOUSE, BAR with most first,
    // and as BAR, CAR, HOUSE with least first.
    std::stable_sort(groups.begin(), groups.end(), [&](const auto& a, const auto& b) {
        return most ? a.size() > b.size() : a.size() < b.size();
    });
    fEntries.clear();
    // Groups go back whole, so equal first texts stay adjacent, as WriteGrouped requires.
    for (const auto& group : groups) fEntries.insert(fEntries.end(), group.begin(), group.end());
}

void QMLocationCountReport::WriteGrouped() {
    // The group lines stay on the page of the lines they head.
    const QMReportElementWithIndent level1 = Element(2).KeptWithNext();
    QMReportElementWithIndent level2 = Element(3).KeptWithNext();
    level2.AddLeftIndent(kQMReportIndent);
    QMReportElementWithIndent level3 = Element(7);
    level3.AddLeftIndent(2 * kQMReportIndent);
    const QMFontSpec font = level3.element.GetFont();
    const auto [emptyFirst, emptySecond, allEmpty] = Placeholders(fLocationPrefs.SortBy);
    // Three nested loops walk runs of equal text: [a, aEnd) shares the first part, [b, bEnd) also
    // the second, [c, cEnd) all three. KITCHEN/INT/DAY twice and KITCHEN/INT/NIGHT once give a
    // KITCHEN group of 3, an INT group of 3, and lines counting 2 and 1.
    for (size_t a = 0; a < fEntries.size();) {
        size_t aEnd = a;
        while (aEnd < fEntries.size() && fEntries[aEnd].first.text == fEntries[a].first.text) ++aEnd;
        const auto size1 = static_cast<int32_t>(aEnd - a);
        Apply(level1);
        const std::string& t1 = fEntries[a].first.text;
        Insert("\r" + (t1.empty() ? emptyFirst : t1) + " (" + std::to_string(size1) + " " +
               QMReportText(size1 < 2 ? 98 : 97) + ")\r");
        for (size_t b = a; b < aEnd;) {
            size_t bEnd = b;
            while (bEnd < aEnd && fEntries[bEnd].second.text == fEntries[b].second.text) ++bEnd;
            Apply(level2);
            const std::string& t2 = fEntries[b].second.text;
            Insert("\r" + (t2.empty() ? emptySecond : t2) + " (" + std::to_string(bEnd - b) + ")\r");
            for (size_t c = b; c < bEnd;) {
                size_t cEnd = c;
                while (cEnd < bEnd && fEntries[cEnd].third.text == fEntries[c].third.text) ++cEnd;
                // The first entry of the run is its earliest scene, because the sort was stable,
                // so its offset gives the page to print.
                const QMLocationEntry& entry = fEntries[c];
                Apply(level3);
                const std::string page = Page(entry.offset);
                const std::string intro = entry.GetPartOfKind(1), time = entry.GetPartOfKind(3);
                const std::string location = entry.GetPartOfKind(2);
                const std::string tail = time.empty() ? "" : fTimeSeparator + time;
                const std::string count = " (" + std::to_string(cEnd - c) + ")";
                std::string head = (intro.empty() ? "" : intro + fIntroSeparator) + location;
                head = fOut.TruncateText(head,
                                         level3.RightIndent() - fOut.MeasureText(tail + count + page, font) -
                                             level3.LeftIndent() - kQMReportIndent,
                                         font);
                fOut.SetTabStop(level3.RightIndent() - 1, QMReportTab::kRight);
                // When all three parts are empty, head and tail are empty too, and the placeholder
                // keeps the line from showing a bare count.
                const bool any = !intro.empty() || !location.empty() || !time.empty();
                Insert((any ? head + tail + count : allEmpty + count) + "\t" + page + "\r");
                c = cEnd;
            }
            b = bEnd;
        }
        a = aEnd;
    }
}
