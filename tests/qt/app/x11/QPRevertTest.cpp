// File > Revert through the program's command route: the script's file is
// read again before its window closes, so the window shows the file as it
// was last saved; a file that cannot be read any more is reported and the
// writer keeps the window with its changes.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "QMAlert.h"
#include "QMDocumentFileCheck.h"
#include "QMDocumentFileLock.h"
#include "QMTestSupport.h"
#include "QPAppX11Support.h"
#include "QPDocumentWindows.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;
namespace fs = std::filesystem;

constexpr int32_t kRevert = 50057;

const char kSaved[] =
    "<?xml version=\"1.0\"?>\n<Quillmate DocumentType=\"Script\" Template=\"No\" Version=\"2\"><Content>"
    "<Paragraph Type=\"Action\"><Text>As saved.</Text></Paragraph></Content></Quillmate>\n";

class QPRevertTest : public ProgramWithAlertsTest {
protected:
    QPDocumentWindows& Windows() { return program->Frame().GetDocumentWindows(); }
    // The saved file open in its window, then changed.
    QPChildFrame& ChangedScript() {
        WriteFile(file, kSaved);
        EXPECT_NE(Windows().OpenFile(file.string()), nullptr);
        QPChildFrame* window = Windows().Active();
        TypeInto(*window, " Changed");  // at the caret, the text's start
        EXPECT_TRUE(window->GetDocument().IsModified());
        return *window;
    }

    TempDir folder;
    fs::path file = folder.Path() / "Pilot.qmx";
};

TEST_F(QPRevertTest, TheFileIsReadAgainAndItsWindowTakesTheChangedOnesPlace) {
    QPChildFrame& changed = ChangedScript();
    alerts->answer = kQMAlertOK;  // "Revert"
    ASSERT_TRUE(Frame().DoCommand(kRevert));
    ASSERT_EQ(alerts->alerts.size(), 1u);
    EXPECT_EQ(alerts->alerts[0],
              "Do you want to revert to the most recently saved revision of the document \"Pilot.qmx\"?");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const std::vector<QPChildFrame*> windows = Windows().Windows();
    ASSERT_EQ(windows.size(), 1u);
    QPChildFrame& reverted = *windows[0];
    EXPECT_NE(&reverted, &changed);
    EXPECT_EQ(ParagraphsOf(reverted.GetDocument().GetScriptDocument()), std::vector<std::string>{"As saved."});
    EXPECT_FALSE(reverted.GetDocument().IsModified());
    EXPECT_EQ(reverted.GetDocument().GetTitle(), "Pilot.qmx");
    // The file stays held by the document, as any open file is.
    EXPECT_EQ(reverted.GetDocument().GetFileAccess(), QMFileAccess::kWritable);
    EXPECT_TRUE(QMDocumentFileLock::IsHeldElsewhere(file.string()));
}

// The file went away, or became something no reader takes: the writer is
// told why and keeps the window, changes and all.
TEST_F(QPRevertTest, AFileThatCannotBeReadAnyMoreLeavesTheChangedWindowAsItWas) {
    QPChildFrame& changed = ChangedScript();
    WriteFile(file, "<Quillmate DocumentType=\"Script\" Version=\"2\"><Content>");  // cut off
    alerts->answer = kQMAlertOK;
    ASSERT_TRUE(Frame().DoCommand(kRevert));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(alerts->alerts.size(), 2u);
    EXPECT_EQ(alerts->alerts[1].rfind(std::string("Pilot.qmx") + QPDocumentWindowTexts::kCouldNotOpen, 0), 0u)
        << alerts->alerts[1];
    ASSERT_EQ(Windows().Windows(), std::vector<QPChildFrame*>{&changed});
    EXPECT_TRUE(changed.GetDocument().IsModified());
    EXPECT_EQ(ParagraphsOf(changed.GetDocument().GetScriptDocument()), std::vector<std::string>{" ChangedAs saved."});
    EXPECT_EQ(changed.GetDocument().GetFileAccess(), QMFileAccess::kWritable);
}

}  // namespace
