// Letters that a script cannot keep (its text is Windows-1252) are never
// lost unseen: opening a file, pasting another program's text and typing a
// key each name the letters and what would stand in their place, and keep
// nothing unless the writer goes on. Through the program's own open path,
// its Paste command over the real clipboard, real key events (xdotool), and
// once with the program's own question box, which shows the letters
// themselves.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "QMAlert.h"
#include "QMTestSupport.h"
#include "QPTwoButtonDialog.h"
#include "QPAppX11Support.h"
#include "QPDocumentWindows.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;
namespace fs = std::filesystem;

constexpr int32_t kNew = 57600;
constexpr int32_t kPaste = 57637;

class QPLostLettersTest : public ProgramWithAlertsTest {
protected:
    fs::path Letters() {
        const fs::path file = folder.Path() / "Polish.qmx";
        fs::copy_file(Fixture("fuzz/xml/letters-outside-the-code-page.qmx"), file);
        return file;
    }
    QPChildFrame& NewScript() {
        EXPECT_TRUE(program->Frame().DoCommand(kNew));
        QPChildFrame* window = Windows().Active();
        EXPECT_NE(window, nullptr);
        return *window;
    }

    TempDir folder;
};

TEST_F(QPLostLettersTest, AFileWithLettersTheScriptCannotKeepOpensOnlyOnceTheWriterKnowsWhich) {
    const fs::path file = Letters();
    alerts->answer = kQMAlertCancel;
    EXPECT_EQ(Windows().OpenFile(file.string()), nullptr);
    EXPECT_EQ(Frames(), 0);
    ASSERT_EQ(alerts->alerts.size(), 1u);
    // This factory shows the code page only: the letters go by their numbers.
    const std::string& asked = alerts->alerts[0];
    EXPECT_EQ(asked.rfind("Polish.qmx holds letters that Quillmate cannot keep: U+017C as z, U+0142 as l, U+0107 as c", 0), 0u)
        << asked;
    for (const char* letter : {"U+0105 as a", "U+4E2D as ?", "U+1D11E as ?", "U+0132 as ?", "U+0141 as L"})
        EXPECT_NE(asked.find(letter), std::string::npos) << letter;

    alerts->alerts.clear();
    alerts->answer = kQMAlertOK;
    QMDocument* opened = Windows().OpenFile(file.string());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(alerts->alerts.size(), 1u);
    EXPECT_EQ(ParagraphsOf(dynamic_cast<QMSPDocument&>(*opened)),
              (std::vector<std::string>{"Zaz\xF3lc gesla jazn ? ? ?", "LUKASZ"}));
}

// The program's own question names the letters as they are.
TEST_F(QPLostLettersTest, TheWriterSeesTheLettersThemselvesAndWhatWouldStandInTheirPlace) {
    GiveBackDialogs();
    const fs::path file = Letters();
    QString shown;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = dynamic_cast<QPTwoButtonDialog*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        poll.stop();
        shown = box->Message();
        fs::create_directories(QM_BUILD_DIR "/screenshots");
        box->grab().save(QStringLiteral(QM_BUILD_DIR "/screenshots/lost-letters.png"));
        for (QAbstractButton* button : box->buttons())
            if (button->text() == QStringLiteral("Open")) button->click();
    });
    poll.start(50);
    QMDocument* opened = Windows().OpenFile(file.string());
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Polish.qmx holds letters that Quillmate cannot keep:"))) << shown.toStdString();
    for (const char* pair : {"\u017C \u2192 z", "\u0142 \u2192 l", "\u0105 \u2192 a", "\u4E2D \u2192 ?", "\U0001D11E \u2192 ?"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(pair))) << pair;
    EXPECT_TRUE(shown.contains(QStringLiteral("Saving it afterwards writes the letters after the arrows in their place."))) << shown.toStdString();
}

TEST_F(QPLostLettersTest, PastingAnotherProgramsLettersAsksAndPastesTheirStandInsOrNothing) {
    QPChildFrame& window = NewScript();
    QGuiApplication::clipboard()->setText(QString::fromUtf8("\u0141\u00F3d\u017A"));  // Łódź
    ASSERT_TRUE(WaitFor([] { return QGuiApplication::clipboard()->text().size() == 4; }));
    alerts->answer = kQMAlertCancel;
    EXPECT_TRUE(program->Frame().DoCommand(kPaste));
    EXPECT_EQ(ParagraphsOf(window.GetDocument().GetScriptDocument()), std::vector<std::string>{""});
    EXPECT_EQ(alerts->alerts, std::vector<std::string>{
                                  "The text you are pasting holds letters that Quillmate cannot keep: U+0141 as L, "
                                  "U+017A as z."});
    alerts->answer = kQMAlertOK;
    EXPECT_TRUE(program->Frame().DoCommand(kPaste));
    EXPECT_EQ(ParagraphsOf(window.GetDocument().GetScriptDocument()), std::vector<std::string>{"L\xF3" "dz"});
}

// xdotool types a letter that no key of the server's map has by mapping
// it onto a spare key for the moment of the press; a program slow to read
// the press (a loaded machine) sees the map put back and no letter at all.
// Such a press is sent again until the program answers; a program that
// never answers still fails.
bool TypeUnmappedLetter(QWidget& window, const QString& letter, const std::function<bool()>& answered) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (SendWhile(window, {QStringLiteral("type --delay 50 '%1'").arg(letter)}, [] { return true; }) &&
            WaitFor(answered, 5000))
            return true;
    }
    return false;
}

// A key that types such a letter went nowhere without a word.
TEST_F(QPLostLettersTest, TypingALetterTheScriptCannotKeepAsksAndTypesItsStandIn) {
    QPChildFrame& window = NewScript();
    ASSERT_TRUE(WaitFor([&] { return window.GetTextWindow().hasFocus(); }));
    QMSPDocument& script = window.GetDocument().GetScriptDocument();
    alerts->answer = kQMAlertCancel;
    ASSERT_TRUE(TypeUnmappedLetter(window, QStringLiteral("\u0105"), [&] { return !alerts->alerts.empty(); }));
    EXPECT_EQ(alerts->alerts, std::vector<std::string>{"The letter you typed cannot be kept by Quillmate: U+0105 as a."});
    EXPECT_EQ(ParagraphsOf(script), std::vector<std::string>{""});

    alerts->answer = kQMAlertOK;
    ASSERT_TRUE(SendWhile(window, {QStringLiteral("type --delay 50 'x'")},
                          [&] { return ParagraphsOf(script).front().size() == 1; }));
    ASSERT_TRUE(TypeUnmappedLetter(window, QStringLiteral("\u0142"),
                                   [&] { return ParagraphsOf(script).front().size() == 2; }));
    // The first letter of a paragraph may take a capital as it is typed.
    EXPECT_EQ(QString::fromStdString(ParagraphsOf(script).front()).toLower(), QStringLiteral("xl"));
}

}  // namespace
