// Typefill in the script's text window on a real X server, with real keys
// (xdotool): the pop-up opens next to the caret without taking the focus,
// opens above the caret near the bottom of the screen, and closing it
// goes through the main window's ordinary close.

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QTest>

#include <memory>

#include "QMElementList.h"
#include "QMSPTxTextBase.h"
#include "QMScript.h"
#include "QMScriptPaneKeyHandlers.h"
#include "QMTypefillLists.h"
#include "QMTypefillMgrImp.h"
#include "QPTypefillWindow.h"
#include "QPTxWindowSupport.h"
#include "ScriptStyles.h"

namespace {

using qmtest::WaitFor;

// A main window that records that it was asked to close and stays open,
// as it does while the writer answers a save question.
class MainWindow : public QWidget {
public:
    int closeRequests = 0;

protected:
    // Ignoring the event makes Qt leave the window open, so the count goes up while the window
    // stays visible. Both are checked after a close.
    void closeEvent(QCloseEvent* event) override {
        ++closeRequests;
        event->ignore();
    }
};

// Builds a script, its text window and the pop-up by hand inside a plain main window, without
// starting the whole program. Each test fills the script through Show, sends real keys through
// Type, then compares the pop-up with the text and the caret's place on the screen.
class QPTypefillWindowTest : public testing::Test {
protected:
    static void Settle(int ms = 300) {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    void SetUp() override {
        if (!qmtest::gHaveServer) GTEST_SKIP() << "needs xvfb-run and xdotool";
        QPLoadFontAliases(QM_SOURCE_DATA_DIR "/fonts/quillmate-fonts.conf");
        TxSetGraphicsPlatform(&platform);
        startup = std::make_unique<QMStartup>(qmtest::WindowBindings());
        // The cast gives null both for no manager and for one of another type, and either stops
        // the test before its body runs.
        ASSERT_NE(dynamic_cast<QMTypefillMgrImp*>(QMTypefillMgr::Instance()), nullptr);
        undo = QMUndoMgrFactory::MakeUndoMgr();
        auto owned = std::make_unique<QMSPTxTextBase>(undo.get(), nullptr);
        // The script takes ownership two lines down; this plain pointer stays usable until script
        // is reset.
        base = owned.get();
        script = std::make_unique<QMScript>(std::move(owned));
        DefineStandardElements(script->GetElementList(), base->GetTxText());
        base->SetActive(QMSPTxTextBase::QMActive::kYes);
        main = std::make_unique<MainWindow>();
        window = new QPTxWindow(main.get());
        popup = QPTypefillWindow::Install(main.get());
        keys = std::make_unique<QMScriptPaneKeyHandlerFactory>(script->GetText());
    }
    // Runs after a skipped SetUp too, when the pointers are still empty, hence the test for a
    // manager. The order matters: the lists are hidden while their windows exist, main goes before
    // the keys and text its child window was given, keys before the script they refer to, and the
    // script before its undo manager.
    void TearDown() override {
        if (auto* manager = QMTypefillMgr::Instance()) manager->HideAll();
        main.reset();
        keys.reset();
        script.reset();
        undo.reset();
        startup.reset();
        TxSetGraphicsPlatform(nullptr);
    }

    // The script in a window whose top-left corner is at the screen point;
    // the caret at the end of paragraph `caretIn`.
    void Show(const Paragraphs& paragraphs, size_t caretIn, QPoint at) {
        QMTxText& tx = base->GetTxText();
        const auto starts = InsertParagraphs(tx, script->GetElementList(), paragraphs);
        // The caret goes behind the paragraph's last character, before its "\r"; in an empty
        // paragraph that is the paragraph's start.
        const int32_t caret = starts[caretIn] + int32_t(paragraphs[caretIn].first.size());
        tx.SetViewRect(QMRect(10, 10, 560, 20000));
        tx.SetSelection(QMRangeSpec::QMRangeSpecAtOffset(caret), QMRedraw::kNo);
        main->setGeometry(at.x(), at.y(), 600, 200);
        window->setGeometry(0, 0, 600, 200);
        window->PlugText(&tx);
        window->SetScriptKeys(keys.get());
        main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
        QApplication::setActiveWindow(main.get());
        main->activateWindow();
        // The main window is what gets activated, but the keyboard focus must be in its child, or
        // the keys sent later would miss the script.
        window->setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get(), 30000));
        ASSERT_TRUE(WaitFor([this] { return window->hasFocus(); }));
    }
    void Type(const char* chars) {
        qmtest::Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"),
                         QString::fromLatin1(chars)});
        Settle();
    }
    // Reads the whole paragraph that holds the offset, without its closing "\r", so an empty
    // paragraph gives "".
    std::string Paragraph(int32_t offset) {
        QMSPText& text = script->GetText();
        std::string chars = text.GetText(text.GetParagraphRange(offset));
        if (!chars.empty() && chars.back() == '\r') chars.pop_back();
        return chars;
    }
    // The caret's character rectangle moved from window to screen coordinates, so that it can be
    // compared with the pop-up's geometry.
    QRect CaretOnScreen() {
        QMTxText& tx = base->GetTxText();
        const QMRect r = tx.GetCharRect(QMCoords::kScrolled, QMScaled::kYes,
                                        QMTextPosition(tx.GetSelectionRange().GetStart()));
        return QRect(window->mapToGlobal(QPoint(r.x, r.y)), QSize(r.width, r.height));
    }

    QPGraphicsPlatform platform{72};
    std::unique_ptr<QMStartup> startup;
    std::unique_ptr<QMUndoHistory> undo;
    // Owned by script.
    QMSPTxTextBase* base = nullptr;
    std::unique_ptr<QMScript> script;
    std::unique_ptr<MainWindow> main;
    // A child of main, which deletes it.
    QPTxWindow* window = nullptr;
    QPTypefillWindow* popup = nullptr;
    std::unique_ptr<QMScriptPaneKeyHandlerFactory> keys;
};

