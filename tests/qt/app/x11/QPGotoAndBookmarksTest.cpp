// The Go to tab's other targets (paragraph, revision, header label, the
// scene steps) and the Bookmarks dialog (Document > Bookmarks...) in the
// real window with real keys (xdotool), over a generated script of about
// 20 pages. Places are looked up when they are checked, as the script's
// idle work may add text. Screenshots: build/screenshots/goto-*.png, bookmarks-*.png.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <string>
#include <vector>

#include "GeneratedScreenplay.h"
#include "QMDisplayMgr.h"
#include "QMElement.h"
#include "QMElementList.h"
#include "QMParDataFinder.h"
#include "QMParDataObject.h"
#include "QMRevisionMgr.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMSceneNumberMgr.h"
#include "QMScript.h"
#include "QPAppX11Support.h"
#include "QPBookmarksDlg.h"
#include "QPFindGotoDialog.h"
#include "QPSPDisplay.h"
#include "QPSplitterWnd.h"
#include "ScriptWindowSupport.h"

namespace {

using namespace qmtest;
using R = QMGenericRange<int>;

QString Key(const char* keys) { return QStringLiteral("key ") + QString::fromUtf8(keys); }
QString Type(const char* text) { return QStringLiteral("type --delay 20 '%1'").arg(QString::fromUtf8(text)); }
const QString kPause = QStringLiteral("sleep 0.4");

// The Bookmarks dialog once it has the keyboard: its name field in focus,
// or, with no bookmarks to name, its OK button.
bool BookmarksInFocus() {
    QPBookmarksDlg* dialog = ShownModal<QPBookmarksDlg>();
    return dialog && (dialog->focusWidget() == dialog->GetNameEdit() || dialog->focusWidget() == dialog->GetOKButton());
}

void Screenshot(const char* name) {
    QTest::qWait(300);
    QGuiApplication::primaryScreen()->grabWindow(0).save(QStringLiteral(QM_BUILD_DIR "/screenshots/%1").arg(name));
}

class QPGotoAndBookmarksTest : public ProgramWithAlertsTest {
protected:
    void SetUp() override {
        ProgramWithAlertsTest::SetUp();
        if (IsSkipped()) return;
        QDir().mkpath(QStringLiteral(QM_BUILD_DIR "/screenshots"));
        window = NewScriptInFocus();
        ASSERT_NE(window, nullptr);
        QMSPDocument& document = window->GetDocument().GetScriptDocument();
        tx = document.GetText();
        const Paragraphs paragraphs = GenerateScreenplay(20);
        tx->SuspendDrawing();
        starts = InsertParagraphs(*tx, document.GetScript().GetElementList(), paragraphs);
        tx->ResumeDrawing(QMRedraw::kYes);
        for (size_t i = 0; i < paragraphs.size(); ++i) kinds.push_back(paragraphs[i].second);
        QMSPText& script = document.GetSPText();
        QMSceneNumberMgr& numbers = *script.GetSceneNumberMgr();
        numbers.NumberScenes(QMSceneNumberMgr::kSceneHeading, QMKeepNumbers::kNo, "1", 0);
        // Bookmarks early, in the middle and late; header labels on two
        // paragraphs; a revised stretch of the active set far down.
        const size_t n = paragraphs.size();
        numbers.SetParDataText(QMParDataKind::kBookmark, "Act One", starts[n / 10]);
        numbers.SetParDataText(QMParDataKind::kBookmark, "Midpoint", starts[n / 2]);
        numbers.SetParDataText(QMParDataKind::kBookmark, "Climax", starts[n - 10]);
        numbers.SetParDataText(QMParDataKind::kLabel, "Flashback", starts[n / 3]);
        numbers.SetParDataText(QMParDataKind::kLabel, "Dream", starts[2 * n / 3]);
        QMRevisionMgr& revisions = script.GetTextData().GetRevisionMgr();
        if (revisions.GetRevisionSets().empty()) revisions.GetRevisionSets().push_back(QMRevisionObject::DefaultSet());
        revisions.SetActiveSetIndex(0);
        // The script's idle work (automatic continueds) may add text before
        // it, so the stretch is known by its word, "Airship".
        size_t action = 3 * n / 4;
        while (action < n && kinds[action] != "Action") ++action;
        ASSERT_LT(action, n);
        const int32_t revisedAt = starts[action];
        tx->InsertText("Airship ", QMRangeSpec(revisedAt, revisedAt), QMKeepFormat::kYes, QMRedraw::kNo);
        ASSERT_TRUE(script.MarkRangeWithRevision(revisions.GetActiveRevision().GetID(),
                                                 QMRangeSpec(revisedAt, revisedAt + 7)));
        tx->GetPageCount(QMLayout::kUpdate);
        tx->SelectRange(QMRangeSpec(0, 0), QMRedraw::kYes);
        ASSERT_TRUE(WaitFor([&] { return !tx->IsLayoutPending(); }));
    }

