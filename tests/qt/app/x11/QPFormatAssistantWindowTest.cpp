// The Format Assistant in the real program: File > Print asks first; Scan
// Now (Return, the default button) checks the script, prints nothing and
// opens the Format Assistant window on the first problem, selected in the
// script; Fix mends it and shows the next; Print Now prints at once.
// Screenshot: build/screenshots/format-assistant.png.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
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
#include "QMScrollable.h"
#include "QMTxText.h"
#include "QMScript.h"
#include "QMTestSupport.h"
#include "QPAppX11Support.h"
#include "QPFormatAssistantDialog.h"
#include "QPPreScanDialog.h"
#include "QPTxWindow.h"
#include "ScriptStyles.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;
namespace T = QMProofreaderTexts;

constexpr int32_t kPrint = 57607;

// The question before printing, shown and holding the keyboard.
QPPreScanDialog* ActiveQuestion() {
    auto* question = dynamic_cast<QPPreScanDialog*>(QApplication::activeModalWidget());
    return question && question->isVisible() && QApplication::activeWindow() == question ? question : nullptr;
}

class QPFormatAssistantWindowTest : public ProgramWithAlertsTest {
protected:
    void SetUp() override {
        ProgramWithAlertsTest::SetUp();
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
        programCommon = QMCommonDialogFactory::Instance();
        QMCommonDialogFactory::SetInstance(printDialogs.get());
    }
    void TearDown() override {
        delete QPFormatAssistantDialog::Current();
        if (programCommon) QMCommonDialogFactory::SetInstance(programCommon);
        ProgramWithAlertsTest::TearDown();
    }
    QMGenericRange<int> Selection() { return window->GetDocument().GetScriptDocument().GetText()->GetSelectionRange(); }
    QMGenericRange<int> Para(size_t n) {
        const int32_t length = window->GetDocument().GetScriptDocument().GetText()->GetTextLength();
        return QMGenericRange<int>(starts[n], n + 1 < starts.size() ? starts[n + 1] : length);
    }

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
    const std::vector<std::string> paragraphs = ParagraphsOf(window->GetDocument().GetScriptDocument());
    ASSERT_EQ(paragraphs.size(), 6u);
    EXPECT_EQ(paragraphs[2], " Anna stands.");
    QTest::mouseClick(assistant->fFix, Qt::LeftButton);
    EXPECT_EQ(assistant->fViolation->text().toStdString(), T::kNoCharacter);
    EXPECT_EQ(ParagraphsOf(window->GetDocument().GetScriptDocument())[2], "Anna stands.");
    EXPECT_FALSE(assistant->fFix->isEnabled());
}

TEST_F(QPFormatAssistantWindowTest, PrintNowPrintsWithoutTheWindow) {
    DeferredKeys print([] { return ActiveQuestion() != nullptr; }, {QStringLiteral("key alt+p")});
    Frame().DoCommand(kPrint);
    EXPECT_TRUE(print.Started());
    EXPECT_TRUE(std::filesystem::exists(pdf));
    QApplication::processEvents();
    EXPECT_EQ(QPFormatAssistantDialog::Current(), nullptr);
}

// Tools > Format Assistant opens the window on the first problem after the
// caret; a rule unticked is passed over by Next at once.
TEST_F(QPFormatAssistantWindowTest, ToolsFormatAssistantOpensTheWindowAndAnUntickedRuleIsPassedOver) {
    window->GetDocument().GetScriptDocument().GetText()->SelectRange(QMRangeSpec(0, 0), QMRedraw::kYes);
    ASSERT_TRUE(Frame().DoCommand(33759));
    QPFormatAssistantDialog* assistant = QPFormatAssistantDialog::Current();
    ASSERT_NE(assistant, nullptr);
    ASSERT_TRUE(WaitFor([&] { return assistant->isVisible(); }));
    EXPECT_EQ(assistant->fViolation->text().toStdString(), T::kEmpty);
    EXPECT_EQ(Selection(), Para(2));
    assistant->fRules[static_cast<int>(QMProofCheck::kLeadingBlank)]->click();
    QTest::mouseClick(assistant->fNext, Qt::LeftButton);
    EXPECT_EQ(assistant->fViolation->text().toStdString(), T::kNoCharacter);
    EXPECT_EQ(Selection(), Para(6));
}

// Closing the question before printing with its close box prints at once,
// as Print Now does: the writer chose to print in the print dialog.
TEST_F(QPFormatAssistantWindowTest, ClosingTheQuestionWithItsCloseBoxPrintsWithoutTheWindow) {
    bool closed = false;
    std::function<void()> closeWhenShown = [&] {
        if (QPPreScanDialog* question = ActiveQuestion()) {
            question->close();  // what the close box asks for
            closed = true;
            return;
        }
        QTimer::singleShot(20, closeWhenShown);
    };
    QTimer::singleShot(0, closeWhenShown);
    Frame().DoCommand(kPrint);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(std::filesystem::exists(pdf));
    QApplication::processEvents();
    EXPECT_EQ(QPFormatAssistantDialog::Current(), nullptr);
}

namespace {

// Where the selection's first line stands on the screen.
QRect SelectionOnScreen(QPTxWindow& pane, QMTxText& text) {
    const QMRect line = text.GetCharRect(QMCoords::kScrolled, QMScaled::kYes,
                                         QMTextPosition(text.GetSelectionRange().GetStart()));
    return QRect(pane.mapToGlobal(QPoint(line.x, line.y)), QSize(std::max(line.width, 1), line.height));
}

}  // namespace

