// The Format Assistant in the real program: File > Print asks first; Scan
// Now (Return, the default button) checks the script, prints nothing and
// opens the Format Assistant window on the first problem, selected in the
// script; Fix mends it and shows the next; Print Now prints at once.
// Screenshot: build/screenshots/format-assistant.png.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PdfPrintDialogs.h"
#include "QMCommonDialogFactory.h"
#include "QMPrintOptions.h"
#include "QMProofreader.h"
#include "QMScript.h"
#include "QMTestSupport.h"
#include "QPAppX11Support.h"
#include "QPFormatAssistantDialog.h"
#include "QPPreScanDialog.h"
#include "ScriptStyles.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;
namespace T = QMProofreaderTexts;

// Sent through Frame().DoCommand by the two printing tests, each of which arms its key press
// beforehand because the question holds the program until it is answered.
constexpr int32_t kPrint = 57607;

// The question before printing, shown and holding the keyboard.
QPPreScanDialog* ActiveQuestion() {
    // The cast gives null both when no modal widget is up and when a different dialog is, so
    // callers can poll this at any time.
    auto* question = dynamic_cast<QPPreScanDialog*>(QApplication::activeModalWidget());
    // Being visible is not enough: real keys go to the window with the keyboard, so a key sent
    // before the question is active would be lost.
    return question && question->isVisible() && QApplication::activeWindow() == question ? question : nullptr;
}

// The seven paragraphs hold three problems in a known order: the empty one at index 2, the leading
// blank at index 3, and at index 6 a speech that follows another speech instead of a character
// name. The tests walk through them in that order, so changing a paragraph here changes what they
// expect.
class QPFormatAssistantWindowTest : public ProgramWithAlertsTest {
protected:
    void SetUp() override {
        ProgramWithAlertsTest::SetUp();
        // A skip in the base SetUp returns only from that function, so without this check the rest
        // would run with no program started.
        if (IsSkipped()) return;
        window = NewScriptInFocus();
        ASSERT_NE(window, nullptr);
        QMSPDocument& script = window->GetDocument().GetScriptDocument();
        starts = InsertParagraphs(*script.GetText(), script.GetScript().GetElementList(),
                                  {{"INT. HALL - DAY", "Scene Heading"},
                                   {"They sit.", "Action"},
                                   {"", "Action"},
                                   {" Anna stands.", "Action"},
                                   {"ANNA", "Character"},
                                   {"Hello.", "Dialogue"},
                                   {"Who's there?", "Dialogue"}});
        QMPrintOptions::SetRunFormatAssistant(true);
        QMPrintOptions::SetRunFormatAssistantAsk(true);
        // Kept so that TearDown can put the program's own factory back; the replacement stays
        // owned by printDialogs.
        programCommon = QMCommonDialogFactory::Instance();
        QMCommonDialogFactory::SetInstance(printDialogs.get());
    }
    void TearDown() override {
        delete QPFormatAssistantDialog::Current();
        // Still null if SetUp was skipped or stopped early, in which case the factory was never
        // replaced.
        if (programCommon) QMCommonDialogFactory::SetInstance(programCommon);
        ProgramWithAlertsTest::TearDown();
    }
    QMGenericRange<int> Selection() { return window->GetDocument().GetScriptDocument().GetText()->GetSelectionRange(); }
    // A paragraph runs up to the start of the next: Para(2) is starts[2] to starts[3], while
    // Para(6), the last, ends at the text length. The offsets date from SetUp, so this holds only
    // until a test changes the text.
    QMGenericRange<int> Para(size_t n) {
        const int32_t length = window->GetDocument().GetScriptDocument().GetText()->GetTextLength();
        return QMGenericRange<int>(starts[n], n + 1 < starts.size() ? starts[n + 1] : length);
    }

    // The order of these three matters: members are initialised as declared, pdf needs folder, and
    // printDialogs needs pdf.
    TempDir folder;
    std::filesystem::path pdf = folder.Path() / "Printed.pdf";
    std::unique_ptr<PdfDialogs> printDialogs = std::make_unique<PdfDialogs>(pdf.string());
    QMCommonDialogFactory* programCommon = nullptr;
    QPChildFrame* window = nullptr;
    std::vector<int32_t> starts;
};

}  // namespace

