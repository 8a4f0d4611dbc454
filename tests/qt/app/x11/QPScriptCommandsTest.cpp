// The script commands through the real program's command route: each one
// changes the sample script, and Undo gives back the very bytes that
// saving the unchanged script wrote.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "QMCoreStartupBindings.h"
#include "QMDialogFactory.h"
#include "QMRegistryStore.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMStartup.h"
#include "QMTestSupport.h"
#include "QPAppX11Support.h"
#include "QPCommandLineInfo.h"
#include "QPDocumentWindows.h"
#include "QPMainFrame.h"
#include "QPPlatformBindings.h"
#include "QPQuillmateApp.h"
#include "QPSPDocument.h"
#include "QPChildFrame.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;

constexpr int32_t kSave = 57603;
constexpr int32_t kUndo = 57643;

class QPScriptCommandsTest : public ProgramWithAlertsTest {
protected:
    TempDir folder;
};

// The start of the first paragraph of the element type, or 0.
int32_t FirstOfType(QMSPText& text, int32_t typeCode) {
    for (int32_t at = 0; at < text.GetTextLength(); at = text.GetParagraphRange(at).GetEnd())
        if (text.GetTypeCodeAt(at) == typeCode) return at;
    return 0;
}

}  // namespace

TEST_F(QPScriptCommandsTest, EachScriptCommandThenUndoSavesTheSameBytes) {
    const auto path = folder.Path() / "Sample.qmx";
    std::filesystem::copy_file(QM_SOURCE_DATA_DIR "/sample.qmx", path);
    QPChildFrame* window = program->Frame().GetDocumentWindows().Open(path.string());
    ASSERT_NE(window, nullptr);
    QMSPDocument& script = window->GetDocument().GetScriptDocument();
    QMSPText& text = script.GetSPText();
    // The selection is saved too: each save puts the caret back at the top,
    // so that the bytes compared are the script's.
    auto save = [&] {
        text.SetSelection({0, 0});
        return Frame().DoCommand(kSave);
    };
    ASSERT_TRUE(save());
    const std::string saved = ReadFile(path);

    struct Step {
        int32_t command;
        int32_t typeCode;  // the element whose first paragraph gets the caret
        int32_t selected;  // characters selected from there
    };
    const Step steps[] = {
        {32859, 4, 8},   // Mark Revised
        {33710, 3, 0},   // Omit Scene
        {32883, 4, 0},   // Revert Paragraph
        {33794, 5, 0},   // O.S.
        {33796, 5, 0},   // V.O.
        {32876, 4, 0},   // New ScriptNote
    };
    for (const Step& step : steps) {
        const int32_t at = FirstOfType(text, step.typeCode);
        text.SetSelection({at, at + step.selected});
        script.SetModified(true);  // even a command that changes no byte leaves a save to do
        ASSERT_TRUE(Frame().DoCommand(step.command)) << step.command;
        ASSERT_TRUE(save());
        if (step.command != 32883) {
            EXPECT_NE(ReadFile(path), saved) << step.command;
        }
        ASSERT_TRUE(Frame().DoCommand(kUndo)) << step.command;
        ASSERT_TRUE(save());
        EXPECT_EQ(ReadFile(path), saved) << step.command;
    }
}
