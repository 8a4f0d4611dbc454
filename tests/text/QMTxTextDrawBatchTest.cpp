// How often building, pasting, replacing and reformatting text draws: never
// where no window shows the text, and at most once, at the end, where one
// does. Drawing is read from the test device's log of drawing calls.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "QMColor.h"
#include "QMFontSpec.h"
#include "QMParagraphDesc.h"
#include "QMRangeSpec.h"
#include "QMStyleSheetID.h"
#include "QMTextPosition.h"
#include "QMTextUpdateHold.h"
#include "TextEditSupport.h"
#include "WindowSurfaceSupport.h"

namespace {

constexpr int kDrawBatchParagraphs = 40;

class QMTxTextDrawBatchTest : public texttest::TextEditTest {
protected:
    void SetUp() override {
        for (const int32_t left : {0, 72}) {
            QMParagraphDesc paragraph = QMParagraphDesc::QMParagraphDescWithLeftIndent(left);
            const QMFontSpec font("Courier", 12, 0, QMColor(0, 0, 0), QMColor(255, 255, 255), 0, 0);
            text.DefineStyle(font, paragraph, QMChangeExisting::kNo);
            styles.push_back(paragraph.GetStyleSheetID());
        }
    }

    void ShowInWindow() {
        platform->AddWindow(7);
        text.SetPaintSurface(texttest::WindowOfSize(800, 600).first, QMForce::kNo);
        text.SetViewRect(QMRect(0, 0, 432, 10000));
        text.SetDisplay(&display);
    }

    // Paragraphs put in, then each given its style, as a reader builds a
    // script: one paragraph-style change per paragraph.
    void Build() {
        std::string all;
        for (int i = 0; i < kDrawBatchParagraphs; ++i) all += "Paragraph" + std::to_string(i) + " of the built text\r";
        all.pop_back();
        text.InsertText(all, QMRangeSpec(0, text.GetTextLength()), QMKeepFormat::kNo, QMRedraw::kNo);
        int32_t offset = 0;
        for (int i = 0; i < kDrawBatchParagraphs; ++i) {
            text.SetParagraphStyle(styles[size_t(i % 2)], QMTextPosition(offset), QMKeepBreaks::kYes);
            offset = text.ResolveRange(QMParagraphRangeSpec(QMRangeSpec::QMRangeSpecAtOffset(offset), 1)).GetEnd() + 1;
        }
    }
    void Paste() {
        QMTxText source(nullptr, nullptr);
        source.InsertText("Pasted first\rPasted second", QMRangeSpec(0, 0), QMKeepFormat::kNo, QMRedraw::kNo);
        text.PasteText(source, QMRangeSpec(0, 0));
    }
    void Replace() { text.ReplaceText("Replaced", QMRangeSpec(0, 6)); }
    void Reformat() { text.SetParagraphFormat(QMParagraphDesc::QMParagraphDescWithLeftIndent(36), QMRangeSpec(0, 40)); }

    // The drawing calls logged since the last look.
    std::vector<std::string> TakeDrawing() {
        static const char* const kCalls[] = {"TextOut",     "ExtTextOut", "FillRect", "FrameRect",
                                             "InvertRect",  "DrawLine",   "CopyPixels", "ScrollPixels"};
        std::vector<std::string> drawn;
        for (const std::string& entry : platform->Log()) {
            const std::string call = entry.substr(entry.find("] ") == std::string::npos ? 0 : entry.find("] ") + 2);
            if (std::any_of(std::begin(kCalls), std::end(kCalls),
                            [&](const char* name) { return call.rfind(std::string(name) + " ", 0) == 0; }))
                drawn.push_back(entry);
        }
        platform->Log().clear();
        return drawn;
    }
    // How many times characters holding the word were drawn.
    static int TimesDrawn(const std::vector<std::string>& drawn, const std::string& word) {
        return int(std::count_if(drawn.begin(), drawn.end(), [&](const std::string& entry) {
            return entry.find("TextOut ") != std::string::npos && entry.find(word) != std::string::npos;
        }));
    }

    std::vector<QMStyleSheetID> styles;
    texttest::DisplayRecorder display;
};

TEST_F(QMTxTextDrawBatchTest, NothingIsDrawnWhereNoWindowShowsTheText) {
    TakeDrawing();
    Build();
    EXPECT_EQ(TakeDrawing(), std::vector<std::string>{}) << "build";
    Paste();
    EXPECT_EQ(TakeDrawing(), std::vector<std::string>{}) << "paste";
    Replace();
    EXPECT_EQ(TakeDrawing(), std::vector<std::string>{}) << "replace";
    Reformat();
    EXPECT_EQ(TakeDrawing(), std::vector<std::string>{}) << "reformat";
    EXPECT_EQ(text.GetText(QMRangeSpec(0, 21), QMCaseStyles::kIgnore, QMObjectMarks::kKeep),
              "Replaced first\rPasted");
}

// Each operation shows its result once: every line in the window is drawn
// once, with what it holds at the end.
TEST_F(QMTxTextDrawBatchTest, AWindowShowingTheTextDrawsEachChangeOnceAtTheEnd) {
    ShowInWindow();
    TakeDrawing();
    {
        // A reader builds while drawing is held, as opening a file does.
        const QMTextUpdateHold hold(text, QMRedraw::kYes);
        Build();
        EXPECT_EQ(TakeDrawing(), std::vector<std::string>{}) << "nothing while the build runs";
    }
    std::vector<std::string> drawn = TakeDrawing();
    EXPECT_EQ(TimesDrawn(drawn, "Paragraph0 "), 1) << "build";
    EXPECT_EQ(TimesDrawn(drawn, "Paragraph20 "), 1) << "build";

    Paste();
    drawn = TakeDrawing();
    EXPECT_EQ(TimesDrawn(drawn, "Pasted first"), 1) << "paste";
    EXPECT_LE(TimesDrawn(drawn, "Paragraph0 "), 1) << "paste";

    Replace();
    drawn = TakeDrawing();
    EXPECT_EQ(TimesDrawn(drawn, "Replaced first"), 1) << "replace";
    EXPECT_EQ(TimesDrawn(drawn, "Pasted first"), 0) << "replace: the old line is not drawn";

    Reformat();
    drawn = TakeDrawing();
    EXPECT_LE(TimesDrawn(drawn, "Replaced first"), 1) << "reformat";
    EXPECT_LE(TimesDrawn(drawn, "Pasted second"), 1) << "reformat";
}

}  // namespace
