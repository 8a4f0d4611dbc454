// The text window on a real X server: what it paints, the keys typed into
// it, the caret's blink, its clicks, wheel and zoom, and a window with no
// text or no size.

#include <QDir>
#include <QStyleHints>

#include "QMTextWindowInput.h"
#include "QMTxCmdHandler.h"
#include "QPTxWindowSupport.h"

namespace {

using qmtest::TextWindowFixture;

class QPTxWindowTest : public TextWindowFixture {};

TEST_F(QPTxWindowTest, TheTextPaintsWhereTheEngineLaidItOutAndTypingAbcIsUndoneInOneStep) {
    Show(400, 200);
    const QRect firstChar = CharRect(0);
    ASSERT_GT(firstChar.width(), 0);
    EXPECT_GT(DarkPixels(firstChar), 5) << "the L of the first line";
    const QRect lineEnd = CharRect(0).translated(330, 0);  // beyond "Line 1 of the text."
    EXPECT_EQ(DarkPixels(lineEnd), 0);
    QDir().mkpath(QStringLiteral(QM_BUILD_DIR "/screenshots"));
    window->grab().save(QStringLiteral(QM_BUILD_DIR "/screenshots/text-window.png"));

    Send({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("abc")});
    ASSERT_TRUE(qmtest::WaitFor([this] { return Chars().rfind("abcLine 1", 0) == 0; }, 5000)) << Chars();
    EXPECT_EQ(Selection(), std::make_pair(3, 3));
    EXPECT_GT(DarkPixels(CharRect(0)), 5) << "the typed a shows";

    ASSERT_TRUE(undo->CanUndo());
    undo->Undo();
    EXPECT_EQ(Chars().rfind("Line 1", 0), 0u) << Chars();
    EXPECT_FALSE(undo->CanUndo()) << "one step held the whole typing";
}

}  // namespace
