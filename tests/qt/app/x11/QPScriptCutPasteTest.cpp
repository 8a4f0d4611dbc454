// Cut, paste and undo with real key events (xdotool) in a script of two
// speeches (a copy of fixtures/xml/diner-speeches.qmx) opened by the real
// program: a cut over paragraph breaks leaves every paragraph one element,
// pasting gives the script back, and undoing the paste leaves the script
// as the cut left it, in the window and in the saved file. Screenshots of
// the steps go to build/screenshots/cut-paste-*.png.

#include <gtest/gtest.h>

#include <QDir>

#include <filesystem>
#include <memory>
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

QString Keys(const char* keys) { return QStringLiteral("key --delay 60 ") + QString::fromUtf8(keys); }

const Texts kParagraphs{"INT. ALL-NIGHT DINER - NIGHT",
                        "Rosa pours the last coffee of the night.",
                        "ROSA",
                        "We close at two, sugar.",
                        "TOM",
                        "Then I have an hour. Pour one more and sit down.",
                        "She does."};
const Texts kElements{"Scene Heading", "Action", "Character", "Dialogue", "Character", "Dialogue", "Action"};

// The element the saved file gives the paragraph whose text begins with
// `text`; empty when no paragraph does.
std::string SavedElementOf(const std::string& saved, const std::string& text) {
    const size_t at = saved.find("<Text>" + text);
    const std::string tag = "<Paragraph Type=\"";
    const size_t paragraph = at == std::string::npos ? at : saved.rfind(tag, at);
    if (paragraph == std::string::npos) return {};
    const size_t start = paragraph + tag.size();
    return saved.substr(start, saved.find('"', start) - start);
}

class QPScriptCutPasteTest : public testing::Test {
protected:
    void SetUp() override {
        QM_NEEDS_X_SERVER();
        QMRegistryStore::ResetDefault();
        std::filesystem::copy_file(Fixture("xml/diner-speeches.qmx"), file);
        program = std::make_unique<StartedProgram>(QPCommandLineInfo::Parse({"quillmate", file.string()}));
        // The backup folder is there: no question about it at the save.
        std::filesystem::create_directories(QMBackups::GetBackupFolder());
        window = program->Frame().GetDocumentWindows().Active();
        ASSERT_NE(window, nullptr);
        window->GetTextWindow().setFocus();
        ASSERT_TRUE(WaitFor([&] { return window->GetTextWindow().hasFocus(); }));
        ASSERT_EQ(ParagraphsOf(Script()), kParagraphs);
        ASSERT_EQ(ElementsOf(Script()), kElements);
    }
    void TearDown() override {
        program.reset();
        QMRegistryStore::ResetDefault();
    }
    QMSPDocument& Script() { return window->GetDocument().GetScriptDocument(); }
    // Sends the keys, then waits for the script's paragraphs and elements.
    bool SendUntil(const char* keys, const Texts& paragraphs, const Texts& elements) {
        SendWhile(window->GetTextWindow(), {Keys(keys), QStringLiteral("sleep 0.3")}, [] { return true; });
        return WaitFor([&] { return ParagraphsOf(Script()) == paragraphs && ElementsOf(Script()) == elements; });
    }
    void Screenshot(const char* name) {
        QDir().mkpath(QStringLiteral(QM_BUILD_DIR "/screenshots"));
        window->grab().save(QStringLiteral(QM_BUILD_DIR "/screenshots/cut-paste-%1.png").arg(QString::fromUtf8(name)));
    }
    // Saves with Control+S and answers the file's bytes.
    std::string Saved() {
        const auto before = std::filesystem::last_write_time(file);
        SendWhile(window->GetTextWindow(), {Keys("ctrl+s")},
                  [&] { return std::filesystem::last_write_time(file) != before && !window->GetDocument().IsModified(); });
        return ReadFile(file);
    }

    TempDir folder;
    std::filesystem::path file = folder.Path() / "Diner.qmx";
    std::unique_ptr<StartedProgram> program;
    QPChildFrame* window = nullptr;
};

