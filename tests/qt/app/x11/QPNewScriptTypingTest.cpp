// A new script typed with real key events (xdotool) in the real program:
// typed quotes curl, undoing the typing in the script's last paragraph
// keeps that paragraph's element (in the window and in the saved file),
// and "cut to:" with Return after it leaves the transition and an empty
// heading, nothing typed into the heading. Screenshots of the steps go to
// build/screenshots/new-script-*.png.

#include <gtest/gtest.h>

#include <QDir>

#include <filesystem>
#include <string>
#include <vector>

#include "QMBackups.h"
#include "QMRegistryStore.h"
#include "QMSPDocument.h"
#include "QMTestSupport.h"
#include "QPAppX11Support.h"
#include "QPDocumentWindows.h"
#include "QPSPDocument.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;

using Texts = std::vector<std::string>;

QString Typed(const char* text) { return QStringLiteral("type --delay 30 '%1'").arg(QString::fromUtf8(text)); }
QString Keys(const char* keys) { return QStringLiteral("key --delay 60 ") + QString::fromUtf8(keys); }

void Screenshot(QPChildFrame& window, const char* name) {
    QDir().mkpath(QStringLiteral(QM_BUILD_DIR "/screenshots"));
    window.grab().save(QStringLiteral(QM_BUILD_DIR "/screenshots/new-script-%1.png").arg(QString::fromUtf8(name)));
}

class QPNewScriptTypingTest : public testing::Test {
protected:
    void SetUp() override {
        QM_NEEDS_X_SERVER();
        QMRegistryStore::ResetDefault();
        program = std::make_unique<StartedProgram>();
        // The backup folder is there: no question about it at the save.
        std::filesystem::create_directories(QMBackups::GetBackupFolder());
        QPMainFrame& frame = program->Frame();
        ASSERT_TRUE(SendWhile(frame, {Keys("ctrl+n")}, [&] { return frame.GetDocumentWindows().Active() != nullptr; }));
        window = frame.GetDocumentWindows().Active();
        ASSERT_TRUE(WaitFor([&] { return window->GetTextWindow().hasFocus(); }));
    }
    void TearDown() override {
        program.reset();
        QMRegistryStore::ResetDefault();
    }
    QMSPDocument& Script() { return window->GetDocument().GetScriptDocument(); }
    // Sends the runs, then waits for the script's paragraphs and elements.
    bool SendUntil(const QStringList& runs, const Texts& paragraphs, const Texts& elements) {
        SendWhile(window->GetTextWindow(), runs, [] { return true; });
        return WaitFor([&] { return ParagraphsOf(Script()) == paragraphs && ElementsOf(Script()) == elements; });
    }

    TempDir folder;
    std::unique_ptr<StartedProgram> program;
    QPChildFrame* window = nullptr;
};

TEST_F(QPNewScriptTypingTest, QuotesCurlAndUndoingTheLastParagraphsTypingKeepsItsElement) {
    // The last paragraph's element differs from the one before it, which
    // it took when the undo emptied it.
    const Texts typed{"INT. HOUSE - DAY", "She says \x93hi\x94 to Tom.", "TOM"};
    const Texts elements{"Scene Heading", "Action", "Character"};
    ASSERT_TRUE(SendUntil({Typed("INT. HOUSE - DAY"), Keys("Return"), Typed("She says \"hi\" to Tom."),
                           Keys("Return Tab"), Typed("TOM"), QStringLiteral("sleep 0.3")},
                          typed, elements))
        << ParagraphsOf(Script())[1];
    Screenshot(*window, "typed");

    // Undo takes the typing out of the last paragraph; the paragraph stays
    // a cue.
    const Texts undone{"INT. HOUSE - DAY", "She says \x93hi\x94 to Tom.", ""};
    EXPECT_TRUE(SendUntil({Keys("ctrl+z"), QStringLiteral("sleep 0.3")}, undone, elements))
        << ElementsOf(Script()).back();
    Screenshot(*window, "undone");

    // Saved through the real dialog: the file says so too.
    const std::filesystem::path file = folder.Path() / "House.qmx";
    const QStringList saving{Keys("ctrl+s"), QStringLiteral("sleep 2"), Keys("ctrl+a"), Typed(file.c_str()),
                             QStringLiteral("sleep 0.5"), Keys("Return")};
    ASSERT_TRUE(SendWhile(window->GetTextWindow(), saving, [&] { return std::filesystem::exists(file); }));
    ASSERT_TRUE(WaitFor([&] { return window->GetDocument().GetTitle() == "House.qmx"; }));
    const std::string saved = ReadFile(file);
    EXPECT_NE(saved.find("UsesSmartQuotes=\"Yes\""), std::string::npos);
    // The curly quotes in UTF-8.
    EXPECT_NE(saved.find("<Text>She says \xE2\x80\x9Chi\xE2\x80\x9D to Tom.</Text>"), std::string::npos);
    EXPECT_EQ(saved.find("Type=\"\""), std::string::npos);
    const size_t last = saved.rfind("<Paragraph Type=");
    ASSERT_NE(last, std::string::npos);
    EXPECT_EQ(saved.substr(last, 28), "<Paragraph Type=\"Character\">") << saved.substr(last, 80);
}

// The colon completes the transition and opens a scene heading; Return
// there does not fill in a scene intro.
TEST_F(QPNewScriptTypingTest, ReturnAfterCutToLeavesTheHeadingEmpty) {
    const Texts paragraphs{"INT. HOUSE - DAY", "Rain.", "cut to:", ""};
    const Texts elements{"Scene Heading", "Action", "Transition", "Scene Heading"};
    ASSERT_TRUE(SendUntil({Typed("INT. HOUSE - DAY"), Keys("Return"), Typed("Rain."), Keys("Return"),
                           Typed("cut to:"), QStringLiteral("sleep 0.3")},
                          paragraphs, elements));
    Screenshot(*window, "cut-to");
    EXPECT_TRUE(SendUntil({Keys("Return"), QStringLiteral("sleep 0.5")}, paragraphs, elements))
        << ParagraphsOf(Script()).back();
    Screenshot(*window, "cut-to-return");
}

}  // namespace
