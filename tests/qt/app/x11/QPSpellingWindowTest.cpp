// Spelling and the thesaurus in the real window with real keys and clicks
// (xdotool): Tools > Spelling walks a small script's misspellings in order
// with each one selected, Replace, Delete, Ignore, Ignore All, Replace All
// and Learn act as one undo step each, and the check ends with its
// message; the context menu of a word offers Hunspell's corrections and
// the thesaurus's synonyms, and a choice replaces the word; Tools >
// Thesaurus looks the word up, a double click on a synonym looks that one
// up, and Replace puts it in the script. Screenshots:
// build/screenshots/spelling-*.png.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QElapsedTimer>
#include <QTextCursor>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <source_location>
#include <string>
#include <vector>

#include "QMAlert.h"
#include "QMSpellCheckEngineImp.h"
#include "QMSpellKit.h"
#include "QMTestSupport.h"
#include "QMTextPosition.h"
#include "QMUserDictionaryFile.h"
#include "QPSpellCheckerDialog.h"
#include "QPThesaurusDlg.h"
#include "SpellingWindowSupport.h"

namespace {

using namespace qmtest;

constexpr const char* kSpellingFixture = "xml/spelling-walk.qmx";

QString SpellKey(const char* keys) { return QStringLiteral("key --delay 40 ") + QString::fromUtf8(keys); }
QString SpellType(const char* text) { return QStringLiteral("type --delay 20 '%1'").arg(QString::fromUtf8(text)); }
const QString kSpellPause = QStringLiteral("sleep 0.3");

// Clicks its way through the program's next popup menus: for each title in
// turn, the entry of the open menu with that title (a sub-menu's entry
// opens it). Notes the first menu's entries.
class MenuClicker : public QObject {
public:
    MenuClicker(QStringList path, std::string screenshot) : fPath(std::move(path)), fScreenshot(std::move(screenshot)) {
        fTimer.setInterval(50);
        connect(&fTimer, &QTimer::timeout, this, [this] { Look(); });
        fTimer.start();
        // A menu left open (an entry missing) is closed, so the test fails
        // rather than waits.
        QTimer::singleShot(15000, this, [] {
            while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        });
    }
    bool Done() const { return fStep >= fPath.size() && QApplication::activePopupWidget() == nullptr; }
    QStringList entries;

private:
    void Look() {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible() || fStep >= fPath.size() || menu == fLastMenu) return;
        // Each menu is left to paint itself first.
        if (menu != fSeenMenu) {
            fSeenMenu = menu;
            fSeen.start();
            return;
        }
        if (fSeen.elapsed() < 300) return;
        if (entries.isEmpty())
            for (QAction* action : menu->actions()) entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
        if (fStep + 1 == fPath.size() && !fScreenshot.empty()) SaveScreenshot(fScreenshot.c_str());
        for (QAction* action : menu->actions()) {
            if (action->text() != fPath[fStep]) continue;
            const QPoint at = menu->mapToGlobal(menu->actionGeometry(action).center());
            fLastMenu = menu;
            ++fStep;
            Xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                     QStringLiteral("click"), QStringLiteral("1")});
            return;
        }
    }
    QStringList fPath;
    std::string fScreenshot;
    qsizetype fStep = 0;
    QMenu* fLastMenu = nullptr;
    QMenu* fSeenMenu = nullptr;
    QElapsedTimer fSeen;
    QTimer fTimer;
};

class QPSpellingWindowTest : public SpellingScriptTest {
protected:
    void SetUp() override {
        ProgramWithAlertsTest::SetUp();
        if (IsSkipped()) return;
        OpenWithSpelling(kSpellingFixture);
    }
    void TearDown() override {
        if (gHaveServer) Xdotool({QStringLiteral("keyup"), QStringLiteral("ctrl"), QStringLiteral("shift"), QStringLiteral("alt")});
        ProgramWithAlertsTest::TearDown();
    }

