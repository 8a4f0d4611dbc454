// Keys typed below a page end that the rules moved: a cue (with its
// heading) or a paragraph sent to the top of the next page stays there only
// while the rules would still send it. After every key the laid-out lines
// equal those of a fresh pagination of the same text: with the whole page
// shift laid out in the key, and with the shift past the window left for
// later (then finished either in idle slices, or by the page count and the
// lines read before any slice ran).

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "GeneratedScreenplay.h"
#include "PlacedLines.h"
#include "QMKeyEvent.h"
#include "QMKeyMap.h"
#include "QMTxKeyHandler.h"
#include "StandardScript.h"
#include "TxDeferredLayout.h"

namespace {

constexpr int32_t kPages = 24;

// The page count, then every line start with its page.
using qmtest::PlacedLines;

PlacedLines PlacedLinesOf(ScriptOnPages& s) {
    PlacedLines out{{-1, s.Tx().GetPageCount(QMLayout::kAsIs)}};
    for (const ScriptOnPages::Line& line : s.Lines()) out.emplace_back(line.offset, line.page);
    return out;
}

// The same lines as a reader far down the script reads them.
PlacedLines PlacedLinesFromTheEnd(ScriptOnPages& s) {
    const PlacedLines lines = qmtest::LinesReadFromTheEnd(s.Document());
    PlacedLines out{{-1, s.Tx().GetPageCount(QMLayout::kAsIs)}};
    out.insert(out.end(), lines.begin(), lines.end());
    return out;
}

// How a key's page shift is laid out.
enum class Shift {
    kInTheKey,      // all of it in the key
    kIdleSlices,    // past the window later, in slices of two blocks, before anything is read
    kReadAtOnce,    // past the window later, finished by the first read (of the last block)
    kKeysMeanwhile, // past the window later; three more keys come before the idle slices
};

// Where the rules sent a page end on: a page that starts with a cue or a
// scene heading after a page left short by three lines or more. Answers the
// paragraph below that first line (start, end before its return).
std::vector<std::pair<int32_t, int32_t>> ParagraphsBelowMovedTops(StandardScript& s) {
    const std::vector<ScriptOnPages::Line> lines = s.Lines();
    std::vector<std::pair<int32_t, int32_t>> out;
    int32_t pageTop = lines.empty() ? 0 : lines[0].rect.top;
    for (size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].page == lines[i - 1].page) continue;
        const int32_t room = pageTop + s.bodyHeight - lines[i - 1].rect.bottom;
        pageTop = lines[i].rect.top;
        const int32_t top = lines[i].offset;
        const QMElement* element = s.Text().GetElementAt(top);
        const std::string name = element ? element->GetName() : "";
        if (room < 36 || (name != "Character" && name != "Scene Heading")) continue;
        const int32_t next = s.Text().GetParagraphRange(top).GetEnd();
        if (next >= s.Text().GetTextLength()) continue;
        out.emplace_back(next, s.Text().GetParagraphRange(next).GetEnd() - 1);
    }
    return out;
}

void PressKey(ScriptOnPages& s, const QMKey& key) { QMTxKeyHandler(s.Tx(), QMKeyEvent(key)).HandleKey(); }

// One key: a character typed at the offset, or the one before it deleted.
struct TypedKey {
    int32_t offset;
    char typed;  // 0: Backspace
};

// At five places of a long script (the paragraph below a page's first
// line, where the rules may have sent it on), the second half of the
// paragraph deleted with Backspace and typed again, one key at a time, the
// lines noted after each key. Then the same edits are made to the script
// anew, laid out from scratch after each (one script at a time: the engine
// runs once).
class PageBreakTypingBelow : public testing::TestWithParam<Shift> {};

