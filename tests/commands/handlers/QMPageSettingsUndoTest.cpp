// Page settings a script's dialogs change are each one undo step of the
// script: the watermark, and the MORE and CONT'D marks through the
// script's own Mores and Continueds command.

#include <gtest/gtest.h>

#include <string>

#include "CommandTestSupport.h"
#include "QMCommandIDs.h"
#include "QMMoreContinuedDialog.h"
#include "QMMoreContinuedDialogFactory.h"
#include "QMMultiPageText.h"
#include "QMScript.h"
#include "QMWatermarkCommand.h"

using namespace cmdtest;

namespace {

// The dialog as a writer ends it: new marks typed, OK.
class TypedMarks : public QMMoreContinuedDialog {
public:
    using QMMoreContinuedDialog::QMMoreContinuedDialog;
    bool Run() override {
        GetSettings().SetMoreText("(MORE TO COME)");
        Apply();
        return true;
    }
};

class TypedMarksFactory : public QMMoreContinuedDialogFactory {
public:
    TypedMarksFactory() : fPrevious(Instance()) { SetInstance(this); }
    ~TypedMarksFactory() override { SetInstance(fPrevious); }
    QMMoreContinuedDialog* Create(QMScript& script) override { return new TypedMarks(script); }

private:
    QMMoreContinuedDialogFactory* fPrevious;
};

}  // namespace

TEST(QMPageSettingsUndoTest, TheWatermarkIsUndoneAndRedone) {
    UndoableScript script;
    auto& pages = dynamic_cast<QMMultiPageText&>(script.Tx());
    QMWatermarkDialog(script.document).ApplyText("DRAFT");
    QMWatermarkDialog(script.document).ApplyText("FINAL");
    QMUndoHistory& undo = *script.document.GetUndoMgr();
    undo.Undo();
    EXPECT_EQ(pages.GetTitle(), "DRAFT");
    undo.Undo();
    EXPECT_EQ(pages.GetTitle(), "");
    undo.Redo();
    EXPECT_EQ(pages.GetTitle(), "DRAFT");
}

TEST(QMPageSettingsUndoTest, MoresAndContinuedsAreOneUndoStepOfTheScript) {
    UndoableScript script;
    TypedMarksFactory dialogs;
    script.document.GetScript().GetMoreContinued().SetDocumentDefaults();
    ASSERT_TRUE(script.document.HandleCommand(QMCommandIDs::kMoresAndContinueds));
    EXPECT_EQ(script.document.GetScript().GetMoreContinued().GetMoreText(), "(MORE TO COME)");
    QMUndoHistory& undo = *script.document.GetUndoMgr();
    ASSERT_TRUE(undo.CanUndo());
    undo.Undo();
    EXPECT_EQ(script.document.GetScript().GetMoreContinued().GetMoreText(), "(MORE)");
    undo.Redo();
    EXPECT_EQ(script.document.GetScript().GetMoreContinued().GetMoreText(), "(MORE TO COME)");
}