// The problem found is scrolled clear of the Format Assistant's window,
// which stands over the band where a found paragraph would otherwise come
// (a third of the way down). Scrolled away from the problem, the writer's
// Fix first brings it back into view; a second Fix deletes it.
TEST_F(QPFormatAssistantWindowTest, TheProblemShownStaysClearOfTheWindowAndFixFirstShowsOneScrolledAway) {
    QPChildFrame* other = NewScriptInFocus();
    ASSERT_NE(other, nullptr);
    QMSPDocument& script = other->GetDocument().GetScriptDocument();
    auto& text = dynamic_cast<QMTxText&>(*script.GetText());
    Paragraphs list;
    for (int i = 0; i < 80; ++i) list.push_back({i == 40 ? std::string() : "Line " + std::to_string(i) + ".", "Action"});
    const std::vector<int32_t> at = InsertParagraphs(text, script.GetScript().GetElementList(), list);
    text.SelectRange(QMRangeSpec(0, 0), QMRedraw::kYes);
    ASSERT_TRUE(Frame().DoCommand(33759));
    QPFormatAssistantDialog* assistant = QPFormatAssistantDialog::Current();
    ASSERT_NE(assistant, nullptr);
    ASSERT_TRUE(WaitFor([&] { return assistant->isVisible(); }));
    QPTxWindow& pane = other->GetTextWindow();
    const QPoint third = pane.mapToGlobal(QPoint(0, pane.height() / 3 - 40));
    assistant->move(assistant->frameGeometry().x(), third.y());
    ASSERT_TRUE(WaitFor([&] { return assistant->frameGeometry().top() == third.y(); }));

    text.SelectRange(QMRangeSpec(0, 0), QMRedraw::kYes);
    QTest::mouseClick(assistant->fNext, Qt::LeftButton);
    ASSERT_EQ(assistant->fViolation->text().toStdString(), T::kEmpty);
    ASSERT_EQ(text.GetSelectionRange().GetStart(), at[40]);
    const QRect paneOnScreen(pane.mapToGlobal(QPoint(0, 0)), pane.size());
    QRect line = SelectionOnScreen(pane, text);
    EXPECT_TRUE(paneOnScreen.contains(line)) << line.y() << " in " << paneOnScreen.y() << "+" << paneOnScreen.height();
    EXPECT_FALSE(line.intersects(assistant->frameGeometry()))
        << line.y() << " under " << assistant->frameGeometry().y() << "+" << assistant->frameGeometry().height();
    QApplication::processEvents();
    SaveScreenshot("format-assistant-clear.png");

    // The writer scrolls back to the top; Fix shows the empty paragraph
    // again and keeps it.
    QMScrollable& scroll = text;
    scroll.SetScrollPositionAndNotify(QMPoint(0, 0));
    pane.update();
    ASSERT_TRUE(paneOnScreen.bottom() < SelectionOnScreen(pane, text).top());
    QTest::mouseClick(assistant->fFix, Qt::LeftButton);
    EXPECT_EQ(ParagraphsOf(script).size(), 80u);
    EXPECT_EQ(assistant->fViolation->text().toStdString(), T::kEmpty);
    line = SelectionOnScreen(pane, text);
    EXPECT_TRUE(paneOnScreen.contains(line));
    EXPECT_FALSE(line.intersects(assistant->frameGeometry()));
    // Now in view: Fix deletes it, and the search goes round.
    QTest::mouseClick(assistant->fFix, Qt::LeftButton);
    EXPECT_EQ(ParagraphsOf(script).size(), 79u);
    EXPECT_EQ(assistant->fViolation->text().toStdString(), T::kSearchedThrough);
}

// Ignored paragraphs are remembered for each script while the window
// lives: after a look at another script, the one ignored is still passed
// over.
TEST_F(QPFormatAssistantWindowTest, AnIgnoredParagraphStaysIgnoredAfterTheWriterWorksInAnotherScript) {
    QMTextInterface& first = *window->GetDocument().GetScriptDocument().GetText();
    first.SelectRange(QMRangeSpec(0, 0), QMRedraw::kYes);
    ASSERT_TRUE(Frame().DoCommand(33759));
    QPFormatAssistantDialog* assistant = QPFormatAssistantDialog::Current();
    ASSERT_NE(assistant, nullptr);
    ASSERT_TRUE(WaitFor([&] { return assistant->isVisible(); }));
    ASSERT_EQ(assistant->fViolation->text().toStdString(), T::kEmpty);
    QTest::mouseClick(assistant->fIgnore, Qt::LeftButton);
    ASSERT_EQ(assistant->fViolation->text().toStdString(), T::kLeadingBlank);

    QPChildFrame* other = NewScriptInFocus();
    ASSERT_NE(other, nullptr);
    QMSPDocument& second = other->GetDocument().GetScriptDocument();
    InsertParagraphs(*second.GetText(), second.GetScript().GetElementList(),
                     {{"INT. ROOF - NIGHT", "Scene Heading"}, {"", "Action"}, {"Wind.", "Action"}});
    second.GetText()->SelectRange(QMRangeSpec(0, 0), QMRedraw::kYes);
    QTest::mouseClick(assistant->fNext, Qt::LeftButton);
    EXPECT_EQ(assistant->fViolation->text().toStdString(), T::kEmpty);
    EXPECT_EQ(second.GetText()->GetSelectionRange().GetStart(), 18);

    Frame().GetMdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
    ASSERT_TRUE(WaitFor([&] { return Frame().GetMdiArea()->activeSubWindow() == window->parentWidget(); }));
    first.SelectRange(QMRangeSpec(0, 0), QMRedraw::kYes);
    QTest::mouseClick(assistant->fNext, Qt::LeftButton);
    EXPECT_EQ(assistant->fViolation->text().toStdString(), T::kLeadingBlank);
    EXPECT_EQ(Selection(), Para(3));
}