TEST_F(QPTypefillWindowTest, TheListOpensBelowTheCaretAndTheFocusStaysInTheScript) {
    // The names are character names, so the caret is put in the empty Character paragraph below.
    QMTypefillLists(script->GetText()).SetList({"JOHN", "JANE"}, QMTypefillListKinds::kCharacters);
    Show({{"INT. HOUSE - DAY", "Scene Heading"}, {"", "Character"}, {"He waits.", "Action"}}, 1, {50, 50});
    Type("j");
    ASSERT_TRUE(WaitFor([&] { return popup->isVisible(); }));
    EXPECT_TRUE(window->hasFocus());
    EXPECT_EQ(QApplication::focusWidget(), window);
    EXPECT_EQ(popup->List().count(), 2);
    EXPECT_GT(popup->geometry().top(), CaretOnScreen().bottom());
    // Typing goes on in the script while the list shows.
    Type("o");
    // "INT. HOUSE - DAY" is 16 characters and its "\r" one more, so the second paragraph starts at
    // 17. "jo" still fits JOHN but no longer JANE, which leaves one row.
    EXPECT_EQ(Paragraph(17), "jo");
    EXPECT_EQ(popup->List().count(), 1);
    qmtest::Xdotool({QStringLiteral("key"), QStringLiteral("Right")});
    Settle();
    // The typed letters take the name's case.
    EXPECT_EQ(Paragraph(17), "JOHN");
    EXPECT_FALSE(popup->isVisible());
}

TEST_F(QPTypefillWindowTest, NearTheBottomOfTheScreenTheListOpensAboveTheCaret) {
    QMTypefillLists(script->GetText())
        .SetList({"JOHN", "JANE", "JACK", "JILL", "JOSH", "JUNE", "JEAN", "JADE"}, QMTypefillListKinds::kCharacters);
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    // The window's bottom edge just above the screen's, the caret low in it.
    Show({{"One.", "Action"}, {"Two.", "Action"}, {"Three.", "Action"}, {"Four.", "Action"}, {"", "Character"},
          {"He waits.", "Action"}},
         4, {50, screen.bottom() - 210});
    ASSERT_GT(CaretOnScreen().bottom() + 150, screen.bottom()) << "the premise: no room below the caret";
    Type("j");
    ASSERT_TRUE(WaitFor([&] { return popup->isVisible(); }));
    // The whole pop-up must end above the caret's line, so it may not cover the letter being
    // typed.
    EXPECT_LT(popup->geometry().bottom(), CaretOnScreen().top());
    EXPECT_TRUE(window->hasFocus());
}

TEST_F(QPTypefillWindowTest, ReturnInAnEmptyParagraphListsTheElementsAndALetterIsTypedOn) {
    Show({{"He waits.", "Action"}, {"", "Action"}, {"He goes.", "Action"}}, 1, {50, 50});
    qmtest::Xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    ASSERT_TRUE(WaitFor([&] { return popup->isVisible(); }));
    // The list opens on the element the paragraph already has.
    EXPECT_EQ(popup->List().currentItem()->text().toStdString(), "Action");
    EXPECT_TRUE(window->hasFocus());
    Type("c");
    EXPECT_FALSE(popup->isVisible());
    // "He waits." and its "\r" take offsets 0 to 9, so the empty paragraph starts at 10. The "c"
    // lands there as text and does not choose Character, though that name starts with the same
    // letter.
    EXPECT_EQ(Paragraph(10), "c");
    EXPECT_EQ(script->GetElementAt(10)->GetName(), "Action");
}

TEST_F(QPTypefillWindowTest, ClosingFromThePopUpAsksTheMainWindowToClose) {
    QMTypefillLists(script->GetText()).SetList({"JOHN", "JANE"}, QMTypefillListKinds::kCharacters);
    Show({{"", "Character"}, {"He waits.", "Action"}}, 0, {50, 50});
    Type("j");
    ASSERT_TRUE(WaitFor([&] { return popup->isVisible(); }));
    // What the window manager sends for Alt+F4 on the pop-up.
    QCloseEvent close;
    // sendEvent delivers before it returns, so the results can be checked at once, and the event
    // can live on the stack.
    QApplication::sendEvent(popup, &close);
    EXPECT_EQ(main->closeRequests, 1);
    EXPECT_TRUE(main->isVisible()) << "the main window decides, after its questions";
    EXPECT_FALSE(popup->isVisible());
    // The manager has to be back at state 0 as well; a hidden pop-up alone would not show that.
    EXPECT_EQ(QMTypefillMgr::Instance()->GetState(), 0);
}

}  // namespace