    R Selection() { return tx->GetSelectionRange(); }
    std::string Selected() { return tx->GetText(QMRangeSpec(Selection()), QMCaseStyles::kIgnore, QMObjectMarks::kKeep); }
    std::string ElementAtSelection() {
        const QMElement* element =
            window->GetDocument().GetScriptDocument().GetSPText().GetElementAt(Selection().GetStart());
        return element ? element->GetName() : "";
    }
    QMSceneNumberMgr& Numbers() { return *window->GetDocument().GetScriptDocument().GetSPText().GetSceneNumberMgr(); }
    int32_t Marked(int32_t kind, const char* name) { return Numbers().FindParDataText(kind, name); }
    // The names of the kind in script order.
    std::vector<std::string> Names(int32_t kind) {
        QMParDataFinder finder;
        finder.Build(kind, QMDisplayMgr::Instance()->GetActiveTextDisplay());
        std::vector<std::string> names;
        for (const QMParDataObject& record : finder.GetRecords()) names.push_back(record.GetName());
        return names;
    }
    bool SelectionInView() {
        QPSPDisplay* display = window->GetPanes().ScriptDisplay();
        const QMRect r = tx->GetCharRect(QMCoords::kScrolled, QMScaled::kYes, QMTextPosition(Selection().GetStart()));
        return r.Top() >= 0 && r.Bottom() <= display->height();
    }
    QPFindGotoDialog* Dialog() { return Frame().GetFindWindow(); }
    QPGotoPage& Goto() { return Dialog()->GetGotoPage(); }

