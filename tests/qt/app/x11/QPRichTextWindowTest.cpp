// A rich text document in a window of its own: a rich text in the binary
// form opens through the program's open path in page view, takes typing
// (which marks it modified) and is saved back in the binary form; a file
// that is no text document is not taken for one; Document > Page Layout
// opens its dialog over the text, and only OK marks the document modified.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <filesystem>
#include <string>

#include "QMCommandIDs.h"
#include "QMDataStream.h"
#include "QMFile.h"
#include "QMFileSpec.h"
#include "QMFileStream.h"
#include "QMRTDocument.h"
#include "QMTestSupport.h"
#include "QMXMLDocumentFactory.h"
#include "QPAppX11Support.h"
#include "QPDocumentWindows.h"
#include "QPPageLayoutDialog.h"
#include "QPRTDocument.h"
#include "QPRTView.h"
#include "QPTxWindow.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;
namespace fs = std::filesystem;

std::string TextOf(QMTxText& text) {
    return text.GetText(QMRangeSpec(0, text.GetTextLength()), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
}

// The text of a rich text file as this program reads it back.
std::string SavedText(const fs::path& path) {
    QMRTDocument document;
    const QMFileSpec file = QMFileSpec::QMFileSpecFromPath(path.string());
    if (std::unique_ptr<QMXMLDocument> xml = QMXMLDocumentFactory::Instance()->OpenDocumentFile(file)) {
        if (xml->GetDocumentType() != "Text") return "(not a text document)";
        document.LoadFromXML(*xml, path.filename().string());
    } else {
        document.ReadFromFile(QMFile(file));
    }
    return TextOf(*document.GetText());
}

class QPRichTextWindowTest : public ProgramWithAlertsTest {
protected:
    QPRTView* ActiveRichText() {
        QMdiSubWindow* frame = program->Frame().GetMdiArea()->activeSubWindow();
        return frame ? dynamic_cast<QPRTView*>(frame->widget()) : nullptr;
    }

    // A rich text saved as the binary form and opened in its window.
    QPRTView* OpenMemo() {
        const fs::path path = folder.Path() / "Memo.qmr";
        {
            QMRTDocument source;
            source.GetText()->InsertTextRaw("Call the location scout", QMRangeSpec(0, 0));
            source.WriteToFile(QMFile(QMFileSpec::QMFileSpecFromPath(path.string())));
        }
        if (Windows().OpenFile(path.string()) == nullptr) return nullptr;
        return ActiveRichText();
    }

    TempDir folder;
};

// The page layout dialog of the document, while it is the active modal
// window; else null.
QPPageLayoutDialog* ActiveLayoutDialog() {
    auto* dialog = dynamic_cast<QPPageLayoutDialog*>(QApplication::activeModalWidget());
    return dialog && dialog->isVisible() && dialog->isActiveWindow() ? dialog : nullptr;
}

TEST_F(QPRichTextWindowTest, TheBinaryFormOpensInPageViewAndIsSavedBackInTheBinaryForm) {
    const fs::path path = folder.Path() / "Memo.qmr";
    {
        QMRTDocument source;
        QMTxText& text = *source.GetText();
        text.InsertTextRaw("Call the location scout", QMRangeSpec(0, 0));
        source.WriteToFile(QMFile(QMFileSpec::QMFileSpecFromPath(path.string())));
    }
    ASSERT_TRUE(QPRTDocument::IsRichTextFile(path.string()));
    QMDocument* opened = Windows().OpenFile(path.string());
    ASSERT_NE(opened, nullptr);
    QPRTView* window = ActiveRichText();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(opened, &window->GetDocument().GetRTDocument());
    EXPECT_EQ(window->GetDocument().GetTitle(), "Memo.qmr");
    EXPECT_TRUE(window->GetDocument().GetRTDocument().GetRichText().IsPageView());
    // Opening it again brings the same window back.
    EXPECT_EQ(Windows().OpenFile(path.string()), opened);
    EXPECT_EQ(Frames(), 1);

    QPTxWindow& text = window->GetTextWindow();
    text.setFocus();
    QTest::keyClick(&text, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(&text, " today");
    EXPECT_TRUE(WaitFor([&] { return window->GetDocument().IsModified(); }, 5000));
    ASSERT_TRUE(window->OnCommand(QMCommandIDs::kSave));
    EXPECT_FALSE(window->GetDocument().IsModified());
    // The binary form again: it opens as a rich text of kind 2.
    {
        QMFileStream stream(QMFile(QMFileSpec::QMFileSpecFromPath(path.string())), kQMFileStreamRead);
        QMIDataStream in(stream);
        EXPECT_TRUE(QMRTDocument::CanOpenAsText(in));
    }
    EXPECT_EQ(SavedText(path), "Call the location scout today");
}

TEST_F(QPRichTextWindowTest, AFileThatIsNoTextDocumentOpensNoTextWindow) {
    // A binary file of the right signature's length but no rich text.
    const fs::path junk = folder.Path() / "Junk.qmr";
    WriteFile(junk, std::string(64, 'x'));
    EXPECT_FALSE(QPRTDocument::IsRichTextFile(junk.string()));
    // A script is no rich text.
    EXPECT_FALSE(QPRTDocument::IsRichTextFile(QM_SOURCE_DATA_DIR "/sample.qmx"));
    // Named a text in its root tag, but damaged: refused with the reason.
    const fs::path broken = folder.Path() / "Broken.qmx";
    WriteFile(broken, "<Quillmate DocumentType=\"Text\" Version=\"2\"><Content>");
    EXPECT_FALSE(QPRTDocument::IsRichTextFile(broken.string()));
    EXPECT_EQ(ActiveRichText(), nullptr);
}

// Document > Page Layout from the menu bar, by keys: Escape leaves the
// document as it was, Return (OK) marks it modified. A read-only document
// has the command disabled, and running it shows nothing.
TEST_F(QPRichTextWindowTest, PageLayoutOpensOverTheTextAndOnlyOKMarksTheDocumentModified) {
    QPRTView* window = OpenMemo();
    ASSERT_NE(window, nullptr);
    QMDocument& document = window->GetDocument().GetRTDocument();
    document.SetModified(false);
    window->GetTextWindow().setFocus();
    for (const char* answer : {"Escape", "Return"}) {
        bool shown = false;
        DeferredKeys close(
            [&] {
                if (ActiveLayoutDialog() == nullptr) return false;
                if (!shown) SaveScreenshot("rich-text-page-layout.png");
                shown = true;
                return true;
            },
            {QStringLiteral("key ") + answer});
        ASSERT_TRUE(SendWhile(*window, {QStringLiteral("key alt+d"), QStringLiteral("key p")}, [&] {
            return close.Finished() && QApplication::activeModalWidget() == nullptr;
        })) << answer;
        EXPECT_TRUE(shown) << answer;
        EXPECT_EQ(document.IsModified(), std::string(answer) == "Return") << answer;
    }

    document.SetReadOnly(true);
    QPPageLayoutCommand command(document);
    EXPECT_FALSE(command.IsEnabled());
    // Were a dialog shown, Escape would end it and the check below fail.
    DeferredKeys guard([] { return ActiveLayoutDialog() != nullptr; }, {QStringLiteral("key Escape")});
    EXPECT_FALSE(window->OnCommand(QMCommandIDs::kPageLayout));
    EXPECT_FALSE(guard.Started());
}

}  // namespace