TEST_P(PageBreakTypingBelow, KeysBelowAMovedBreakPaginateLikeAFreshScript) {
    // The rules keep cues with their speeches and break speeches at
    // sentences.
    const bool sentenceBreaks = true;
    const Paragraphs paragraphs = GenerateScreenplay(kPages);
    std::vector<std::pair<TypedKey, PlacedLines>> seen;
    int keysLeavingShift = 0;
    {
        StandardScript s;
        s.Text().SetBreakDialogueAndActionAtSentences(sentenceBreaks);
        s.Put(paragraphs);
        // The window shows the first page; the places are further down.
        s.Tx().DeferLayoutPastView(GetParam() != Shift::kInTheKey);
        int keysTyped = 0;
        const auto afterKey = [&](const TypedKey& key) {
            keysLeavingShift += TxLayoutPending(s.Document()) ? 1 : 0;
            if (GetParam() == Shift::kKeysMeanwhile && ++keysTyped % 4 != 0) {
                seen.push_back({key, {}});
                return;
            }
            if (GetParam() == Shift::kIdleSlices || GetParam() == Shift::kKeysMeanwhile)
                while (TxContinuePendingLayout(s.Document(), 2)) {
                }
            seen.push_back({key, GetParam() == Shift::kInTheKey ? PlacedLinesOf(s) : PlacedLinesFromTheEnd(s)});
        };
        const auto below = ParagraphsBelowMovedTops(s);
        ASSERT_GE(below.size(), 5u);
        for (size_t place = 0; place < 5; ++place) {
            const auto [start, end] = below[place * below.size() / 5];
            const int32_t half = (start + end) / 2;
            const std::string text = s.Text().GetText(QMGenericRange<int>(half, end));
            s.Tx().SelectRange(QMRangeSpec(end, end), QMRedraw::kNo);
            for (int32_t at = end; at > half; --at) {
                PressKey(s, QMKey::QMKeyFromCode(QMKeyCodes::kBackspace));
                afterKey({at, 0});
            }
            for (size_t k = 0; k < text.size(); ++k) {
                PressKey(s, QMKey::QMKeyFromCharacter(static_cast<unsigned char>(text[k]), 0));
                afterKey({half + int32_t(k), text[k]});
            }
        }
    }
    StandardScript fresh;
    fresh.Text().SetBreakDialogueAndActionAtSentences(sentenceBreaks);
    fresh.Put(paragraphs);
    int mismatches = 0;
    for (size_t i = 0; i < seen.size() && mismatches < 3; ++i) {
        const auto& [key, lines] = seen[i];
        if (key.typed != 0)
            fresh.Tx().InsertText(std::string(1, key.typed), QMRangeSpec(key.offset, key.offset), QMKeepFormat::kYes,
                                  QMRedraw::kNo);
        else
            fresh.Tx().DeleteText(QMRangeSpec(key.offset - 1, key.offset));
        fresh.Relayout();
        if (lines.empty()) continue;
        const PlacedLines expected = PlacedLinesOf(fresh);
        if (lines != expected) {
            ++mismatches;
            ADD_FAILURE() << "key " << i << " (at offset " << key.offset << "): the lines differ from a fresh "
                          << "pagination of the same text";
        }
    }
    // Keys whose shift ran past the window left some of it for later.
    if (GetParam() == Shift::kInTheKey) EXPECT_EQ(keysLeavingShift, 0);
    else EXPECT_GT(keysLeavingShift, 0);
}

std::string ShiftName(const testing::TestParamInfo<Shift>& info) {
    switch (info.param) {
    case Shift::kInTheKey: return "InTheKey";
    case Shift::kIdleSlices: return "IdleSlices";
    case Shift::kReadAtOnce: return "ReadAtOnce";
    case Shift::kKeysMeanwhile: return "KeysMeanwhile";
    }
    return "";
}

INSTANTIATE_TEST_SUITE_P(Shifts, PageBreakTypingBelow,
                         testing::Values(Shift::kInTheKey, Shift::kIdleSlices, Shift::kReadAtOnce,
                                                         Shift::kKeysMeanwhile),
                         ShiftName);

}  // namespace
