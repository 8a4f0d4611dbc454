// Opening files by their kind through the program's real open path on a
// (virtual) X server: a plain text or RTF file asks Script or Text in the
// real Open File As dialog (Escape opens nothing, Return takes Script),
// becomes a new untitled script (a text's lines with the elements their
// layout shows) or a text document;
// the start-up's new script gives way to the first file opened;
// RTF content without its signature is refused with an alert that names
// the file; a template opens as a new untitled script; and the "Error!"
// box's Abort writes the workspace before the program ends.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "QMAppPrefs.h"
#include "QMCommandUIObject.h"
#include "QMDialogFactory.h"
#include "QMFileSpec.h"
#include "QMLostLettersQuestion.h"
#include "QMPlainTextDocument.h"
#include "QMRegistryStore.h"
#include "QMTestSupport.h"
#include "QMWorkspace.h"
#include "QPAppX11Support.h"
#include "QPCommandTarget.h"
#include "QPDocumentWindows.h"
#include "QPOpenFileAsDlg.h"
#include "QMRTDocument.h"
#include "QPRTDocument.h"
#include "QPRTView.h"
#include "QPTxWindow.h"
#include "QPSPDocument.h"
#include "QPTextDocument.h"
#include "QPTextWindow.h"
#include "QPUnhandledErrorBox.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;
namespace fs = std::filesystem;

// Each test's answers: one left from a test whose dialog never showed
// must not answer the next test's dialog.
int gAnswersOfTest = 0;

// Answers the Open File As dialog once it shows; notes that it was asked.
void AnswerOpenAs(std::function<void(QPOpenFileAsDlg&)> answer, bool& asked, int tries = 200,
                  int test = gAnswersOfTest) {
    QTimer::singleShot(20, [answer, &asked, tries, test] {
        if (test != gAnswersOfTest) return;
        auto* dialog = dynamic_cast<QPOpenFileAsDlg*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (tries > 0) AnswerOpenAs(answer, asked, tries - 1, test);
            return;
        }
        asked = true;
        answer(*dialog);
    });
}

void PressKey(QPOpenFileAsDlg& dialog, Qt::Key key) { QTest::keyClick(&dialog, key); }