TEST_F(QPFormatAssistantWindowTest, ScanNowOpensTheWindowOnTheFirstProblemAndFixMendsIt) {
    DeferredKeys scan([] { return ActiveQuestion() != nullptr; }, {QStringLiteral("key Return")});
    Frame().DoCommand(kPrint);
    EXPECT_TRUE(scan.Started());
    QPFormatAssistantDialog* assistant = nullptr;
    // The window is looked up again on each turn, since it may not exist yet, and counts as ready
    // only once a problem is shown in it.
    ASSERT_TRUE(WaitFor([&] {
        assistant = QPFormatAssistantDialog::Current();
        return assistant && assistant->isVisible() && !assistant->fViolation->text().isEmpty();
    }));
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_EQ(assistant->fViolation->text().toStdString(), T::kEmpty);
    EXPECT_EQ(assistant->fCorrection->toPlainText().toStdString(), T::kEmptyHelp);
    EXPECT_EQ(Selection(), Para(2));
    EXPECT_TRUE(assistant->fFix->isEnabled());
    EXPECT_TRUE(assistant->fIgnore->isEnabled());
    QApplication::processEvents();
    SaveScreenshot("format-assistant.png");

    // Fix deletes the empty paragraph; the leading blank comes next.
    QTest::mouseClick(assistant->fFix, Qt::LeftButton);
    EXPECT_EQ(assistant->fViolation->text().toStdString(), T::kLeadingBlank);
    // Seven paragraphs become six, so the one with the leading blank moves from index 3 to 2. The
    // text is compared here because Para would use outdated offsets.
    const std::vector<std::string> paragraphs = ParagraphsOf(window->GetDocument().GetScriptDocument());
    ASSERT_EQ(paragraphs.size(), 6u);
    EXPECT_EQ(paragraphs[2], " Anna stands.");
    QTest::mouseClick(assistant->fFix, Qt::LeftButton);
    EXPECT_EQ(assistant->fViolation->text().toStdString(), T::kNoCharacter);
    EXPECT_EQ(ParagraphsOf(window->GetDocument().GetScriptDocument())[2], "Anna stands.");
    // This problem can't be mended by the button, unlike the two before it.
    EXPECT_FALSE(assistant->fFix->isEnabled());
}

TEST_F(QPFormatAssistantWindowTest, PrintNowPrintsWithoutTheWindow) {
    DeferredKeys print([] { return ActiveQuestion() != nullptr; }, {QStringLiteral("key alt+p")});
    Frame().DoCommand(kPrint);
    EXPECT_TRUE(print.Started());
    EXPECT_TRUE(std::filesystem::exists(pdf));
    // Lets pending events run first, so that a window about to open would be caught by the next
    // check.
    QApplication::processEvents();
    EXPECT_EQ(QPFormatAssistantDialog::Current(), nullptr);
}

// Tools > Format Assistant opens the window on the first problem after the
// caret; a rule unticked is passed over by Next at once.
TEST_F(QPFormatAssistantWindowTest, ToolsFormatAssistantOpensTheWindowAndAnUntickedRuleIsPassedOver) {
    // The search starts at the caret, so it is put at the top, ahead of every problem.
    window->GetDocument().GetScriptDocument().GetText()->SelectRange(QMRangeSpec(0, 0), QMRedraw::kYes);
    ASSERT_TRUE(Frame().DoCommand(33759));
    QPFormatAssistantDialog* assistant = QPFormatAssistantDialog::Current();
    ASSERT_NE(assistant, nullptr);
    ASSERT_TRUE(WaitFor([&] { return assistant->isVisible(); }));
    EXPECT_EQ(assistant->fViolation->text().toStdString(), T::kEmpty);
    EXPECT_EQ(Selection(), Para(2));
    // The rules are indexed by the check's enum value. With this one off, Next goes from index 2
    // past " Anna stands." at index 3 to index 6; nothing is mended, so Para still fits the text.
    assistant->fRules[static_cast<int>(QMProofCheck::kLeadingBlank)]->click();
    QTest::mouseClick(assistant->fNext, Qt::LeftButton);
    EXPECT_EQ(assistant->fViolation->text().toStdString(), T::kNoCharacter);
    EXPECT_EQ(Selection(), Para(6));
}