    std::string Paragraph(size_t index) {
        const std::vector<std::string> paragraphs = ParagraphsOf(window->GetDocument().GetScriptDocument());
        return index < paragraphs.size() ? paragraphs[index] : std::string();
    }
    int32_t Offset(const std::string& text, size_t from = 0) { return static_cast<int32_t>(Chars().find(text, from)); }
    void Caret(int32_t at) { tx->SelectRange(QMRangeSpec(at, at), QMRedraw::kYes); }
    QPSpellCheckerDialog* Dialog() { return Frame().GetSpellingWindow(); }
    QPSpellCheckPage& Page() { return Dialog()->GetCheckPage(); }
    std::string Label(QLabel* label) { return label->text().toStdString(); }
    // A step that does not reach what it waits for names its line.
    void Send(QWidget& target, const QStringList& runs, const std::function<bool()>& done,
              const std::source_location where = std::source_location::current()) {
        ASSERT_TRUE(SendWhile(target, runs, done))
            << "line " << where.line() << ": " << runs.join(QLatin1Char(' ')).toStdString();
    }
    QPoint ScreenPointOf(int32_t at) {
        QPSPDisplay& display = *window->GetPanes().ScriptDisplay();
        display.BeginDrawing();
        const QMRect rect = tx->GetCharRect(QMCoords::kScrolled, QMScaled::kYes, QMTextPosition(at));
        return display.mapToGlobal(QPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
    }
    // Right-clicks the character at the offset and clicks through the menus.
    std::unique_ptr<MenuClicker> RightClick(int32_t at, const QStringList& path, const std::string& screenshot) {
        auto clicker = std::make_unique<MenuClicker>(path, screenshot);
        const QPoint point = ScreenPointOf(at);
        EXPECT_TRUE(SendWhile(*window,
                              {QStringLiteral("mousemove %1 %2").arg(point.x()).arg(point.y()), QStringLiteral("click 3")},
                              [&] { return clicker->Done(); }));
        return clicker;
    }
    // The window's mark on the n-th `word` (-1 marked, 0 not, 1 partly; 2
    // no such word).
    static int MarkOf(QMTxText& text, const std::string& word, size_t nth = 0) {
        const std::string chars = text.GetText(QMRangeSpec(0, text.GetTextLength()), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
        size_t at = chars.find(word);
        for (size_t i = 0; i < nth && at != std::string::npos; ++i) at = chars.find(word, at + 1);
        if (at == std::string::npos) return 2;
        const QMFontDesc desc = text.GetCharFormat(QMRangeSpec(int32_t(at), int32_t(at + word.size())));
        return desc.IsAdornmentStyleValid() ? int(desc.GetAdornmentStyle()) : 1;
    }
    // Whether the user dictionary's file on disk, read on its own, holds
    // the word.
    static bool UserDictionaryHolds(const std::string& learned) {
        const char* config = std::getenv("XDG_CONFIG_HOME");
        if (!config) return false;
        const std::filesystem::path path =
            std::filesystem::path(config) / "Quillmate" / "English (United States)" / "User Dictionary.qmdct";
        QMUserDictionaryFile::OpenError error = QMUserDictionaryFile::OpenError::kNone;
        std::unique_ptr<QMUserDictionaryFile> file =
            QMUserDictionaryFile::Open(path.string(), QMSpellKit::kCharacterSet, error);
        if (!file) return false;
        file->Rewind();
        for (std::string word; file->Next(word);)
            if (word == learned) return true;
        return false;
    }
};

TEST_F(QPSpellingWindowTest, ToolsSpellingWalksTheMisspellingsInOrderEachAnswerOneUndoStep) {
    Caret(0);
    // Tools > Spelling (Ctrl+D): the first misspelling, selected.
    Send(Frame(), {SpellKey("ctrl+d")}, [&] { return Dialog() && Dialog()->isVisible() && Selected() == "frige"; });
    EXPECT_EQ(Label(Page().fKind), "Not in dictionary:");
    EXPECT_EQ(Label(Page().fWord), "frige");
    EXPECT_FALSE(Page().fSuggestions->findItems(QStringLiteral("fridge"), Qt::MatchExactly).isEmpty());
    EXPECT_TRUE(Page().fLearn->isEnabled());
    EXPECT_TRUE(Page().fReplaceAll->isEnabled());
    // The word stays selected once the window has taken the focus.
    QTest::qWait(500);
    EXPECT_EQ(Selected(), "frige");
    SaveScreenshot("spelling-misspelt.png");

    // Change to "fridge", Replace: the repeated "the" comes next, with
    // Replace turned into Delete.
    Send(*Dialog(), {SpellKey("alt+c ctrl+a"), SpellType("fridge"), SpellKey("alt+r"), kSpellPause},
         [&] { return Label(Page().fKind) == "Repeated word:"; });
    EXPECT_EQ(Paragraph(1), "Maria opens the fridge and finds the the milk.");
    EXPECT_EQ(tx->GetSelectionRange().GetStart(), Offset("the the") + 4);
    EXPECT_EQ(Selected(), "the");
    EXPECT_EQ(Page().fReplace->text(), "&Delete");
    EXPECT_TRUE(Page().fChangeTo->text().isEmpty());
    EXPECT_FALSE(Page().fLearn->isEnabled());
    EXPECT_FALSE(Page().fReplaceAll->isEnabled());
    SaveScreenshot("spelling-repeated.png");

    // Delete takes the repeated word and its blank; then "teh", Ignore;
    // then the lone "i", replaced by "I".
    Send(*Dialog(), {SpellKey("alt+d"), kSpellPause}, [&] { return Selected() == "teh"; });
    EXPECT_EQ(Paragraph(1), "Maria opens the fridge and finds the milk.");
    Send(*Dialog(), {SpellKey("alt+i"), kSpellPause}, [&] { return Selected() == "i"; });
    EXPECT_EQ(Label(Page().fKind), "Not in dictionary:");
    Send(*Dialog(), {SpellKey("alt+c ctrl+a"), SpellType("I"), SpellKey("alt+r"), kSpellPause},
         [&] { return Selected() == "teh" && tx->GetSelectionRange().GetStart() > Offset("Nobody"); });
    EXPECT_EQ(Paragraph(3), "Who drank teh milk? I told you.");

    // Ignore All on the second "teh": nothing is left, the check is
    // complete (it began at the start) and the window closes.
    Send(*Dialog(), {SpellKey("alt+a"), kSpellPause}, [&] { return !Dialog()->isVisible(); });
    ASSERT_FALSE(alerts->alerts.empty());
    EXPECT_EQ(alerts->alerts.back(), QMSpellCheckDialog::kComplete);
    EXPECT_EQ(Paragraph(4), "Nobody answers. The dog is happy and teh cat looks away.");

    // Each change is one step of Edit > Undo.
    Send(Frame(), {SpellKey("ctrl+z"), kSpellPause}, [&] { return Paragraph(3) == "Who drank teh milk? i told you."; });
    EXPECT_EQ(Paragraph(1), "Maria opens the fridge and finds the milk.");
    Send(Frame(), {SpellKey("ctrl+z"), kSpellPause},
         [&] { return Paragraph(1) == "Maria opens the fridge and finds the the milk."; });
    Send(Frame(), {SpellKey("ctrl+z"), kSpellPause},
         [&] { return Paragraph(1) == "Maria opens the frige and finds the the milk."; });
}

TEST_F(QPSpellingWindowTest, ReplaceAllChangesEveryOccurrenceAsOneUndoStep) {
    // From inside the script: the speech's "teh" first.
    Caret(Offset("Who"));
    Send(Frame(), {SpellKey("ctrl+d")}, [&] { return Dialog() && Dialog()->isVisible() && Selected() == "teh"; });
    Send(*Dialog(), {SpellKey("alt+c ctrl+a"), SpellType("the"), SpellKey("alt+e"), kSpellPause}, [&] { return Selected() == "i"; });
    EXPECT_EQ(Paragraph(3), "Who drank the milk? i told you.");
    EXPECT_EQ(Paragraph(4), "Nobody answers. The dog is happy and the cat looks away.");
    SaveScreenshot("spelling-replaced-all.png");
    Send(*Dialog(), {SpellKey("Escape"), kSpellPause}, [&] { return !Dialog()->isVisible(); });

    Send(Frame(), {SpellKey("ctrl+z"), kSpellPause}, [&] { return Paragraph(3) == "Who drank teh milk? i told you."; });
    EXPECT_EQ(Paragraph(4), "Nobody answers. The dog is happy and teh cat looks away.");
}

TEST_F(QPSpellingWindowTest, LearnWritesTheWordIntoTheUserDictionaryFile) {
    const int32_t at = Offset("Nobody");
    tx->InsertText("Blorvexa arrives. ", QMRangeSpec(at, at), QMKeepFormat::kYes, QMRedraw::kYes);
    Caret(at);
    Send(Frame(), {SpellKey("ctrl+d")}, [&] { return Dialog() && Dialog()->isVisible() && Selected() == "Blorvexa"; });
    Send(*Dialog(), {SpellKey("alt+l"), kSpellPause}, [&] { return Selected() == "teh"; });
    Send(*Dialog(), {SpellKey("Escape"), kSpellPause}, [&] { return !Dialog()->isVisible(); });

    // The file on disk, read on its own, holds the word.
    EXPECT_TRUE(UserDictionaryHolds("Blorvexa"));

    // A new check from the same place passes the learned word.
    Caret(at);
    Send(Frame(), {SpellKey("ctrl+d")}, [&] { return Dialog()->isVisible() && Selected() == "teh"; });
    Send(*Dialog(), {SpellKey("Escape"), kSpellPause}, [&] { return !Dialog()->isVisible(); });
}

TEST_F(QPSpellingWindowTest, TheContextMenuOffersCorrectionsAndSynonymsAndAChoiceReplacesTheWord) {
    const int32_t frige = Offset("frige");
    std::unique_ptr<MenuClicker> menu = RightClick(frige + 2, {QStringLiteral("fridge")}, "spelling-context-menu.png");
    for (const char* entry : {"&Ignore", "&Learn", "Ignore &All", "fridge"})
        EXPECT_TRUE(menu->entries.contains(QString::fromLatin1(entry))) << entry;
    EXPECT_EQ(Paragraph(1), "Maria opens the fridge and finds the the milk.");
    // The caret right after the replacement.
    EXPECT_EQ(tx->GetSelectionRange().GetStart(), frige + 6);
    Send(Frame(), {SpellKey("ctrl+z"), kSpellPause}, [&] { return Paragraph(1) == "Maria opens the frige and finds the the milk."; });

    // A word spelled right: the disabled "Spelled Correctly", and its
    // synonyms in a sub-menu.
    const int32_t happy = Offset("happy");
    menu = RightClick(happy + 1, {QStringLiteral("Synonyms"), QStringLiteral("blissful")},
                      "spelling-context-synonyms.png");
    EXPECT_TRUE(menu->entries.contains(QStringLiteral("Spelled Correctly")));
    EXPECT_TRUE(menu->entries.contains(QStringLiteral("Synonyms")));
    EXPECT_EQ(Paragraph(4), "Nobody answers. The dog is blissful and teh cat looks away.");
    EXPECT_EQ(tx->GetSelectionRange().GetStart(), happy + 8);
    Send(Frame(), {SpellKey("ctrl+z"), kSpellPause},
         [&] { return Paragraph(4) == "Nobody answers. The dog is happy and teh cat looks away."; });
}

// The menu's answers to a marked word: Ignore takes the mark off that place
// only, Ignore All off every place of the word, Learn off the word and
// into the user dictionary's file; the text itself is left as it was.
TEST_F(QPSpellingWindowTest, TheContextMenusIgnoreIgnoreAllAndLearnTakeTheMarksOffThePage) {
    // A word of its own to learn: what is learned stays learned for the
    // program's run.
    const int32_t nobody = Offset("Nobody");
    tx->InsertText("Zentharix waves. ", QMRangeSpec(nobody, nobody), QMKeepFormat::kYes, QMRedraw::kYes);
    const std::string before = Chars();
    // The writer's first key: idleness counts from it.
    Send(*window, {SpellKey("ctrl+End")}, [] { return true; });
    ASSERT_TRUE(WaitFor([&] { return MarkOf(*tx, "Zentharix") == -1 && MarkOf(*tx, "teh", 0) == -1 && MarkOf(*tx, "teh", 1) == -1; }, 8000));

    RightClick(Offset("teh") + 1, {QStringLiteral("&Ignore")}, "spelling-context-ignore.png");
    EXPECT_TRUE(WaitFor([&] { return MarkOf(*tx, "teh", 0) == 0; }, 5000));
    EXPECT_EQ(MarkOf(*tx, "teh", 1), -1) << "the other place keeps its mark";

    RightClick(Offset("teh", Offset("Nobody")) + 1, {QStringLiteral("Ignore &All")}, "spelling-context-ignore-all.png");
    EXPECT_TRUE(WaitFor([&] { return MarkOf(*tx, "teh", 1) == 0; }, 5000));

    RightClick(Offset("Zentharix") + 1, {QStringLiteral("&Learn")}, "spelling-context-learn.png");
    EXPECT_TRUE(WaitFor([&] { return MarkOf(*tx, "Zentharix") == 0; }, 5000));
    EXPECT_TRUE(UserDictionaryHolds("Zentharix"));
    EXPECT_EQ(MarkOf(*tx, "frige"), -1) << "another misspelling keeps its mark";
    EXPECT_EQ(MarkOf(*tx, "teh", 0), 0);
    EXPECT_EQ(MarkOf(*tx, "teh", 1), 0);
    EXPECT_EQ(Chars(), before);
    // The page painted again where the menu stood.
    WaitFor([] { return false; }, 500);
    SaveScreenshot("spelling-context-answered.png");
}

TEST_F(QPSpellingWindowTest, TheThesaurusLooksUpTheWordADoubleClickedSynonymAndReplacesIt) {
    ASSERT_TRUE(EnsureSpellEngineStarted()->IsThesaurusLoaded()) << "the en_US MyThes thesaurus is needed";
    QPThesaurusDlg::ClearHistory();
    Caret(Offset("happy") + 2);
    // What the window showed first and after the double click.
    std::string firstWord, firstEntries, secondEntries;
    QTimer watch;
    watch.setInterval(50);
    int step = 0;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* dialog = dynamic_cast<QPThesaurusDlg*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        if (step == 0 && !dialog->fView->toPlainText().isEmpty()) {
            step = -1;
            firstWord = dialog->fWord->currentText().toStdString();
            firstEntries = dialog->fView->toPlainText().toStdString();
            // Painted before the screen is read.
            QTimer::singleShot(500, [&step] { step = -2; });
        } else if (step == -2) {
            step = 1;
            SaveScreenshot("spelling-thesaurus.png");
            // Double-click "blissful" in the entries.
            QTextCursor cursor = dialog->fView->document()->find(QStringLiteral("blissful"));
            QTextCursor at(dialog->fView->document());
            at.setPosition(cursor.selectionStart() + 2);
            const QPoint point = dialog->fView->viewport()->mapToGlobal(dialog->fView->cursorRect(at).center());
            Xdotool({QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y()),
                     QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"),
                     QStringLiteral("80"), QStringLiteral("1")});
        } else if (step == 1 && !QPThesaurusDlg::History().empty() && QPThesaurusDlg::History().front() == "blissful") {
            step = -3;
            secondEntries = dialog->fView->toPlainText().toStdString();
            QTimer::singleShot(500, [&step] { step = -4; });
        } else if (step == -4) {
            step = 2;
            SaveScreenshot("spelling-thesaurus-looked-up.png");
            Xdotool({QStringLiteral("key"), QStringLiteral("alt+r")});
        }
    });
    watch.start();
    Send(Frame(), {SpellKey("ctrl+shift+d")}, [&] { return step == 2 && QApplication::activeModalWidget() == nullptr; });
    EXPECT_EQ(firstWord, "happy");
    EXPECT_NE(firstEntries.find("1) adj: "), std::string::npos) << firstEntries;
    EXPECT_NE(firstEntries.find("Synonyms: blessed, blissful, bright"), std::string::npos) << firstEntries;
    EXPECT_NE(firstEntries.find("Antonyms: unhappy"), std::string::npos) << firstEntries;
    EXPECT_NE(secondEntries.find("1) "), std::string::npos) << secondEntries;
    EXPECT_EQ(QPThesaurusDlg::History(), (std::vector<std::string>{"blissful", "happy"}));
    EXPECT_EQ(Paragraph(4), "Nobody answers. The dog is blissful and teh cat looks away.");

    // One undo step.
    Send(Frame(), {SpellKey("ctrl+z"), kSpellPause},
         [&] { return Paragraph(4) == "Nobody answers. The dog is happy and teh cat looks away."; });
}

}  // namespace

