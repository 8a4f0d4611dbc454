// The wheel over the index cards of a long script in the started program,
// real wheel clicks through xdotool: a notch moves one row of cards with
// the usual three lines a notch, two rows with six; back up the same;
// with Shift or Ctrl held the cards leave the wheel alone. (A page a notch
// is a desktop setting Qt takes only from the platform, not on X: the
// rule's table of cases covers it.) Screenshots:
// build/screenshots/index-cards-wheel-*.png.

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>

#include "GeneratedScreenplay.h"
#include "QMCommandIDs.h"
#include "QMSPDocument.h"
#include "QMScript.h"
#include "QMSplitLayout.h"
#include "QMTestSupport.h"
#include "QMTxText.h"
#include "QPAppX11Support.h"
#include "QPScenePaneView.h"
#include "QPScenePane.h"
#include "ScriptStyles.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;
using namespace QMCommandIDs;

class QPScenePaneWheelTest : public ProgramWithAlertsTest {
protected:
    void TearDown() override {
        QApplication::setWheelScrollLines(fLines);
        ProgramWithAlertsTest::TearDown();
    }
    // A new script of some forty pages, its index cards beside it.
    QPScenePane* LongScriptWithCards() {
        QPChildFrame* window = NewScriptInFocus();
        if (window == nullptr) return nullptr;
        QMSPDocument& document = window->GetDocument().GetScriptDocument();
        QMTxText& text = *document.GetText();
        text.SuspendDrawing();
        InsertParagraphs(text, document.GetScript().GetElementList(), GenerateScreenplay(40));
        text.ResumeDrawing(QMRedraw::kYes);
        EXPECT_TRUE(Frame().DoCommand(QMCommandIDs::kSplitVertically));
        EXPECT_TRUE(Frame().DoCommand(QMCommandIDs::kCardsWithSummaries));
        QPScenePane* cards = nullptr;
        EXPECT_TRUE(WaitFor([&] {
            auto* pane = dynamic_cast<QPScenePaneView*>(window->GetPanes().ActivePane());
            cards = pane ? &pane->Scenes() : nullptr;
            return cards && cards->isVisible() && cards->Pane().ItemCount() > 20 &&
                   cards->verticalScrollBar()->maximum() > 5 * cards->ItemRect(0).height();
        })) << (cards ? cards->Pane().ItemCount() : -1) << " cards, the list scrolls "
            << (cards ? cards->verticalScrollBar()->maximum() : -1);
        return cards;
    }
    // One wheel click (4 up, 5 down) over the cards, with keys held;
    // true once the list stands at `to`.
    static bool Wheel(QPScenePane& cards, int button, int to, const char* held = nullptr) {
        // A move of its own before each click: the X server sends the
        // wheel to the window under a pointer that has been seen moving.
        static int nudge = 0;
        nudge = (nudge + 1) % 8;
        const QPoint at = cards.viewport()->mapToGlobal(cards.viewport()->rect().center() + QPoint(nudge, 0));
        QStringList runs{QStringLiteral("mousemove --sync %1 %2").arg(at.x()).arg(at.y())};
        if (held) runs << QStringLiteral("keydown %1").arg(QLatin1String(held));
        runs << QStringLiteral("click %1").arg(button);
        if (held) runs << QStringLiteral("keyup %1").arg(QLatin1String(held));
        return SendWhile(cards, runs, [&] { return cards.verticalScrollBar()->value() == to; }, 5000);
    }
    static void Screenshot(QWidget& window, const char* name) {
        std::filesystem::create_directories(std::filesystem::path(QM_BUILD_DIR) / "screenshots");
        window.window()->grab().save(
            QStringLiteral(QM_BUILD_DIR "/screenshots/index-cards-wheel-%1.png").arg(QLatin1String(name)));
    }

    int fLines = QApplication::wheelScrollLines();
};

}  // namespace

TEST_F(QPScenePaneWheelTest, ANotchMovesTheCardsByWholeRowsOrAPage) {
    QPScenePane* found = LongScriptWithCards();
    ASSERT_NE(found, nullptr);
    QPScenePane& cards = *found;
    QScrollBar& bar = *cards.verticalScrollBar();
    ASSERT_EQ(bar.value(), 0);
    // A row of cards: the second row's top less the first's.
    int row = 0;
    for (int32_t i = 1; i < cards.Pane().ItemCount() && row == 0; ++i)
        row = cards.ItemRect(i).top() - cards.ItemRect(0).top();
    ASSERT_GT(row, 0);
    Screenshot(cards, "top");

    QApplication::setWheelScrollLines(3);
    ASSERT_TRUE(Wheel(cards, 5, row)) << bar.value() << " after one notch, a row is " << row;
    ASSERT_TRUE(Wheel(cards, 5, 2 * row)) << bar.value();
    Screenshot(cards, "two-rows-down");
    ASSERT_TRUE(Wheel(cards, 4, row)) << bar.value();

    // Six lines a notch: two rows.
    QApplication::setWheelScrollLines(6);
    ASSERT_TRUE(Wheel(cards, 5, 3 * row)) << bar.value();

    // Shift or Ctrl held: the cards do not scroll.
    QApplication::setWheelScrollLines(3);
    EXPECT_FALSE(Wheel(cards, 5, 4 * row, "shift"));
    EXPECT_EQ(bar.value(), 3 * row);
    EXPECT_FALSE(Wheel(cards, 5, 4 * row, "ctrl"));
    EXPECT_EQ(bar.value(), 3 * row);
}
