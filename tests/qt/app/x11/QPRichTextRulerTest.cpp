// A rich text document's window driven with the real mouse and keys: its
// ruler sits over the paper's left edge at the document's zoom; the left
// indent and a new tab stop dragged and clicked on it change the paragraph
// at the caret (one undo step each), Control+B sets bold, Control+S saves
// all of it, and File > Print prints the text.

#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>

#include <filesystem>
#include <memory>
#include <string>

#include "PdfPrintDialogs.h"
#include "QMCommandIDs.h"
#include "QMCommonDialogFactory.h"
#include "QMParagraphDesc.h"
#include "QMProgramRangeSpecs.h"
#include "QMRTDocument.h"
#include "QMRuler.h"
#include "QMTestSupport.h"
#include "QPRulerView.h"
#include "QPRTView.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;
namespace fs = std::filesystem;

QString Output(const QString& program, const QStringList& arguments) {
    QProcess run;
    run.start(program, arguments);
    if (!run.waitForFinished(20000)) return {};
    return QString::fromUtf8(run.readAllStandardOutput());
}

class QPRichTextRulerTest : public ProgramWithAlertsTest {
protected:
    void TearDown() override {
        if (programCommon) QMCommonDialogFactory::SetInstance(programCommon);
        ProgramWithAlertsTest::TearDown();
    }
    QPRTView* ActiveRichText() {
        QMdiSubWindow* frame = Frame().GetMdiArea()->activeSubWindow();
        return frame ? dynamic_cast<QPRTView*>(frame->widget()) : nullptr;
    }
    // "mousemove x y" on the screen for a point of the ruler.
    static QString MoveTo(QWidget& widget, int x, int y) {
        const QPoint at = widget.mapToGlobal(QPoint(x, y));
        return QStringLiteral("mousemove --sync %1 %2").arg(at.x()).arg(at.y());
    }

    TempDir folder;
    QMCommonDialogFactory* programCommon = nullptr;
    std::unique_ptr<PdfDialogs> dialogs;
};

TEST_F(QPRichTextRulerTest, IndentsAndTabsDraggedOnTheRulerAndBoldAreSavedAndPrinted) {
    const fs::path path = folder.Path() / "Rain Notes.qmx";
    fs::copy_file(Fixture("xml/rich-text-indents.qmx"), path);
    ASSERT_NE(Windows().OpenFile(path.string()), nullptr);
    QPRTView* window = ActiveRichText();
    ASSERT_NE(window, nullptr);
    QPRulerView& ruler = window->GetRuler();
    QMTxText& text = *window->GetDocument().GetRTDocument().GetText();
    ASSERT_TRUE(WaitFor([&] { return ruler.isVisible() && window->GetTextWindow().hasFocus(); }));
    ASSERT_EQ(text.GetZoom(), 125);

    // The caret into the second paragraph, whose left indent is one inch.
    ASSERT_TRUE(SendWhile(*window, {QStringLiteral("key ctrl+End")}, [&] {
        return text.ResolveRange(QMProgramRangeSpecs::Selection()).GetStart() == text.GetTextLength();
    }));
    const QMRangeSpec& caret = QMProgramRangeSpecs::Selection();
    ASSERT_EQ(text.GetParagraphFormat(caret).GetLeftIndent(), 72);
    // The ruler's zero over the paper's left edge: one inch in at 125 %
    // is 90 pixels from it, where the left marker stands.
    QMRulerMarginMarker* left = ruler.GetMarker(QMMarkerKind::kLeft);
    ASSERT_NE(left, nullptr);
    const int markerX = ruler.PaperOrigin().x + left->GetBounds().x + left->GetBounds().width / 2;
    EXPECT_EQ(markerX - ruler.PaperOrigin().x, 90);
    SaveScreenshot("rich-text-ruler-before.png");

    // Its box dragged one inch to the right: the paragraph's indent follows.
    const int boxY = left->GetBounds().y + left->GetBounds().height - 3;
    ASSERT_TRUE(SendWhile(*window,
                          {MoveTo(ruler, markerX, boxY), QStringLiteral("mousedown 1"),
                           MoveTo(ruler, markerX + 45, boxY), MoveTo(ruler, markerX + 90, boxY),
                           QStringLiteral("mouseup 1")},
                          [&] { return text.GetParagraphFormat(caret).GetLeftIndent() == 144; }))
        << text.GetParagraphFormat(caret).GetLeftIndent();
    // Pressed low on the empty ruler and let go at four inches: a new left
    // tab there.
    const int tabX = ruler.PaperOrigin().x + 4 * 90;
    const int tabY = ruler.height() - 8;
    ASSERT_TRUE(SendWhile(*window,
                          {MoveTo(ruler, tabX - 20, tabY), QStringLiteral("mousedown 1"), MoveTo(ruler, tabX - 10, tabY),
                           MoveTo(ruler, tabX, tabY), QStringLiteral("mouseup 1")},
                          [&] {
        const std::vector<QMTabStop> tabs = text.GetTabStops(caret);
        return tabs.size() == 1 && tabs[0].position == 288;
    }));
    SaveScreenshot("rich-text-ruler-after.png");
    // Undo takes the tab back alone, redo gives it again.
    ASSERT_TRUE(SendWhile(*window, {QStringLiteral("key ctrl+z")}, [&] { return text.GetTabStops(caret).empty(); }));
    EXPECT_EQ(text.GetParagraphFormat(caret).GetLeftIndent(), 144);
    ASSERT_TRUE(SendWhile(*window, {QStringLiteral("key ctrl+y")}, [&] { return text.GetTabStops(caret).size() == 1; }));

    // The paragraph in bold, then Control+S.
    const std::string before = ReadFile(path);
    ASSERT_TRUE(SendWhile(*window, {QStringLiteral("key shift+Home"), QStringLiteral("key ctrl+b"),
                                    QStringLiteral("key ctrl+s")},
                          [&] { return ReadFile(path) != before; }));
    const std::string saved = ReadFile(path);
    EXPECT_NE(saved.find("LeftIndent=\"2.00\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("<Tabstop Position=\"4.00\" Type=\"Left\"/>"), std::string::npos) << saved;
    EXPECT_NE(saved.find("Style=\"Bold\">Shoot the diner first.</Text>"), std::string::npos) << saved;

    // File > Print: the text on its page.
    programCommon = QMCommonDialogFactory::Instance();
    const fs::path pdf = folder.Path() / "Rain Notes.pdf";
    dialogs = std::make_unique<PdfDialogs>(pdf.string());
    QMCommonDialogFactory::SetInstance(dialogs.get());
    ASSERT_TRUE(Frame().DoCommand(QMCommandIDs::kPrint));
    const QString printed = Output(QStringLiteral("pdftotext"), {QString::fromStdString(pdf.string()), "-"});
    EXPECT_TRUE(printed.contains(QStringLiteral("Shoot the diner first."))) << printed.toStdString();

}

}  // namespace