// From the start of ROSA's cue into TOM's speech: what is left of the
// speech stays dialogue.
TEST_F(QPScriptCutPasteTest, ACutFromACueIntoASpeechLeavesTheRestOfTheSpeechDialogue) {
    const Texts cutParagraphs{kParagraphs[0], kParagraphs[1], "I have an hour. Pour one more and sit down.",
                              kParagraphs[6]};
    const Texts cutElements{"Scene Heading", "Action", "Dialogue", "Action"};
    // Control+Down twice: the cue's start; Control+Shift+Down three times:
    // the start of TOM's speech; Shift+Right five times: "Then ".
    EXPECT_TRUE(SendUntil("ctrl+Home ctrl+Down ctrl+Down ctrl+shift+Down ctrl+shift+Down ctrl+shift+Down "
                          "shift+Right shift+Right shift+Right shift+Right shift+Right ctrl+x",
                          cutParagraphs, cutElements))
        << ElementsOf(Script())[2];
    Screenshot("cut");
    // The paste gives the speeches back, every paragraph with its element.
    SendWhile(window->GetTextWindow(), {Keys("ctrl+v"), QStringLiteral("sleep 0.3")}, [] { return true; });
    EXPECT_TRUE(WaitFor([&] { return ParagraphsOf(Script()).size() > cutParagraphs.size(); }));
    EXPECT_EQ(ParagraphsOf(Script())[2], "ROSA");
    for (const std::string& element : ElementsOf(Script())) EXPECT_NE(element, "<none>");
    EXPECT_TRUE(SendUntil("ctrl+z", cutParagraphs, cutElements)) << ElementsOf(Script())[2];
    Screenshot("cut-pasted-undone");
    const std::string saved = Saved();
    EXPECT_EQ(saved.find("Type=\"\""), std::string::npos);
    EXPECT_EQ(SavedElementOf(saved, "I have an hour."), "Dialogue");
}

// The end of the script cut and pasted before its heading: undoing the
// paste gives the heading back its element.
TEST_F(QPScriptCutPasteTest, UndoingAPasteBeforeTheHeadingKeepsTheHeading) {
    const Texts cutParagraphs{kParagraphs[0], "Rosa pours"};
    const Texts cutElements{"Scene Heading", "Action"};
    // The caret before "the" in the action, the selection to the end.
    EXPECT_TRUE(SendUntil("ctrl+Home ctrl+Down ctrl+Right ctrl+Right ctrl+shift+End ctrl+x", cutParagraphs,
                          cutElements))
        << ParagraphsOf(Script()).back();
    EXPECT_TRUE(SendUntil("ctrl+Home ctrl+v",
                          {"the last coffee of the night.", kParagraphs[2], kParagraphs[3], kParagraphs[4],
                           kParagraphs[5], kParagraphs[6], kParagraphs[0], "Rosa pours"},
                          {"Action", "Character", "Dialogue", "Character", "Dialogue", "Action", "Scene Heading",
                           "Action"}));
    Screenshot("pasted-before-heading");
    EXPECT_TRUE(SendUntil("ctrl+z", cutParagraphs, cutElements)) << ElementsOf(Script())[0];
    Screenshot("pasted-before-heading-undone");
    const std::string saved = Saved();
    EXPECT_EQ(saved.find("Type=\"\""), std::string::npos);
    EXPECT_EQ(SavedElementOf(saved, kParagraphs[0]), "Scene Heading");
}

// ROSA's speech cut and pasted into a new cue after the last action (Return,
// Tab): one Undo takes the whole paste back and leaves the empty cue a cue,
// as it was before the paste.
TEST_F(QPScriptCutPasteTest, ASpeechCutAndPastedIntoANewCueIsUndoneInOneStep) {
    const Texts cutParagraphs{kParagraphs[0], kParagraphs[1], kParagraphs[4], kParagraphs[5], kParagraphs[6]};
    const Texts cutElements{"Scene Heading", "Action", "Character", "Dialogue", "Action"};
    // The cue's start, then down past the speech: the cue and the speech
    // with its paragraph end.
    EXPECT_TRUE(SendUntil("ctrl+Home ctrl+Down ctrl+Down ctrl+shift+Down ctrl+shift+Down ctrl+x", cutParagraphs,
                          cutElements))
        << ParagraphsOf(Script())[2];
    Texts newCue = cutParagraphs, newCueElements = cutElements;
    newCue.push_back("");
    newCueElements.push_back("Character");
    EXPECT_TRUE(SendUntil("ctrl+End Return Tab", newCue, newCueElements)) << ElementsOf(Script()).back();
    Texts pasted = cutParagraphs, pastedElements = cutElements;
    pasted.insert(pasted.end(), {kParagraphs[2], kParagraphs[3], ""});
    pastedElements.insert(pastedElements.end(), {"Character", "Dialogue", "Character"});
    EXPECT_TRUE(SendUntil("ctrl+v", pasted, pastedElements)) << ParagraphsOf(Script()).size();
    Screenshot("speech-pasted-into-a-new-cue");
    EXPECT_TRUE(SendUntil("ctrl+z", newCue, newCueElements)) << ElementsOf(Script()).back();
    Screenshot("speech-pasted-into-a-new-cue-undone");
    const std::string saved = Saved();
    EXPECT_EQ(saved.find("Type=\"\""), std::string::npos);
}

}  // namespace
