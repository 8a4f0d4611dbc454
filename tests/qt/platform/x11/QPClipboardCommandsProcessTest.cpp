// The Edit menu's clipboard commands against the clipboard another program
// shares (xclip on the virtual X server): what it reads after Copy and
// after copying scenes, and what a paste takes from it.

#include <gtest/gtest.h>

#include <string>

#include "CommandTestSupport.h"
#include "QMClipboardAccess.h"
#include "QMClipboardFormats.h"
#include "QMCommandIDs.h"
#include "QMPaneCommandFactories.h"
#include "QMScriptCmdHandler.h"
#include "QPClipboard.h"
#include "SceneScrapSupport.h"
#include "XclipSupport.h"

namespace {

// Qt's MIME spelling for a Windows clipboard format that has no standard type. Another program has
// to ask for exactly this string, quotes included.
const QString kStyledMime = QStringLiteral("application/x-qt-windows-mime;value=\"Quillmate 6.0\"");
const QString kScenesMime = QStringLiteral("application/x-qt-windows-mime;value=\"QM5 Scenes\"");

// Runs the real pane commands over a small two-scene script, with QPClipboard installed as the
// program's clipboard.
class QPClipboardCommandsProcessTest : public testing::Test {
protected:
    void SetUp() override {
        // The skip returns before anything is installed; TearDown still runs, and setting a null
        // instance then does no harm.
        if (!qEnvironmentVariableIsSet("QM_UNDER_XVFB")) GTEST_SKIP() << "needs xvfb-run and xclip";
        QMRegisterClipboardFormats();
        QMClipboardImp::SetInstance(&clipboard);
        // The X server's clipboard outlives a single test, so the contents an earlier test left
        // are dropped first.
        ClearClipboard();
        // Paragraphs are joined by one return character, which gives the offsets used below: the
        // heading is 0 to 15, the action 16 to 34, and the second heading starts at 35.
        doctest::Put(script.document, {{"INT. HALL - DAY", "Scene Heading"},
                                       {"Rain on the glass.", "Action"},
                                       {"EXT. YARD - NIGHT", "Scene Heading"},
                                       {"Wind.", "Action"}});
    }
    // The clipboard is a member of the fixture, so the instance pointer is cleared before that
    // member is destroyed.
    void TearDown() override { QMClipboardImp::SetInstance(nullptr); }

    bool Run(int32_t id) { return factory.CreateCommand(id, pane).Execute(); }
    void Select(int32_t start, int32_t end) { script.Tx().SetSelection(QMRangeSpec(start, end), QMRedraw::kNo); }
    // The formats another program is offered.
    static QString Targets() { return QString::fromUtf8(Xclip({QStringLiteral("-o"), QStringLiteral("-t"), QStringLiteral("TARGETS")})); }

    cmdtest::UndoableScript script;
    cmdtest::TextPaneOver pane{script.Tx()};
    QMScriptPaneCommandFactory factory;
    QPClipboard clipboard;
};

}  // namespace

TEST_F(QPClipboardCommandsProcessTest, AnotherProgramReadsCopiedTextAsPlainAndStyled) {
    // Ends before the return that closes the second paragraph, so the text read back has one line
    // break and none at its end. Inside the script the break is a return; outside it is a newline.
    Select(0, 34);
    ASSERT_TRUE(Run(QMCommandIDs::kCopy));
    EXPECT_EQ(Xclip({QStringLiteral("-o")}).toStdString(), "INT. HALL - DAY\nRain on the glass.");
    const QString targets = Targets();
    EXPECT_TRUE(targets.contains(kStyledMime)) << targets.toStdString();
    EXPECT_TRUE(targets.contains(QStringLiteral("UTF8_STRING"))) << targets.toStdString();
}

TEST_F(QPClipboardCommandsProcessTest, CopiedScenesOfferThreeFormats) {
    cmdtest::HeadingScrapScope scenes;
    QMScript& owner = script.document.GetScript();
    // The scene list is brought up to date with the paragraphs put in by SetUp before a scene is
    // taken from it. Scenes count from zero, so 1 is the yard.
    owner.RefreshSceneList();
    QMScriptCmdHandler(owner).CopyScenes({owner.GetScene(1)});
    const QString targets = Targets();
    EXPECT_TRUE(targets.contains(kStyledMime)) << targets.toStdString();
    EXPECT_TRUE(targets.contains(kScenesMime)) << targets.toStdString();
    EXPECT_TRUE(targets.contains(QStringLiteral("UTF8_STRING"))) << targets.toStdString();
    EXPECT_EQ(Xclip({QStringLiteral("-o")}).toStdString(), "EXT. YARD - NIGHT\nWind.");
}

TEST_F(QPClipboardCommandsProcessTest, TextFromAnotherProgramPastesAsOneUndoStep) {
    // Under X11 the program that owns the clipboard serves its data on request, so xclip has to
    // keep running until the paste is done.
    Xclip({QStringLiteral("-i")}, QByteArray("Thunder.\nLightning."), QMOwner::kStaysInBackground);
    // The change of owner reaches this process as an event, hence the wait.
    ASSERT_TRUE(WaitFor([] { return IsFormatOnClipboard(QMClipboardFormats::PlainText()); }));
    // Makes sure that the paste below has plain text to work from, not a script scrap.
    ASSERT_FALSE(IsFormatOnClipboard(QMClipboardFormats::ScriptText()));
    const std::string before = script.Chars();
    Select(16, 34);  // "Rain on the glass."
    ASSERT_TRUE(Run(QMCommandIDs::kPaste));
    EXPECT_EQ(script.Chars(), "INT. HALL - DAY\rThunder.\rLightning.\rEXT. YARD - NIGHT\rWind.");
    // A single undo has to take back both the removal of the selected text and the insertion of
    // two paragraphs.
    ASSERT_TRUE(script.document.DoCommand(QMCommandIDs::kUndo));
    EXPECT_EQ(script.Chars(), before);
}

TEST_F(QPClipboardCommandsProcessTest, CutTextReachesAnotherProgramAndUndoRestoresIt) {
    const std::string before = script.Chars();
    Select(5, 9);  // "HALL"
    ASSERT_TRUE(Run(QMCommandIDs::kCut));
    EXPECT_EQ(Xclip({QStringLiteral("-o")}).toStdString(), "HALL");
    // Checks that something was cut without fixing how the blanks around the word end up.
    EXPECT_NE(script.Chars(), before);
    ASSERT_TRUE(script.document.DoCommand(QMCommandIDs::kUndo));
    EXPECT_EQ(script.Chars(), before);
}
