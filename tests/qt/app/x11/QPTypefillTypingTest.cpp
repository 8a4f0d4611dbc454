// A scene typed as a writer types it, with real key events (xdotool) in a
// new script window of the real program: Tab and Return move through the
// elements, a cue completes from the name the script learned a moment
// before, and the saved file reads back with the same paragraphs and
// elements.

#include <gtest/gtest.h>

#include <QProcess>

#include <filesystem>
#include <functional>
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

QString TypefillType(const char* text) { return QStringLiteral("type --delay 30 '%1'").arg(QString::fromUtf8(text)); }

QString TypefillKey(const char* keys) { return QStringLiteral("key --delay 60 ") + QString::fromUtf8(keys); }

TEST(QPTypefillTyping, AScenesElementsFollowTabAndReturnAndACueCompletesFromTheScript) {
    QM_NEEDS_X_SERVER();
    QMRegistryStore::ResetDefault();
    TempDir folder;
    const std::filesystem::path file = folder.Path() / "Harbour.qmx";
    // The second cue of ELSA is typed as "e" and completed: the letter
    // takes the case of the name, in the text as in the file.
    const std::vector<std::string> paragraphs{"INT. HARBOUR - NIGHT",   "Rain on the water.", "ELSA",
                                              "Keep the lamp turning.", "TOM",                "Careful.",
                                              "She climbs the stairs.", "ELSA",               "Almost there.",
                                              "The lamp turns."};
    const std::vector<std::string> elements{"Scene Heading", "Action",    "Character", "Dialogue", "Character",
                                            "Dialogue",      "Action",    "Character", "Dialogue", "Action"};
    {
        StartedProgram program;
        QPMainFrame& frame = program.Frame();
        // The backup folder is there: no question about it after the save.
        std::filesystem::create_directories(QMBackups::GetBackupFolder());
        ASSERT_TRUE(SendWhile(frame, {TypefillKey("ctrl+n")},
                                 [&] { return frame.GetDocumentWindows().Active() != nullptr; }));
        QPChildFrame* window = frame.GetDocumentWindows().Active();
        ASSERT_TRUE(WaitFor([&] { return window->GetTextWindow().hasFocus(); }));
        QMSPDocument& script = window->GetDocument().GetScriptDocument();
        // The last cue is only its first letter: Return takes the name from
        // the list and goes on to the dialogue.
        const QStringList typing{TypefillType("INT. HARBOUR - NIGHT"),   TypefillKey("Tab"),
                                 TypefillType("Rain on the water."),     TypefillKey("Return Tab"),
                                 TypefillType("ELSA"),                   TypefillKey("Return"),
                                 TypefillType("Keep the lamp turning."), TypefillKey("Return Tab"),
                                 TypefillType("TOM"),                    TypefillKey("Return"),
                                 TypefillType("Careful."),               TypefillKey("Return"),
                                 TypefillType("She climbs the stairs."), TypefillKey("Return Tab"),
                                 TypefillType("e"),                      QStringLiteral("sleep 0.3"),
                                 TypefillKey("Return"),                  TypefillType("Almost there."),
                                 TypefillKey("Return"),                  TypefillType("The lamp turns.")};
        ASSERT_TRUE(SendWhile(frame, typing, [&] { return ParagraphsOf(script).back() == "The lamp turns."; }));
        EXPECT_EQ(ParagraphsOf(script), paragraphs);
        EXPECT_EQ(ElementsOf(script), elements);

        const QStringList saving{TypefillKey("ctrl+s"), QStringLiteral("sleep 2"), TypefillKey("ctrl+a"),
                                 TypefillType(file.c_str()), QStringLiteral("sleep 0.5"), TypefillKey("Return")};
        ASSERT_TRUE(SendWhile(frame, saving, [&] { return std::filesystem::exists(file); }));
        EXPECT_TRUE(WaitFor([&] { return window->GetDocument().GetTitle() == "Harbour.qmx"; }));
        const QStringList closing{TypefillKey("alt+f"), QStringLiteral("sleep 0.5"), TypefillKey("c")};
        ASSERT_TRUE(SendWhile(frame, closing, [&] { return frame.GetDocumentWindows().Windows().empty(); }));
    }
    const std::string saved = ReadFile(file);
    EXPECT_EQ(saved.find("eLSA"), std::string::npos);
    const std::string cue = "<Text>ELSA</Text>";
    const size_t first = saved.find(cue);
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(saved.find(cue, first + cue.size()), std::string::npos);
    StartedProgram again(QPCommandLineInfo::Parse({"quillmate", file.string()}));
    QPChildFrame* reopened = again.Frame().GetDocumentWindows().Active();
    ASSERT_NE(reopened, nullptr);
    QMSPDocument& script = reopened->GetDocument().GetScriptDocument();
    EXPECT_EQ(ParagraphsOf(script), paragraphs);
    EXPECT_EQ(ElementsOf(script), elements);
    QMRegistryStore::ResetDefault();
}

}  // namespace