std::string TextOf(QMTxText& text) {
    return text.GetText(QMRangeSpec(0, text.GetTextLength()), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
}

class QPOpenByKindTest : public ProgramWithAlertsTest {
protected:
    ~QPOpenByKindTest() override { ++gAnswersOfTest; }
    fs::path Write(const std::string& name, const std::string& bytes) {
        const fs::path path = folder.Path() / name;
        WriteFile(path, bytes);
        return path;
    }
    QPTextWindow* ActiveTextWindow() {
        QMdiSubWindow* frame = program->Frame().GetMdiArea()->activeSubWindow();
        return frame ? dynamic_cast<QPTextWindow*>(frame->widget()) : nullptr;
    }

    TempDir folder;
};

TEST_F(QPOpenByKindTest, PlainTextAsksAndEscapeOpensNothingWhileReturnMakesAnUntitledScriptOfItsElements) {
    const fs::path notes = Write("Notes.txt", "INT. GARAGE - DAY\r\nRain on the roof.\r\n");
    bool asked = false;
    AnswerOpenAs([](QPOpenFileAsDlg& dialog) { PressKey(dialog, Qt::Key_Escape); }, asked);
    EXPECT_EQ(Windows().OpenFile(notes.string()), nullptr);
    EXPECT_TRUE(asked);
    EXPECT_EQ(Frames(), 0);
    EXPECT_TRUE(alerts->alerts.empty());

    asked = false;
    AnswerOpenAs([](QPOpenFileAsDlg& dialog) { PressKey(dialog, Qt::Key_Return); }, asked);
    ASSERT_NE(Windows().OpenFile(notes.string()), nullptr);
    EXPECT_TRUE(asked);
    QPChildFrame* window = Windows().Active();
    ASSERT_NE(window, nullptr);
    QMSPDocument& script = window->GetDocument().GetScriptDocument();
    EXPECT_EQ(ParagraphsOf(script), (std::vector<std::string>{"INT. GARAGE - DAY", "Rain on the roof."}));
    EXPECT_EQ(ElementsOf(script), (std::vector<std::string>{"Scene Heading", "Action"}));
    // A new document converted from the file: titled after it, with no
    // file of its own, its import unsaved.
    EXPECT_EQ(window->GetDocument().GetTitle(), "Notes (converted)");
    EXPECT_FALSE(window->GetDocument().HasFile());
    EXPECT_TRUE(window->GetDocument().IsModified());
}

TEST_F(QPOpenByKindTest, TextMakesATextDocumentInAWindowOfItsOwn) {
    const fs::path notes = Write("Notes.txt", "First line\nSecond line");
    bool asked = false;
    AnswerOpenAs([](QPOpenFileAsDlg& dialog) { QTest::mouseClick(dialog.GetTextButton(), Qt::LeftButton); }, asked);
    QMDocument* opened = Windows().OpenFile(notes.string());
    ASSERT_NE(opened, nullptr);
    QPTextWindow* window = ActiveTextWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(opened, &window->GetDocument().GetTextDocument());
    EXPECT_EQ(TextOf(*window->GetTextWindow().GetText()), "First line\rSecond line");
    EXPECT_EQ(window->GetDocument().GetTitle(), "Notes (converted)");
    // It takes typing like any text.
    window->GetTextWindow().setFocus();
    QTest::keyClicks(&window->GetTextWindow(), "X");
    EXPECT_EQ(window->GetTextWindow().GetText()->GetTextLength(), int32_t(std::string("First line\rSecond line").size()) + 1);
}

TEST_F(QPOpenByKindTest, RTFBecomesAScriptNamedAfterItsFileAndContentWithoutTheSignatureIsRefused) {
    const fs::path rtf = Write("Pitch.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Courier;}}\\f0 EXT. PIER - DUSK\\par Gulls.\\par}");
    bool asked = false;
    AnswerOpenAs([](QPOpenFileAsDlg& dialog) { PressKey(dialog, Qt::Key_Return); }, asked);
    ASSERT_NE(Windows().OpenFile(rtf.string()), nullptr);
    QPChildFrame* window = Windows().Active();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(ParagraphsOf(window->GetDocument().GetScriptDocument()),
              (std::vector<std::string>{"EXT. PIER - DUSK", "Gulls."}));
    EXPECT_EQ(window->GetDocument().GetTitle(), "Pitch (converted)");

    // Not RTF inside: the alert names the file and the cause; nothing is
    // asked and no window is left.
    const fs::path fake = Write("Fake.rtf", "plain words, no signature");
    asked = false;
    AnswerOpenAs([](QPOpenFileAsDlg& dialog) { PressKey(dialog, Qt::Key_Escape); }, asked);
    EXPECT_EQ(Windows().OpenFile(fake.string()), nullptr);
    EXPECT_FALSE(asked);
    EXPECT_EQ(Frames(), 1);
    ASSERT_EQ(alerts->alerts.size(), 1u);
    EXPECT_EQ(alerts->alerts[0],
              std::string("Fake.rtf") + QPDocumentWindowTexts::kCouldNotOpen + QPDocumentWindowTexts::kNotRTF + ".");
}

// The file's first bytes decide over its name: pandoc's RTF saved as a
// ".txt" file goes through the RTF import (not in as its raw "{\rtf"
// text), and a script saved under ".rtf" opens as the script it is,
// without a question or an alert.
TEST_F(QPOpenByKindTest, TheFirstBytesDecideOverTheExtension) {
    const fs::path pitch = Write("Lighthouse.txt", ReadFile(Fixture("rtf/screenplay-pandoc.rtf")));
    bool asked = false;
    AnswerOpenAs([](QPOpenFileAsDlg& dialog) { PressKey(dialog, Qt::Key_Return); }, asked);
    ASSERT_NE(Windows().OpenFile(pitch.string()), nullptr);
    EXPECT_TRUE(asked);
    QPChildFrame* window = Windows().Active();
    ASSERT_NE(window, nullptr);
    const std::vector<std::string> paragraphs = ParagraphsOf(window->GetDocument().GetScriptDocument());
    ASSERT_FALSE(paragraphs.empty());
    EXPECT_EQ(paragraphs.front(), "INT. LIGHTHOUSE - NIGHT");
    EXPECT_EQ(window->GetDocument().GetTitle(), "Lighthouse (converted)");

    const fs::path draft = Write("Draft.rtf", ReadFile(QM_SOURCE_DATA_DIR "/sample.qmx"));
    asked = false;
    AnswerOpenAs([](QPOpenFileAsDlg& dialog) { PressKey(dialog, Qt::Key_Escape); }, asked);
    ASSERT_NE(Windows().OpenFile(draft.string()), nullptr);
    EXPECT_FALSE(asked);
    EXPECT_TRUE(alerts->alerts.empty());
    window = Windows().Active();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetDocument().GetTitle(), "Draft.rtf");
    EXPECT_TRUE(window->GetDocument().HasFile());
    EXPECT_GT(ParagraphsOf(window->GetDocument().GetScriptDocument()).size(), 10u);
}

