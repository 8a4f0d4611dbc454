// A script pane's own parts of the shell, through the program's real
// window and real input (xdotool): the cue's context menu with the
// character extensions, and the status bar's key hints while Control, Alt
// and Shift are held.

#include <gtest/gtest.h>

#include <QStatusBar>

#include <filesystem>
#include <set>
#include <string>

#include "MenuWatch.h"
#include "QMTestSupport.h"
#include "QMAutoSpellChecker.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMScript.h"
#include "QMTextPosition.h"
#include "QMTxText.h"
#include "QPDocumentWindows.h"
#include "QPSPDisplay.h"
#include "QPSPDocument.h"
#include "QPSplitterWnd.h"
#include "ScriptStyles.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;

class QPSPDisplayShellTest : public ProgramWithAlertsTest {
protected:
    void SetUp() override {
        ProgramWithAlertsTest::SetUp();
        if (IsSkipped()) return;
        window = NewScriptInFocus();
        ASSERT_NE(window, nullptr);
        document = &window->GetDocument().GetScriptDocument();
        text = &document->GetSPText();
        tx = document->GetText();
        starts = InsertParagraphs(*tx, document->GetScript().GetElementList(),
                                  {{"INT. HALL - DAY", "Scene Heading"},
                                   {"They sit.", "Action"},
                                   {"JOHN", "Character"},
                                   {"I know what you did.", "Dialogue"}});
        document->GetScript().RefreshSceneList();
    }
    void TearDown() override {
        // Keys held by a failed test go up again.
        if (qmtest::gHaveServer) Xdotool({QStringLiteral("keyup"), QStringLiteral("ctrl"), QStringLiteral("shift"),
                                          QStringLiteral("alt")});
        ProgramWithAlertsTest::TearDown();
    }
    QPSPDisplay& Display() { return *window->GetPanes().ScriptDisplay(); }
    // A point inside the character at the offset, on the screen.
    QPoint ScreenPointOf(int32_t at) {
        Display().BeginDrawing();
        const QMRect rect = tx->GetCharRect(QMCoords::kScrolled, QMScaled::kYes, QMTextPosition(at));
        return Display().mapToGlobal(QPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
    }
    // Right-clicks at the offset's character and answers the menu with the
    // keys.
    std::unique_ptr<MenuWatch> RightClick(int32_t at, const QStringList& keys) {
        auto watch = std::make_unique<MenuWatch>(keys);
        const QPoint point = ScreenPointOf(at);
        EXPECT_TRUE(SendWhile(*window,
                              {QStringLiteral("mousemove %1 %2").arg(point.x()).arg(point.y()),
                               QStringLiteral("click 3")},
                              [&] { return watch->seen && QApplication::activePopupWidget() == nullptr; }));
        return watch;
    }
    std::string Paragraph(int32_t at) {
        std::string chars = text->GetText(text->GetParagraphRange(at));
        if (!chars.empty() && chars.back() == '\r') chars.pop_back();
        return chars;
    }
    std::string StatusMessage() { return Frame().GetStatusBar()->currentMessage().toStdString(); }

    QPChildFrame* window = nullptr;
    QMSPDocument* document = nullptr;
    QMSPText* text = nullptr;
    QMTxText* tx = nullptr;
    std::vector<int32_t> starts;
};

const QStringList kExtensionItems{QStringLiteral("&1. (O.S.)"), QStringLiteral("&2. (o.s.)"),
                                  QStringLiteral("&3. (V.O.)"), QStringLiteral("&4. (v.o.)"),
                                  QStringLiteral("&5. (CONT'D)")};

TEST_F(QPSPDisplayShellTest, ACuesMenuOffersTheExtensionsCheckedByWhatTheCueHolds) {
    const int32_t john = starts[2];
    // "3" chooses (V.O.).
    const auto first = RightClick(john + 2, {QStringLiteral("3")});
    const QStringList texts = first->Texts();
    ASSERT_GE(texts.size(), 7);
    // After the spelling entries of the word; the cue's synonyms, if any,
    // end the menu in their own sub-menu.
    const qsizetype at = texts.indexOf(kExtensionItems[0]);
    ASSERT_GE(at, 1);
    EXPECT_EQ(texts.mid(at - 1, 6), QStringList{QStringLiteral("-")} + kExtensionItems);
    EXPECT_EQ(texts.first(), QStringLiteral("Cu&t"));
    EXPECT_EQ(Paragraph(john), "JOHN (V.O.)");

    const auto second = RightClick(john + 1, {QStringLiteral("Escape")});
    const qsizetype secondAt = second->Texts().indexOf(kExtensionItems[0]);
    ASSERT_GE(secondAt, 0);
    ASSERT_GE(second->entries.size(), size_t(secondAt) + 5);
    std::vector<bool> checked;
    for (size_t i = size_t(secondAt); i < size_t(secondAt) + 5; ++i) checked.push_back(second->entries[i].checked);
    EXPECT_EQ(checked, (std::vector<bool>{false, false, true, false, false}));

    // "5" puts the script's CONT'D on the cue in place of the other
    // extension, one undo step.
    RightClick(john + 1, {QStringLiteral("5")});
    EXPECT_EQ(Paragraph(john), "JOHN (CONT'D)");
    ASSERT_TRUE(Frame().DoCommand(57643));
    EXPECT_EQ(Paragraph(john), "JOHN (V.O.)");
}

TEST_F(QPSPDisplayShellTest, OtherParagraphsAndASelectionGetNoExtensions) {
    const auto action = RightClick(starts[1] + 2, {QStringLiteral("Escape")});
    EXPECT_FALSE(action->Texts().contains(kExtensionItems[0]));
    EXPECT_TRUE(action->Texts().contains(QStringLiteral("&Style")));

    // A selection inside the cue keeps its place and offers none either.
    text->SetSelection({starts[2], starts[2] + 4});
    const auto selected = RightClick(starts[2] + 1, {QStringLiteral("Escape")});
    EXPECT_FALSE(selected->Texts().contains(kExtensionItems[0]));
    EXPECT_EQ(text->GetSelectionRange().GetStart(), starts[2]);
    EXPECT_EQ(text->GetSelectionRange().GetEnd(), starts[2] + 4);
}

TEST_F(QPSPDisplayShellTest, HeldKeysShowTheShortcutsThenTheMacrosAndLettingGoTheHint) {
    // The caret at the end of the cue: Tab and Return are told.
    const int32_t cueEnd = starts[2] + 4;
    text->SetSelection({cueEnd, cueEnd});
    const std::string hint = " Tab: Parenthetical, Return: Dialogue";
    ASSERT_TRUE(WaitFor([&] { return StatusMessage() == hint; })) << StatusMessage();

    const std::string shortcuts = document->GetElementShortcutList();
    ASSERT_NE(shortcuts.find("] Scene Heading "), std::string::npos) << shortcuts;
    EXPECT_TRUE(SendWhile(*window, {QStringLiteral("keydown ctrl")}, [&] { return StatusMessage() == shortcuts; }))
        << StatusMessage();

    const std::string macros = document->GetMacroShortcutList(true, true, false);
    EXPECT_TRUE(SendWhile(*window, {QStringLiteral("keydown shift")}, [&] { return StatusMessage() == macros; }))
        << StatusMessage();
    const std::string altMacros = document->GetMacroShortcutList(false, true, true);
    EXPECT_TRUE(SendWhile(*window, {QStringLiteral("keyup shift"), QStringLiteral("keydown alt")},
                          [&] { return StatusMessage() == altMacros; }))
        << StatusMessage();
    EXPECT_NE(macros, altMacros);

    EXPECT_TRUE(SendWhile(*window, {QStringLiteral("keyup alt"), QStringLiteral("keyup ctrl")},
                          [&] { return StatusMessage() == hint; }))
        << StatusMessage();
    EXPECT_EQ(tx->GetText(QMRangeSpec(0, tx->GetTextLength()), QMCaseStyles::kIgnore, QMObjectMarks::kKeep).find(
                  "\r\r"),
              std::string::npos)
        << "holding the keys typed nothing";
}

}  // namespace

