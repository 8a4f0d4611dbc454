// A rich text document's Page Layout command (enabled only while the
// document may be edited; OK in the dialog marks the document modified,
// Cancel does not) and typing that capitalises the first word of a
// sentence as the writer's preference says.

#include <gtest/gtest.h>

#include <string>

#include "QMAppPrefs.h"
#include "QMFilePlatformDocument.h"
#include "QMKeyEvent.h"
#include "QMRTDocument.h"
#include "QMRTPageLayoutCommand.h"
#include "ScriptDocumentSupport.h"
#include "../text/DocumentTestSupport.h"

using namespace doctest;

namespace {

// Answers the dialog as told and counts the times it was shown.
class AnsweringPageLayout : public QMPageLayoutDialogFactory {
public:
    bool RunPageLayoutDialog(QMDocument&) override {
        ++shown;
        return ok;
    }
    bool ok = true;
    int shown = 0;
};

class QMRTPageLayoutAndTypingTest : public testing::Test {
protected:
    QMRTPageLayoutAndTypingTest() {
        previous = QMPageLayoutDialogFactory::Instance();
        QMPageLayoutDialogFactory::SetInstance(&dialog);
    }
    ~QMRTPageLayoutAndTypingTest() override { QMPageLayoutDialogFactory::SetInstance(previous); }

    std::string Typed(QMRTText& text, const std::string& chars) {
        text.InsertText("x", QMRangeSpec(0, 0), QMKeepFormat::kNo, QMRedraw::kNo);
        text.SelectRange(QMRangeSpec(1, 1), QMRedraw::kNo);
        for (const char c : chars) {
            QMKeyEvent event(QMKey::QMKeyFromCharacter(static_cast<unsigned char>(c), 0));
            text.CharTyped(event);
        }
        return text.GetText(QMRangeSpec(1, text.GetTextLength()), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
    }

    DocumentEnvironment environment;
    TxTestPlatformScope platform;
    QMTxEngineScope engine;
    AnsweringPageLayout dialog;
    QMPageLayoutDialogFactory* previous = nullptr;
};

TEST_F(QMRTPageLayoutAndTypingTest, PageLayoutMarksTheDocumentModifiedOnlyWhenTheDialogEndsWithOK) {
    QMFilePlatformDocument peer(std::make_unique<QMRTDocument>());
    QMDocument& document = *peer.GetDocument();
    document.SetModified(false);
    QMCommand command = document.CreateCommand(QMPageLayoutCommand::kCommandID);
    ASSERT_FALSE(command.IsEmpty());
    dialog.ok = false;
    EXPECT_TRUE(command.Execute());
    EXPECT_FALSE(document.IsModified());
    dialog.ok = true;
    EXPECT_TRUE(command.Execute());
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(dialog.shown, 2);

    // A read-only document: disabled, and the dialog is not shown.
    document.SetReadOnly(true);
    EXPECT_FALSE(command.IsEnabled());
    EXPECT_FALSE(command.Execute());
    EXPECT_EQ(dialog.shown, 2);
}

TEST_F(QMRTPageLayoutAndTypingTest, TheFirstWordOfASentenceIsCapitalisedWhileThePreferenceIsOn) {
    QMAppPrefs& prefs = QMAppPrefs::Instance();
    const bool before = prefs.GetCapitalizeFirstWord();
    for (const bool on : {true, false}) {
        prefs.SetCapitalizeFirstWord(on);
        QMRTDocument document;
        EXPECT_EQ(Typed(document.GetRichText(), "end. so"), on ? "end. So" : "end. so") << on;
    }
    prefs.SetCapitalizeFirstWord(before);
    // Stored now, into this test's own settings, while their store is there.
    QMAppPrefs::DestroyInstance();
}

}  // namespace