// RTF opened as a script: a letter the code page cannot hold asks whether
// to keep its stand-in, and the text's escapes are read once (an escaped
// pair of bytes stays two letters of the code page).
TEST_F(QPOpenByKindTest, RTFAsAScriptAsksAboutLostLettersAndDecodesItsTextOnce) {
    const fs::path rtf = Write("Lost.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Courier;}}\\f0 Caf\\'c3\\'a9 \\u1046?\\par}");
    bool asked = false;
    AnswerOpenAs([](QPOpenFileAsDlg& dialog) { PressKey(dialog, Qt::Key_Return); }, asked);
    ASSERT_NE(Windows().OpenFile(rtf.string()), nullptr);
    ASSERT_EQ(alerts->alerts.size(), 1u);
    EXPECT_TRUE(alerts->alerts[0].starts_with(std::string("Lost.rtf") + QMLostLettersTexts::kFileHolds))
        << alerts->alerts[0];
    QPChildFrame* window = Windows().Active();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(ParagraphsOf(window->GetDocument().GetScriptDocument()), (std::vector<std::string>{"Caf\xC3\xA9 ?"}));

    // Cancel in the question opens nothing.
    const int before = Frames();
    alerts->answer = 1;
    AnswerOpenAs([](QPOpenFileAsDlg& dialog) { PressKey(dialog, Qt::Key_Return); }, asked);
    EXPECT_EQ(Windows().OpenFile(rtf.string()), nullptr);
    EXPECT_EQ(Frames(), before);
}

// RTF opened as a text is a rich text document with the file's formats:
// the hand-written letter's centred bold title, its indented paragraphs,
// its letters outside ASCII.
TEST_F(QPOpenByKindTest, RTFAsTextKeepsItsFormatsInARichTextWindow) {
    const fs::path letter = Write("Letter.rtf", ReadFile(Fixture("rtf/letter.rtf")));
    bool asked = false;
    AnswerOpenAs([](QPOpenFileAsDlg& dialog) { QTest::mouseClick(dialog.GetTextButton(), Qt::LeftButton); }, asked);
    QMDocument* opened = Windows().OpenFile(letter.string());
    ASSERT_NE(opened, nullptr);
    QMdiSubWindow* frame = program->Frame().GetMdiArea()->activeSubWindow();
    auto* window = frame ? dynamic_cast<QPRTView*>(frame->widget()) : nullptr;
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(opened, static_cast<QMDocument*>(&window->GetDocument().GetRTDocument()));
    QMTxText& text = *window->GetTextWindow().GetText();
    const std::string all = TextOf(text);
    EXPECT_EQ(all.substr(0, all.find('\r')), "The Caf\xE9 Letter");
    EXPECT_NE(all.find("Dear Ann,\tit is late, the kettle sings \x93loud\x94."), std::string::npos) << all;
    const int32_t title = int32_t(all.find("Letter"));
    EXPECT_EQ(text.GetCharFormat(QMRangeSpec(title, title + 6)).GetStyle(), 0x1);
    EXPECT_EQ(text.GetParagraphFormat(QMRangeSpec(title, title)).GetAlignment(), 1);
    const int32_t dear = int32_t(all.find("Dear"));
    EXPECT_EQ(text.GetParagraphFormat(QMRangeSpec(dear, dear)).GetLeftIndent(), 36);
    EXPECT_EQ(window->GetDocument().GetTitle(), "Letter (converted)");
    EXPECT_TRUE(window->GetDocument().IsModified());
    EXPECT_FALSE(window->GetDocument().HasFile());
    // The writer was told of the one letter the code page lacks (l with
    // a stroke), and kept the rest.
    EXPECT_EQ(alerts->alerts.size(), 1u);
    QTest::qWait(200);
    SaveScreenshot("rtf-letter-as-text.png");
}

