#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "TxBlockFixture.h"
#include "TxEdit.h"
#include "TxFormat.h"
#include "TxRecords.h"
#include "TxRuns.h"
#include "TxSpecialStyles.h"

namespace {

// A document of paragraphs told apart by their left indents.
class TxDeleteParagraphsTest : public TxBlockTest {
protected:
    // Sets the text in blocks of the given pieces and gives the paragraph
    // starting at each break the indent 10, 20, 30, ...
    void SetParagraphs(const std::vector<std::string>& pieces) {
        SetBlocks(pieces);
        std::string text = Text();
        int32_t start = 0, indent = 10;
        for (size_t i = 0; i <= text.size(); ++i) {
            if (i < text.size() && text[i] != '\r') continue;
            int32_t end = int32_t(std::min(i + 1, text.size()));
            if (end > start) SetIndent(start, end, indent);
            start = end;
            indent += 10;
        }
        TxCheckRuns(fDoc);
    }
    void SetIndent(int32_t start, int32_t end, int32_t indent) {
        TxParInfo par{}, mask{};
        par.leftIndent = indent;
        mask.leftIndent = -1;
        TxRange range{start, end};
        TxSetParInfo(fDoc, &range, par, mask, 0);
    }
    std::string Text() {
        std::string out;
        for (int32_t i = 0; i < TxGetTextBlockCount(fDoc); ++i) out += BlockText(i);
        return out;
    }
    // The indent of every character.
    std::vector<int32_t> Indents() {
        std::vector<int32_t> out;
        for (int32_t i = 0; i < TxGetTextLength(fDoc); ++i) out.push_back(TxGetParInfoAt(fDoc, i).leftIndent);
        return out;
    }
    void Delete(int32_t start, int32_t end) {
        TxRange range{start, end};
        TxDeleteText(fDoc, &range, 0);
        TxCheckRuns(fDoc);
    }
};

std::vector<int32_t> Repeat(std::initializer_list<std::pair<int32_t, int>> parts) {
    std::vector<int32_t> out;
    for (auto [value, count] : parts) out.insert(out.end(), size_t(count), value);
    return out;
}

TEST_F(TxDeleteParagraphsTest, WholeParagraphsLeaveTheNextItsOwnFormat) {
    struct Case {
        TxRange deleted;
        const char* text;
        std::vector<int32_t> indents;
    };
    const Case cases[] = {
        {{0, 3}, "bb\rcc\r", Repeat({{20, 3}, {30, 3}})},             // the first paragraph
        {{3, 6}, "aa\rcc\r", Repeat({{10, 3}, {30, 3}})},             // one in the middle
        {{0, 6}, "cc\r", Repeat({{30, 3}})},                          // two at once
        {{3, 9}, "aa\r", Repeat({{10, 3}})},                          // up to the text end
        {{1, 4}, "ab\rcc\r", Repeat({{10, 3}, {30, 3}})},            // a partial deletion joins the first
        {{3, 7}, "aa\rc\r", Repeat({{10, 3}, {20, 2}})},              // starts a paragraph, ends inside one
        {{2, 3}, "aabb\rcc\r", Repeat({{10, 5}, {30, 3}})},          // a break alone
    };
    for (const Case& c : cases) {
        SetParagraphs({"aa\rbb\rcc\r"});
        Delete(c.deleted.start, c.deleted.end);
        EXPECT_EQ(Text(), c.text) << c.deleted.start << "," << c.deleted.end;
        EXPECT_EQ(Indents(), c.indents) << c.deleted.start << "," << c.deleted.end;
    }
}

// A text that ends without a break: deleting the last paragraph's text
// leaves that paragraph, empty, in its own paragraph and character format;
// taking the break before it too joins it to the paragraph before.
TEST_F(TxDeleteParagraphsTest, EmptyingTheLastParagraphKeepsItsFormat) {
    struct Case {
        TxRange deleted;
        const char* text;
        int32_t endIndent;
        bool endStyleIsTheLastParagraphs;
    };
    const Case cases[] = {
        {{3, 5}, "aa\r", 20, true},  // all its text
        {{4, 5}, "aa\rb", 20, true},  // part of it
        {{2, 5}, "aa", 10, false},    // with the break before it
    };
    for (const Case& c : cases) {
        SetParagraphs({"aa\rbb"});
        TxCheckTextEnd(fDoc);
        Restyle(3, 5, [](TxStyleInfo& style) { style.namedStyleId = 7; });
        const int32_t lastStyle = TxStyleIndexAt(fDoc, 3);
        Delete(c.deleted.start, c.deleted.end);
        const int32_t end = TxGetTextLength(fDoc);
        EXPECT_EQ(Text(), c.text) << c.deleted.start;
        EXPECT_EQ(TxGetParInfoAt(fDoc, end).leftIndent, c.endIndent) << c.deleted.start;
        EXPECT_EQ(TxStyleIndexAt(fDoc, end) == lastStyle, c.endStyleIsTheLastParagraphs) << c.deleted.start;
    }
}

TEST_F(TxDeleteParagraphsTest, BlockBoundariesDoNotChangeWhichFormatSurvives) {
    // The same deletions over text cut into blocks at every place in turn.
    const std::string text = "aa\rbb\rcc\rdd\r";
    for (int32_t cut = 1; cut < int32_t(text.size()); ++cut) {
        for (TxRange r : {TxRange{3, 9}, TxRange{3, 8}, TxRange{0, 6}, TxRange{4, 9}}) {
            SetParagraphs({"aa\rbb\rcc\rdd\r"});
            std::vector<int32_t> single = (Delete(r.start, r.end), Indents());
            SetParagraphs({text.substr(0, size_t(cut)), text.substr(size_t(cut))});
            Delete(r.start, r.end);
            EXPECT_EQ(Indents(), single) << "cut " << cut << " deleting " << r.start << "," << r.end;
        }
    }
}

// Random deletions, most of them over paragraph boundaries and across
// blocks, against a model of one indent per character; the runs are checked
// after every step.
TEST_F(TxDeleteParagraphsTest, RandomDeletionsOverParagraphBoundaries) {
    std::mt19937 random(7);
    for (int round = 0; round < 12; ++round) {
        std::vector<std::string> pieces;
        std::string text;
        for (int p = 0; p < 10; ++p) text += std::string(size_t(1 + random() % 6), char('a' + p)) + "\r";
        for (size_t at = 0; at < text.size();) {
            size_t n = std::min(text.size() - at, size_t(3 + random() % 9));
            pieces.push_back(text.substr(at, n));
            at += n;
        }
        SetParagraphs(pieces);
        std::vector<int32_t> model = Indents();
        while (TxGetTextLength(fDoc) > 0) {
            std::string now = Text();
            int32_t length = int32_t(now.size());
            std::vector<int32_t> starts{0};
            for (int32_t i = 0; i < length; ++i)
                if (now[size_t(i)] == '\r') starts.push_back(i + 1);
            int32_t a, b;
            if (random() % 2) {
                a = starts[random() % starts.size()];
                b = starts[random() % starts.size()];
                if (a > b) std::swap(a, b);
                if (a == b) b = length;
                if (a == b) a = 0;
            } else {
                a = int32_t(random() % uint32_t(length));
                b = a + 1 + int32_t(random() % uint32_t(length - a));
            }
            // The model: whole paragraphs go with their formats; otherwise
            // the paragraph holding a takes in the rest of the one holding b.
            bool aStarts = a == 0 || now[size_t(a - 1)] == '\r';
            bool bEnds = b == length || now[size_t(b - 1)] == '\r';
            int32_t keep = aStarts ? model[size_t(a)] : model[size_t(a - 1)];
            now.erase(size_t(a), size_t(b - a));
            model.erase(model.begin() + a, model.begin() + b);
            if (!(aStarts && bEnds)) {
                int32_t from = a, to = a;
                while (from > 0 && now[size_t(from - 1)] != '\r') --from;
                while (to < int32_t(now.size()) && now[size_t(to)] != '\r') ++to;
                for (int32_t i = from; i < std::min(to + 1, int32_t(now.size())); ++i) model[size_t(i)] = keep;
            }
            Delete(a, b);
            ASSERT_EQ(Text(), now) << "round " << round;
            ASSERT_EQ(Indents(), model) << "round " << round << " deleting " << a << "," << b;
        }
    }
}

struct Told {
    int32_t verb, runStart, rangeStart;
    std::string text;
};
std::vector<Told> gTold;
void RecordText(TxDocRef, int32_t verb, const TxStyleInfo*, int32_t runStart, int32_t rangeStart, const uint8_t* text,
                int32_t count) {
    gTold.push_back({verb, runStart, rangeStart, std::string(reinterpret_cast<const char*>(text), size_t(count))});
}

TEST_F(TxDeleteParagraphsTest, StylesThatAskHearOfDeletionsAndDisposal) {
    SetBlocks({"abcdef", "ghij"});
    TxStyleInfo style = TxGetStyleRecord(fDoc, 0);
    style.styleFlags |= kTxStyleTextNotifications;
    style.procs[kTxStyleProcText] = TxRegisterProc(&RecordText);
    int32_t told = TxAddStyleRecord(0, fDoc, style, kTxAddFormatting);
    TxApplyToRuns(fDoc, TxRunKind::Style, 4, 8, [told](const TxStyleRun&) { return told; });
    TxTidyRuns(fDoc, TxTidy::Styles);
    gTold.clear();
    Delete(2, 9);
    ASSERT_EQ(gTold.size(), 2u) << "once per block of the run's part";
    EXPECT_EQ(gTold[0].verb, kTxNotifyDeletion);
    EXPECT_EQ(gTold[0].runStart, 4);
    EXPECT_EQ(gTold[0].rangeStart, 4);
    EXPECT_EQ(gTold[0].text, "ef");
    EXPECT_EQ(gTold[1].rangeStart, 2) << "the second block's part, after the first part went";
    EXPECT_EQ(gTold[1].text, "gh");
    EXPECT_EQ(Text(), "abj");
    SetBlocks({"xyz"});
    TxApplyToRuns(fDoc, TxRunKind::Style, 1, 2, [told](const TxStyleRun&) { return told; });
    gTold.clear();
    TxNotifySpecialStyles(fDoc, 0, kTxNotifyDisposal, 0, 3, kTxNotifyText, 0, 0, 0);
    ASSERT_EQ(gTold.size(), 1u);
    EXPECT_EQ(gTold[0].text, "y");
    gTold.clear();
    TxNotifySpecialStyles(fDoc, 0, kTxNotifyDisposal, 0, 3, kTxNotifyActivation, 0, 0, 0);
    EXPECT_TRUE(gTold.empty()) << "activation concerns other styles";
    TxDisposeDocument(fDoc);
    fDoc = TxNewDocument(&fEngine.globals, kTxScreenDevice, 0, 0, 0, 0);
    ASSERT_EQ(gTold.size(), 1u) << "disposal tells the style";
    EXPECT_EQ(gTold[0].verb, kTxNotifyDisposal);
}

}  // namespace
