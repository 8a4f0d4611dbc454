// Adjust Locked Page answered with the keyboard: the first page is chosen
// when the dialog opens, Down moves to the next, Return answers OK with
// the row; with no page nothing is chosen and OK answers -1; Escape
// answers Cancel.

#include "QPAdjustLockedPageDlg.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

QMAdjustLockedPageAnswer AskAndAnswer(const std::vector<std::string>& pages,
                                      std::function<void(QPAdjustLockedPageDlg&)> answer) {
    QTimer::singleShot(0, [answer] {
        auto* dialog = dynamic_cast<QPAdjustLockedPageDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        answer(*dialog);
    });
    return RunAdjustLockedPageDialog(pages);
}

}  // namespace

TEST(QPAdjustLockedPageDlgTest, TheChosenPageIsAnsweredAfterOK) {
    const QMAdjustLockedPageAnswer answer = AskAndAnswer({"12", "12A", "12B"}, [](QPAdjustLockedPageDlg& dialog) {
        EXPECT_EQ(dialog.ChosenIndex(), 0);
        QTest::keyClick(&dialog.PageList(), Qt::Key_Down);
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    EXPECT_EQ(answer.button, 0);
    EXPECT_EQ(answer.index, 1);
}

TEST(QPAdjustLockedPageDlgTest, NoPagesAnswerMinusOneAndEscapeCancels) {
    const QMAdjustLockedPageAnswer none =
        AskAndAnswer({}, [](QPAdjustLockedPageDlg& dialog) { QTest::keyClick(&dialog, Qt::Key_Return); });
    EXPECT_EQ(none.button, 0);
    EXPECT_EQ(none.index, -1);
    const QMAdjustLockedPageAnswer cancelled =
        AskAndAnswer({"3"}, [](QPAdjustLockedPageDlg& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    EXPECT_EQ(cancelled.button, 1);
}
