// A script pane's own commands through the program's real window: the
// bookmark menu, Dual Dialogue with Undo and Redo, and a real double click
// (xdotool) on a dual-dialogue block, which breaks it up for editing; the
// edited speeches are set side by side again by the command.

#include <gtest/gtest.h>

#include <QLabel>

#include <string>

#include "QMCommandIDs.h"
#include "QMEmbeddedDualDialogue.h"
#include "QMParDataObject.h"
#include "QMPoint.h"
#include "QMMoreContinued.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMScript.h"
#include "QMSceneNumberMgr.h"
#include "QMTextPosition.h"
#include "QMTxText.h"
#include "QPAppX11Support.h"
#include "QPDocumentWindows.h"
#include "QPSPDisplay.h"
#include "QPSPDocument.h"
#include "QPSplitterWnd.h"
#include "QPStatusBar.h"
#include "ScriptStyles.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;

constexpr int32_t kDualDialogue = 33051;
constexpr int32_t kNextBookmark = 32933;
constexpr int32_t kSecondBookmark = 33809;
constexpr int32_t kUndo = 57643;
constexpr int32_t kRedo = 57644;
constexpr int32_t kSpeedView = 33788;
constexpr int32_t kPageView = 33789;

class QPScriptPaneCommandsTest : public ProgramWithAlertsTest {
protected:
    void SetUp() override {
        ProgramWithAlertsTest::SetUp();
        if (IsSkipped()) return;
        window = NewScriptInFocus();
        ASSERT_NE(window, nullptr);
        QMSPDocument& document = window->GetDocument().GetScriptDocument();
        text = &document.GetSPText();
        tx = document.GetText();
        starts = InsertParagraphs(*tx, document.GetScript().GetElementList(),
                                  {{"INT. HALL - DAY", "Scene Heading"},
                                   {"They sit.", "Action"},
                                   {"JOHN", "Character"},
                                   {"(quietly)", "Parenthetical"},
                                   {"I know what you did.", "Dialogue"},
                                   {"MARY", "Character"},
                                   {"So do I.", "Dialogue"},
                                   {"Silence.", "Action"}});
        document.GetScript().RefreshSceneList();
    }
    bool BlockAt(int32_t at, QMEmbeddedDualDialogue& block) {
        return tx->FindEmbeddedRef(block, at, QMEmbeddedRefKind::kDualDialogue) == at;
    }
    bool HasBlockAt(int32_t at) {
        QMEmbeddedDualDialogue block;
        return BlockAt(at, block);
    }
    std::string Chars() { return text->GetText({0, text->GetTextLength()}); }
    // The block's middle on the screen, as the pane shows it now.
    // At `quarters` quarters of its width.
    QPoint ScreenPointOf(int32_t at, int quarters = 1) {
        QPSPDisplay& display = *window->GetPanes().ScriptDisplay();
        display.BeginDrawing();
        const QMRect rect = tx->GetCharRect(QMCoords::kScrolled, QMScaled::kYes, QMTextPosition(at));
        display.EndDrawing();
        return display.mapToGlobal(QPoint(rect.x + rect.width * quarters / 4, rect.y + rect.height / 2));
    }

    // The block's rectangle in the pane, `width` wide from its left edge.
    QRect PaneRectOf(int32_t at, int32_t width) {
        QPSPDisplay& display = *window->GetPanes().ScriptDisplay();
        display.BeginDrawing();
        const QMRect rect = tx->GetCharRect(QMCoords::kScrolled, QMScaled::kYes, QMTextPosition(at));
        display.EndDrawing();
        return QRect(rect.x, rect.y, width, rect.height);
    }
    // The share of the pane's pixels in `area` that are dark, as the pane
    // draws itself now (the caret left out).
    double DarkShare(const QRect& area) {
        QPSPDisplay& display = *window->GetPanes().ScriptDisplay();
        QCoreApplication::processEvents();
        display.SetCaretBlinkOn(false);
        const QImage image = display.grab().toImage();
        const QRect inside = area & image.rect();
        if (inside.isEmpty()) return -1;
        int dark = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x) dark += qGray(image.pixel(x, y)) < 128;
        return double(dark) / (inside.width() * inside.height());
    }

    QPChildFrame* window = nullptr;
    QMSPText* text = nullptr;
    QMTxText* tx = nullptr;
    std::vector<int32_t> starts;
};

}  // namespace

TEST_F(QPScriptPaneCommandsTest, TheBookmarkMenuStepsThroughTheScriptsBookmarks) {
    for (const size_t paragraph : {2u, 6u})
        text->GetSceneNumberMgr()->SetParDataText(QMParDataKind::kBookmark, "b", starts[paragraph]);
    text->SetSelection({0, 0});
    ASSERT_TRUE(Frame().DoCommand(kNextBookmark));
    EXPECT_EQ(text->GetSelectionRange().GetStart(), starts[2]);
    ASSERT_TRUE(Frame().DoCommand(kSecondBookmark));
    EXPECT_EQ(text->GetSelectionRange().GetStart(), starts[6]);
}

