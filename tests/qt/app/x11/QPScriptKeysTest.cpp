// The keys a writer uses in a script, through the real
// program on a (virtual) X server with real key events
// (xdotool): the Scene Heading shortcut in the middle of an action, "ext."
// becoming a heading, Tab and Return from element to element, Return
// before a parenthetical's ")", Return over a whole paragraph and "CUT TO:",
// typed before the first paragraph of a copy of the sample script.

#include <gtest/gtest.h>

#include <QProcess>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QMRegistryStore.h"
#include "QMTestSupport.h"
#include "QMSPDocument.h"
#include "QMTextPosition.h"
#include "QMUserLiason.h"
#include "QPAppX11Support.h"
#include "QPDocumentWindows.h"
#include "QPSPDocument.h"
#include "QPTypefillWindow.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;

QString Typed(const char* text) { return QStringLiteral("type --delay 30 '%1'").arg(QString::fromUtf8(text)); }
QString Keys(const char* keys) { return QStringLiteral("key --delay 30 ") + QString::fromUtf8(keys); }

// Counts the beeps; the program's own liason comes back at the end.
class ScriptKeysBeeps : public QMUserLiason {
public:
    explicit ScriptKeysBeeps(QMUserLiason* program) : fProgram(program) {}
    void Beep(int) override { ++beeps; }
    void ShowStatusMessage(const std::string& text) override { fProgram->ShowStatusMessage(text); }
    void ShowTip(const std::string& text, QMPoint at) override { fProgram->ShowTip(text, at); }
    void HideTip() override { fProgram->HideTip(); }
    void BeginWaitCursor() override { fProgram->BeginWaitCursor(); }
    void EndWaitCursor() override { fProgram->EndWaitCursor(); }
    int beeps = 0;

private:
    QMUserLiason* fProgram;
};

class QPScriptKeysTest : public testing::Test {
protected:
    void SetUp() override {
        QM_NEEDS_X_SERVER();
        QMRegistryStore::ResetDefault();
        // A private copy of the sample script: its elements each have their
        // own paragraph style; the writer goes on at its end.
        const std::filesystem::path file = folder.Path() / "Keys.qmx";
        std::filesystem::copy_file(QM_SOURCE_DATA_DIR "/sample.qmx", file);
        program = std::make_unique<StartedProgram>(QPCommandLineInfo::Parse({"quillmate", file.string()}));
        programLiason = QMUserLiason::Instance();
        beeps = std::make_unique<ScriptKeysBeeps>(programLiason);
        QMUserLiason::SetInstance(beeps.get());
        window = program->Frame().GetDocumentWindows().Active();
        ASSERT_NE(window, nullptr);
        window->GetTextWindow().setFocus();
        ASSERT_TRUE(WaitFor([&] { return window->GetTextWindow().hasFocus(); }));
    }
    void TearDown() override {
        if (beeps) QMUserLiason::SetInstance(programLiason);
        program.reset();
        beeps.reset();
        QMRegistryStore::ResetDefault();
    }
    QMSPDocument& Script() { return window->GetDocument().GetScriptDocument(); }
    // Sends the runs and waits until the script has `count` paragraphs
    // more than the sample.
    bool Send(const QStringList& runs, size_t count) {
        return SendWhile(window->GetTextWindow(), runs,
                        [&] { return ParagraphsOf(Script()).size() == sample + count; });
    }
    // The first `n` paragraphs and their elements.
    std::vector<std::string> First(size_t n) {
        const std::vector<std::string> all = ParagraphsOf(Script());
        return {all.begin(), all.begin() + std::min(n, all.size())};
    }
    std::vector<std::string> FirstElements(size_t n) {
        const std::vector<std::string> all = ElementsOf(Script());
        return {all.begin(), all.begin() + std::min(n, all.size())};
    }
    // An empty paragraph before the sample's first (Return at its start,
    // Up), made Action with Control+2, the Action's shortcut.
    void StartBeforeTheSample() {
        sample = ParagraphsOf(Script()).size();
        ASSERT_TRUE(Send({Keys("ctrl+Home Return Up ctrl+2")}, 1));
        ASSERT_TRUE(WaitFor([&] { return FirstElements(1) == std::vector<std::string>{"Action"}; }));
        ASSERT_EQ(First(1), std::vector<std::string>{""});
    }

    TempDir folder;
    size_t sample = 0;

    std::unique_ptr<StartedProgram> program;
    QMUserLiason* programLiason = nullptr;
    std::unique_ptr<ScriptKeysBeeps> beeps;
    QPChildFrame* window = nullptr;
};

using Texts = std::vector<std::string>;

