// The question before an automatic save, asked through the dialog
// factory as the autosave does: the "user" answers from a timer.

#include "QPAskBeforeAutosaveDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

#include "QMAlert.h"
#include "QPDialogFactory.h"

namespace {

// The fixture installs the Qt dialog factory for the length of one test, so the question's Run()
// brings up a real modal dialog. Run() does not return until that dialog is answered, so Ask
// queues the answer first and the dialog's own event loop delivers it. What the user ticked is
// then read from the question object, not from the dialog.
class QPAskBeforeAutosaveTest : public testing::Test {
protected:
    void SetUp() override { QMDialogFactory::SetInstance(new QPDialogFactory); }
    void TearDown() override { QMDialogFactory::DestroyInstance(); }

    // Runs the question; `answer` acts on the dialog once it is up.
    int Ask(QMAskBeforeAutosaveDialog& question, std::function<void(QPAskBeforeAutosaveDialog&)> answer) {
        // A zero timer waits for an event loop, here the one the modal dialog starts. Queued after
        // Run() it would come too late, as Run() would still be waiting for the answer.
        QTimer::singleShot(0, [answer] {
            auto* dialog = dynamic_cast<QPAskBeforeAutosaveDialog*>(QApplication::activeModalWidget());
            // A fatal assertion in a lambda leaves just the lambda. It keeps a missing or
            // different dialog from being dereferenced, and the test is marked as failed.
            ASSERT_NE(dialog, nullptr);
            answer(*dialog);
        });
        return question.Run();
    }
};

TEST_F(QPAskBeforeAutosaveTest, SaveWithAutoSaveTurnedOff) {
    QMAskBeforeAutosaveDialog question("Save \"Pilot\" now?", "Quillmate - Auto Save", "");
    const int answer = Ask(question, [](QPAskBeforeAutosaveDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Quillmate - Auto Save");
        EXPECT_EQ(dialog.GetSaveButton()->text(), "&Save");
        // The order matters: this box has to be ticked while it is still enabled, because the last
        // expectation checks that greying it keeps the tick.
        dialog.GetDontAskAgainBox()->setChecked(true);
        EXPECT_TRUE(dialog.GetDontAskAgainBox()->isEnabled());
        dialog.GetTurnOffBox()->setChecked(true);
        EXPECT_FALSE(dialog.GetDontAskAgainBox()->isEnabled()) << "greyed while Auto-Save goes off";
        dialog.GetTurnOffBox()->setChecked(false);
        EXPECT_TRUE(dialog.GetDontAskAgainBox()->isEnabled());
        dialog.GetTurnOffBox()->setChecked(true);
        dialog.GetSaveButton()->click();
    });
    EXPECT_EQ(answer, kQMAlertYes);
    EXPECT_TRUE(question.GetTurnAutoSaveOff());
    EXPECT_TRUE(question.GetDontAskAgain()) << "checked before it was greyed";
}

TEST_F(QPAskBeforeAutosaveTest, DontSaveAndEscape) {
    QMAskBeforeAutosaveDialog question("Save now?", "Auto Save", "Save All");
    EXPECT_EQ(Ask(question,
                  [](QPAskBeforeAutosaveDialog& dialog) {
                      EXPECT_EQ(dialog.GetSaveButton()->text(), "Save All");
                      dialog.GetDontSaveButton()->click();
                  }),
              kQMAlertNo);
    EXPECT_FALSE(question.GetTurnAutoSaveOff());
    // A fresh question, so that the No given above cannot be taken for the answer to Escape.
    QMAskBeforeAutosaveDialog again("Save now?", "Auto Save", "");
    EXPECT_EQ(Ask(again, [](QPAskBeforeAutosaveDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }),
              kQMAlertCancel);
}

// A plain TEST, without the fixture, so no Qt factory is installed here and Run() has to answer
// Cancel with nobody there to click.
TEST(QMAskBeforeAutosaveWithoutDialogs, AnswersCancel) {
    QMAskBeforeAutosaveDialog question("Save now?", "Auto Save", "");
    EXPECT_EQ(question.Run(), kQMAlertCancel);
    EXPECT_FALSE(question.GetDontAskAgain());
}

}  // namespace
