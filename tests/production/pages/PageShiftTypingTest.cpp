// Keys near the start of a long script whose page shift runs on over the
// pages below: the lines the layout moves down or up across page ends
// instead of building them again must stand exactly where a fresh
// pagination puts them. After every key, every line's start, page, top,
// bottom and left equal those of the same text paginated from scratch,
// with the screenplay rules (with and without sentence breaks) and with the
// engine's own keep-with-next rules.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "GeneratedScreenplay.h"
#include "QMKeyEvent.h"
#include "QMKeyMap.h"
#include "QMTxKeyHandler.h"
#include "StandardScript.h"
#include "TxFormat.h"
#include "TxHooks.h"
#include "TxPageHook.h"
#include "TxParInfo.h"
#include "TxProcTable.h"

namespace {

constexpr int32_t kShiftPages = 40;

enum class ShiftRules { kScreenplay, kScreenplaySentences, kKeepWithNext };

struct ShiftedLine {
    int32_t offset, page, top, bottom, left;
    bool operator==(const ShiftedLine&) const = default;
};

std::vector<ShiftedLine> ShiftedLinesOf(ScriptOnPages& s) {
    std::vector<ShiftedLine> out;
    for (const ScriptOnPages::Line& l : s.Lines())
        out.push_back({l.offset, l.page, l.rect.top, l.rect.bottom, l.rect.left});
    return out;
}

// The script with its rules: the screenplay rules (sentence breaks on or
// off), or the engine's own page hook with every heading and cue kept with
// the paragraph after it.
void PutShiftScript(StandardScript& s, const Paragraphs& paragraphs, ShiftRules rules) {
    s.Text().SetBreakDialogueAndActionAtSentences(rules == ShiftRules::kScreenplaySentences);
    s.Insert(paragraphs);
    if (rules == ShiftRules::kKeepWithNext) {
        TxDocumentHooks hooks;
        TxGetDocumentHooks(s.Document(), &hooks);
        hooks.slot[kTxHookPageBreak] = TxRegisterProc(&TxDefaultPageHook);
        TxSetDocumentHooks(s.Document(), hooks, false);
        TxLayOutInStretches(s.Document(), kTxWholeBlock);
        TxJudgeSentLinesAgainWithin(s.Document(), 0);
        for (size_t i = 0; i < paragraphs.size(); ++i) {
            const std::string element = paragraphs[i].second;
            if (element != "Scene Heading" && element != "Character") continue;
            TxParInfo par = TxGetParInfoAt(s.Document(), s.starts[i]), mask{};
            par.parFlags |= kTxParKeepWithNext;
            mask.parFlags = 0xFFFF;
            TxRange range{s.starts[i], s.starts[i]};
            TxSetParInfo(s.Document(), &range, par, mask, 0);
        }
    }
    s.Relayout();
}

// The end of the first speech, before its return.
int32_t FirstShiftSpeechEnd(const StandardScript& s, const Paragraphs& paragraphs) {
    for (size_t i = 0; i < paragraphs.size(); ++i)
        if (std::string(paragraphs[i].second) == "Dialogue")
            return s.starts[i] + static_cast<int32_t>(paragraphs[i].first.size());
    return -1;
}

// How many pages start elsewhere after an edit at `editAt` that moved the
// text after it by `delta`: the page starts below it that are not the old
// ones moved along.
int PageStartsMoved(const std::vector<ShiftedLine>& before, const std::vector<ShiftedLine>& after, int32_t editAt,
                    int32_t delta) {
    std::set<int32_t> kept;
    for (size_t i = 1; i < before.size(); ++i)
        if (before[i].page != before[i - 1].page && before[i].offset > editAt) kept.insert(before[i].offset + delta);
    int moved = 0;
    for (size_t i = 1; i < after.size(); ++i)
        if (after[i].page != after[i - 1].page && after[i].offset > editAt && !kept.count(after[i].offset)) ++moved;
    return moved;
}

// A case: the rules, and how many times the sentence is put into the first
// speech before the keys (at once, not key by key): enough that the pages
// below are full and the keys' page shift runs on far down.
struct ShiftCase {
    ShiftRules rules;
    int sentencesBefore;
};

class PageShiftTyping : public testing::TestWithParam<ShiftCase> {};

const char kShiftSentence[] = "And then, without a word, she walks out. Into the rain again; gone. ";

// The sentence typed twice at the end of the first speech, one key at a
// time (a key that adds a line pushes the pages below down), then taken
// away again with Backspace (a key that removes one pulls them up).
TEST_P(PageShiftTyping, LinesMovedAcrossPageEndsMatchAFreshPagination) {
    const ShiftCase c = GetParam();
    std::string before;
    for (int i = 0; i < c.sentencesBefore; ++i) before += kShiftSentence;
    const std::string typed = std::string(kShiftSentence) + kShiftSentence;
    const Paragraphs paragraphs = GenerateScreenplay(kShiftPages);
    std::vector<std::tuple<int32_t, char, std::vector<ShiftedLine>>> seen;  // offset, key (0 Backspace), lines
    int32_t at = -1;
    {
        StandardScript s;
        PutShiftScript(s, paragraphs, c.rules);
        at = FirstShiftSpeechEnd(s, paragraphs);
        ASSERT_GT(at, 0);
        s.Tx().InsertText(before, QMRangeSpec(at, at), QMKeepFormat::kYes, QMRedraw::kNo);
        at += int32_t(before.size());
        s.Tx().SelectRange(QMRangeSpec(at, at), QMRedraw::kNo);
        std::vector<ShiftedLine> last = ShiftedLinesOf(s);
        ASSERT_GE(last.back().page, kShiftPages / 2);
        int farthest = 0;  // the most pages one key started elsewhere
        const auto press = [&](const QMKey& key, int32_t offset, char typedChar) {
            QMTxKeyHandler(s.Tx(), QMKeyEvent(key)).HandleKey();
            std::vector<ShiftedLine> lines = ShiftedLinesOf(s);
            const int32_t edit = typedChar != 0 ? offset : offset - 1;
            farthest = std::max(farthest, PageStartsMoved(last, lines, edit, typedChar != 0 ? 1 : -1));
            last = lines;
            seen.emplace_back(offset, typedChar, std::move(lines));
        };
        for (size_t k = 0; k < typed.size(); ++k)
            press(QMKey::QMKeyFromCharacter(static_cast<unsigned char>(typed[k]), 0), at + int32_t(k), typed[k]);
        for (int32_t end = at + int32_t(typed.size()); end > at; --end)
            press(QMKey::QMKeyFromCode(QMKeyCodes::kBackspace), end, 0);
        ASSERT_GE(farthest, kShiftPages / 4) << "no key shifted the pages far down";
    }
    StandardScript fresh;
    PutShiftScript(fresh, paragraphs, c.rules);
    fresh.Tx().InsertText(before, QMRangeSpec(at - int32_t(before.size()), at - int32_t(before.size())),
                          QMKeepFormat::kYes, QMRedraw::kNo);
    int mismatches = 0;
    for (size_t i = 0; i < seen.size() && mismatches < 3; ++i) {
        const auto& [offset, key, lines] = seen[i];
        if (key != 0)
            fresh.Tx().InsertText(std::string(1, key), QMRangeSpec(offset, offset), QMKeepFormat::kYes,
                                  QMRedraw::kNo);
        else
            fresh.Tx().DeleteText(QMRangeSpec(offset - 1, offset));
        fresh.Relayout();
        const std::vector<ShiftedLine> expected = ShiftedLinesOf(fresh);
        if (lines == expected) continue;
        ++mismatches;
        size_t first = 0;
        while (first < lines.size() && first < expected.size() && lines[first] == expected[first]) ++first;
        const auto show = [first](const std::vector<ShiftedLine>& v) {
            if (first >= v.size()) return std::string("no line");
            const ShiftedLine& l = v[first];
            return "offset " + std::to_string(l.offset) + ", page " + std::to_string(l.page) + ", top " +
                   std::to_string(l.top) + ", bottom " + std::to_string(l.bottom) + ", left " + std::to_string(l.left);
        };
        ADD_FAILURE() << "key " << i << " (at offset " << offset << "): line " << first << " (" << show(lines)
                      << ") differs from a fresh pagination of the same text (" << show(expected) << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, PageShiftTyping,
                         testing::Values(ShiftCase{ShiftRules::kScreenplay, 2},
                                         ShiftCase{ShiftRules::kScreenplaySentences, 8},
                                         ShiftCase{ShiftRules::kKeepWithNext, 3}));

}  // namespace