namespace {

class QPSPDisplayDragTest : public ProgramWithAlertsTest {
protected:
    TempDir folder;
};

// The pixels that differ between two grabs of one size.
int DifferingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return a.width() * a.height();
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) differing += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return differing;
}

// The share of dark pixels in a rectangle of a grab.
double DarkShare(const QImage& image, const QRect& rect) {
    int dark = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    return double(dark) / (rect.width() * rect.height());
}

TEST_F(QPSPDisplayDragTest, DraggingPastTheBottomKeepsScrollingAndTheScreenShowsWhatARepaintShows) {
    const auto path = folder.Path() / "Sample.qmx";
    std::filesystem::copy_file(QM_SOURCE_DATA_DIR "/sample.qmx", path);
    QPChildFrame* window = Frame().GetDocumentWindows().Open(path.string());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WaitFor([&] {
        QPSPDisplay* display = window->GetPanes().ScriptDisplay();
        return display && display->isVisible() && display->hasFocus() && display->height() > 300;
    }));
    QPSPDisplay& display = *window->GetPanes().ScriptDisplay();
    QMTxText& text = *window->GetDocument().GetScriptDocument().GetText();
    QTest::qWait(300);
    const QPoint press = display.mapToGlobal(QPoint(display.width() / 3, 120));
    const QPoint below = display.mapToGlobal(QPoint(display.width() / 3, display.height() + 25));
    auto scrolled = [&] { return text.GetScrollPosition().y; };
    const int32_t top = scrolled();

    // Press, drag below the window, and hold the mouse still there.
    ASSERT_TRUE(SendWhile(display, {QStringLiteral("mousemove %1 %2").arg(press.x()).arg(press.y()),
                                    QStringLiteral("mousedown 1"), QStringLiteral("sleep 0.2"),
                                    QStringLiteral("mousemove %1 %2").arg(press.x()).arg(press.y() + 40),
                                    QStringLiteral("sleep 0.2"),
                                    QStringLiteral("mousemove %1 %2").arg(below.x()).arg(below.y())},
                          [] { return true; }));
    QTest::qWait(300);
    const int32_t whileStill = scrolled();
    QTest::qWait(800);
    EXPECT_GT(scrolled(), whileStill) << "the selection goes on growing while the mouse is held below";
    ASSERT_TRUE(SendWhile(display, {QStringLiteral("mouseup 1")}, [] { return true; }));
    QTest::qWait(300);
    EXPECT_GT(scrolled(), top);
    const QMGenericRange<int> selection = text.GetSelectionRange();
    EXPECT_LT(selection.GetStart(), selection.GetEnd());

    // The idle spelling marks of the lines the drag scrolled into view are
    // in place first, so that the two pictures differ only if the drawing
    // does.
    ASSERT_TRUE(WaitFor([&] { return !window->GetSpellChecker().IsReady(); }));
    QTest::qWait(100);
    // What the window shows is what it draws afresh at the same place.
    const QImage shown = display.grab().toImage();
    // Each line the window shows is highlighted exactly when its first
    // character is selected: that character's cell is inverted, mostly
    // dark, on every page in view.
    display.BeginDrawing();
    std::set<int32_t> lineStarts;
    for (int y = 0; y < display.height(); y += 3) lineStarts.insert(text.GetOffsetAtPoint(QMPoint(1, y)));
    int selectedLines = 0;
    for (const int32_t at : lineStarts) {
        const QMRect cell = text.GetCharRect(QMCoords::kScrolled, QMScaled::kYes, QMTextPosition(at));
        const QRect box(cell.x, cell.y, cell.width, cell.height);
        if (box.width() < 3 || box.top() < 0 || box.bottom() >= shown.height() || box.right() >= shown.width()) continue;
        const bool selected = at >= selection.GetStart() && at < selection.GetEnd();
        selectedLines += selected ? 1 : 0;
        EXPECT_EQ(DarkShare(shown, box) > 0.5, selected)
            << "the line at offset " << at << " (window y " << box.top() << ") is shown "
            << (selected ? "without" : "with") << " the highlight";
    }
    EXPECT_GT(selectedLines, 40);
    display.Redraw();
    QTest::qWait(100);
    const QImage repainted = display.grab().toImage();
    shown.save(QStringLiteral(QM_BUILD_DIR "/screenshots/drag-select-shown.png"));
    repainted.save(QStringLiteral(QM_BUILD_DIR "/screenshots/drag-select-repainted.png"));
    EXPECT_EQ(DifferingPixels(shown, repainted), 0);
}

}  // namespace