TEST_F(QPScriptPaneCommandsTest, ADoubleClickBreaksABlockUpAndTheEditedSpeechesGoBackIntoIt) {
    const int32_t john = starts[2];
    const std::string plain = Chars();
    text->SetSelection({john + 1, john + 1});
    ASSERT_TRUE(Frame().DoCommand(kDualDialogue));
    ASSERT_TRUE(HasBlockAt(john));
    ASSERT_TRUE(Frame().DoCommand(kUndo));
    EXPECT_EQ(Chars(), plain);
    ASSERT_TRUE(Frame().DoCommand(kRedo));
    ASSERT_TRUE(HasBlockAt(john));

    const QPoint block = ScreenPointOf(john);
    ASSERT_TRUE(SendWhile(*window,
                          {QStringLiteral("mousemove %1 %2").arg(block.x()).arg(block.y()),
                           QStringLiteral("click --repeat 2 --delay 80 1")},
                          [&] { return !HasBlockAt(john); }));
    EXPECT_EQ(Chars(), plain);
    EXPECT_TRUE(alerts->alerts.empty());

    // The writer edits the second speech, and sets the two side by side
    // again.
    const int32_t reply = static_cast<int32_t>(Chars().find("So do I."));
    text->SetSelection({reply + 8, reply + 8});
    TypeInto(*window, " Yes.");
    text->SetSelection({john, john});
    ASSERT_TRUE(Frame().DoCommand(kDualDialogue));
    QMEmbeddedDualDialogue made;
    ASSERT_TRUE(BlockAt(john, made));
    QMTxText& right = made.GetRightText();
    EXPECT_EQ(right.GetText(QMRangeSpec(0, right.GetTextLength()), QMCaseStyles::kIgnore, QMObjectMarks::kKeep), "MARY\rSo do I. Yes.");
}

// One click selects the block; Format > Dual Dialogue then breaks it up
// into its two speeches, as a double click does.
TEST_F(QPScriptPaneCommandsTest, OneClickOnABlockThenDualDialogueBreaksItUp) {
    const int32_t john = starts[2];
    const std::string plain = Chars();
    text->SetSelection({john + 1, john + 1});
    ASSERT_TRUE(Frame().DoCommand(kDualDialogue));
    ASSERT_TRUE(HasBlockAt(john));
    text->SetSelection({0, 0});

    // On the second speech, in the block's right half.
    QMEmbeddedDualDialogue made;
    ASSERT_TRUE(BlockAt(john, made));
    const QPoint block = ScreenPointOf(john) + QPoint(made.GetWidth() * 3 / 4, 0);
    // In page view, where the writer works.
    ASSERT_EQ(window->GetPanes().ScriptDisplay()->GetPaneMode(), 0);
    const QRect shown = PaneRectOf(john, made.GetWidth());
    const double darkBefore = DarkShare(shown);
    ASSERT_TRUE(SendWhile(*window,
                          {QStringLiteral("mousemove %1 %2").arg(block.x()).arg(block.y()),
                           QStringLiteral("click 1"), QStringLiteral("sleep 0.3")},
                          [&] { return text->GetSelectionRange().GetStart() != 0; }));
    EXPECT_EQ(text->GetSelectionRange(), QMGenericRange<int>(john, john + 2)) << "the click selects the block";
    SaveScreenshot("dual-dialogue-block-clicked.png");
    // The selected block shows highlighted, as selected lines do: its
    // white turned dark, its letters light.
    EXPECT_LT(darkBefore, 0.15);
    EXPECT_GT(DarkShare(shown), 0.6) << "see build/screenshots/dual-dialogue-block-clicked.png";
    ASSERT_TRUE(Frame().DoCommand(kDualDialogue));
    EXPECT_TRUE(alerts->alerts.empty()) << alerts->alerts.front();
    EXPECT_FALSE(HasBlockAt(john));
    EXPECT_EQ(Chars(), plain);
}


