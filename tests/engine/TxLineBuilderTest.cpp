#include "TxLineBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TxDeviceLayer.h"
#include "TxDocument.h"
#include "TxEditShift_p.h"
#include "TxEngineFixture.h"
#include "TxFormat.h"
#include "TxLayoutText.h"
#include "TxRuns.h"
#include "TxTabs.h"
#include "TxTestGraphics.h"

namespace {

// A laid-out line as the tests compare it.
struct Line {
    std::string text;
    int32_t left = 0;
    int32_t right = 0;  // the last piece's right
    uint16_t endFlags = 0;
    std::vector<TxLineRecord> pieces;
};

// Every character of the test device advances 6 units (half an em at 12
// points and 72 dots per inch); lines are 60 units (10 characters) wide.
class TxLineBuilderTest : public ::testing::Test {
protected:
    TxLineBuilderTest() {
        TxSetDefaultResolution(72);
        platform->metrics.advance = 0.5;
        fDoc = TxNewDocument(&fEngine.globals, kTxScreenDevice, 0, 0, 0, 0);
    }
    ~TxLineBuilderTest() override {
        TxDisposeDocument(fDoc);
        TxSetDefaultResolution(kTxScreenResolution);
    }
    // A fresh document for the next case of a table.
    void TearDownText() {
        TxDisposeDocument(fDoc);
        fDoc = TxNewDocument(&fEngine.globals, kTxScreenDevice, 0, 0, 0, 0);
    }
    void SetText(const std::string& text) {
        fText = text;
        TxShiftForInsertion(fDoc, 0, int32_t(text.size()), -1);
    }
    void SetFormat(const TxParInfo& par, const TxParInfo& mask) {
        TxRange all{0, int32_t(fText.size())};
        TxSetParInfo(fDoc, &all, par, mask, 0);
    }
    // Lays out [start, end) of the text in lines `width` wide.
    std::vector<Line> Layout(int32_t width, int32_t start = 0, int32_t end = -1) {
        if (end < 0) end = int32_t(fText.size());
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(fText.data()) + start;
        TxLayoutMeasures m = TxMeasureForLayout(fDoc, bytes, start, end - start);
        TxLineBuilderState s;
        TxStartLineBuilder(&s, fDoc, bytes, start, end - start, m.positions.data(), m.classes.data(), true);
        s.lineBox = TxRect{0, 0, 1000, width};
        std::vector<Line> lines;
        while (s.pieces[size_t(s.current)].offset < end - start && lines.size() < 100) {
            int32_t first = s.current;
            s.charsToDo = end - start - s.pieces[size_t(first)].offset;
            TxCallHook<kTxHookLineBuilder>(fDoc, &s);
            Line line;
            line.pieces.assign(s.pieces.begin() + first, s.pieces.begin() + s.current);
            int32_t from = s.pieces[size_t(first)].offset, to = s.pieces[size_t(s.current)].offset;
            line.text = fText.substr(size_t(start + from), size_t(to - from));
            line.left = line.pieces.front().rect.left;
            line.right = line.pieces.back().rect.right;
            line.endFlags = line.pieces.back().flags & ~(kTxPieceValid | kTxPieceLineStart | kTxPieceParagraphStart);
            lines.push_back(line);
            s.lineBox.top = s.lineBounds.bottom;
        }
        return lines;
    }
    static std::vector<std::string> Texts(const std::vector<Line>& lines) {
        std::vector<std::string> out;
        for (const Line& l : lines) out.push_back(l.text);
        return out;
    }

    TxTestPlatformScope platform;
    TxEngineFixture fEngine;
    TxDocRef fDoc = 0;
    std::string fText;
};

struct BreakCase {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
    std::vector<int32_t> rights;
    std::vector<uint16_t> endFlags;
};

TEST_F(TxLineBuilderTest, LineBreaks) {
    const std::vector<BreakCase> cases = {
        {"words", "aaaa bbbb cccc", {"aaaa bbbb ", "cccc"}, {54, 24}, {kTxPieceLineEnd, kTxPieceLineEnd}},
        {"hanging blanks", "aaaa" + std::string(20, ' ') + "bb", {"aaaa" + std::string(20, ' '), "bb"}, {24, 12},
         {kTxPieceLineEnd, kTxPieceLineEnd}},
        {"long word", "abcdefghijklmno", {"abcdefghij", "klmno"}, {60, 30}, {kTxPieceLineEnd, kTxPieceLineEnd}},
        {"soft hyphen at the break shows", "aaaaaaa\x1F" "bbbb", {"aaaaaaa\x1F", "bbbb"}, {48, 24},
         {kTxPieceLineEnd | kTxPieceHyphenBreak | kTxPieceEndsWithSpecial, kTxPieceLineEnd}},
        {"soft hyphen inside takes no room", "aa\x1F" "bb", {"aa\x1F" "bb"}, {24}, {kTxPieceLineEnd}},
        {"paragraph break", "ab\rcd", {"ab\r", "cd"}, {12, 12},
         {kTxPieceLineEnd | kTxPieceParagraphEnd, kTxPieceLineEnd}},
    };
    for (const BreakCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDownText();
        SetText(c.text);
        std::vector<Line> lines = Layout(60);
        EXPECT_EQ(Texts(lines), c.lines);
        for (size_t i = 0; i < lines.size() && i < c.rights.size(); ++i) {
            EXPECT_EQ(lines[i].right, c.rights[i]) << "line " << i;
            EXPECT_EQ(lines[i].endFlags, c.endFlags[i]) << "line " << i;
        }
    }
}

}  // namespace
