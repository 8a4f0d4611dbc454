// The page rules over a script long enough to lie in many text blocks: a
// page end at or near a block boundary is judged as anywhere else, and a
// key's layout brings every page after it up to date.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "GeneratedScreenplay.h"
#include "QMKeyEvent.h"
#include "QMSPText.h"
#include "QMTxKeyHandler.h"
#include "StandardScript.h"
#include "TxScroll.h"

namespace {

// The first speech that starts in the second half of the script's text,
// and where it starts.
std::pair<size_t, int32_t> MiddleSpeech(const Paragraphs& paragraphs) {
    int32_t length = 0;
    for (const auto& p : paragraphs) length += static_cast<int32_t>(p.first.size()) + 1;
    int32_t start = 0;
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        if (start > length / 2 && std::string(paragraphs[i].second) == "Dialogue") return {i, start};
        start += static_cast<int32_t>(paragraphs[i].first.size()) + 1;
    }
    return {0, 0};
}

// The script's paragraphs with the given text in their place.
Paragraphs WithText(const Paragraphs& paragraphs, const std::string& text) {
    Paragraphs out;
    size_t from = 0;
    for (const auto& p : paragraphs) {
        const size_t end = std::min(text.find('\r', from), text.size());
        out.push_back({text.substr(from, end - from), p.second});
        from = end + 1;
    }
    return out;
}

// A long script: the test device keeps no log of its drawing, and nothing
// is drawn while the paragraphs go in.
struct LongScript : StandardScript {
    explicit LongScript(const Paragraphs& paragraphs) {
        platform->logging = TxTestLogging::kOff;
        Tx().SuspendDrawing();
        Insert(paragraphs);
        Tx().ResumeDrawing(QMRedraw::kNo);
        Relayout();
    }
};

std::vector<int32_t> FreshPageStarts(const Paragraphs& paragraphs) { return LongScript(paragraphs).PageStarts(); }

const std::string kTyped = "and then, without a word, she walks out into the rain. ";

// Keys typed into a speech in the middle of a thirty-page script: after
// every key the pages are those of a fresh pagination of the text. A key
// that moves a page end near a block's end moves the lines of the next
// block, which the rules read there and which must stand where they now go.
TEST(PageBreakBlocks, EveryKeyLeavesThePagesOfAFreshPagination) {
    const Paragraphs script = GenerateScreenplay(30);
    std::vector<std::pair<std::string, std::vector<int32_t>>> seen;
    {
        LongScript s(script);
        ASSERT_GE(TxGetTextBlockCount(s.Document()), 8);
        const auto [speech, start] = MiddleSpeech(script);
        const int32_t at = start + static_cast<int32_t>(script[speech].first.size()) / 2;
        s.Tx().SelectRange(QMRangeSpec(at, at), QMRedraw::kNo);
        const TxRect window{0, 0, 800, 612};
        TxSetAreaRects(s.Document(), nullptr, &window);
        TxScrollToOffset(s.Document(), at, 0, 100, 0, 0);
        for (int k = 0; k < 24; ++k) {
            const auto c = static_cast<unsigned char>(kTyped[size_t(k) % kTyped.size()]);
            QMTxKeyHandler(s.Tx(), QMKeyEvent(QMKey::QMKeyFromCharacter(c, 0))).HandleKey();
            seen.emplace_back(s.Text().GetText(QMGenericRange<int>(0, s.Text().GetTextLength())), s.PageStarts());
        }
    }
    for (size_t k = 0; k < seen.size(); ++k)
        EXPECT_EQ(seen[k].second, FreshPageStarts(WithText(script, seen[k].first))) << "after key " << k;
}

// Scripts whose text blocks end on a cue or inside a speech, at a page
// end: no page ends on a cue, whichever block holds its speech.
TEST(PageBreakBlocks, NoPageEndsOnACueAtABlockBoundary) {
    const Paragraphs script = GenerateScreenplay(30);
    // Text typed into the middle speech shifts the block boundaries along
    // the page ends: these amounts put one between a cue and its speech
    // where a page ends.
    for (const int typed : {400, 438}) {
        Paragraphs edited = script;
        std::string& speech = edited[MiddleSpeech(script).first].first;
        std::string text;
        for (int k = 0; k < typed; ++k) text += kTyped[size_t(k) % kTyped.size()];
        speech.insert(speech.size() / 2, text);
        // Laid out from scratch in blocks of the final text.
        LongScript fresh(edited);
        ASSERT_GE(TxGetTextBlockCount(fresh.Document()), 8);
        const std::vector<ScriptOnPages::Line> lines = fresh.Lines();
        for (size_t i = 1; i < lines.size(); ++i) {
            if (lines[i].page == lines[i - 1].page) continue;
            const QMElement* element = fresh.Text().GetElementAt(lines[i - 1].offset);
            EXPECT_FALSE(element && *element == fresh.Element("Character"))
                << typed << " typed: the cue at " << lines[i - 1].offset << " ends page " << lines[i - 1].page;
        }
    }
}

}  // namespace