// The program's own idle work, in its live event loop, reads the speeches
// of a block made by Format > Dual Dialogue: the Cast List paragraph names
// both speakers, and a later cue of either is marked CONT'D.
TEST_F(QPScriptPaneCommandsTest, IdleWorkReadsTheSpeechesOfABlock) {
    tx->DeleteText(QMRangeSpec(0, tx->GetTextLength()));
    QMSPDocument& document = window->GetDocument().GetScriptDocument();
    starts = InsertParagraphs(*tx, document.GetScript().GetElementList(),
                              {{"INT. HALL - DAY", "Scene Heading"},
                               {"", "Cast List"},
                               {"HERO 2", "Character"},
                               {"Stay.", "Dialogue"},
                               {"HERO 1", "Character"},
                               {"Go.", "Dialogue"},
                               {"They wait.", "Action"},
                               {"HERO 1", "Character"},
                               {"Now.", "Dialogue"}});
    document.GetScript().RefreshSceneList();
    const auto paragraph = [&](int32_t at) {
        std::string chars = text->GetText(text->GetParagraphRange(at));
        if (!chars.empty() && chars.back() == '\r') chars.pop_back();
        return chars;
    };
    const auto lastCue = [&] { return paragraph(static_cast<int32_t>(Chars().rfind("\rHERO 1")) + 1); };
    // The mark as the settings hold it, straight although smart quotes are on.
    ASSERT_TRUE(text->GetBase().IsSmartQuotes());
    const std::string continued = "HERO 1 (CONT'D)";
    text->SetSelection({0, 0});
    ASSERT_TRUE(WaitFor([&] { return lastCue() == continued && paragraph(starts[1]) != ""; })) << lastCue();
    const std::string cast = paragraph(starts[1]);

    const int32_t cue = static_cast<int32_t>(Chars().find("\rHERO 2")) + 1;
    text->SetSelection({cue, cue});
    ASSERT_TRUE(Frame().DoCommand(kDualDialogue));
    ASSERT_TRUE(HasBlockAt(cue));
    text->SetSelection({0, 0});
    // The mark would go without the block's speakers; the Cast List would
    // lose HERO 1 once a new speaker is added.
    const int32_t end = text->GetTextLength();
    text->InsertText("\rHERO 3", QMRangeSpec(end, end));
    document.GetScript().SetElementTypeOnRange(5, QMRangeSpec(end + 1, end + 1), QMKeepParentheses::kNo);
    text->SetSelection({0, 0});
    EXPECT_TRUE(WaitFor([&] { return paragraph(starts[1]).find("HERO 3") != std::string::npos; }))
        << paragraph(starts[1]);
    EXPECT_EQ(paragraph(starts[1]), cast.substr(0, cast.size() - 1) + ", HERO 3)");
    EXPECT_EQ(lastCue(), continued);
}

// At 75% the view menu switches the pane with the caret's line staying at
// its height in the window; the status bar's page pane shows the caret's
// page of the last, and "Speed View" where there are no pages.
TEST_F(QPScriptPaneCommandsTest, AViewSwitchAtThreeQuartersKeepsTheCaretsLineAndThePagePaneFollows) {
    auto* status = dynamic_cast<QPStatusBar*>(Frame().GetStatusBar());
    ASSERT_NE(status, nullptr);
    const auto pagePane = [&] {
        status->UpdatePanes();
        return status->GetPane(QMCommandIDs::kCurrentPagePane)->text().toStdString();
    };
    QPSPDisplay& display = *window->GetPanes().ScriptDisplay();
    display.SetZoom(75);
    // Enough lines above the caret for the view to keep it anywhere.
    std::string lines;
    for (int i = 0; i < 80; ++i) lines += "Line " + std::to_string(i) + "\r";
    tx->InsertText(lines, QMRangeSpec(0, 0), QMKeepFormat::kYes, QMRedraw::kYes);
    const int32_t caret = static_cast<int32_t>(Chars().find("So do I."));
    const auto caretY = [&] {
        display.BeginDrawing();
        return tx->GetCharRect(QMCoords::kScrolled, QMScaled::kYes, QMTextPosition(caret)).y;
    };
    text->SetSelection({caret, caret});
    display.BeginDrawing();
    display.ScrollToSelection();
    ASSERT_TRUE(WaitFor([&] { return caretY() >= 0 && caretY() < display.height(); }));
    const int before = caretY();
    const std::string page = pagePane();
    const size_t of = page.find("  of  ");
    ASSERT_NE(of, std::string::npos) << page;
    EXPECT_EQ(page.substr(of + 6), tx->GetPageLabel(tx->GetPageCount(QMLayout::kAsIs) - 1));
    EXPECT_EQ(page.substr(0, of), tx->GetPageLabelAt(QMTextPosition(caret), QMLayout::kAsIs));

    ASSERT_TRUE(Frame().DoCommand(kSpeedView));
    EXPECT_EQ(display.GetPaneMode(), 1);
    EXPECT_NEAR(caretY(), before, 2);
    EXPECT_EQ(pagePane(), "Speed View");
    ASSERT_TRUE(Frame().DoCommand(kPageView));
    EXPECT_EQ(display.GetPaneMode(), 0);
    EXPECT_NEAR(caretY(), before, 2);
}