TEST_F(QPScriptKeysTest, AWriterTypesAScenesElementsWithShortcutsReturnTabAndPunctuation) {
    StartBeforeTheSample();
    // Control+1 (the Scene Heading's shortcut) with the caret after "wheel ".
    ASSERT_TRUE(Send({Typed("Gulls wheel overhead."), Keys("Left Left Left Left Left Left Left Left Left ctrl+1"),
                      Typed("EXT. PIER - DAY")},
                     3));
    ASSERT_TRUE(WaitFor([&] { return First(2)[1] == "EXT. PIER - DAY"; }));
    EXPECT_EQ(First(3), (Texts{"Gulls wheel ", "EXT. PIER - DAY", "overhead."}));
    EXPECT_EQ(FirstElements(3), (Texts{"Action", "Scene Heading", "Action"}));

    // "ext." in a new action makes it a heading; Return from the heading
    // gives Action, Tab there a cue, Return after the cue Dialogue, Tab in
    // the empty dialogue a parenthetical, and Return before its ")" opens
    // the dialogue after it.
    ASSERT_TRUE(Send({Keys("Down End Return"), Typed("ext.")}, 4));
    ASSERT_TRUE(WaitFor([&] { return First(4)[3] == "ext."; }));
    EXPECT_EQ(FirstElements(4)[3], "Scene Heading");
    ASSERT_TRUE(Send({Keys("Return Tab"), Typed("ELSA"), Keys("Return Tab"), Typed("quietly"), Keys("Return"),
                      Typed("Hold on.")},
                     7));
    ASSERT_TRUE(WaitFor([&] { return First(7)[6] == "Hold on."; }));
    const Texts typed = First(7);
    EXPECT_EQ(Texts(typed.begin() + 4, typed.end()), (Texts{"ELSA", "(quietly)", "Hold on."}));
    EXPECT_EQ(FirstElements(7), (Texts{"Action", "Scene Heading", "Action", "Scene Heading", "Character",
                                       "Parenthetical", "Dialogue"}));

    // Return over the whole paragraph's text only beeps.
    ASSERT_TRUE(SendWhile(window->GetTextWindow(), {Keys("Home shift+End Return")}, [&] { return beeps->beeps == 1; }));
    EXPECT_EQ(ParagraphsOf(Script()).size(), sample + 7);
    EXPECT_EQ(First(7)[6], "Hold on.");

    // "CUT TO" and ":" in the action after the speech: a transition, and a
    // heading after it.
    ASSERT_TRUE(Send({Keys("End Return"), Typed("CUT TO:")}, 9));
    EXPECT_EQ(First(8)[7], "CUT TO:");
    EXPECT_EQ(FirstElements(9)[7], "Transition");
    EXPECT_EQ(FirstElements(9)[8], "Scene Heading");
}

// A click moves the caret to another element: Typefill follows it there,
// and the list of cues shown for the cue being typed goes down.
TEST_F(QPScriptKeysTest, AClickInAnotherElementTakesTheCuesListDown) {
    StartBeforeTheSample();
    QPTypefillWindow* popup = QPTypefillWindow::Installed();
    ASSERT_NE(popup, nullptr);
    // A speech, then the first letter of its speaker's cue again: the list
    // of cues shows.
    ASSERT_TRUE(Send({Keys("Tab"), Typed("MARTIN"), Keys("Return"), Typed("Hi."), Keys("Return Tab"), Typed("M")},
                     3));
    ASSERT_TRUE(WaitFor([&] { return popup->isVisible(); }));
    ASSERT_EQ(FirstElements(4), (Texts{"Character", "Dialogue", "Character", "Scene Heading"}));

    // The middle of the sixth character of the sample's heading, on the
    // screen.
    const int32_t heading = 7 + 4 + 2;
    QMTxText& text = *Script().GetText();
    const QMRect r = text.GetCharRect(QMCoords::kScrolled, QMScaled::kYes, QMTextPosition(heading + 5));
    const QPoint at = window->GetTextWindow().mapToGlobal(QPoint(r.x + r.width / 2, r.y + r.height / 2));
    const QString click = QStringLiteral("mousemove --sync %1 %2 click 1").arg(at.x()).arg(at.y());
    ASSERT_TRUE(SendWhile(window->GetTextWindow(), {click}, [&] { return !popup->isVisible(); }));
    const int32_t caret = text.GetSelectionRange().GetStart();
    EXPECT_GE(caret, heading + 5);
    EXPECT_LE(caret, heading + 6);
    EXPECT_EQ(First(3), (Texts{"MARTIN", "Hi.", "M"}));
    EXPECT_FALSE(popup->isVisible());
}

// Control+Right goes from word start to word start by the word rules of
// every text pane: a hyphenated word is one word, a quote is stepped over,
// so are the spaces after a word, and the paragraph's end is passed into
// the next paragraph (the sample's heading).
TEST_F(QPScriptKeysTest, ControlRightStepsFromWordToWord) {
    StartBeforeTheSample();
    const std::string typed = "Walk--then \x93stop\x94 here.";
    ASSERT_TRUE(SendWhile(window->GetTextWindow(), {Typed("Walk--then \"stop\" here."), Keys("Home")},
                          [&] { return First(1)[0] == typed && Script().GetText()->GetSelectionRange().GetStart() == 0; }))
        << First(1)[0];
    std::vector<int32_t> stops;
    for (int i = 0; i < 9; ++i) {
        const int32_t before = Script().GetText()->GetSelectionRange().GetStart();
        SendWhile(window->GetTextWindow(), {Keys("ctrl+Right")},
                  [&] { return Script().GetText()->GetSelectionRange().GetStart() != before; });
        stops.push_back(Script().GetText()->GetSelectionRange().GetStart());
    }
    // W a l k - - t h e n _ " s t o p " _ h e r e . | I N T . _ L I G H T
    // 0                   10  12      16  18      22  24    27  29
    EXPECT_EQ(stops, (std::vector<int32_t>{11, 12, 16, 18, 22, 23, 24, 27, 29}));
}

}  // namespace