namespace {

TEST_F(QPSpellingWindowTest, ASelectionAsksBeforeGoingOnAndAStartInsideTheScriptWrapsOnce) {
    alerts->answer = kQMAlertYes;
    // Part of the first action line: its misspelling, then the question
    // about the rest; yes goes on after the selection.
    const int32_t line = Offset("Maria opens");
    tx->SelectRange(QMRangeSpec(line, line + 24), QMRedraw::kYes);
    Send(Frame(), {SpellKey("ctrl+d")}, [&] { return Dialog() && Dialog()->isVisible() && Selected() == "frige"; });
    Send(*Dialog(), {SpellKey("alt+i"), kSpellPause}, [&] { return Label(Page().fKind) == "Repeated word:"; });
    EXPECT_EQ(alerts->alerts, (std::vector<std::string>{QMSpellCheckDialog::kSelectionChecked}));
    Send(*Dialog(), {SpellKey("Escape"), kSpellPause}, [&] { return !Dialog()->isVisible(); });

    // From the speech: its two problems, then the question at the end;
    // yes checks from the beginning up to where the check began (the
    // ignored "frige" stays ignored), then the check is complete.
    alerts->alerts.clear();
    Caret(Offset("Who"));
    Send(Frame(), {SpellKey("ctrl+d")}, [&] { return Dialog()->isVisible() && Selected() == "teh"; });
    Send(*Dialog(), {SpellKey("alt+a"), kSpellPause}, [&] { return Selected() == "i"; });
    Send(*Dialog(), {SpellKey("alt+i"), kSpellPause}, [&] { return Label(Page().fKind) == "Repeated word:"; });
    EXPECT_EQ(alerts->alerts, (std::vector<std::string>{QMSpellCheckDialog::kEndReached}));
    Send(*Dialog(), {SpellKey("alt+i"), kSpellPause}, [&] { return !Dialog()->isVisible(); });
    EXPECT_EQ(alerts->alerts,
              (std::vector<std::string>{QMSpellCheckDialog::kEndReached, QMSpellCheckDialog::kComplete}));
}

}  // namespace

