// The two-button alert as a writer sees it: its buttons in the order the
// caller gave, each as wide as its text, in the bottom right corner; its
// icon; and a long message shown whole.

#include "QPTwoButtonDialog.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include "QMDialogType.h"

namespace {

// Finds the label by its object name. findChild gives null when no child has that name, and the
// result is dereferenced unchecked, so the name here must match the one the dialog sets.
QLabel& TextOf(QPTwoButtonDialog& dialog) { return *dialog.findChild<QLabel*>(QStringLiteral("text")); }

TEST(QPTwoButtonDialogTest, TheButtonsSitInTheBottomRightCornerInTheCallersOrder) {
    QPTwoButtonDialog dialog(QStringLiteral("The margins leave no room."), kQMWarningIconValue, QStringLiteral("&Fix"),
                             QStringLiteral("Ignore"));
    const QPushButton& first = *dialog.FirstButton();
    const QPushButton& second = *dialog.SecondButton();
    const QFontMetrics metrics(dialog.font());
    // The ampersand in "&Fix" marks the shortcut letter and is not drawn, so the expected width is
    // that of "Fix" plus 16 pixels.
    EXPECT_EQ(first.width(), metrics.horizontalAdvance(QStringLiteral("Fix")) + 16);
    EXPECT_EQ(second.width(), metrics.horizontalAdvance(QStringLiteral("Ignore")) + 16);
    EXPECT_EQ(first.height(), 25);
    EXPECT_EQ(second.height(), 25);
    // QRect::right() is x + width - 1, hence the + 1 to get the true edge: in a dialog 300 pixels
    // wide the button would end at 288. bottom() works the same way.
    EXPECT_EQ(second.geometry().right() + 1, dialog.width() - 12);
    EXPECT_EQ(second.geometry().bottom() + 1, dialog.height() - 12);
    EXPECT_EQ(first.geometry().right() + 1, second.x() - 8);
    EXPECT_EQ(first.y(), second.y());
    EXPECT_TRUE(first.isDefault());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Quillmate"));
    EXPECT_EQ(dialog.Message(), QStringLiteral("The margins leave no room."));
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowSystemMenuHint));
}

TEST(QPTwoButtonDialogTest, ALongMessageMakesTheWindowTallerAndShowsWhole) {
    const QString shortText = QStringLiteral("Keep?");
    QPTwoButtonDialog small(shortText, kQMQuestionIconValue, QStringLiteral("Keep"), QStringLiteral("Cancel"));
    QString longText;
    // Thirty copies of a 39-character sentence make 1170 characters, far more than fit on one
    // line, so the equal widths below show that the extra text goes into height.
    for (int i = 0; i < 30; ++i) longText += QStringLiteral("The script could not be kept as it is. ");
    QPTwoButtonDialog tall(longText, kQMQuestionIconValue, QStringLiteral("Keep"), QStringLiteral("Cancel"));
    EXPECT_EQ(tall.width(), small.width());
    EXPECT_GT(tall.height(), small.height());
    QLabel& label = TextOf(tall);
    // heightForWidth gives the height the wrapped text needs at the label's actual width; a
    // smaller label would cut off lines.
    EXPECT_GE(label.height(), label.heightForWidth(label.width()));
    EXPECT_LE(label.geometry().bottom(), tall.FirstButton()->y()) << "the text stays clear of the buttons";
}

TEST(QPTwoButtonDialogTest, AnIconValueOfNoMessageBoxIconShowsTheInformationIcon) {
    const struct {
        int value;
        QStyle::StandardPixmap icon;
    } cases[] = {{kQMQuestionIconValue, QStyle::SP_MessageBoxQuestion},
                 {kQMWarningIconValue, QStyle::SP_MessageBoxWarning},
                 {kQMStopIconValue, QStyle::SP_MessageBoxCritical},
                 {kQMInformationIconValue, QStyle::SP_MessageBoxInformation},
                 {5, QStyle::SP_MessageBoxInformation}};
    // Each row builds a fresh dialog, and the streamed value tells which row failed. The last row
    // passes a bare 5 and expects the same icon as kQMInformationIconValue, which pins the
    // fallback.
    for (const auto& c : cases)
        EXPECT_EQ(QPTwoButtonDialog(QStringLiteral("x"), c.value, QStringLiteral("A"), QStringLiteral("B")).ShownIcon(),
                  c.icon)
            << c.value;
}

}  // namespace
