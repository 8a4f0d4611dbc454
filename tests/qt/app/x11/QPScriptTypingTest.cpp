// A writer's day through the real X server: File > New, a script typed
// with real key events (xdotool), saved through the real save dialog under
// a typed name, closed through the File menu, and the program started
// again with that file: the same paragraphs and elements come back.

#include <gtest/gtest.h>

#include <QMdiArea>
#include <QProcess>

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

QString Type(const std::string& text) { return QStringLiteral("type --delay 30 '%1'").arg(QString::fromStdString(text)); }

QString Key(const char* keys) { return QStringLiteral("key ") + QString::fromUtf8(keys); }

TEST(QPScriptTyping, ANewScriptTypedSavedAndClosedComesBackWhenTheProgramStartsWithIt) {
    QM_NEEDS_X_SERVER();
    QMRegistryStore::ResetDefault();
    TempDir folder;
    const std::filesystem::path file = folder.Path() / "Lighthouse.qmx";
    std::vector<std::string> typedParagraphs, typedElements;
    {
        StartedProgram program;
        QPMainFrame& frame = program.Frame();
        // The backup folder is there: no question about it after the save.
        std::filesystem::create_directories(QMBackups::GetBackupFolder());
        ASSERT_TRUE(SendWhile(frame, {Key("ctrl+n")}, [&] { return frame.GetDocumentWindows().Active() != nullptr; }));
        QPChildFrame* window = frame.GetDocumentWindows().Active();
        ASSERT_TRUE(WaitFor([&] { return window->GetTextWindow().hasFocus(); }));
        const QStringList typing{Type("INT. LIGHTHOUSE - NIGHT"), Key("Return"), Type("Waves break on the rocks."),
                                 Key("Return Tab"), Type("ELSA"), Key("Return"), Type("Keep the lamp turning."),
                                 QStringLiteral("sleep 0.5")};
        ASSERT_TRUE(SendWhile(frame, typing, [] { return true; }));
        QMSPDocument& script = window->GetDocument().GetScriptDocument();
        typedParagraphs = ParagraphsOf(script);
        typedElements = ElementsOf(script);
        ASSERT_EQ(typedParagraphs.size(), 4u) << typedParagraphs.front();
        EXPECT_EQ(typedParagraphs.front(), "INT. LIGHTHOUSE - NIGHT");
        EXPECT_EQ(typedParagraphs.back(), "Keep the lamp turning.");

        // Save: the dialog, the name typed over the proposed one, Return.
        const QStringList saving{Key("ctrl+s"), QStringLiteral("sleep 2"), Key("ctrl+a"), Type(file.string()),
                                 QStringLiteral("sleep 0.5"), Key("Return")};
        ASSERT_TRUE(SendWhile(frame, saving, [&] { return std::filesystem::exists(file); }));
        EXPECT_TRUE(WaitFor([&] { return window->GetDocument().GetTitle() == "Lighthouse.qmx"; }));

        // File > Close through the menu's access keys.
        const QStringList closing{Key("alt+f"), QStringLiteral("sleep 0.5"), Key("c")};
        ASSERT_TRUE(SendWhile(frame, closing, [&] { return frame.GetDocumentWindows().Windows().empty(); }));
    }
    QPCommandLineInfo commandLine = QPCommandLineInfo::Parse({"quillmate", file.string()});
    StartedProgram again(commandLine);
    QPChildFrame* reopened = again.Frame().GetDocumentWindows().Active();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetDocument().GetTitle(), "Lighthouse.qmx");
    QMSPDocument& script = reopened->GetDocument().GetScriptDocument();
    EXPECT_EQ(ParagraphsOf(script), typedParagraphs);
    EXPECT_EQ(ElementsOf(script), typedElements);
    QMRegistryStore::ResetDefault();
}

}  // namespace