namespace {

// Ignore is one place of its script, Ignore All the whole script and no
// other: a second script opened in the same run still has the word
// flagged, on its page and in Tools > Spelling, and the first keeps it
// ignored when the writer comes back to it.
TEST_F(QPSpellingWindowTest, IgnoreIsOnePlaceAndIgnoreAllOneScriptNotTheOthers) {
    auto markOf = [](QMTxText& text, size_t nth) { return MarkOf(text, "teh", nth); };
    ASSERT_TRUE(WaitFor([&] { return markOf(*tx, 0) == -1 && markOf(*tx, 1) == -1; }, 8000));

    // Ignore on the speech's "teh": that place only.
    Caret(Offset("Who"));
    Send(Frame(), {SpellKey("ctrl+d")}, [&] { return Dialog() && Dialog()->isVisible() && Selected() == "teh"; });
    Send(*Dialog(), {SpellKey("alt+i"), kSpellPause}, [&] { return Selected() == "i"; });
    Send(*Dialog(), {SpellKey("Escape"), kSpellPause}, [&] { return !Dialog()->isVisible(); });
    EXPECT_TRUE(WaitFor([&] { return markOf(*tx, 0) == 0; }, 5000));
    EXPECT_EQ(markOf(*tx, 1), -1) << "the other place keeps its mark";

    // The other place is still asked about; Ignore All there: the whole
    // script.
    Caret(Offset("Nobody"));
    Send(Frame(), {SpellKey("ctrl+d")}, [&] { return Dialog()->isVisible() && Selected() == "teh"; });
    // Nothing is left after it: the question at the end is answered no.
    Send(*Dialog(), {SpellKey("alt+a"), kSpellPause}, [&] { return !Dialog()->isVisible(); });
    EXPECT_TRUE(WaitFor([&] { return markOf(*tx, 1) == 0; }, 5000));

    // A second script in the same run: its "teh" is flagged.
    const std::filesystem::path second = folder.Path() / "second.qmx";
    std::filesystem::copy_file(Fixture(kSpellingFixture), second);
    QPChildFrame* other = Frame().GetDocumentWindows().Open(second.string());
    ASSERT_NE(other, nullptr);
    QMTxText* otherText = other->GetDocument().GetScriptDocument().GetText();
    ASSERT_TRUE(WaitFor([&] { return other->GetTextWindow().hasFocus(); }));
    Send(*other, {SpellKey("ctrl+End")}, [] { return true; });
    EXPECT_TRUE(WaitFor([&] { return markOf(*otherText, 0) == -1 && markOf(*otherText, 1) == -1; }, 8000))
        << "Ignore All of the first script reached the second";
    SaveScreenshot("spelling-second-script.png");
    otherText->SelectRange(QMRangeSpec(0, 0), QMRedraw::kYes);
    auto otherSelected = [&] {
        return otherText->GetText(QMRangeSpec(otherText->GetSelectionRange()), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
    };
    Send(Frame(), {SpellKey("ctrl+d")}, [&] { return Dialog()->isVisible() && otherSelected() == "frige"; });
    Send(*Dialog(), {SpellKey("alt+i"), kSpellPause}, [&] { return Label(Page().fKind) == "Repeated word:"; });
    Send(*Dialog(), {SpellKey("alt+i"), kSpellPause}, [&] { return otherSelected() == "teh"; });
    Send(*Dialog(), {SpellKey("Escape"), kSpellPause}, [&] { return !Dialog()->isVisible(); });

    // Back in the first script (Window > 1): its word is still ignored,
    // its other answers kept.
    Send(Frame(), {SpellKey("alt+w"), kSpellPause, SpellKey("1")}, [&] { return window->GetTextWindow().hasFocus(); });
    // From the speech: its ignored "teh" passes, "i" is asked about, and
    // after it nothing is left (the action's "teh" is ignored too).
    Caret(Offset("Who"));
    alerts->alerts.clear();
    Send(Frame(), {SpellKey("ctrl+d")}, [&] { return Dialog()->isVisible() && Selected() == "i"; });
    Send(*Dialog(), {SpellKey("alt+i"), kSpellPause}, [&] { return !Dialog()->isVisible(); });
    EXPECT_EQ(alerts->alerts, (std::vector<std::string>{QMSpellCheckDialog::kEndReached}));
    WaitFor([] { return false; }, 1500);
    EXPECT_EQ(markOf(*tx, 0), 0);
    EXPECT_EQ(markOf(*tx, 1), 0);
    EXPECT_EQ(markOf(*otherText, 0), -1);
}

}  // namespace

namespace {

// Tools > Thesaurus on an inflected word shows the meanings of its stem,
// and Return in the word field looks up what the writer typed there.
TEST_F(QPSpellingWindowTest, TheThesaurusFindsAnInflectedWordAndReturnLooksUpTheTypedWord) {
    ASSERT_TRUE(EnsureSpellEngineStarted()->IsThesaurusLoaded()) << "the en_US MyThes thesaurus is needed";
    QPThesaurusDlg::ClearHistory();
    const int32_t at = Offset("Nobody");
    tx->InsertText("Maria hammers the lid. ", QMRangeSpec(at, at), QMKeepFormat::kYes, QMRedraw::kYes);
    Caret(Offset("hammers") + 3);
    std::string firstWord, firstEntries, secondEntries;
    QTimer watch;
    watch.setInterval(50);
    int step = 0;
    QElapsedTimer typed;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* dialog = dynamic_cast<QPThesaurusDlg*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        if (step == 0 && !dialog->fView->toPlainText().isEmpty()) {
            step = -1;
            firstWord = dialog->fWord->currentText().toStdString();
            firstEntries = dialog->fView->toPlainText().toStdString();
            QTimer::singleShot(500, [&step] { step = -2; });
        } else if (step == -2) {
            step = 1;
            SaveScreenshot("spelling-thesaurus-inflected.png");
            // Another word typed into the word field, then Return.
            Xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40"), QStringLiteral("ctrl+a")});
            Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("nails")});
            Xdotool({QStringLiteral("key"), QStringLiteral("Return")});
            typed.start();
        } else if (step == 1 && ((!QPThesaurusDlg::History().empty() && QPThesaurusDlg::History().front() == "nails") ||
                                 typed.elapsed() > 4000)) {
            step = -3;
            QTimer::singleShot(500, [&step] { step = -4; });
        } else if (step == -4) {
            step = 2;
            secondEntries = dialog->fView->toPlainText().toStdString();
            SaveScreenshot("spelling-thesaurus-return.png");
            Xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        }
    });
    watch.start();
    Send(Frame(), {SpellKey("ctrl+shift+d")}, [&] { return step == 2 && QApplication::activeModalWidget() == nullptr; });
    EXPECT_EQ(firstWord, "hammers");
    EXPECT_NE(firstEntries.find("1) "), std::string::npos) << firstEntries;
    EXPECT_NE(firstEntries.find("pound"), std::string::npos) << firstEntries;
    EXPECT_EQ(firstEntries.find(QPThesaurusDlg::kNotFound), std::string::npos) << firstEntries;
    EXPECT_EQ(QPThesaurusDlg::History(), (std::vector<std::string>{"nails", "hammers"}));
    EXPECT_NE(secondEntries.find("1) "), std::string::npos) << secondEntries;
    EXPECT_NE(secondEntries.find("nail"), std::string::npos) << secondEntries;
    // Closed: the script is as it was.
    EXPECT_EQ(Paragraph(4), "Maria hammers the lid. Nobody answers. The dog is happy and teh cat looks away.");
}

}  // namespace
