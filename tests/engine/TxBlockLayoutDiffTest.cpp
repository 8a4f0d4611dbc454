// The incremental layout against a layout from scratch: after every edit of
// a long random sequence of insertions and deletions (many across blocks,
// with blocks split and merged along the way), and after the formatting and
// document changes mixed in, the lines built piece by piece equal the lines
// of a fresh layout, and the edit's change report covers every piece that
// differs from the layout before the edit.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "TxBlockLayoutFixture.h"
#include "TxEdit.h"
#include "TxFormat.h"
#include "TxParInfo.h"
#include "TxRuns.h"
#include "TxStyleInfo.h"

namespace {

// A piece with the text range it covers.
struct Span {
    int32_t start = 0;
    int32_t end = 0;
    TxPlacedPiece piece;
};

// One random edit sequence (its seed) and the document it runs over.
struct DiffCase {
    const char* name;
    std::vector<TxRect> rects;
    bool repeat;
    unsigned seed;
    std::string alphabet;
    int32_t spaceBefore = 0;  // of every paragraph
    // Short paragraphs kept with the next one, and widow and orphan limits
    // of two lines: the page hook moves paragraphs and runs on.
    bool keep = false;
    // Blocks split at this many characters. Small blocks make paragraphs
    // and kept runs begin in one block and end in a later one, and lines
    // run on across block boundaries.
    int32_t blockLimit = 64;
    // Widow and orphan limits with kept paragraphs (2 when 0).
    int16_t limits = 0;
    // Every third paragraph a heading that starts a page.
    bool breakBefore = false;
    // Six random stretches of the first text hidden, hidden text collapsed:
    // lines run on across hidden blocks and end in hidden text.
    bool hidden = false;
    // A fixed area that does not repeat: blocks past its end are laid out
    // as one overflow line each.
    bool fixedArea = false;
    // 12-point Courier's own advance at 72 dots per inch, 7.2 units: where
    // a piece starts in its run decides how the fractions round.
    bool fractional = false;
};

void PrintTo(const DiffCase& c, std::ostream* out) { *out << c.name << ", seed " << c.seed; }

class TxBlockLayoutDiffTest : public TxBlockLayoutTest, public ::testing::WithParamInterface<DiffCase> {
protected:
    TxBlockLayoutDiffTest() {
        if (GetParam().fractional) fPlatform->metrics.advance = 0.6;
    }
    void SetUp() override {
        if (!GetParam().fractional) return TxBlockLayoutTest::SetUp();
        const std::vector<int32_t> positions = MeasureInDefaultStyle("aaaaa");
        ASSERT_EQ(positions[1], 7) << "premise: 'a' advances 7.2 units";
        ASSERT_EQ(positions[5], 36) << "premise: the fractions carry";
    }
    std::vector<Span> Spans() {
        std::vector<Span> out;
        for (int32_t b = 0; b < TxGetTextBlockCount(fDoc); ++b) {
            const int32_t start = TxGetTextBlock(fDoc, b).start;
            std::vector<TxLineRecord> r = Records(b);
            for (size_t i = 0; i + 1 < r.size(); ++i)
                out.push_back({start + r[i].offset, start + r[i + 1].offset,
                               {start + r[i].offset, r[i].flags, r[i].container, r[i].rect}});
        }
        return out;
    }
    // Every piece after the edit that no piece before it matches (same
    // place, same text once moved by the edit) lies in the reported range.
    void CheckCovered(const std::vector<Span>& before, int32_t at, int32_t delta, const TxChangeReport& report) {
        auto moved = [&](int32_t o) {
            if (delta > 0) return o > at ? o + delta : o;
            return o >= at - delta ? o + delta : std::min(o, at);
        };
        for (const Span& now : Spans()) {
            bool same = false;
            for (const Span& old : before) {
                if (moved(old.start) == now.start && moved(old.end) == now.end && old.piece.rect == now.piece.rect &&
                    old.piece.container == now.piece.container && old.piece.flags == now.piece.flags) {
                    same = true;
                    break;
                }
            }
            if (same) continue;
            const bool toEnd = report.lines < 0;
            EXPECT_TRUE(now.end >= report.first && (toEnd || now.start <= report.end))
                << "piece " << now.piece << " outside the report [" << report.first << ", " << report.end
                << "] lines " << report.lines;
        }
    }
};

// One random formatting or document change over a random stretch of text:
// paragraph spacing and indents, point sizes, tabs, the page rules' limits,
// hidden text and a layout invalidated as a whole.
void ChangeFormat(TxDocRef document, std::mt19937& random, const DiffCase& c, int32_t length) {
    const int32_t from = length > 0 ? int32_t(random() % uint32_t(length)) : 0;
    TxRange range{from, std::min(length, from + int32_t(random() % 60))};
    TxParInfo par{}, parMask{};
    TxStyleInfo style{}, styleMask{};
    switch (random() % 7) {
        case 0:
            par.spaceBefore = int32_t(random() % 9);
            parMask.spaceBefore = -1;
            TxSetParInfo(document, &range, par, parMask, 0);
            break;
        case 1:
            par.leftIndent = int32_t(random() % 13);
            parMask.leftIndent = -1;
            par.firstIndent = int32_t(random() % 7);
            parMask.firstIndent = -1;
            TxSetParInfo(document, &range, par, parMask, 0);
            break;
        case 2:
            // Even sizes: whole advances (half an em), so that no width
            // depends on where in its run a piece starts.
            TxSetPointSize(document, 8 + 2 * int32_t(random() % 5), &range, 0);
            break;
        case 3:
            if (c.keep) {
                par.parFlags = random() % 2 != 0 ? kTxParKeepWithNext : 0;
                parMask.parFlags = kTxParKeepWithNext;
                TxSetParInfo(document, &range, par, parMask, 0);
            } else {
                TxSetTab(document, &range, TxTab{1, 0, 6 * int32_t(1 + random() % 8), 0}, 0);
            }
            break;
        case 4: {
            TxDocInfo info;
            TxGetDocInfo(document, &info);
            info.widowLimit = int16_t(random() % 4);
            info.orphanLimit = int16_t(random() % 4);
            TxSetDocInfo(document, info, true, 0);
            break;
        }
        case 5:
            style.attributes[kTxAttrHidden] = c.hidden ? int16_t(random() % 2) : 0;
            styleMask.attributes[kTxAttrHidden] = -1;
            TxSetStyleInfo(document, &range, style, styleMask, 0);
            break;
        default:
            TxInvalidateAll(document, TxRecompute::Yes, TxRecompute::No);
            break;
    }
}

std::vector<DiffCase> DiffCases() {
    std::vector<DiffCase> cases = {
        {"one growing column", {{0, 0, 100, 60}}, false, 5, "abc de\rfgh ij klm "},
        // The text soon runs past the column's end.
        {"a fixed column that does not repeat", {{0, 0, 100, 60}}, false, 0, "abc de\rfgh ij klm ", 0, false, 64, 0,
         false, false, true},
        {"pages of two columns", {{0, 0, 70, 60}, {0, 100, 70, 160}}, true, 17, "abc de\rfgh ij klm "},
        // Paragraphs longer than a block: lines run on across blocks.
        {"long paragraphs", {{0, 0, 70, 60}, {0, 100, 70, 160}}, true, 23, "abcde fghijklmnopq"},
        // Paragraphs moved to a container top lose their space before.
        {"space before", {{0, 0, 70, 60}, {0, 100, 70, 160}}, true, 31, "abc de\rfgh ij klm ", 5},
        {"keeping with the next paragraph", {{0, 0, 70, 60}, {0, 100, 70, 160}}, true, 41, "abc de\rfgh ij klm ", 0,
         true},
    };
    // Small blocks with the page rules on, over seeds that each once parted
    // the two layouts.
    std::vector<DiffCase> smallBlocks = {
        {"kept runs across small blocks", {}, true, 41, "abc de\rfgh ij klm ", 0, true, 24},
        {"kept runs across small blocks", {}, true, 100, "abc de\rfgh ij klm ", 0, true, 24},
        {"kept runs across small blocks", {}, true, 109, "abc de\rfgh ij klm ", 0, true, 24},
        {"kept runs across small blocks", {}, true, 129, "abc de\rfgh ij klm ", 0, true, 24},
        {"kept runs across small blocks", {}, true, 1213, "abc de\rfgh ij klm ", 0, true, 24},
        {"kept runs across small blocks", {}, true, 1264, "abc de\rfgh ij klm ", 0, true, 24},
        {"kept runs across small blocks", {}, true, 119, "abc de\rfgh ij klm ", 0, true, 32},
        {"kept runs across small blocks", {}, true, 1, "abc de\rfgh ij klm ", 0, true, 40},
        {"kept runs across small blocks", {}, true, 1377, "abc de\rfgh ij klm ", 0, true, 40},
        {"kept runs across small blocks", {}, true, 2134, "abc de\rfgh ij klm ", 0, true, 40},
        {"kept runs across small blocks", {}, true, 363, "abc de\rfgh ij klm ", 0, true, 48},
        {"small blocks, space before", {}, true, 42, "abc de\rfgh ij klm ", 5, true, 32},
        {"small blocks, long paragraphs", {}, true, 30, "abcde fghijklmnopq", 0, true, 32},
    };
    // Hidden text, line and page breaks, container breaks, headings that
    // start a page and limits of one line, over seeds that each once parted
    // the two layouts.
    for (auto [seed, limit] : {std::pair{39u, 16}, std::pair{45u, 32}, std::pair{75u, 32}, std::pair{89u, 32}}) {
        DiffCase c{"hidden text across small blocks", {}, true, seed, "abc de\rfgh ij klm ", 0, true, limit};
        c.hidden = true;
        smallBlocks.push_back(c);
    }
    for (auto [seed, limit] : {std::pair{5u, 16}, std::pair{8u, 16}, std::pair{22u, 16}, std::pair{28u, 16},
                               std::pair{69u, 16}, std::pair{81u, 16}, std::pair{121u, 32}, std::pair{144u, 16},
                               std::pair{102u, 32}}) {
        DiffCase c{"hidden text across small blocks", {}, true, seed, "abc d\ne\rfg\x0C h ij\x0E klm ", 5, true, limit};
        c.limits = 1;
        c.breakBefore = true;
        c.hidden = true;
        smallBlocks.push_back(c);
    }
    // A kept heading or cue followed by collapsed hidden paragraphs keeps
    // with the next paragraph that shows.
    {
        DiffCase c{"hidden paragraphs in kept runs", {}, true, 9019, "abc de\rfgh ij klm ", 0, true, 16};
        c.hidden = true;
        c.limits = 3;
        smallBlocks.push_back(c);
    }
    // Hidden text where blocks merge or the text before turns all hidden.
    for (unsigned seed : {47u, 55u}) {
        DiffCase c{"hidden text across small blocks", {}, true, seed, "abc de\rfgh ij klm ", 0, true, 32};
        c.hidden = true;
        smallBlocks.push_back(c);
    }
    for (DiffCase c : smallBlocks) {
        c.rects = {{0, 0, 70, 60}, {0, 100, 70, 160}};
        cases.push_back(c);
    }
    // Fractional advances: an edit moves where the characters after it
    // start in their run, and so how their widths round.
    for (DiffCase c : {DiffCase{"fractional advances", {{0, 0, 100, 60}}, false, 7, "abc de\rfgh ij klm "},
                       DiffCase{"fractional advances, long paragraphs", {{0, 0, 100, 60}}, false, 11,
                                "abcde fghijklmnopq"},
                       DiffCase{"fractional advances, pages", {{0, 0, 70, 60}, {0, 100, 70, 160}}, true, 13,
                                "abc de\rfgh ij klm ", 0, true, 40}}) {
        c.fractional = true;
        cases.push_back(c);
    }
    return cases;
}

// Each case by its name, seed and block size, so a failure names the seed
// to rerun.
std::string DiffCaseName(const ::testing::TestParamInfo<DiffCase>& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name + "_seed" + std::to_string(info.param.seed) + "_blocks" + std::to_string(info.param.blockLimit);
}

TEST_P(TxBlockLayoutDiffTest, IncrementalLayoutEqualsAFreshOne) {
    const DiffCase& c = GetParam();
    fEngine.globals.textBlockLimit = c.blockLimit;
    SetPages(c.rects, c.repeat, c.repeat || c.fixedArea);
    std::string model = "start of the text\r";
    if (c.keep) {
        model.clear();
        for (int scene = 0; scene < 4; ++scene)
            model += "HEADING\raction that runs over lines\rCUE\rwords of dialogue here\r";
    }
    SetBlocks({model});
    UseParagraphsOf(&model);
    std::mt19937 random(c.seed);
    if (c.keep) {
        // Headings and cues keep with the next paragraph; paragraphs
        // typed into them later take their format.
        int index = 0;
        for (size_t at = 0; at < model.size(); at = model.find('\r', at) + 1, ++index) {
            const bool heading = model.compare(at, 7, "HEADING") == 0;
            if (model.compare(at, 3, "CUE") != 0 && !heading) continue;
            TxParInfo par{}, mask{};
            par.parFlags = kTxParKeepWithNext;
            if (c.breakBefore && heading && index % 3 == 0) par.parFlags |= kTxParPageBreakBefore;
            mask.parFlags = 0xFFFF;
            TxRange range{int32_t(at), int32_t(at)};
            TxSetParInfo(fDoc, &range, par, mask, 0);
        }
        TxDocInfo info;
        TxGetDocInfo(fDoc, &info);
        info.widowLimit = info.orphanLimit = c.limits != 0 ? c.limits : 2;
        TxSetDocInfo(fDoc, info, false, 0);
    }
    if (c.spaceBefore != 0) {
        TxParInfo par{}, mask{};
        par.spaceBefore = c.spaceBefore;
        mask.spaceBefore = -1;
        TxRange all{0, int32_t(model.size())};
        TxSetParInfo(fDoc, &all, par, mask, 0);
    }
    if (c.hidden) {
        TxStyleInfo style{}, mask{};
        style.attributes[kTxAttrHidden] = 1;
        mask.attributes[kTxAttrHidden] = -1;
        for (int k = 0; k < 6; ++k) {
            const int32_t from = int32_t(random() % model.size());
            TxRange range{from, std::min<int32_t>(int32_t(model.size()), from + 1 + int32_t(random() % 30))};
            TxSetStyleInfo(fDoc, &range, style, mask, 0);
        }
        TxSetAttributes(fDoc, TxGetAttributes(fDoc) | kTxAttrHiddenCollapsed);
    }
    LayOutAll();
    int32_t mostBlocks = 0;
    const std::string& alphabet = c.alphabet;
    for (int step = 0; step < 300; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const std::vector<Span> before = Spans();
        const int32_t length = int32_t(model.size());
        TxChangeReport report;
        int32_t at = 0, delta = 0;
        if (random() % 3 != 0 || length < 10) {
            std::string chars(size_t(1 + random() % (random() % 4 == 0 ? 40 : 3)), ' ');
            for (char& ch : chars) ch = alphabet[random() % alphabet.size()];
            if (random() % 25 == 0) chars[0] = '\x0C';
            at = int32_t(random() % uint32_t(length + 1));
            model.insert(size_t(at), chars);
            delta = int32_t(chars.size());
            TxInsertCore(fDoc, reinterpret_cast<const uint8_t*>(chars.data()), delta, at, &report, kTxInsertBulk);
        } else {
            at = int32_t(random() % uint32_t(length));
            int32_t end = std::min(length, at + 1 + int32_t(random() % (random() % 4 == 0 ? 120 : 4)));
            // Block by block, as the editing code deletes; the reports
            // of the calls are joined.
            int32_t stop = end;
            model.erase(size_t(at), size_t(end - at));
            TxDeleteCore(fDoc, at, &stop, &report);
            delta = -(stop - at);
            if (stop < end) {
                int32_t rest = at + (end - stop);
                while (rest > at) {
                    int32_t e = rest;
                    TxChangeReport more;
                    TxDeleteCore(fDoc, at, &e, &more);
                    rest -= e - at;
                    report.first = std::min(report.first, more.first);
                    report.end = std::max(report.end, more.end);
                    report.lines = -1;
                }
                delta = -(end - at);
            }
        }
        TxCheckRuns(fDoc);
        ASSERT_EQ(TxGetTextLength(fDoc), int32_t(model.size()));
        LayOutAll();
        CheckCovered(before, at, delta, report);
        std::vector<TxPlacedPiece> incremental = AllPieces();
        ASSERT_EQ(FreshLayout(), incremental);
        mostBlocks = std::max(mostBlocks, TxGetTextBlockCount(fDoc));
        if (step % 4 == 3) {
            // A change that is not an edit: the lines it touches are
            // built again and still equal a fresh layout.
            SCOPED_TRACE("a change that is not an edit");
            ChangeFormat(fDoc, random, c, int32_t(model.size()));
            TxCheckRuns(fDoc);
            LayOutAll();
            std::vector<TxPlacedPiece> changed = AllPieces();
            ASSERT_EQ(FreshLayout(), changed);
        }
        if (step % 7 == 0) {
            TxBalanceTextBlocks(fDoc);
            LayOutAll();
        }
    }
    EXPECT_GE(mostBlocks, 3) << "edits ran across blocks";
}

INSTANTIATE_TEST_SUITE_P(Seeds, TxBlockLayoutDiffTest, ::testing::ValuesIn(DiffCases()), DiffCaseName);

// 12-point Courier at 72 dots per inch: 7.2 units a character, so a piece's
// width depends on where in its sum it starts.
class TxFractionalLayoutTest : public TxBlockLayoutTest {
protected:
    TxFractionalLayoutTest() {
        fPlatform->metrics.advance = 0.6;
        SetPages({{0, 0, 1000, 100}}, false);
    }
    void SetUp() override {
        const std::vector<int32_t> positions = MeasureInDefaultStyle("aaaaa");
        ASSERT_EQ(positions[1], 7) << "premise: 'a' advances 7.2 units";
        ASSERT_EQ(positions[5], 36) << "premise: the fractions carry";
    }
    static constexpr const char* kParagraphs = "one two three four five six seven eight nine ten\rand more words";
};

// Typing a character anywhere, and deleting it again, leaves every piece
// as a fresh layout has it.
TEST_F(TxFractionalLayoutTest, EverySingleCharacterEditLaysOutAsAFreshLayout) {
    const std::string text = kParagraphs;
    for (int32_t at = 0; at <= int32_t(text.size()); ++at) {
        SCOPED_TRACE(at);
        SetBlocks({text});
        LayOutAll();
        for (bool insert : {true, false}) {
            if (insert) {
                TxInsertCore(fDoc, reinterpret_cast<const uint8_t*>("x"), 1, at, nullptr, kTxInsertBulk);
            } else {
                int32_t end = at + 1;
                TxDeleteCore(fDoc, at, &end, nullptr);
            }
            LayOutAll();
            const std::vector<TxPlacedPiece> incremental = AllPieces();
            ASSERT_EQ(incremental, FreshLayout()) << (insert ? "inserted" : "deleted again");
        }
    }
}

// Deleting any one character (the paragraph break included, which joins
// two sums) or breaking the paragraph anywhere does the same.
TEST_F(TxFractionalLayoutTest, EveryDeletionAndParagraphBreakLaysOutAsAFreshLayout) {
    const std::string text = kParagraphs;
    for (int32_t at = 0; at < int32_t(text.size()); ++at) {
        for (bool breaks : {false, true}) {
            SCOPED_TRACE(testing::Message() << at << (breaks ? " break" : " delete"));
            SetBlocks({text});
            LayOutAll();
            if (breaks) {
                TxInsertCore(fDoc, reinterpret_cast<const uint8_t*>("\r"), 1, at, nullptr, kTxInsertBulk);
            } else {
                int32_t end = at + 1;
                TxDeleteCore(fDoc, at, &end, nullptr);
            }
            LayOutAll();
            const std::vector<TxPlacedPiece> incremental = AllPieces();
            ASSERT_EQ(incremental, FreshLayout());
        }
    }
}

// A format over part of a line starts the text after it on a sum of its
// own: the lines after it in the paragraph are built again too.
TEST_F(TxFractionalLayoutTest, AFormatOverPartOfALineLaysOutAsAFreshLayout) {
    SetBlocks({kParagraphs});
    LayOutAll();
    TxStyleInfo style{}, mask{};
    style.textColor = TxColor{0xFFFF, 0, 0, 0};
    mask.textColor = TxColor{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    const TxRange word{4, 7};
    TxSetStyleInfo(fDoc, &word, style, mask, 0);
    LayOutAll();
    const std::vector<TxPlacedPiece> incremental = AllPieces();
    EXPECT_EQ(incremental, FreshLayout());
}

}  // namespace