    QPChildFrame* window = nullptr;
    QMTxText* tx = nullptr;
    std::vector<int32_t> starts;
    std::vector<std::string> kinds;
};

TEST_F(QPGotoAndBookmarksTest, GoToAParagraphARevisionAndAHeaderLabelWithKeys) {
    ASSERT_TRUE(SendWhile(Frame(), {Key("ctrl+g"), kPause},
                          [&] { return Dialog() && Dialog()->isVisible() && Goto().fTargets->count() == 6; }));
    // Paragraph (two down): the element list, "D" picks Dialogue; Next
    // selects the first speech after the caret.
    ASSERT_TRUE(SendWhile(*Dialog(), {Key("alt+w"), Key("Down"), Key("Down"), Key("alt+s"), Type("D"), Key("Return"), kPause},
                          [&] { return Selection().GetEnd() > Selection().GetStart(); }));
    EXPECT_EQ(ElementAtSelection(), "Dialogue");
    const R firstSpeech = Selection();
    ASSERT_TRUE(SendWhile(*Dialog(), {Key("Return"), kPause}, [&] { return Selection().GetStart() > firstSpeech.GetStart(); }));
    EXPECT_EQ(ElementAtSelection(), "Dialogue");
    // Previous goes back to the first one.
    ASSERT_TRUE(SendWhile(*Dialog(), {Key("alt+p"), kPause}, [&] { return Selection() == firstSpeech; }));
    Screenshot("goto-paragraph.png");

    // Revision (two further down): the active set, selected whole and shown.
    ASSERT_TRUE(SendWhile(*Dialog(), {Key("alt+w"), Key("Down"), Key("Down"), Key("alt+e"), Key("Return"), kPause},
                          [&] { return Selected() == "Airship"; }));
    EXPECT_TRUE(SelectionInView());
    Screenshot("goto-revision.png");

    // Header label (one further): the first label's paragraph.
    ASSERT_TRUE(SendWhile(*Dialog(), {Key("alt+w"), Key("Down"), Key("alt+e"), Key("Return"), kPause},
                          [&] { return Selection().GetStart() == Marked(QMParDataKind::kLabel, "Flashback"); }));
    EXPECT_EQ(Goto().fLabelBox->count(), 2);
    EXPECT_FALSE(Goto().fPrevious->isEnabled());
    Screenshot("goto-header-label.png");
    // Delete takes the label off its paragraph; the list keeps the other.
    ASSERT_TRUE(SendWhile(*Dialog(), {Key("alt+d"), kPause}, [&] { return Goto().fLabelBox->count() == 1; }));
    EXPECT_LT(Marked(QMParDataKind::kLabel, "Flashback"), 0);
    EXPECT_EQ(Goto().fLabelBox->currentText(), "Dream");
    // Change... asks for the new label in the program's own input dialog.
    GiveBackDialogs();
    // (Alt+H: Alt+C is also Close.)
    DeferredKeys renaming([] { return ShownModal<QDialog>() != nullptr; },
                          [] { return QStringList{Key("ctrl+a"), Type("Nightmare"), Key("Return")}; });
    ASSERT_TRUE(SendWhile(*Dialog(), {Key("alt+h")},
                          [&] { return Names(QMParDataKind::kLabel) == std::vector<std::string>{"Nightmare"}; }));
    EXPECT_EQ(Goto().fLabelBox->currentText(), "Nightmare");
    Screenshot("goto-header-label-changed.png");
}

TEST_F(QPGotoAndBookmarksTest, SceneStepsGoToTheNextAndPreviousHeadingAndStopAtTheEnds) {
    Frame().DoCommand(50050);
    ASSERT_NE(Dialog(), nullptr);
    ASSERT_TRUE(SendWhile(*Dialog(), {Key("alt+w"), Key("Down"), Key("alt+n"), kPause},
                          [&] { return Selection().GetStart() == Marked(QMParDataKind::kSceneNumber, "2"); }));
    EXPECT_EQ(ElementAtSelection(), "Scene Heading");
    ASSERT_TRUE(SendWhile(*Dialog(), {Key("alt+n"), kPause},
                          [&] { return Selection().GetStart() == Marked(QMParDataKind::kSceneNumber, "3"); }));
    ASSERT_TRUE(SendWhile(*Dialog(), {Key("alt+p"), kPause},
                          [&] { return Selection().GetStart() == Marked(QMParDataKind::kSceneNumber, "2"); }));
    // The scene box lists the numbers; a number the script lacks is told,
    // and the selection stays.
    EXPECT_GT(Goto().fSceneBox->count(), 5);
    EXPECT_EQ(Goto().fSceneBox->itemText(0), "1");
    // (The script's idle work may add CONT'D marks before the heading
    // meanwhile: the selection is known by its heading, not its offsets.)
    const std::string before = Selected();
    ASSERT_TRUE(SendWhile(*Dialog(), {Key("alt+e"), Type("999"), Key("Return"), kPause},
                          [&] { return !alerts->alerts.empty(); }));
    EXPECT_EQ(Selection().GetStart(), Marked(QMParDataKind::kSceneNumber, "2"));
    EXPECT_EQ(Selected(), before);
    // A named scene greys Previous.
    EXPECT_FALSE(Goto().fPrevious->isEnabled());
}

TEST_F(QPGotoAndBookmarksTest, TheBookmarksDialogRenamesDeletesAndGoesToBookmarksWithKeys) {
    // What the dialog shows while it is open: its list, after every key;
    // whether the script's selection stands on "Climax".
    std::vector<QStringList> seen;
    bool atClimax = false;
    bool shot = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* dialog = dynamic_cast<QPBookmarksDlg*>(QApplication::activeModalWidget());
        if (!dialog) return;
        QStringList items;
        for (int i = 0; i < dialog->GetList()->count(); ++i) items << dialog->GetList()->item(i)->text();
        if (seen.empty() || seen.back() != items) seen.push_back(items);
        atClimax = Selection().GetStart() == Marked(QMParDataKind::kBookmark, "Climax");
        if (!shot && items.size() == 2) {
            shot = true;
            QGuiApplication::primaryScreen()->grabWindow(0).save(
                QStringLiteral(QM_BUILD_DIR "/screenshots/bookmarks-dialog.png"));
        }
    });
    watch.start(50);
    // Document > Bookmarks...: the name of the first is selected, typing
    // renames it; Tab to the list, Down, Backspace deletes "Midpoint";
    // Goto (Alt+G) moves the script's selection; Return is OK. The keys
    // go in once the dialog has the keyboard.
    DeferredKeys inDialog(BookmarksInFocus, [] {
        return QStringList{Type("Opening"), Key("Tab"), Key("Down"), Key("BackSpace"), kPause, Key("alt+g")};
    });
    DeferredKeys ok([&] { return inDialog.Finished() && atClimax; }, [] { return QStringList{Key("Return")}; });
    ASSERT_TRUE(SendWhile(Frame(), {Key("alt+d"), Key("b")},
                          [&] { return ok.Finished() && QApplication::activeModalWidget() == nullptr; }));
    watch.stop();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), (QStringList{"Act One", "Midpoint", "Climax"}));
    EXPECT_EQ(seen.back(), (QStringList{"Opening", "Climax"}));
    EXPECT_TRUE(shot);
    // Goto went to the bookmark that followed the deleted one.
    EXPECT_TRUE(atClimax);
    EXPECT_EQ(Names(QMParDataKind::kBookmark), (std::vector<std::string>{"Opening", "Climax"}));

    // Again: every bookmark deleted (the buttons that need one grey, OK
    // takes the focus), then Escape: nothing changes.
    bool emptyAndGreyed = false;
    QTimer watchEmpty;
    QObject::connect(&watchEmpty, &QTimer::timeout, [&] {
        auto* dialog = dynamic_cast<QPBookmarksDlg*>(QApplication::activeModalWidget());
        if (!dialog || dialog->GetList()->count() != 0) return;
        emptyAndGreyed = !dialog->GetDeleteButton()->isEnabled() && !dialog->GetGotoButton()->isEnabled() &&
                         !dialog->GetNameEdit()->isEnabled() && dialog->GetOKButton()->hasFocus();
    });
    watchEmpty.start(50);
    DeferredKeys emptying(BookmarksInFocus, [] {
        return QStringList{Key("Tab"), Key("BackSpace"), Key("BackSpace"), kPause, Key("Escape")};
    });
    ASSERT_TRUE(SendWhile(Frame(), {Key("alt+d"), Key("b")},
                          [&] { return emptying.Finished() && QApplication::activeModalWidget() == nullptr; }));
    watchEmpty.stop();
    EXPECT_TRUE(emptyAndGreyed);
    EXPECT_EQ(Names(QMParDataKind::kBookmark), (std::vector<std::string>{"Opening", "Climax"}));
}

}  // namespace