// A script saved as a template, written by hand.
constexpr const char* kTemplate =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Quillmate DocumentType=\"Script\" Template=\"Yes\" Version=\"2\"><Content>"
    "<Paragraph Type=\"Scene Heading\"><Text>INT. TEMPLATE ROOM - DAY</Text></Paragraph>"
    "</Content></Quillmate>\n";

TEST_F(QPOpenByKindTest, ATemplateOpensAsANewUntitledScriptEachTime) {
    const fs::path scene = Write("Scene.qmxt", kTemplate);
    QPChildFrame* first = Windows().Open(scene.string());
    ASSERT_NE(first, nullptr);
    QPChildFrame* second = Windows().Open(scene.string());
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->GetDocument().GetTitle(), "Untitled Scene");
    EXPECT_EQ(second->GetDocument().GetTitle(), "Untitled Scene 2");
    EXPECT_EQ(ParagraphsOf(second->GetDocument().GetScriptDocument()),
              std::vector<std::string>{"INT. TEMPLATE ROOM - DAY"});
    // No file: Save asks for a name, and the template is never written.
    EXPECT_FALSE(first->GetDocument().HasFile());
    EXPECT_EQ(first->GetDocument().GetPathName(), "");
    EXPECT_EQ(ReadFile(scene), kTemplate);
}

TEST_F(QPOpenByKindTest, FileNewStartsFromTheCurrentTemplate) {
    const fs::path scene = Write("Scene.qmxt", kTemplate);
    QMAppPrefs& prefs = QMAppPrefs::Instance();
    const QMFileSpec previous = prefs.GetDefaultTemplate();
    prefs.SetDefaultTemplate(QMFileSpec::QMFileSpecFromPath(scene.string()));
    ASSERT_TRUE(program->Frame().DoCommand(57600));
    prefs.SetDefaultTemplate(previous);
    QPChildFrame* window = Windows().Active();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetDocument().GetTitle(), "Document");
    EXPECT_EQ(ParagraphsOf(window->GetDocument().GetScriptDocument()),
              std::vector<std::string>{"INT. TEMPLATE ROOM - DAY"});
    EXPECT_FALSE(window->GetDocument().HasFile());
}

// A template and a document with white text on a navy page, written by
// hand.
std::string NavyPage(const char* isTemplate) {
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<Quillmate DocumentType=\"Script\" Template=\"") +
           isTemplate +
           "\" Version=\"2\"><Content>"
           "<Paragraph Type=\"Scene Heading\"><Text>INT. NAVY ROOM - NIGHT</Text></Paragraph></Content>"
           "<PageLayout BackgroundColor=\"#000000008080\" ForegroundColor=\"#FFFFFFFFFFFF\"/></Quillmate>\n";
}

// Pixels of the navy page in the window's text.
int NavyPixels(QPChildFrame& window) {
    QCoreApplication::processEvents();
    const QImage image = window.GetTextWindow().grab().toImage();
    int navy = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) navy += image.pixelColor(x, y) == QColor(0, 0, 0x80);
    return navy;
}

// A script made from a template takes the system's window colours while
// the preference says so; a document keeps its own, and so does a
// template while the preference is off.
TEST_F(QPOpenByKindTest, AScriptFromATemplateTakesTheSystemWindowColours) {
    const fs::path navyTemplate = Write("Navy.qmxt", NavyPage("Yes"));
    const fs::path navyDocument = Write("Navy.qmx", NavyPage("No"));
    const QMColor white(0xFFFF, 0xFFFF, 0xFFFF), navy(0, 0, 0x8080);
    QMAppPrefs& prefs = QMAppPrefs::Instance();
    ASSERT_TRUE(prefs.GetSystemWindowColors()) << "on in new settings";

    QPChildFrame* fromTemplate = Windows().Open(navyTemplate.string());
    ASSERT_NE(fromTemplate, nullptr);
    QMTxText& made = *fromTemplate->GetDocument().GetScriptDocument().GetText();
    EXPECT_EQ(made.GetTextColor(), QMColor::WindowTextColor());
    EXPECT_EQ(made.GetBackgroundColor(), QMColor::WindowColor());
    EXPECT_NE(made.GetBackgroundColor(), navy);
    EXPECT_EQ(NavyPixels(*fromTemplate), 0);

    QPChildFrame* document = Windows().Open(navyDocument.string());
    ASSERT_NE(document, nullptr);
    QMTxText& own = *document->GetDocument().GetScriptDocument().GetText();
    EXPECT_EQ(own.GetTextColor(), white);
    EXPECT_EQ(own.GetBackgroundColor(), navy);
    EXPECT_GT(NavyPixels(*document), 1000) << "the document's own page colour";

    prefs.SetSystemWindowColors(false);
    QPChildFrame* kept = Windows().Open(navyTemplate.string());
    prefs.SetSystemWindowColors(true);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetDocument().GetScriptDocument().GetText()->GetBackgroundColor(), navy);
    EXPECT_EQ(kept->GetDocument().GetScriptDocument().GetText()->GetTextColor(), white);
}

