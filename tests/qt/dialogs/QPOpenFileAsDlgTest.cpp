// "Open File As" through the common-dialog factory, answered with the
// keyboard as a writer would: Return chooses Script, Escape opens nothing.

#include "QPOpenFileAsDlg.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>

#include "QMTestSupport.h"
#include "QPCommonDialogFactory.h"

namespace {

class QPOpenFileAsDlgTest : public testing::Test {
protected:
    void SetUp() override { QMCommonDialogFactory::SetInstance(new QPCommonDialogFactory); }
    void TearDown() override { QMCommonDialogFactory::DestroyInstance(); }

    // Asks; `answer` acts on the dialog once it is up.
    static QMOpenAsChoice AskAndAnswer(std::function<void(QPOpenFileAsDlg&)> answer) {
        // Queued before Ask() blocks, the zero timer fires once the dialog's event loop runs. The
        // callback is captured by copy because it is called later.
        QTimer::singleShot(0, [answer] {
            auto* dialog = dynamic_cast<QPOpenFileAsDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            answer(*dialog);
        });
        return QMOpenFileAs::Ask();
    }
};

TEST_F(QPOpenFileAsDlgTest, EscapeOpensNothing) {
    EXPECT_EQ(AskAndAnswer([](QPOpenFileAsDlg& dialog) {
                  EXPECT_EQ(dialog.windowTitle(), "Open File As");
                  QTest::keyClick(&dialog, Qt::Key_Escape);
              }),
              QMOpenAsChoice::kCancel);
}

TEST_F(QPOpenFileAsDlgTest, ReturnChoosesScriptAndTheTextButtonText) {
    // Return is sent to the dialog, not to a button, so this also checks that Script is what the
    // dialog takes by default.
    EXPECT_EQ(AskAndAnswer([](QPOpenFileAsDlg& dialog) { QTest::keyClick(&dialog, Qt::Key_Return); }),
              QMOpenAsChoice::kScript);
    EXPECT_EQ(AskAndAnswer([](QPOpenFileAsDlg& dialog) { dialog.GetTextButton()->click(); }),
              QMOpenAsChoice::kText);
}

TEST(QMOpenFileAs, PlainTextAndRTFAskOtherFilesDoNot) {
    for (const char* path : {"/s/Notes.txt", "/s/NOTES.TXT", "/s/Letter.rtf"}) EXPECT_TRUE(QMOpenFileAs::AsksScriptOrText(path));
    // The extension must belong to the file name: "/s/txt" has no dot, and in "/s.txt/Draft" only
    // the folder has one.
    for (const char* path : {"/s/Draft.qmx", "/s/txt", "/s.txt/Draft"}) EXPECT_FALSE(QMOpenFileAs::AsksScriptOrText(path));
    qmtest::TempDir dir;
    const std::string rtf = (dir.Path() / "a.rtf").string(), fake = (dir.Path() / "b.rtf").string();
    // The temporary stream closes at the end of the statement, so the text is on disk before it is
    // read. The capital "RTF1" shows that the signature is matched without regard to case.
    std::ofstream(rtf) << "{\\RTF1\\ansi hello}";
    std::ofstream(fake) << "hello";
    EXPECT_TRUE(QMOpenFileAs::HasRTFSignature(rtf));
    EXPECT_FALSE(QMOpenFileAs::HasRTFSignature(fake));
    // A file that cannot be opened counts as having no signature.
    EXPECT_FALSE(QMOpenFileAs::HasRTFSignature((dir.Path() / "missing.rtf").string()));
}

// Uses no fixture, so no dialog factory is installed; Ask() must then return at once instead of
// waiting for a dialog.
TEST(QMOpenFileAsWithoutDialogs, AnswersCancel) {
    EXPECT_EQ(QMOpenFileAs::Ask(), QMOpenAsChoice::kCancel);
}

}  // namespace