// The new script of a start with nothing to reopen gives way to the
// first file opened, unless the writer has typed into it.
TEST(QPOpenByKindStart, TheFirstFileOpenedReplacesTheUntouchedStartupScript) {
    QM_NEEDS_X_SERVER();
    TempDir folder;
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "typed into" : "untouched");
        QMRegistryStore::ResetDefault();
        StartedProgram program(QPCommandLineInfo(1), StartedProgram::StartupScript::kKeep);
        QPDocumentWindows& windows = program.Frame().GetDocumentWindows();
        ASSERT_EQ(windows.Windows().size(), 1u);
        EXPECT_EQ(windows.Active()->GetDocument().GetTitle(), "Document");
        if (typed) TypeInto(*windows.Active(), "INT. ATTIC - DAY");
        const fs::path script = folder.Path() / (typed ? "Second.qmx" : "First.qmx");
        fs::copy_file(QM_SOURCE_DATA_DIR "/sample.qmx", script);
        ASSERT_NE(QPQuillmateApp::Get()->OpenDocument(QMFileSpec::QMFileSpecFromPath(script.string())), nullptr);
        std::vector<std::string> titles;
        for (QPChildFrame* window : windows.Windows()) titles.push_back(window->GetDocument().GetTitle());
        if (typed) {
            EXPECT_EQ(titles, (std::vector<std::string>{"Document", "Second.qmx"}));
            windows.Windows().front()->GetDocument().SetModified(false);  // no save question at the end
        } else {
            EXPECT_EQ(titles, std::vector<std::string>{"First.qmx"});
        }
    }
    QMRegistryStore::ResetDefault();
}

// A window whose command throws, to bring up the "Error!" box.
class ThrowingTarget : public QWidget, public QPCommandTarget {
public:
    bool OnCommand(int32_t) override { throw std::runtime_error("forced for the test"); }
    bool OnUpdateCommand(int32_t, QMCommandUIObject& item) override {
        item.Enable(true);
        return true;
    }
};

TEST_F(QPOpenByKindTest, AbortInTheErrorBoxWritesTheWorkspaceFirst) {
    const fs::path script = folder.Path() / "Kept.qmx";
    fs::copy_file(QM_SOURCE_DATA_DIR "/sample.qmx", script);
    ASSERT_NE(Windows().Open(script.string()), nullptr);
    QMWorkspace().Clear();
    // The real box, from the program's own dialog factory.
    GiveBackDialogs();
    bool clicked = false;
    std::function<void(int)> answer = [&](int tries) {
        QTimer::singleShot(20, [&, tries] {
            auto* box = dynamic_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || box->windowTitle() != "Error!") {
                if (tries > 0) answer(tries - 1);
                return;
            }
            for (QAbstractButton* button : box->buttons())
                if (button->text() == "&Abort") {
                    clicked = true;
                    QTest::mouseClick(button, Qt::LeftButton);
                }
        });
    };
    answer(300);
    auto* thrower = new ThrowingTarget;
    QMdiSubWindow* frame = program->Frame().GetMdiArea()->addSubWindow(thrower);
    frame->show();
    program->Frame().GetMdiArea()->setActiveSubWindow(frame);
    program->Frame().DoCommand(57603);
    EXPECT_TRUE(clicked);
    EXPECT_EQ(QMWorkspace().Read(), std::vector<std::string>{fs::canonical(script).string()});
}

}  // namespace
